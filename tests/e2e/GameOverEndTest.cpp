#include "tests/support/game/GameReplay.h"

#include "engine/app/Engine.h"
#include "engine/core/Window.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIScroll.h"
#include "framework/logic/GameLogicBase.h"
#include "framework/persistence/HighScoresTable.h"
#include "framework/persistence/ProfileManagerBase.h"
#include "framework/sound/SoundSet.h"
#include "framework/windows/FrameworkWindows.h"
#include "game/Game.h"
#include "game/GameLogic.h"
#include "game/objects/Bat.h"
#include "game/objects/Bonus.h"
#include "game/objects/BonusManager.h"
#include "game/SaveTroubleNotice.h"
#include "game/windows/level/GUIGameLogicWindow.h"
#include "game/windows/menus/GUIMainMenuWindow.h"
#include "game/windows/menus/GUIOptionsWindow.h"
#include "game/windows/menus/GUISaveTroubleWindow.h"
#include "game/windows/menus/GUIStartGameLogicWindow.h"
#include "gui_tools/controls/GUITextControl.h"
#include "tests/e2e/SavedFiles.h"
#include "tests/support/FilePermissionsHonoured.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/Autopilot.h"
#include "tools/LevelGeometryWriter.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Testing::GameReplay;

constexpr int kStepFrames = GameReplay::kStepFrames;
constexpr int kSettleFrames = GameReplay::kSettleFrames;
constexpr int kLevelFrames = 3 * 60 * 30;
// An ended level's time scale falls from 1 to 0 within a second of frames.
constexpr int kSlowDownFrames = 30;

// From the welcome of a folder without players: "Tester" typed and entered.
void NewPlayer(GameReplay& replay)
{
    ASSERT_TRUE(replay.RunUntilWindow("window_welcome", kStepFrames)) << replay.ErrorText();
    replay.RunFrames(kSettleFrames);
    replay.TypeKeys("Tester", 2);
    replay.Input().TapKey(SDLK_RETURN);
}

// From the main menu to the first frames of the level.
void PlayFromTheMainMenu(GameReplay& replay)
{
    ASSERT_TRUE(replay.RunUntilWindow("window_main_menu", kStepFrames)) << replay.ErrorText();
    replay.RunFrames(kSettleFrames);
    auto* menu = dynamic_cast<Tamrisk::GUIMainMenuWindow*>(replay.Game()->GetWindows().mainMenu.get());
    ASSERT_NE(menu, nullptr);
    replay.Click(*menu->GetMenuButton(Tamrisk::GUIMainMenuWindow::kStart));
    ASSERT_TRUE(replay.RunUntilWindow("window_start_game", kStepFrames)) << replay.ErrorText();
    replay.RunFrames(kSettleFrames);
    auto* map = dynamic_cast<Tamrisk::GUIStartGameLogicWindow*>(replay.Game()->GetWindows().startGameLogic.get());
    ASSERT_NE(map, nullptr);
    replay.Click(*map->GetPlayButton());
    ASSERT_TRUE(replay.RunUntilWindow("window_game_logic", kStepFrames)) << replay.ErrorText();
}

// The scripted player clears the level in play: the level complete window.
void WinLevel(GameReplay& replay)
{
    ASSERT_EQ(replay.PlayLevel(false, kLevelFrames), std::optional<Halvard::u32>(GameFramework::GameLogicBase::kLevelComplete));
    ASSERT_TRUE(replay.RunUntilWindow("window_level_complete", kStepFrames)) << replay.ErrorText();
}

// What stops saves from just before the game is lost.
enum class Stop : std::uint8_t {
    kNone,
    kSizeLimit,
    kRoomForTheTableOnly,
    kFolderInTheTablesPlace,
    kPlayersFolderClosed,
};

