/*
 * Plays levels through LevelRun without drawing and checks the game logic's rules on whole runs
 * and on single frames. These cover runs that repeat exactly, lives lost down to game over with
 * the sounds that go with them, the cap on lives, the short delay before a cleared level
 * completes, the bat catching nothing once the level is done, and pauses, which slow play and
 * freeze the balls only after a second. Each long run must also log no error line.
 */
#include "game/GameLogic.h"

#include "engine/app/Engine.h"
#include "engine/core/MessageManager.h"
#include "game/SoundTable.h"
#include "game/objects/GameGeometry.h"
#include "game/objects/Ball.h"
#include "game/objects/BallManager.h"
#include "game/objects/Block.h"
#include "game/objects/Bat.h"
#include "game/objects/Bonus.h"
#include "game/objects/BonusManager.h"

#include "tests/support/LogProbe.h"
#include "tests/support/TestEngine.h"
#include "tests/support/game/LevelRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Tamrisk::GameLogic;
using Testing::LevelRun;
using Testing::LevelRunOptions;

// Five minutes of play. The runs draw nothing: they test the play, and the
// pictures of a level are tested where the whole game is played.
constexpr Halvard::u32 kFrameCap = 5 * 60 * 60;

struct Outcome {
    Halvard::u32 frames;
    Halvard::u32 score;
};

Outcome PlayFirstLevel()
{
    LevelRun run(LevelRunOptions{.drawing = false});
    // One frame runs before the launch, so that the time can be read before any play.
    run.Frame();
    EXPECT_FLOAT_EQ(run.Logic().GetTime(), 0.0f) << "no time before the launch";
    const Halvard::u32 frames = run.RunUntilEnd(kFrameCap) + 1;
    EXPECT_EQ(run.Logic().GetState(), GameLogic::kLevelComplete) << run.Describe();
    const float time = run.Logic().GetTime();
    EXPECT_GT(time, 1.0f);
    // Thirty more frames, half a second, during which the level's time must not move.
    for (int frame = 0; frame < 30; ++frame)
        run.Frame();
    EXPECT_FLOAT_EQ(run.Logic().GetTime(), time) << "no time after the end";
    EXPECT_THAT(Testing::LogProbe(*run.Engine()->GetMessageManager()).ErrorLines(), testing::IsEmpty());
    return Outcome{frames, run.Logic().GetScore()};
}

TEST(GameLogicRun, AScriptedPlayerClearsTheFirstLevelTheSameWayEveryTime)
{
    const Outcome first = PlayFirstLevel();
    const Outcome second = PlayFirstLevel();
    // Two fresh runs must match frame for frame and point for point.
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.score, second.score);
    EXPECT_GT(first.score, 0u);
}

TEST(GameLogicRun, APlayerWhoMissesLosesTwoBallsAndThenTheGameOnce)
{
    // A player who starts with one life and misses: the two ball-lost sounds counted below mean
    // two balls are lost before the game ends.
    LevelRun run(LevelRunOptions{.lives = 1, .losing = true, .recordSounds = true, .drawing = false});
    int stateChanges = 0;
    while (run.Frames() < kFrameCap && run.Logic().GetState() == GameLogic::kRunning) {
        run.Frame();
        // Each change is counted and its flag cleared, so that one change is not counted twice.
        if (run.Logic().IsStateChanged()) {
            ++stateChanges;
            run.Logic().ClearStateChanged();
        }
    }
    ASSERT_EQ(run.Logic().GetState(), GameLogic::kGameOver) << run.Describe();
    // 180 more frames (three seconds) after game over, to show that no further state change comes.
    for (int frame = 0; frame < 180; ++frame)
        run.Frame();
    // Changes seen in the loop plus one still flagged must total exactly one.
    EXPECT_EQ(stateChanges + (run.Logic().IsStateChanged() ? 1 : 0), 1);
    EXPECT_EQ(run.CountPlays(Tamrisk::kSoundBallLost), 2);
    EXPECT_EQ(run.CountPlays(Tamrisk::kSoundLevelFailed), 1);
    EXPECT_EQ(run.CountPlays(Tamrisk::kSoundBatDestruction), 2) << "one destruction per loss";
    EXPECT_EQ(run.Logic().GetLives(), 0u);
    EXPECT_THAT(Testing::LogProbe(*run.Engine()->GetMessageManager()).ErrorLines(), testing::IsEmpty());
}

class GameLogicTest : public testing::Test {
protected:
    void Run(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            run.Frame();
    }

