/*
 * Tests GUIStageMap, which reads the stage map file in its constructor. It checks how elements are
 * numbered, that damaged or missing files raise FileError naming the file, and how levels with no
 * point on the map are described. Read writes the given bytes to the map's path on the fake engine
 * and builds a map from them. MapOf builds point lists shaped like a real map for given stage
 * sizes.
 */
#include "game/windows/parts/GUIStageMap.h"

#include "engine/core/Error.h"
#include "game/LevelManager.h"
#include "tests/support/FakeEngine.h"
#include "tools/StageMapWriter.h"
#include "tests/support/LevelsList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Halvard::FileError;
using Tamrisk::GUIStageMap;
using ::testing::HasSubstr;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Counts = std::vector<std::uint32_t>;

// The reader names the file as the data set does; a failed read, as the disk does.
const auto kNamesTheFile = ::testing::AnyOf(HasSubstr(GUIStageMap::kPath), HasSubstr("data/ui/map/map.gmf"));

// Only the kind and the placement entries 3 (x) and 7 (y) are set; the other entries keep their
// defaults.
Tools::StageMapElement Element(std::uint32_t kind, float x = 0.0f, float y = 0.0f)
{
    Tools::StageMapElement element;
    element.kind = kind;
    element.placement[3] = x;
    element.placement[7] = y;
    return element;
}

class GUIStageMapFile : public ::testing::Test {
protected:
    GUIStageMapFile() { engine.Start(); }

    GUIStageMap Read(const Bytes& bytes)
    {
        engine.folder.WriteFile(GUIStageMap::kPath, std::string(bytes.begin(), bytes.end()));
        return GUIStageMap(&engine.Get());
    }

    Testing::FakeEngine engine;
};

TEST_F(GUIStageMapFile, ElementsComeBackInOrderNumberedByStageAndLevel)
{
    struct Expected {
        std::uint32_t kind, stage, level;
    };
    // Two stages of three levels, then the finish.
    const std::vector<Expected> expected = {{0, 0, 0}, {3, 0, 1}, {3, 0, 2}, {2, 1, 0},
                                            {3, 1, 1}, {3, 1, 2}, {1, 1, 3}};
    std::vector<Tools::StageMapElement> written;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        written.push_back(Element(expected[i].kind, 100.0f + 50.0f * static_cast<float>(i), 300.0f - 7.5f));
        // Non-default entries alongside x and y, so the check below shows all 16 placement floats
        // come back exactly.
        written.back().placement[0] = 1.5f;
        written.back().placement[15] = 1.0f;
    }
    const GUIStageMap map = Read(Tools::BuildStageMapFile(written));
    ASSERT_EQ(map.GetElements().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const GUIStageMap::Element& element = map.GetElements()[i];
        EXPECT_EQ(element.kind, expected[i].kind) << i;
        EXPECT_EQ(element.stage, expected[i].stage) << i;
        EXPECT_EQ(element.level, expected[i].level) << i;
        for (std::size_t k = 0; k < 16; ++k)
            EXPECT_EQ(element.placement.m[k], written[i].placement[k]) << i << ", " << k;
    }
}

TEST_F(GUIStageMapFile, AFirstCheckPointIsLevelZeroOfStageOne)
{
    // A check point always opens a new stage, even as the first element: stage 0 becomes 1. The
    // finish after the path dot is then 1-2.
    const GUIStageMap map = Read(Tools::BuildStageMapFile({Element(2), Element(3), Element(1)}));
    ASSERT_EQ(map.GetElements().size(), 3u);
    EXPECT_EQ(map.GetElements()[0].stage, 1u);
    EXPECT_EQ(map.GetElements()[0].level, 0u);
    EXPECT_EQ(map.GetElements()[2].stage, 1u);
    EXPECT_EQ(map.GetElements()[2].level, 2u);
}

