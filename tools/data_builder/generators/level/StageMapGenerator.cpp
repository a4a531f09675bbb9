#include "tools/data_builder/generators/level/StageMapGenerator.h"

#include "game/data/DataBounds.h"
#include "tools/data_builder/DataSet.h"
#include "tools/data_builder/generators/level/LevelSource.h"
#include "tools/data_builder/generators/image/PixmapFiles.h"
#include "tools/data_builder/generators/SourceXml.h"
#include "tools/data_builder/generators/image/StageMapPicture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace Tools {

namespace {

// The way's horizontal extent and its middle line; it swings up and down
// about that line, a full wave every four points.
constexpr float kLeft = 130.0f;
constexpr float kRight = 670.0f;
constexpr float kMiddle = 310.0f;
constexpr float kSwing = 70.0f;
constexpr float kQuarterTurn = 1.5707963f;
// A longer list winds across in rows, each the way back of the row above,
// so that no point comes nearer its neighbours than a row of this many
// leaves them: room for a check point's picture beside another's and for
// their names. The rows lie this far apart round the middle line, and swing
// less so that their names keep clear of the next row's points.
constexpr std::size_t kMostPointsInARow = 8;
constexpr float kRowSpacing = 104.0f;
constexpr float kRowSwing = 20.0f;
// What the band between the window's buttons and its title holds: the
// rows, their swing and their points' pictures, a name beside each.
constexpr std::size_t kMostRows = 4;
static_assert(Tamrisk::DataBounds::kMostLevels <= kMostRows * kMostPointsInARow);

enum Kind : std::uint32_t { kStart = 0, kFinish = 1, kCheckPoint = 2, kPathDot = 3 };

// The game counts a new stage only at a check point, so the last level is
// the finish unless it is its stage's only one.
std::uint32_t KindOf(std::size_t index, std::size_t count, bool firstOfStage)
{
    if (index == 0)
        return kStart;
    if (firstOfStage)
        return kCheckPoint;
    return index + 1 == count ? kFinish : kPathDot;
}

StageMapElement Place(std::uint32_t kind, float x, float y)
{
    const float size = kind == kPathDot ? kStageMapDotSize : kStageMapMarkSize;
    StageMapElement element;
    element.kind = kind;
    element.placement[0] = size;
    element.placement[5] = size;
    element.placement[3] = x - size / 2.0f;
    element.placement[7] = y - size / 2.0f;
    return element;
}

// Each stage's environment, in the order of the level list.
std::vector<std::string> StageEnvironments(const DataSet& set)
{
    const XmlElement root = ParseSourceXml(set.Get(kLevelList), kLevelList);
    std::vector<std::string> environments;
    for (const XmlElement& stage : root.children) {
        if (stage.name != "stage")
            continue;
        const std::string* environment = stage.Find("environment");
        environments.push_back(environment != nullptr ? *environment : std::string());
    }
    return environments;
}

// How a list's points are laid out: one row for a short list, as many as
// keep the points of a longer one kMostPointsInARow to a row.
struct Rows {
    std::size_t count;
    std::size_t perRow;
};

Rows RowsFor(std::size_t count)
{
    const std::size_t rows = std::max<std::size_t>(1, (count + kMostPointsInARow - 1) / kMostPointsInARow);
    return {rows, (count + rows - 1) / rows};
}

// Where the point stands: odd rows run back from right to left, so the way
// turns down at the end of each row.
Point Spot(const Rows& rows, std::size_t index)
{
    const std::size_t row = index / rows.perRow;
    const std::size_t along = index % rows.perRow;
    const std::size_t across = row % 2 == 0 ? along : rows.perRow - 1 - along;
    const float t = rows.perRow > 1 ? static_cast<float>(across) / static_cast<float>(rows.perRow - 1) : 0.5f;
    const float middle = kMiddle + kRowSpacing * (static_cast<float>(rows.count - 1) / 2.0f - static_cast<float>(row));
    const float swing = rows.count == 1 ? kSwing : kRowSwing;
    return {kLeft + (kRight - kLeft) * t, middle + swing * std::sin(static_cast<float>(along) * kQuarterTurn)};
}

} // namespace

std::vector<StageMapElement> LayOutStageMap(const std::vector<std::uint32_t>& levelsPerStage)
{
    std::size_t count = 0;
    for (std::size_t stage = 0; stage < levelsPerStage.size(); ++stage) {
        if (levelsPerStage[stage] == 0)
            throw std::runtime_error("stage " + std::to_string(stage) + " has no level to put on the map");
        count += levelsPerStage[stage];
    }
    const Rows rows = RowsFor(count);
    std::vector<StageMapElement> elements;
    elements.reserve(count);
    for (const std::uint32_t levels : levelsPerStage) {
        for (std::uint32_t level = 0; level < levels; ++level) {
            const std::size_t index = elements.size();
            const Point at = Spot(rows, index);
            elements.push_back(Place(KindOf(index, count, level == 0), at[0], at[1]));
        }
    }
    return elements;
}

StageMap MakeStageMap(const DataSet& set)
{
    const std::vector<std::uint32_t> levels = LevelsPerStage(set, "the stage map has no levels to show");
    std::vector<StageMapElement> points = LayOutStageMap(levels);
    StageMapPainting painting = PaintStageMap(points, StageEnvironments(set), levels);
    return {std::move(points), std::move(painting)};
}

void GenerateStageMap(DataSet& set)
{
    const StageMap map = MakeStageMap(set);
    set.Add(kStageMapPath, BuildStageMapFile(map.points));
    set.Add(kStageMapPicturePath, PixmapToTga(map.painting.picture, Pixmap::Alpha::With));
}

} // namespace Tools