// A way the program is ended while a window shows, after saves stopped as
// the game was lost or not; what the next start then has.
struct Ending {
    const char* name;
    std::function<void(GameReplay&)> end;
    Stop stop = Stop::kNone;
    // The stop lasts until the program has ended.
    bool toTheEnd = false;
    // Level 1-1 is won first and the game lost on 1-2, so that the player's
    // file holds it in progress.
    bool atTheSecondLevel = false;
    // The next start has the lost game's score in the table, once.
    bool scoreInTable = true;
    // The next start has a game to continue.
    bool gameToContinue = false;
    // What else the next start finds.
    std::function<void(GameReplay&)> check = [](GameReplay&) {};
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

void CloseTheWindow(GameReplay&) { Testing::Push({Testing::QuitEvent()}); }

// As a session's logout does: SDL's handler turns the signal into a quit
// request, as it does in the program.
void Terminate(GameReplay&)
{
    struct sigaction current {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &current), 0);
    ASSERT_NE(current.sa_handler, SIG_DFL) << "without SDL's handler the signal would end the tests";
    ASSERT_NE(current.sa_handler, SIG_IGN);
    ASSERT_EQ(std::raise(SIGTERM), 0);
}

// From the game over window to the high scores, through the notices of
// those kinds, in that order.
void ClickThroughNotices(GameReplay& replay, const std::vector<std::string>& kinds)
{
    ASSERT_TRUE(replay.ClickButton("button_0"));
    for (const std::string& kind : kinds) {
        ASSERT_TRUE(replay.RunUntilWindow("window_save_trouble", kStepFrames)) << replay.ErrorText();
        replay.RunFrames(kSettleFrames);
        EXPECT_EQ(replay.Game()->GetSaveTroubleNotice()->GetWindow()->GetTitle()->GetTextKey(),
                  "save_trouble/" + kind + "/title");
        ASSERT_TRUE(replay.ClickButton("button_0"));
        replay.RunFrames(kSettleFrames);
    }
    ASSERT_TRUE(replay.RunUntilWindow("window_high_scores", kStepFrames)) << replay.ErrorText();
    replay.RunFrames(kSettleFrames);
    ASSERT_TRUE(replay.ClickButton("button_0"));
}

// The limit lifted after its notices, his file's and the table's, the
// player plays on: the save on the way to the level makes his file's and
// then the table's, which the exit does not write again.
void PlayOnOnceTheLimitIsLifted(GameReplay& replay)
{
    ClickThroughNotices(replay, {"too_large", "too_large"});
    PlayFromTheMainMenu(replay);
    ASSERT_EQ(Testing::SavedFiles::ReadHighScores(replay.UserFolder() / "high_scores.hsf").size(), 1u);
    CloseTheWindow(replay);
}

// After the table's notices the player turns the music down in the options
// and wins level 1-1; the window is closed over the level complete window.
void PlayOnWhileTheTableCannotBeSaved(GameReplay& replay)
{
    ClickThroughNotices(replay, {"not_saved", "score_kept"});
    ASSERT_TRUE(replay.RunUntilWindow("window_main_menu", kStepFrames)) << replay.ErrorText();
    replay.RunFrames(kSettleFrames);
    auto* menu = dynamic_cast<Tamrisk::GUIMainMenuWindow*>(replay.Game()->GetWindows().mainMenu.get());
    replay.Click(*menu->GetMenuButton(Tamrisk::GUIMainMenuWindow::kOptions));
    ASSERT_TRUE(replay.RunUntilWindow("window_options", kStepFrames)) << replay.ErrorText();
    replay.RunFrames(kSettleFrames);
    auto* options = dynamic_cast<Tamrisk::GUIOptionsWindow*>(replay.Game()->GetWindows().options.get());
    for (int step = 0; step < 3; ++step)
        replay.Click(*options->GetMusicScroll()->GetDecreaseArrow());
    ASSERT_TRUE(replay.ClickThrough("button_2", "window_main_menu"));
    PlayFromTheMainMenu(replay);
    WinLevel(replay);
    CloseTheWindow(replay);
}

