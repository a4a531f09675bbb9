/*
 * Feeds level lists to LevelManager through a fake engine and checks what it reads from them. The
 * checks cover stage environments, ace times and their default, geometry file names, and the
 * resource list of a level's environment. They also cover the fatal refusals for a missing
 * environment, a bad ace time, and a list that is empty or beyond the bound, each checked by its
 * exact log line.
 */
#include "engine/core/Error.h"
#include "game/LevelManager.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/LogProbe.h"
#include "tests/support/LevelsList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using GameFramework::LevelReference;
using Halvard::u32;
using Tamrisk::LevelManager;

namespace Testing {
namespace {

class LevelManagerTest : public ::testing::Test {
protected:
    // The list is written before Start, so the engine finds it when it starts.
    Halvard::Engine* StartWith(const std::string& xml)
    {
        engine.folder.WriteFile("data\\levels\\levels.xml", xml);
        return &engine.Start();
    }

    LogProbe Log() { return LogProbe(*engine->GetMessageManager()); }

    FakeEngine engine;
};

TEST_F(LevelManagerTest, StagesNameTheirEnvironmentAndLevelsTheirGeometryAndAceTime)
{
    // Three stages, the middle one empty. The first stage's second level has no ace_time and gets
    // 60. The log's "3 levels" counts 2 + 0 + 1.
    LevelManager levels(StartWith("<levels>\n"
                                  "  <stage environment=\"grove\"><level ace_time=\"45\"/><level/></stage>\n"
                                  "  <stage environment=\"citadel\"></stage>\n"
                                  "  <stage environment=\"citadel\"><level ace_time=\"130\"/></stage>\n"
                                  "</levels>\n"));
    ASSERT_EQ(levels.GetStageCount(), 3u);
    EXPECT_EQ(levels.GetGameStage(0)->environment, "grove");
    EXPECT_EQ(levels.GetGameStage(1)->levelCount, 0u);
    EXPECT_EQ(levels.GetGameLevel({0, 0})->aceTime, 45u);
    EXPECT_EQ(levels.GetGameLevel({0, 1})->aceTime, 60u);
    EXPECT_EQ(levels.GetGameLevel({0, 1})->geometryFile, "00_01.tkg");
    EXPECT_EQ(levels.GetGameLevel({2, 0})->geometryFile, "02_00.tkg");
    EXPECT_EQ(levels.GetGameLevel({2, 0})->aceTime, 130u);
    // Stage 1 has no levels, and stage 3 does not exist, so both lookups give null.
    EXPECT_EQ(levels.GetGameLevel({1, 0}), nullptr);
    EXPECT_EQ(levels.GetGameStage(3), nullptr);
    EXPECT_EQ(Log().Count("\nLevel Manager: Found 3 stages with 3 levels...\n"), 1u);
    EXPECT_TRUE(Log().HasNoErrorLine());
}

TEST_F(LevelManagerTest, ALevelAsksForTheResourceListOfItsStagesEnvironment)
{
    LevelManager levels(StartWith("<levels><stage environment=\"grove\"><level/></stage>"
                                  "<stage environment=\"citadel\"><level/><level/></stage></levels>"));
    // GetLevelResources appends to what the vector already holds. Stage 1's environment is
    // citadel, so the path added is data\environment\citadel_resources.xml.
    std::vector<std::string> resources = {"first.xml"};
    levels.GetLevelResources({1, 1}, resources);
    EXPECT_EQ(resources, (std::vector<std::string>{"first.xml", "data\\environment\\citadel_resources.xml"}));
    // A stage beyond the list adds nothing, and the size stays 2.
    levels.GetLevelResources({5, 0}, resources);
    EXPECT_EQ(resources.size(), 2u);
}

TEST(LevelManagerGeometryTest, IndicesTakeAtLeastTwoDigits)
{
    struct Case {
        LevelReference level;
        const char* name;
    };
    // Indices are padded to two digits, and a longer one is kept whole: {0, 123} gives
    // "00_123.tkg".
    const Case cases[] = {
        {{0, 4}, "00_04.tkg"}, {{2, 11}, "02_11.tkg"}, {{10, 0}, "10_00.tkg"}, {{0, 123}, "00_123.tkg"}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelManager::MakeGeometryFileName(c.level), c.name);
}

TEST_F(LevelManagerTest, AStageWithoutAnEnvironmentEndsTheProgramEvenWhenOthersAreRight)
{
    // The first stage is right and the second has no environment. The missing "Found" line shows
    // that the refusal comes before the summary.
    Halvard::Engine* started = StartWith("<levels><stage environment=\"grove\"><level/></stage>"
                                         "<stage><level/></stage></levels>");
    EXPECT_THROW(LevelManager levels(started), Halvard::FatalError);
    EXPECT_EQ(Log().Count("PROGRAM ABORTING: No \"environment\" attribute in stage description in "
                          "\"data\\levels\\levels.xml\" file\n"),
              1u);
    EXPECT_FALSE(Log().Contains("Level Manager: Found"));
}

// The time bonus counts 20 points a second under the ace time: a time
// beyond the bound, or written as anything but a whole number, is refused
// naming the file, the value and the bound, so that no bonus can wrap; a
// negative one takes none.
TEST_F(LevelManagerTest, AnAceTimeBeyondTenHoursEndsTheProgramNamingTheFile)
{
    const struct {
        const char* aceTime;
        bool refused;
        u32 kept;
    } cases[] = {{"300", false, 300u},       {"36000", false, 36000u},   {"-5", false, 0u},
                 {"36001", true, 0u},        {"107374183", true, 0u},    {"2000000000", true, 0u},
                 {"99999999999", true, 0u},  {"1e9", true, 0u},          {"150.5", true, 0u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aceTime);
        // Each case gets its own engine, so that the logs of different cases never mix.
        FakeEngine own;
        // The first level's time of 150 is valid, so any refusal comes from the second level, the
        // one read back at {0, 1}.
        const std::string list = std::string("<levels><stage environment=\"grove\"><level ace_time=\"150\"/>") +
                                 "<level ace_time=\"" + c.aceTime + "\"/></stage></levels>";
        own.folder.WriteFile("data\\levels\\levels.xml", list);
        own.Start();
        const auto log = [&own] { return LogProbe(*own->GetMessageManager()); };
        if (c.refused) {
            EXPECT_THROW(LevelManager levels(&own.Get()), Halvard::FatalError);
            EXPECT_EQ(log().Count("PROGRAM ABORTING: Incorrect \"ace_time\" in \"data\\levels\\levels.xml\" file (\"" +
                                  std::string(c.aceTime) + "\", not a whole number of seconds up to 36000)\n"),
                      1u);
            continue;
        }
        LevelManager levels(&own.Get());
        EXPECT_EQ(levels.GetGameLevel({0, 1})->aceTime, c.kept);
        EXPECT_TRUE(log().HasNoErrorLine());
    }
}

// Every later lookup of a level would fail on a list without one, and the
// stage map shows no more stages or levels than the bound.
TEST_F(LevelManagerTest, AListWithoutALevelOrBeyondTheMapsBoundEndsTheProgramAfterSayingWhatItFound)
{
    const std::string format = "Incorrect \"data\\levels\\levels.xml\" file format";
    const std::string levelsBeyond = "Incorrect levels: more than 32 levels are listed in \"data\\levels\\levels.xml\"";
    const std::string stagesBeyond = "Incorrect levels: more than 32 stages are listed in \"data\\levels\\levels.xml\"";
    const struct {
        std::string list;
        std::string refusal;
    } cases[] = {
        {"<levels/>", format},
        {"<levels><stage environment=\"grove\"/></levels>", format},
        {Testing::LevelsListOf({32}), ""},
        {Testing::LevelsListOf(std::vector<u32>(32, 1)), ""},
        {Testing::LevelsListOf({16, 17}), levelsBeyond},
        {Testing::LevelsListOf({10000}), levelsBeyond},
        {Testing::LevelsListOf(std::vector<u32>(33, 1)), stagesBeyond},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.substr(0, 120));
        FakeEngine own;
        own.folder.WriteFile("data\\levels\\levels.xml", c.list);
        own.Start();
        const auto log = [&own] { return LogProbe(*own->GetMessageManager()); };
        // An empty refusal marks a list that must be accepted with no error line.
        if (c.refusal.empty()) {
            EXPECT_NO_THROW(LevelManager levels(&own.Get()));
            EXPECT_TRUE(log().HasNoErrorLine());
            continue;
        }
        EXPECT_THROW(LevelManager levels(&own.Get()), Halvard::FatalError);
        const std::vector<std::string> texts = log().Texts();
        // The refusal must be the last line, with the "Found" summary just before it.
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts.back(), "PROGRAM ABORTING: " + c.refusal + "\n");
        EXPECT_NE(texts[texts.size() - 2].find("Level Manager: Found"), std::string::npos);
    }
}

} // namespace
} // namespace Testing
