#include "tests/e2e/ScreenGolden.h"
#include "tests/support/game/GameReplay.h"

#include <gtest/gtest.h>

namespace {

using Testing::GameReplay;

// The frame benchmark times a replay's frames as a player's machine draws
// them: on the first start and on the next, the screen after frames run
// without asking for drawn ones shows the welcome a player sees.
TEST(ReplayDrawingTest, AReplayThatDrawsEveryFrameShowsTheScreenOnEachStart)
{
    GameReplay replay(GameReplay::Drawing::kEveryFrame);
    for (const char* start : {"first", "next"}) {
        SCOPED_TRACE(start);
        if (replay.Ended())
            replay.Restart();
        ASSERT_TRUE(replay.RunUntilWindow("window_welcome", GameReplay::kStepFrames)) << replay.ErrorText();
        replay.RunFrames(GameReplay::kSettleFrames);
        EXPECT_TRUE(Testing::LooksLikeGolden(replay, "1_welcome"));
        replay.End();
    }
}

} // namespace
