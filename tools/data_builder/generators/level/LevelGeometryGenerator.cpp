/*
 * Builds one geometry file per listed level from the level sources and counts the levels of each
 * stage in the level list. LevelsPerStage parses the list and bounds its size. ListedLevels turns
 * those counts into "SS_LL" names. GenerateLevelGeometry matches each source's stem against those
 * names, assembles and adds its ".tkg", then checks that every listed level was made.
 */
#include "game/data/DataBounds.h"
#include "tools/data_builder/DataSet.h"
#include "tools/data_builder/generators/level/LevelSource.h"
#include "tools/data_builder/generators/SourceXml.h"

#include <set>
#include <stdexcept>

namespace Tools {

namespace {

// "1 level", "2 levels".
std::string Counted(std::uint64_t count, const std::string& noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// "SS_LL" of every level the list holds, stages and levels counted from 0
// as the game names their geometry files.
std::set<std::string> ListedLevels(const DataSet& set)
{
    // An empty stage adds no name, so its stage number is skipped among the names.
    const std::vector<std::uint32_t> counts = LevelsPerStage(set, "no level can be named");
    std::set<std::string> levels;
    for (std::size_t stage = 0; stage < counts.size(); ++stage) {
        for (std::size_t level = 0; level < counts[stage]; ++level)
            levels.insert(TwoDigits(stage) + "_" + TwoDigits(level));
    }
    return levels;
}

// The stem of a source file, or "" for a file that is not a level source.
std::string LevelOf(const std::string& path)
{
    const std::string folder = kLevelSourcesFolder;
    // A path must start with the folder, be long enough to hold ".xml" and end with it:
    // "data\levels_geometry\sources\00_01.xml" gives "00_01". A path that is just the folder plus
    // ".xml" gives "", so it is treated as no level source.
    if (path.rfind(folder, 0) != 0 || path.size() < folder.size() + 4 || path.compare(path.size() - 4, 4, ".xml") != 0)
        return "";
    return path.substr(folder.size(), path.size() - folder.size() - 4);
}

} // namespace

std::vector<std::uint32_t> LevelsPerStage(const DataSet& set, const std::string& lost)
{
    if (!set.Contains(kLevelList))
        throw std::runtime_error(std::string(kLevelList) + " is missing: " + lost);
    const XmlElement root = ParseSourceXml(set.Get(kLevelList), kLevelList);
    std::vector<std::uint32_t> counts;
    std::uint64_t total = 0;
    for (const XmlElement& stage : root.children) {
        if (stage.name != "stage")
            continue;
        std::uint32_t levels = 0;
        for (const XmlElement& level : stage.children)
            levels += level.name == "level" ? 1 : 0;
        counts.push_back(levels);
        total += levels;
    }
    const std::string most = std::to_string(Tamrisk::DataBounds::kMostLevels);
    // Stages with no levels still count toward counts.size(), so both the number of stages and the
    // sum of levels are checked against the same bound.
    if (counts.size() > Tamrisk::DataBounds::kMostLevels || total > Tamrisk::DataBounds::kMostLevels)
        throw std::runtime_error(std::string(kLevelList) + " lists " + Counted(total, "level") + " in " +
                                 Counted(counts.size(), "stage") + "; the stage map shows at most " + most +
                                 " levels and " + most + " stages");
    return counts;
}

void GenerateLevelGeometry(DataSet& set)
{
    const std::set<std::string> listed = ListedLevels(set);
    const std::vector<BlockKind> kinds = ReadBlockKinds(set);
    std::set<std::string> made;
    for (const auto& [path, bytes] : set.GetSources()) {
        const std::string level = LevelOf(path);
        if (level.empty())
            continue;
        // A source in a subfolder keeps the subfolder in its stem, so it never matches a listed
        // name and stops the build here.
        if (listed.count(level) == 0)
            throw std::runtime_error("Level source " + path + ": " + kLevelList + " lists no level " + level);
        const LevelGeometry geometry = AssembleLevel(path, ParseLevelSource(path, bytes), kinds, set);
        set.Add(kLevelGeometryFolder + level + ".tkg", BuildLevelGeometryFile(geometry));
        made.insert(level);
    }
    // This runs only after every source has been turned into a file, so a source that names no
    // listed level is reported before a listed level that has no source.
    for (const std::string& level : listed) {
        if (made.count(level) == 0)
            throw std::runtime_error(std::string(kLevelList) + " lists the level " + level + ", but " +
                                     kLevelSourcesFolder + level + ".xml does not exist");
    }
}

} // namespace Tools
