#include "tests/support/game/GameReplay.h"

#include "engine/app/Engine.h"
#include "engine/core/Window.h"
#include "engine/gui/GUIButton.h"
#include "framework/logic/GameLogicBase.h"
#include "framework/persistence/HighScoresTable.h"
#include "framework/windows/FrameworkWindows.h"
#include "game/Game.h"
#include "game/GameLogic.h"
#include "game/objects/Bat.h"
#include "game/objects/Bonus.h"
#include "game/objects/BonusManager.h"
#include "game/windows/level/GUIGameLogicWindow.h"
#include "game/windows/level/GUILevelCompleteWindow.h"
#include "gui_tools/controls/GUITextControl.h"
#include "tests/e2e/PlayerSteps.h"
#include "tests/e2e/SavedFiles.h"
#include "tests/support/LogProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/Autopilot.h"
#include "tools/LevelGeometryWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Testing::GameReplay;

constexpr int kStepFrames = GameReplay::kStepFrames;
constexpr int kSettleFrames = GameReplay::kSettleFrames;
// The level's time scale falls from 1 to 0 within a second of frames.
constexpr int kSlowDownFrames = 30;

// What the display over the level shows: the score and the spare lives.
struct Shown {
    std::wstring score;
    std::wstring lives;
};

Shown ShownOverTheLevel(const GameReplay& replay)
{
    const auto& display = dynamic_cast<const Tamrisk::GUIGameLogicWindow&>(*replay.Game()->GetWindows().gameLogic);
    const std::string name = Tamrisk::GUIGameLogicWindow::kName;
    return {display.GetTextControl(name + "/score/text_1")->GetText(),
            display.GetTextControl(name + "/life/text")->GetText()};
}

// After the last brick the level runs on slowly for a second; all that
// time the player leads the bat under the lowest bonus that was falling as
// the level ended. Whether one of them reached the bat.
bool ChaseTheLastBonuses(GameReplay& replay)
{
    std::set<const Tamrisk::Bonus*> falling;
    for (const auto& bonus : replay.Logic()->GetBonuses().GetBonuses())
        if (bonus->IsActive() && !bonus->IsCaught())
            falling.insert(bonus.get());
    bool reached = false;
    for (int frame = 0; frame < kSlowDownFrames && replay.Logic() != nullptr; ++frame) {
        const Tamrisk::GameLogic& logic = *replay.Logic();
        const Tamrisk::Bonus* lowest = nullptr;
        for (const auto& bonus : logic.GetBonuses().GetBonuses()) {
            if (falling.count(bonus.get()) == 0)
                continue;
            reached = reached || bonus->IsCaught() || bonus->GetBoundingBox().Intersects(logic.GetBat().GetCatchBox());
            if (lowest == nullptr || bonus->GetPosition().y < lowest->GetPosition().y)
                lowest = bonus.get();
        }
        const Halvard::Window& window = *replay.Game()->GetEngine()->GetWindow();
        if (lowest != nullptr)
            replay.Input().MoveMouseTo(
                Testing::Autopilot::BatPixelX(lowest->GetPosition().x, static_cast<int>(window.GetClientWidth())),
                static_cast<Sint32>(window.GetClientHeight() / 2));
        replay.Frame();
    }
    return reached;
}

// The level complete window has counted its time bonus into the score.
Shown ShownOnceCounted(GameReplay& replay)
{
    const auto& complete =
        dynamic_cast<const Tamrisk::GUILevelCompleteWindow&>(*replay.Game()->GetWindows().levelComplete);
    for (int frame = 0; frame < kStepFrames && complete.GetBonusToCount() > 0; ++frame)
        replay.Frame();
    replay.RunFrames(kSettleFrames);
    return ShownOverTheLevel(replay);
}