    // run is declared before logic, so it is built first and logic can refer to its game logic.
    LevelRun run{LevelRunOptions{.drawing = false}};
    GameLogic& logic = run.Logic();
};

TEST_F(GameLogicTest, ALifeBonusNeverTakesTheLivesPastAHundred)
{
    const struct {
        Halvard::u32 lives;
        Halvard::u32 afterOne;
        Halvard::u32 afterTwo;
    } cases[] = {{0, 1, 2}, {99, 100, 100}, {100, 100, 100}, {101, 100, 100}, {0xFFFFFFFFu, 100, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lives);
        logic.SetLives(c.lives);
        logic.ApplyBonus(GameLogic::kLife);
        EXPECT_EQ(logic.GetLives(), c.afterOne);
        logic.ApplyBonus(GameLogic::kLife);
        EXPECT_EQ(logic.GetLives(), c.afterTwo);
    }
}

// A damaged profile may hold any count of lives: the level starts with a
// hundred at most, and a life bonus never takes them round to none.
TEST(GameLogicLives, ALevelStartsWithAHundredLivesAtMostWhateverTheProfileHolds)
{
    for (const Halvard::u32 lives : {0xFFFFFFFFu, 101u}) {
        LevelRun run(LevelRunOptions{.lives = lives, .drawing = false});
        EXPECT_EQ(run.Logic().GetLives(), GameLogic::kMaxLives);
    }
}

TEST_F(GameLogicTest, TheLevelCompletesThreeTenthsOfASecondAfterItsLastBrickWithBallsStillFlying)
{
    // 240 frames, four seconds, let the ball get into play before every brick is destroyed at
    // once.
    Run(240);
    ASSERT_TRUE(logic.IsBallInPlay()) << run.Describe();
    for (Tamrisk::Block* block : logic.GetGeometry().GetBricks())
        block->Destroy(Tamrisk::Block::kSuper, false);
    Run(1);
    ASSERT_EQ(logic.GetGeometry().GetBlocksToDestroy(), 0u);
    // 1 + 16 = 17 frames is about 0.283 s, still under 0.3 s. Three more frames make 20, or about
    // 0.333 s, past it.
    Run(16);
    EXPECT_EQ(logic.GetState(), GameLogic::kRunning) << "0.3 s have not passed";
    Run(3);
    EXPECT_EQ(logic.GetState(), GameLogic::kLevelComplete);
}

// The score and lives the level's end found are what the player keeps.
TEST_F(GameLogicTest, TheBatCatchesNothingOnceTheLevelIsComplete)
{
    Run(240);
    // The running case comes first, so the complete case starts from the lives and score that case
    // left.
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "running");
        if (complete)
            logic.SetState(GameLogic::kLevelComplete);
        const Halvard::u32 lives = logic.GetLives();
        const Halvard::u32 score = logic.GetScore();
        // The life bonus is dropped on the centre of the bat's catch box, so a single frame
        // decides whether it is caught. While running, the catch adds a life and 85 points.
        logic.GetBonuses().DropBonus(logic.GetBat().GetCatchBox().GetCenter(), GameLogic::kLife);
        Run(1);
        // back() is the bonus just dropped.
        EXPECT_EQ(logic.GetBonuses().GetBonuses().back()->IsCaught(), !complete);
        EXPECT_EQ(logic.GetLives(), complete ? lives : lives + 1);
        EXPECT_EQ(logic.GetScore(), complete ? score : score + 85);
    }
}

TEST_F(GameLogicTest, APauseShorterThanASecondNeverFreezesTheLevel)
{
    Run(240);
    logic.SetState(GameLogic::kPaused);
    bool frozen = false;
    // Fifty frames of pause is under a second at 60 frames a second. No ball may freeze in that
    // time, though the time scale falls below 0.2.
    for (int frame = 0; frame < 50; ++frame) {
        run.Frame();
        for (const Tamrisk::Ball* ball : logic.GetBalls().GetBalls())
            frozen = frozen || ball->IsFrozen();
    }
    EXPECT_LT(logic.GetTimeScale(), 0.2f);
    logic.SetState(GameLogic::kRunning);
    Run(60);
    EXPECT_FALSE(frozen);
    EXPECT_FLOAT_EQ(logic.GetTimeScale(), 1.0f);

    logic.SetState(GameLogic::kPaused);
    // Seventy frames is past a second, long enough for the pause to freeze the first ball.
    Run(70);
    ASSERT_FALSE(logic.GetBalls().GetBalls().empty());
    EXPECT_TRUE(logic.GetBalls().GetBalls()[0]->IsFrozen()) << "a second's pause freezes";
}

} // namespace