TEST_F(GUIStageMapFile, DamagedFilesAreFileErrorsNamingTheFile)
{
    const std::vector<Tools::StageMapElement> elements = {Element(0), Element(3), Element(1)};
    // The undamaged file that the cut cases shorten.
    const Bytes sound = Tools::BuildStageMapFile(elements);
    std::vector<std::pair<std::string, Bytes>> cases;
    // The third argument overrides the element count written to the file. 4 is one more than the
    // three elements present, and the others are far larger.
    for (const std::uint32_t count : {4u, 0x3C3C3C3Du, 0x7FFFFFFFu, 0xFFFFFFFFu})
        cases.emplace_back("count " + std::to_string(count), Tools::BuildStageMapFile(elements, 100, &count));
    // The count cases write version 100 and read it back; 101 must be rejected.
    cases.emplace_back("version 101", Tools::BuildStageMapFile(elements, 101));
    // Kinds outside the four the map uses (0 to 3).
    for (const std::uint32_t kind : {4u, 0xFFFFFFFFu})
        cases.emplace_back("kind " + std::to_string(kind),
                           Tools::BuildStageMapFile({Element(0), Element(kind), Element(1)}));
    // Every prefix of the good file, from empty to one byte short.
    for (std::size_t length = 0; length < sound.size(); ++length) {
        Bytes cut(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(length));
        cases.emplace_back("cut at " + std::to_string(length), cut);
        // With the header's size following the cut, the body meets it.
        if (length >= 13) {
            for (int i = 0; i < 4; ++i)
                cut[i] = static_cast<std::uint8_t>(length >> (8 * i));
            cases.emplace_back("cut at " + std::to_string(length) + ", header told", cut);
        }
    }
    // A case fails both if the read succeeds and if it throws FileError without naming the file.
    for (const auto& [name, bytes] : cases) {
        try {
            Read(bytes);
            ADD_FAILURE() << name << ": read";
        } catch (const FileError& error) {
            EXPECT_THAT(error.GetText(), kNamesTheFile) << name;
        }
    }
}

TEST_F(GUIStageMapFile, AMissingMapIsAFileErrorNamingIt)
{
    try {
        GUIStageMap map(&engine.Get());
        ADD_FAILURE() << "read";
    } catch (const FileError& error) {
        EXPECT_THAT(error.GetText(), HasSubstr("data/ui/map/map.gmf"));
    }
}

// The points of a map built for stages of these many levels: the start,
// a check point opening every later stage, path dots, the finish last.
std::vector<Tools::StageMapElement> MapOf(const Counts& stages)
{
    std::vector<Tools::StageMapElement> elements;
    // For example, {3, 3} gives kinds 0, 3, 3, 2, 3, 1 and {2} gives 0, 1. A last element that is
    // not a path dot keeps its kind.
    for (std::size_t stage = 0; stage < stages.size(); ++stage)
        for (std::uint32_t level = 0; level < stages[stage]; ++level)
            elements.push_back(Element(level == 0 ? (stage == 0 ? 0u : 2u) : 3u));
    if (elements.back().kind == 3u)
        elements.back().kind = 1u;
    return elements;
}

// A levels list edited after the map was built: every level it holds beyond
// the map's points is named, with both files and their counts.
TEST_F(GUIStageMapFile, LevelsTheMapHasNoPointForAreToldNamingBothFiles)
{
    const std::string files = "Stage map: \"data\\levels\\levels.xml\" lists ";
    const std::string map = " levels, \"data\\ui\\map\\map.gmf\" has points for ";
    const struct {
        Counts mapped;
        Counts listed;
        std::string warning;
    } cases[] = {
        {{3, 3}, {2, 3}, ""},
        {{3, 3}, {4, 3}, files + "7" + map + "6 of them: level 1-4 cannot be chosen on the map"},
        {{3, 3}, {3, 3, 2}, files + "8" + map + "6 of them: levels 3-1, 3-2 cannot be chosen on the map"},
        {{2}, {1, 1}, files + "2" + map + "1 of them: level 2-1 cannot be chosen on the map"},
    };
    // Listed {2, 3} has fewer levels than the map's six, so nothing is told. For mapped {2} and
    // listed {1, 1}, the map's two points are both in stage 1, so only level 1-1 is covered:
    // "points for 1 of them", with 2-1 named. Levels are written counted from one, and "levels" is
    // used once more than one is named.
    for (const auto& c : cases) {
        SCOPED_TRACE(Testing::LevelsListOf(c.listed));
        engine.folder.WriteFile(GameFramework::LevelManagerBase::kLevelsFile, Testing::LevelsListOf(c.listed));
        const Tamrisk::LevelManager levels(&engine.Get());
        EXPECT_EQ(Read(Tools::BuildStageMapFile(MapOf(c.mapped))).DescribeLevelsWithoutPoint(levels), c.warning);
    }
}

} // namespace