// The next level starts from what the level complete window showed, and
// the player's file holds that score.
void TheNextLevelGoesOnFromIt(GameReplay& replay, const Shown& shown)
{
    ASSERT_TRUE(replay.ClickThrough("button_0", "window_game_logic_loading"));
    ASSERT_TRUE(replay.RunUntilWindow("window_game_logic", kStepFrames)) << replay.ErrorText();
    replay.RunFrames(kSettleFrames);
    EXPECT_EQ(ShownOverTheLevel(replay).score, shown.score);
    EXPECT_EQ(ShownOverTheLevel(replay).lives, shown.lives);
    const auto profiles = Testing::SavedFiles::ProfileFiles(replay.UserFolder() / "profiles");
    ASSERT_EQ(profiles.size(), 1u);
    const auto saved = Testing::SavedFiles::ReadProfile(replay.UserFolder() / "profiles" / profiles.front());
    EXPECT_EQ(std::to_wstring(saved.score), shown.score);
}

// The game complete window, then the high scores with the score shown.
void TheHighScoresTakeIt(GameReplay& replay, const Shown& shown)
{
    ASSERT_TRUE(replay.ClickThrough("button_0", "window_game_complete"));
    ASSERT_TRUE(replay.ClickThrough("button_0", "window_high_scores"));
    const GameFramework::HighScoresTable& table = *replay.Game()->GetHighScores();
    ASSERT_EQ(table.GetEntryCount(0), 1u);
    EXPECT_EQ(std::to_wstring(table.GetEntry(0, 0)->score), shown.score);
    const auto saved = Testing::SavedFiles::ReadHighScores(replay.UserFolder() / "high_scores.hsf");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(std::to_wstring(saved.front().score), shown.score);
}

// What follows the first level, which is the last of the game or not.
struct LevelEnd {
    const char* name;
    const char* levels;
    std::function<void(GameReplay&, const Shown&)> after;
};

void PrintTo(const LevelEnd& end, std::ostream* out) { *out << end.name; }

constexpr const char* kTwoLevels = "<levels><stage environment=\"grove\"><level ace_time=\"150\"/>"
                                   "<level ace_time=\"150\"/></stage></levels>\n";
constexpr const char* kOneLevel = "<levels><stage environment=\"grove\"><level ace_time=\"150\"/></stage></levels>\n";

// The shipped data with the level list given, its first level one brick
// just above the bat: the bonus the brick drops comes down to the bat's
// line in the level's last second.
void WriteProgram(const Testing::TempFolder& program, const std::string& levels)
{
    std::filesystem::copy(Testing::ShippedProgramFolder() / "data", program.Path() / "data",
                          std::filesystem::copy_options::recursive);
    program.WriteFile("data\\levels\\levels.xml", levels);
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

class LastSecondTest : public ::testing::TestWithParam<LevelEnd> {};

// A new player wins levels 1-1 to 1-3; as 1-3 ends, bonuses still fall, and
// the player leads the bat under them in the level's slow last second. The
// score and lives shown once the level complete window has counted are
// A new player clears the first level; its brick's bonus still falls, and
// the player leads the bat under it in the level's slow last second. The
// score and lives shown once the level complete window has counted are
// those the game goes on with and keeps.
TEST_P(LastSecondTest, WhatTheLevelCompleteWindowShowsIsWhatIsKept)
{
    const Testing::TempFolder program;
    WriteProgram(program, GetParam().levels);
    GameReplay replay(program.Path());
    Testing::PlayerSteps::NewPlayer(replay);
    Testing::PlayerSteps::PlayFromTheMainMenu(replay);
    ASSERT_EQ(replay.PlayLevel(false, Testing::PlayerSteps::kLevelFrames),
              std::optional<Halvard::u32>(GameFramework::GameLogicBase::kLevelComplete));
    EXPECT_TRUE(ChaseTheLastBonuses(replay)) << "no bonus reached the bat after the last brick";
    ASSERT_TRUE(replay.RunUntilWindow("window_level_complete", kStepFrames)) << replay.ErrorText();

    const Shown shown = ShownOnceCounted(replay);
    GetParam().after(replay, shown);
    EXPECT_THAT(Testing::LogProbe::FromHtmlFile(replay.Fixture().LogFile()).ErrorLines(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(LevelEnds, LastSecondTest,
                         ::testing::Values(LevelEnd{"LevelComplete", kTwoLevels, TheNextLevelGoesOnFromIt},
                                           LevelEnd{"GameComplete", kOneLevel, TheHighScoresTakeIt}),
                         [](const ::testing::TestParamInfo<LevelEnd>& info) { return std::string(info.param.name); });

} // namespace
