/*
 * Tests the stage map: LayOutStageMap turns a list of level counts per stage into map points, and
 * GenerateStageMap reads the levels list from a DataSet and writes the map file and its picture.
 * LayOutStageMapLabels places each level's name, and PaintStageMap draws the land and the way.
 * Kinds condenses a layout into a digit string, so a whole sequence compares at once. MeanAround
 * averages the picture's colour around a point given in interface units.
 */
#include "tools/data_builder/generators/level/StageMapGenerator.h"

#include "game/data/DataBounds.h"
#include "tools/data_builder/DataSet.h"
#include "tools/data_builder/generators/image/StageMapPicture.h"
#include "tests/support/LevelsList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <string>

namespace {

using Tools::LayOutStageMap;
using Tools::StageMapElement;

// One digit per element, its kind, as the cases read them: 0 start, 3 dot, 2 check point, 1
// finish.
std::string Kinds(const std::vector<StageMapElement>& elements)
{
    std::string kinds;
    for (const StageMapElement& element : elements)
        kinds += std::to_string(element.kind);
    return kinds;
}

// A last stage of one level begins with a check point, as the game counts one.
TEST(StageMapGenerator, OnePointPerLevelStartCheckPointsDotsAndFinish)
{
    struct Case {
        std::vector<std::uint32_t> stages;
        std::string kinds;
    };
    // For example, {1, 1, 2} gives "0221": stage one's only level is the start, stage two's a
    // check point, and stage three opens with a check point and ends at the finish.
    const Case cases[] = {
        {{3, 3}, "033231"},
        {{1, 1, 2}, "0221"},
        {{4}, "0331"},
        {{2, 1}, "032"},
        {{1, 1}, "02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kinds(LayOutStageMap(c.stages)), c.kinds) << c.kinds;
}

TEST(StageMapGenerator, PointsLieInsideTheInterfaceLeftToRightSizedByKind)
{
    const std::vector<StageMapElement> elements = LayOutStageMap({3, 3});
    float lastX = 0.0f;
    for (const StageMapElement& element : elements) {
        // The test reads placement[0] and [5] as the square's size across and up, and [3] and [7]
        // as its left and bottom.
        const float size = element.placement[0];
        EXPECT_EQ(size, element.kind == 3 ? Tools::kStageMapDotSize : Tools::kStageMapMarkSize);
        EXPECT_EQ(element.placement[5], size);
        const float left = element.placement[3];
        const float bottom = element.placement[7];
        // Each point begins right of the previous point's right edge, so points never overlap
        // across.
        EXPECT_GT(left, lastX);
        EXPECT_GE(bottom, 100.0f);
        EXPECT_LE(bottom + size, 520.0f);
        EXPECT_LE(left + size, 800.0f);
        lastX = left + size;
    }
}

TEST(StageMapGenerator, AnEmptyStageEndsTheBuild)
{
    // A zero level count anywhere in the list throws, first or not.
    EXPECT_THROW(LayOutStageMap({3, 0, 2}), std::runtime_error);
    EXPECT_THROW(LayOutStageMap({0}), std::runtime_error);
}

std::vector<std::uint32_t> OneLevelIn(std::size_t stages)
{
    // One level in the first stage and none after, so the level count stays 1 while the stage
    // count grows. The argument must be at least 1, or front() has no element.
    std::vector<std::uint32_t> levels(stages, 0);
    levels.front() = 1;
    return levels;
}

// A list beyond the game's bound is refused naming it, as the game would.
TEST(StageMapGenerator, TheMapFollowsTheLevelList)
{
    const std::string shows = "the stage map shows at most 32 levels and 32 stages";
    // An empty refusal means GenerateStageMap must succeed; otherwise its error must contain the
    // text. The expected messages use the singular for one level or one stage.
    const std::pair<std::vector<std::uint32_t>, std::string> cases[] = {
        {{2, 1, 2}, ""},
        {{16, 16}, ""},
        {{16, 17}, "data\\levels\\levels.xml lists 33 levels in 2 stages; " + shows},
        {{33}, "data\\levels\\levels.xml lists 33 levels in 1 stage; " + shows},
        {std::vector<std::uint32_t>(33, 1), "lists 33 levels in 33 stages; " + shows},
        {OneLevelIn(33), "lists 1 level in 33 stages; " + shows},
    };
    for (const auto& [stages, refusal] : cases) {
        Tools::DataSet set;
        set.Add("data\\levels\\levels.xml", Testing::LevelsListOf(stages), Tools::DataSet::Origin::HandWritten);
        try {
            Tools::GenerateStageMap(set);
            EXPECT_EQ(refusal, "");
            // The written map file must equal what BuildStageMapFile makes from the same layout.
            EXPECT_EQ(set.Get(Tools::kStageMapPath), Tools::BuildStageMapFile(LayOutStageMap(stages)));
            EXPECT_TRUE(set.Contains(Tools::kStageMapPicturePath));
        } catch (const std::runtime_error& error) {
            EXPECT_NE(refusal, "");
            EXPECT_THAT(error.what(), ::testing::HasSubstr(refusal));
        }
    }
}

// However a list within the bound is split, the points and their names keep
// to the band between the start game window's buttons and its title, and no
// name lies over a point, its shadow or another name.
TEST(StageMapGenerator, EveryListWithinTheBoundNamesEachLevelClearOfThePointsAndTheOtherNames)
{
    std::vector<std::vector<std::uint32_t>> lists = {{8, 8}, {10, 10}, {12, 12}, {16, 16}, {6, 6, 6}, {7, 7}};
    // For every total from 1 to kMostLevels this adds one stage holding all levels, one stage per
    // level, and stages of three with a remainder. For example, 7 gives {7}, seven 1s and {3, 3,
    // 1}.
    for (std::uint32_t levels = 1; levels <= Tamrisk::DataBounds::kMostLevels; ++levels) {
        lists.push_back({levels});
        lists.push_back(std::vector<std::uint32_t>(levels, 1));
        std::vector<std::uint32_t> threes(levels / 3, 3);
        if (levels % 3 != 0)
            threes.push_back(levels % 3);
        lists.push_back(threes);
    }
    // A 1024 x 512 pixel area showing 800 x 600 interface units, so a unit is wider than it is
    // tall in pixels.
    const Tools::DrawArea area{0, 0, 1024, 512, {800.0f, 600.0f}};
    const auto overlap = [](const Tools::UnitBox& a, const Tools::UnitBox& b) {
        // The comparisons are strict, so boxes that only touch do not overlap.
        return a.low[0] < b.high[0] && b.low[0] < a.high[0] && a.low[1] < b.high[1] && b.low[1] < a.high[1];
    };
    const auto inBand = [](const Tools::UnitBox& box) {
        // The band runs from 92 to 514 units up, between the start game window's buttons and its
        // title.
        return box.low[0] >= 0.0f && box.high[0] <= 800.0f && box.low[1] >= 92.0f && box.high[1] <= 514.0f;
    };
    for (const std::vector<std::uint32_t>& stages : lists) {
        SCOPED_TRACE(Testing::LevelsListOf(stages));
        const std::vector<StageMapElement> points = LayOutStageMap(stages);
        std::vector<Tools::StageMapLabel> labels;
        ASSERT_NO_THROW(labels = Tools::LayOutStageMapLabels(points, area));
        ASSERT_EQ(labels.size(), points.size());
        std::vector<Tools::UnitBox> drawn;
        for (const StageMapElement& point : points) {
            const Tools::Point low{point.placement[3], point.placement[7]};
            const Tools::Point high{low[0] + point.placement[0], low[1] + point.placement[5]};
            // Each box is widened 2 units right and 2 down to take in the point's shadow.
            drawn.push_back({{low[0], low[1] - 2.0f}, {high[0] + 2.0f, high[1]}});
            EXPECT_TRUE(inBand(drawn.back())) << "point " << drawn.size();
        }
        std::vector<std::string> names;
        for (std::size_t stage = 0; stage < stages.size(); ++stage)
            for (std::uint32_t level = 0; level < stages[stage]; ++level)
                names.push_back(std::to_string(stage + 1) + "-" + std::to_string(level + 1));
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].name, names[i]);
            EXPECT_TRUE(inBand(labels[i].box)) << labels[i].name;
            for (std::size_t j = 0; j < points.size(); ++j) {
                EXPECT_FALSE(overlap(labels[i].box, drawn[j])) << labels[i].name << " over point " << j;
                EXPECT_TRUE(j == i || !overlap(labels[i].box, labels[j].box))
                    << labels[i].name << " over " << labels[j].name;
            }
        }
    }
}

