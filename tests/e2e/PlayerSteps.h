#pragma once

namespace Testing {

class GameReplay;

// Steps of a player's way through the game shared by the whole-game tests;
// each fails the test (fatally) where the game does not follow.
namespace PlayerSteps {

// Three minutes of game time: more than the scripted player takes to clear
// or lose a shipped level.
constexpr int kLevelFrames = 3 * 60 * 30;

// From the welcome of a folder without players: "Tester" typed and entered.
void NewPlayer(GameReplay& replay);
// From the main menu to the first frames of the level.
void PlayFromTheMainMenu(GameReplay& replay);
// The scripted player clears the level in play: the level complete window.
void WinLevel(GameReplay& replay);

} // namespace PlayerSteps

} // namespace Testing
