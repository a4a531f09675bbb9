/*
 * Drives a GameReplay through a new player's first steps, from the welcome into a level. Each step
 * waits on named windows with ASSERT, which in a void function returns only from the step, so
 * callers must check for a fatal failure before going on. NewPlayer enters the typed name without
 * waiting for the result. PlayFromTheMainMenu starts by waiting for the main menu, so the two are
 * called in that order.
 */
#include "tests/e2e/PlayerSteps.h"

#include "engine/gui/GUIButton.h"
#include "framework/logic/GameLogicBase.h"
#include "framework/windows/FrameworkWindows.h"
#include "game/Game.h"
#include "game/windows/menus/GUIMainMenuWindow.h"
#include "game/windows/menus/GUIStartGameLogicWindow.h"
#include "tests/support/game/GameReplay.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>

namespace Testing::PlayerSteps {

void NewPlayer(GameReplay& replay)
{
    ASSERT_TRUE(replay.RunUntilWindow("window_welcome", GameReplay::kStepFrames)) << replay.ErrorText();
    // The welcome gets the settle frames before any key; then one key every second frame.
    replay.RunFrames(GameReplay::kSettleFrames);
    replay.TypeKeys("Tester", 2);
    replay.Input().TapKey(SDLK_RETURN);
}

void PlayFromTheMainMenu(GameReplay& replay)
{
    ASSERT_TRUE(replay.RunUntilWindow("window_main_menu", GameReplay::kStepFrames)) << replay.ErrorText();
    replay.RunFrames(GameReplay::kSettleFrames);
    auto* menu = dynamic_cast<Tamrisk::GUIMainMenuWindow*>(replay.Game()->GetWindows().mainMenu.get());
    ASSERT_NE(menu, nullptr);
    // The stage map comes first; its play button starts the chosen level.
    replay.Click(*menu->GetMenuButton(Tamrisk::GUIMainMenuWindow::kStart));
    ASSERT_TRUE(replay.RunUntilWindow("window_start_game", GameReplay::kStepFrames)) << replay.ErrorText();
    replay.RunFrames(GameReplay::kSettleFrames);
    auto* map = dynamic_cast<Tamrisk::GUIStartGameLogicWindow*>(replay.Game()->GetWindows().startGameLogic.get());
    ASSERT_NE(map, nullptr);
    replay.Click(*map->GetPlayButton());
    ASSERT_TRUE(replay.RunUntilWindow("window_game_logic", GameReplay::kStepFrames)) << replay.ErrorText();
}

void WinLevel(GameReplay& replay)
{
    // Any result but kLevelComplete fails the step, including an empty optional.
    ASSERT_EQ(replay.PlayLevel(false, kLevelFrames),
              std::optional<Halvard::u32>(GameFramework::GameLogicBase::kLevelComplete));
    ASSERT_TRUE(replay.RunUntilWindow("window_level_complete", GameReplay::kStepFrames)) << replay.ErrorText();
}

} // namespace Testing::PlayerSteps