// The mean colour of the picture within a radius of a point, both in the
// interface's 800 x 600 units.
Tools::Color MeanAround(const Tools::Pixmap& picture, float x, float y, float radius)
{
    // Pixels per interface unit on each axis; for example, 1024 pixels across 800 units gives
    // 1.28.
    const float perX = picture.Width() / 800.0f;
    const float perY = picture.Height() / 600.0f;
    Tools::Color sum{0.0f, 0.0f, 0.0f, 0.0f};
    float count = 0.0f;
    for (std::uint32_t py = 0; py < picture.Height(); ++py) {
        for (std::uint32_t px = 0; px < picture.Width(); ++px) {
            // Each pixel's corner is mapped back to units; a pixel further than the radius from
            // (x, y) is skipped.
            if (std::hypot(px / perX - x, py / perY - y) > radius)
                continue;
            const Tools::Color& c = picture.At(px, py);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            count += 1.0f;
        }
    }
    return {sum.r / count, sum.g / count, sum.b / count, sum.a / count};
}

// Under every point lies the land of its stage in its environment's look,
// a grove green and a citadel slate, with the way running through the
// point; far from the way the picture is clear.
TEST(StageMapGenerator, ThePictureLaysEachStagesLandUnderItsPointsAndTheWayThroughThem)
{
    const std::vector<std::uint32_t> stages = {3, 3};
    const std::vector<StageMapElement> points = LayOutStageMap(stages);
    // With stages {3, 3}, points 0 to 2 lie in the grove and 3 to 5 in the citadel.
    const Tools::Pixmap picture = Tools::PaintStageMap(points, {"grove", "citadel"}, stages).picture;
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const float x = points[i].placement[3] + points[i].placement[0] / 2.0f;
        const float y = points[i].placement[7] + points[i].placement[5] / 2.0f;
        // A 2-unit radius samples only the way at the point's centre, while 40 units takes in the
        // land around it.
        const Tools::Color way = MeanAround(picture, x, y, 2.0f);
        EXPECT_GT(way.a, 0.95f);
        EXPECT_GT(way.r, 0.7f) << "the way is sand";
        const Tools::Color land = MeanAround(picture, x, y, 40.0f);
        EXPECT_GT(land.a, 0.8f);
        if (i < 3)
            EXPECT_GT(land.g, std::max(land.r, land.b)) << "grove";
        else
            EXPECT_GT(land.b, land.g) << "citadel";
    }
    // Two corners and the top middle of the picture must be fully transparent.
    for (const auto& [x, y] : {std::pair{10.0f, 10.0f}, std::pair{790.0f, 590.0f}, std::pair{400.0f, 40.0f}})
        EXPECT_EQ(MeanAround(picture, x, y, 6.0f).a, 0.0f) << x << ", " << y;
}

} // namespace