// After the game's notices the player deletes himself, the one player; he
// hears why his file stays, the notice gives the screen back to the new
// player window, and the window is closed.
void DeleteThePlayer(GameReplay& replay, const std::vector<std::string>& notices, const std::string& told)
{
    ClickThroughNotices(replay, notices);
    ASSERT_TRUE(replay.RunUntilWindow("window_main_menu", kStepFrames)) << replay.ErrorText();
    ASSERT_TRUE(replay.ClickThrough("change_player", "window_profiles"));
    ASSERT_TRUE(replay.ClickThrough("delete", "window_delete_profile"));
    ASSERT_TRUE(replay.ClickThrough("button_1", "window_save_trouble"));
    replay.RunFrames(kSettleFrames);
    EXPECT_EQ(replay.Game()->GetSaveTroubleNotice()->GetWindow()->GetTitle()->GetTextKey(),
              "save_trouble/" + told + "/title");
    EXPECT_TRUE(replay.ClickThrough("button_0", "window_new_profile")) << replay.ErrorText();
    CloseTheWindow(replay);
}

// The player's file, which cannot be saved, still holds the lost game: it
// is held until the table's file holds its score.
void DeleteThePlayerWhoseFileStays(GameReplay& replay)
{
    DeleteThePlayer(replay, {"folder_closed", "score_waits"}, "deletion_held");
}

// The player's file keeps the score the table could not save.
void DeleteThePlayerWhoseScoreTheTableLacks(GameReplay& replay)
{
    DeleteThePlayer(replay, {"not_saved", "score_kept"}, "deletion_held");
}

// What the player did after the table's notice is in his file.
void ExpectThePlayOnKept(GameReplay& replay)
{
    const GameFramework::ProfileBase& player = *replay.Game()->GetProfileManager()->GetCurrentProfile();
    EXPECT_EQ(player.GetFurthestLevel(), (GameFramework::LevelReference{0, 1}));
    EXPECT_EQ(player.GetLevelResults().size(), 1u);
    EXPECT_LT(player.GetSettings().musicVolume, replay.Game()->GetSoundSet()->GetDefaultMusicVolume());
}

class GameOverEndTest : public ::testing::TestWithParam<Ending> {};

