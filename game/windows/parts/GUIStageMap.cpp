/*
 * Reads the stage map file into a list of elements, each with its kind, its placement matrix and
 * the stage and level it stands for. It can also compare that numbering with a level manager's
 * list. The file is read through a VersionedFile opened with the magic and version below, then
 * each element's kind and sixteen floats are read in turn.
 */
#include "game/windows/parts/GUIStageMap.h"

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/PathUtils.h"
#include "engine/core/StringUtils.h"
#include "framework/levels/LevelManagerBase.h"
#include "game_tools/VersionedFile.h"

#include <algorithm>

namespace Tamrisk {

using namespace Halvard;

namespace {

constexpr const char* kMagic = "GFGMF";
constexpr u32 kVersion = 100;
// The kind and a 4 x 4 matrix of floats.
constexpr u32 kElementSize = 4 + 16 * 4;

} // namespace

GUIStageMap::GUIStageMap(Engine* engine, const std::string& path) : path_(path)
{
    GameTools::VersionedFile versioned(engine, kMagic, kVersion);
    versioned.Open(path, FileAccess::kRead);
    FileBinary& file = *versioned.GetFile();
    const u32 count = file.ReadCount(kElementSize);
    elements_.reserve(count);
    u32 stage = 0;
    u32 level = 0;
    for (u32 i = 0; i < count; ++i) {
        Element element;
        element.kind = file.ReadUInt();
        // The kind picks one of four models by index.
        if (element.kind >= kKindCount)
            throw FileError("Incorrect element kind " + UIntToString(element.kind) + " in \"" + file.GetName() +
                            "\" file");
        for (float& value : element.placement.m)
            value = file.ReadFloat();
        // Example with kinds start, path, check, path: the points get (0,0), (0,1), (1,0), (1,1),
        // and the start stays in stage 0.
        if (element.kind == kCheckPoint) {
            ++stage;
            level = 0;
        }
        element.stage = stage;
        element.level = level++;
        elements_.push_back(element);
    }
    versioned.Close();
}

std::string GUIStageMap::DescribeLevelsWithoutPoint(const GameFramework::LevelManagerBase& levels) const
{
    std::string missing;
    u32 without = 0;
    // Each listed level is looked up with a scan over all the elements.
    for (u32 stage = 0; stage < levels.GetStageCount(); ++stage) {
        for (u32 level = 0; level < levels.GetLevelCount(stage); ++level) {
            const bool placed = std::any_of(elements_.begin(), elements_.end(), [&](const Element& element) {
                return element.stage == stage && element.level == level;
            });
            if (placed)
                continue;
            // Numbers are shown counting from 1, so missing levels (0, 2) and (1, 4) give " 1-3,
            // 2-5".
            missing += (without++ == 0 ? " " : ", ") + UIntToString(stage + 1) + "-" + UIntToString(level + 1);
        }
    }
    if (without == 0)
        return "";
    // Example with 12 listed and 2 without a point: "... lists 12 levels, ... has points for 10 of
    // them: levels 1-3, 2-5 cannot be chosen on the map".
    const u32 total = levels.GetTotalLevelCount();
    return "Stage map: " + QuotePath(GameFramework::LevelManagerBase::kLevelsFile) + " lists " +
           UIntToString(total) + (total == 1 ? " level, " : " levels, ") + QuotePath(path_) + " has points for " +
           UIntToString(total - without) + " of them: " + (without == 1 ? "level" : "levels") + missing +
           " cannot be chosen on the map";
}

} // namespace Tamrisk
