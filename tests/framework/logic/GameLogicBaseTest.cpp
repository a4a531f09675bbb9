/*
 * Tests GameLogicBase on a started FakeEngine, with stage and level records that the fixture owns
 * and passes by pointer, and tests ScoreKeeper on its own. The logic tests cover the loading
 * message and the starting state, and how SetState, PauseLevel and PauseTimer change the state
 * flag and the timer. They check that an ended level ignores pauses and new points, and that each
 * logic takes one timer slot and frees it again.
 */
#include "framework/logic/GameLogicBase.h"

#include "engine/core/TimerManager.h"
#include "framework/levels/LevelRecordBase.h"
#include "framework/levels/StageRecordBase.h"
#include "framework/logic/ScoreKeeper.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/LogProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace Testing {
namespace {

using GameFramework::GameLogicBase;
using Halvard::u32;

class GameLogicBaseTest : public ::testing::Test {
protected:
    // The engine is started before any Make. The level reference {0, 4} is announced as "1-5",
    // each number shown one higher.
    GameLogicBaseTest()
    {
        engine.Start();
        level.reference = {0, 4};
    }

    std::unique_ptr<GameLogicBase> Make(u32 lives = 3)
    {
        // The second argument is null. stage and level are fixture fields, so they outlive every
        // logic made here.
        return std::make_unique<GameLogicBase>(&engine.Get(), nullptr, &stage, &level, lives);
    }

    FakeEngine engine;
    GameFramework::StageRecordBase stage;
    GameFramework::LevelRecordBase level;
};

TEST_F(GameLogicBaseTest, ALevelIsAnnouncedCountedFromOneAndItsTimeStandsStillUntilStarted)
{
    // Clearing first leaves the probe only the logic's own texts: a blank line, then the
    // announcement.
    engine->GetMessageManager()->ClearMessages();
    const auto logic = Make(2);
    const auto texts = LogProbe(*engine->GetMessageManager()).Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "\n");
    EXPECT_EQ(texts.back(), "Loading level 1-5...\n");
    EXPECT_EQ(logic->GetLives(), 2u);
    EXPECT_EQ(logic->GetState(), GameLogicBase::kRunning);
    EXPECT_FALSE(logic->IsStateChanged());
    EXPECT_EQ(logic->GetTimeScale(), 0.0f);
    EXPECT_EQ(logic->GetScore(), 0u);
    EXPECT_TRUE(logic->IsTimerPaused());
    // With time scale 0 and the timer paused, 1.5 s of engine steps leave the level time at 0.
    engine.Step(1.5);
    EXPECT_EQ(logic->GetTime(), 0.0f);
}

TEST_F(GameLogicBaseTest, StateChangesPauseTheTimeAndAreFlaggedOnlyWhenTheStateDiffers)
{
    const auto logic = Make();
    // Setting the state it already has flags nothing and leaves the timer paused. After
    // PauseTimer(false), 2 s of steps count in full.
    logic->SetState(GameLogicBase::kRunning);
    EXPECT_FALSE(logic->IsStateChanged());
    EXPECT_TRUE(logic->IsTimerPaused());
    logic->PauseTimer(false);
    engine.Step(2.0);
    EXPECT_FLOAT_EQ(logic->GetTime(), 2.0f);

    logic->PauseLevel(true);
    EXPECT_EQ(logic->GetState(), GameLogicBase::kPaused);
    EXPECT_TRUE(logic->IsStateChanged());
    EXPECT_TRUE(logic->IsTimerPaused());
    // The flag is cleared so the next check shows that PauseLevel(false) sets it anew.
    logic->ClearStateChanged();
    logic->PauseLevel(false);
    EXPECT_EQ(logic->GetState(), GameLogicBase::kRunning);
    EXPECT_TRUE(logic->IsStateChanged());
    EXPECT_FALSE(logic->IsTimerPaused());
}

// What still moves in an ended level's last slow second scores nothing.
TEST_F(GameLogicBaseTest, AnEndedLevelIgnoresPausesAndKeepsItsTimerAlone)
{
    // Kind 1 is worth 10, so one point makes 10. After the end, AddPoints(1, 2) would add 20, but
    // the total stays 10, while SetScore still works.
    for (const u32 end : {GameLogicBase::kLevelComplete, GameLogicBase::kGameOver}) {
        SCOPED_TRACE(end);
        const auto logic = Make();
        logic->GetScoreKeeper().AddScoreKind(1, 10);
        logic->GetScoreKeeper().AddPoints(1, 1);
        logic->SetState(end);
        logic->ClearStateChanged();
        logic->PauseTimer(false);
        logic->PauseLevel(true);
        logic->PauseLevel(false);
        EXPECT_EQ(logic->GetState(), end);
        EXPECT_FALSE(logic->IsStateChanged());
        EXPECT_FALSE(logic->IsTimerPaused());
        logic->GetScoreKeeper().AddPoints(1, 2);
        EXPECT_EQ(logic->GetScore(), 10u);
        logic->SetScore(0);
        EXPECT_EQ(logic->GetScore(), 0u);
    }
}

TEST_F(GameLogicBaseTest, TheScoreIsTheScoreKeepersAndTheTimerIsReleasedWithTheLogic)
{
    // Counts the timer manager's occupied (non-null) slots.
    const auto liveTimers = [&] {
        const auto& slots = engine->GetTimerManager()->GetSlots();
        return std::count_if(slots.begin(), slots.end(), [](const Halvard::Timer* t) { return t != nullptr; });
    };
    const auto before = liveTimers();
    auto logic = Make();
    EXPECT_EQ(liveTimers(), before + 1);
    logic->GetScoreKeeper().AddScoreKind(1, 10);
    logic->GetScoreKeeper().AddPoints(1, 3);
    // 3 points of a kind worth 10 make 30.
    EXPECT_EQ(logic->GetScore(), 30u);
    logic->SetScore(7);
    // SetScore writes through to the keeper's total.
    EXPECT_EQ(logic->GetScoreKeeper().GetTotal(), 7u);
    logic.reset();
    EXPECT_EQ(liveTimers(), before);
}

TEST(ScoreKeeperTest, KindsKeepTheirFirstPointsAndUnknownKindsScoreNothing)
{
    // The keeper starts at 100. Registering kind 4 again keeps the first value, 50.
    GameFramework::ScoreKeeper keeper(100);
    keeper.AddScoreKind(4, 50);
    keeper.AddScoreKind(4, 999);
    EXPECT_EQ(keeper.GetPoints(4), 50u);
    EXPECT_EQ(keeper.GetPoints(5), 0u);
    keeper.AddPoints(5, 10);
    EXPECT_EQ(keeper.GetTotal(), 100u);
    keeper.SetMultiplier(3);
    keeper.AddPoints(4, 2);
    // 100 + 2 × 50 × 3 = 400. The earlier points of unknown kind 5 added nothing.
    EXPECT_EQ(keeper.GetTotal(), 400u);
}

TEST(ScoreKeeperTest, TheTotalWrapsInUnsignedArithmetic)
{
    GameFramework::ScoreKeeper keeper(0xFFFFFFF0u);
    keeper.AddScoreKind(0, 0x10);
    // 0xFFFFFFF0 + 2 × 0x10 = 0x1_00000010, which wraps to 0x10 in 32 bits.
    keeper.AddPoints(0, 2);
    EXPECT_EQ(keeper.GetTotal(), 0x10u);
}

} // namespace
} // namespace Testing