// A new player scores on level 1-1, then loses it; the program is ended
// while the game over window shows, before its button is pressed. The next
// start has the score in the high-score table once and no game to continue,
// or, where the player's file could never be saved, the game to continue
// and its score in no table; so it has where saves stopped as the game
// ended: a file-size limit lifted before the end, or a table that could not
// be saved to the end, while the player played on.
TEST_P(GameOverEndTest, TheScoreOfAGameEndedAtGameOverOutlivesTheProgram)
{
    GameReplay replay;
    NewPlayer(replay);
    PlayFromTheMainMenu(replay);
    ASSERT_FALSE(HasFatalFailure());

    if (GetParam().atTheSecondLevel) {
        WinLevel(replay);
        ASSERT_TRUE(replay.ClickThrough("button_0", "window_game_logic_loading"));
        ASSERT_TRUE(replay.RunUntilWindow("window_game_logic", kStepFrames)) << replay.ErrorText();
    }
    const auto scored = [](const Tamrisk::GameLogic& logic) { return logic.GetScore() > 0; };
    ASSERT_EQ(replay.PlayLevelUntil(false, kLevelFrames, scored),
              std::optional<Halvard::u32>(GameFramework::GameLogicBase::kRunning));
    const std::filesystem::path table = replay.UserFolder() / "high_scores.hsf";
    std::optional<Testing::FileSizeLimit> limit;
    std::optional<Testing::FilePermissionsHonoured> honoured;
    const std::filesystem::path players = replay.UserFolder() / "profiles";
    if (GetParam().stop == Stop::kPlayersFolderClosed) {
        honoured.emplace();
        std::filesystem::permissions(players, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    if (GetParam().stop == Stop::kSizeLimit || GetParam().stop == Stop::kRoomForTheTableOnly)
        limit.emplace(GetParam().stop == Stop::kSizeLimit ? 0 : 64);
    if (GetParam().stop == Stop::kFolderInTheTablesPlace) {
        std::filesystem::remove(table);
        std::filesystem::create_directories(table / "in");
    }
    const auto lift = [&] {
        limit.reset();
        std::filesystem::permissions(players, std::filesystem::perms::owner_all);
        if (std::filesystem::is_directory(table))
            std::filesystem::remove_all(table);
    };
    ASSERT_EQ(replay.PlayLevel(true, kLevelFrames), std::optional<Halvard::u32>(GameFramework::GameLogicBase::kGameOver))
        << replay.ErrorText();
    const Halvard::u32 score = replay.Logic()->GetScore();
    ASSERT_GT(score, 0u);
    ASSERT_TRUE(replay.RunUntilWindow("window_game_over", kStepFrames)) << replay.ErrorText();
    replay.RunFrames(kSettleFrames);

    if (!GetParam().toTheEnd)
        lift();
    GetParam().end(replay);
    ASSERT_FALSE(HasFatalFailure());
    for (int frame = 0; frame < kStepFrames && !replay.Ended(); ++frame)
        replay.Frame();
    ASSERT_TRUE(replay.Ended());
    EXPECT_EQ(replay.ErrorText(), "");
    lift();

    replay.Restart();
    ASSERT_TRUE(replay.RunUntilWindow("window_main_menu", kStepFrames)) << replay.ErrorText();
    const GameFramework::HighScoresTable& scores = *replay.Game()->GetHighScores();
    ASSERT_EQ(scores.GetEntryCount(0), GetParam().scoreInTable ? 1u : 0u);
    if (GetParam().scoreInTable) {
        EXPECT_EQ(scores.GetEntry(0, 0)->name, L"Tester");
        EXPECT_EQ(scores.GetEntry(0, 0)->score, score);
    }
    const std::vector<std::string> profiles = Testing::SavedFiles::ProfileFiles(replay.UserFolder() / "profiles");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(Testing::SavedFiles::ReadProfile(replay.UserFolder() / "profiles" / profiles.front()).gameInProgress,
              GetParam().gameToContinue);
    EXPECT_TRUE(replay.Game()->GetProfileManager()->GetCurrentProfile()->GetPendingScores().empty());
    GetParam().check(replay);
}

INSTANTIATE_TEST_SUITE_P(
    WindowClosedOrTerminated, GameOverEndTest,
    ::testing::Values(Ending{"WindowClosed", CloseTheWindow}, Ending{"Terminated", Terminate},
                      Ending{"SizeLimitThenLifted", PlayOnOnceTheLimitIsLifted, Stop::kSizeLimit},
                      Ending{"SizeLimitThenLiftedAndClosed", CloseTheWindow, Stop::kSizeLimit},
                      Ending{.name = "RoomForTheTableOnlyToTheEnd", .end = CloseTheWindow,
                             .stop = Stop::kRoomForTheTableOnly, .toTheEnd = true, .atTheSecondLevel = true,
                             .scoreInTable = false, .gameToContinue = true},
                      Ending{.name = "TableUnsavableToTheEnd", .end = PlayOnWhileTheTableCannotBeSaved,
                             .stop = Stop::kFolderInTheTablesPlace, .toTheEnd = true, .gameToContinue = true,
                             .check = ExpectThePlayOnKept},
                      Ending{.name = "PlayersFileUndeletableToTheEnd", .end = DeleteThePlayerWhoseFileStays,
                             .stop = Stop::kPlayersFolderClosed, .toTheEnd = true, .atTheSecondLevel = true,
                             .scoreInTable = false, .gameToContinue = true},
                      Ending{.name = "TableUnsavableThenPlayerDeleted", .end = DeleteThePlayerWhoseScoreTheTableLacks,
                             .stop = Stop::kFolderInTheTablesPlace, .toTheEnd = true}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// A level won whose one brick's bonus reaches the bat in the level's slow
// last second; the windows the level complete window's button leads to,
// the last of them the one where the score is kept.
struct LastSecond {
    const char* name;
    const char* levels;
    std::vector<std::string> windows;
    const char* keptAt;
    std::function<Halvard::u32(const std::filesystem::path& user)> kept;
};

void PrintTo(const LastSecond& row, std::ostream* out) { *out << row.name; }

// The shipped data with the level list given, its first level one brick
// just above the bat.
void WriteOneBrickProgram(const Testing::TempFolder& program, const std::string& levels)
{
    std::filesystem::copy(Testing::ShippedProgramFolder() / "data", program.Path() / "data",
                          std::filesystem::copy_options::recursive);
    program.WriteFile("data\\levels\\levels.xml",
                      "<levels><stage environment=\"grove\">" + levels + "</stage></levels>\n");
    Tools::LevelGeometry geometry;
    geometry.textures = {"", "brick_simple.tga"};
    Tools::LevelBlock brick;
    brick.name = "brick_simple";
    brick.texture = 1;
    brick.keyFrames = {{{0.0f, -70.0f, 0.0f}}};
    geometry.blocks = {brick};
    const std::vector<std::uint8_t> bytes = Tools::BuildLevelGeometryFile(geometry);
    program.WriteFile("data\\levels_geometry\\00_00.tkg", std::string(bytes.begin(), bytes.end()));
}

// The player leads the bat under the falling bonus for the level's slow
// last second; whether it reached the bat.
bool ChaseTheBonus(GameReplay& replay)
{
    const Halvard::Window& window = *replay.Game()->GetEngine()->GetWindow();
    bool reached = false;
    for (int frame = 0; frame < kSlowDownFrames && replay.Logic() != nullptr; ++frame) {
        const Tamrisk::GameLogic& logic = *replay.Logic();
        for (const auto& bonus : logic.GetBonuses().GetBonuses()) {
            reached = reached || bonus->IsCaught() || bonus->GetBoundingBox().Intersects(logic.GetBat().GetCatchBox());
            replay.Input().MoveMouseTo(
                Testing::Autopilot::BatPixelX(bonus->GetPosition().x, static_cast<int>(window.GetClientWidth())),
                static_cast<Sint32>(window.GetClientHeight() / 2));
        }
        replay.Frame();
    }
    return reached;
}

class LastSecondTest : public ::testing::TestWithParam<LastSecond> {};

// The score shown once the level complete window has counted is the one
// the next level's start or the high scores keep.
TEST_P(LastSecondTest, WhatTheLevelCompleteWindowShowsIsWhatIsKept)
{
    const Testing::TempFolder program;
    WriteOneBrickProgram(program, GetParam().levels);
    GameReplay replay(program.Path());
    NewPlayer(replay);
    PlayFromTheMainMenu(replay);
    ASSERT_EQ(replay.PlayLevel(false, kLevelFrames),
              std::optional<Halvard::u32>(GameFramework::GameLogicBase::kLevelComplete));
    EXPECT_TRUE(ChaseTheBonus(replay)) << "no bonus reached the bat after the last brick";
    ASSERT_TRUE(replay.RunUntilWindow("window_level_complete", kStepFrames)) << replay.ErrorText();
    replay.RunFrames(kStepFrames); // the time bonus counted into the score
    const auto& display = dynamic_cast<const Tamrisk::GUIGameLogicWindow&>(*replay.Game()->GetWindows().gameLogic);
    const std::wstring shown =
        display.GetTextControl(std::string(Tamrisk::GUIGameLogicWindow::kName) + "/score/text_1")->GetText();
    for (const std::string& next : GetParam().windows)
        ASSERT_TRUE(replay.ClickThrough("button_0", next));
    ASSERT_TRUE(replay.RunUntilWindow(GetParam().keptAt, kStepFrames)) << replay.ErrorText();
    EXPECT_EQ(std::to_wstring(GetParam().kept(replay.UserFolder())), shown);
}

INSTANTIATE_TEST_SUITE_P(
    LevelEnds, LastSecondTest,
    ::testing::Values(LastSecond{"LevelComplete", "<level ace_time=\"150\"/><level ace_time=\"150\"/>",
                                 {"window_game_logic_loading"}, "window_game_logic",
                                 [](const std::filesystem::path& user) {
                                     const auto files = Testing::SavedFiles::ProfileFiles(user / "profiles");
                                     return Testing::SavedFiles::ReadProfile(user / "profiles" / files.at(0)).score;
                                 }},
                      LastSecond{"GameComplete", "<level ace_time=\"150\"/>",
                                 {"window_game_complete", "window_high_scores"}, "window_high_scores",
                                 [](const std::filesystem::path& user) {
                                     return Testing::SavedFiles::ReadHighScores(user / "high_scores.hsf").at(0).score;
                                 }}),
    [](const ::testing::TestParamInfo<LastSecond>& info) { return std::string(info.param.name); });

} // namespace
