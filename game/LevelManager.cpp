/*
 * Reads the game's level list once, at construction, and rejects a list that is empty or holds
 * more stages or more levels than DataBounds::kMostLevels. The overrides below supply the game's
 * own record types: CreateStage and CreateLevel make them, ParseStage adds each stage's
 * environment, and ParseLevel adds each level's geometry file name and ace time. GetGameStage and
 * GetGameLevel cast the base records back to these types, so they rely on every record having been
 * made by these factories.
 */
#include "game/LevelManager.h"

#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"
#include "engine/core/StringUtils.h"
#include "game/data/DataBounds.h"
#include "game_tools/XMLNode.h"
#include "game_tools/XMLQuery.h"
#include "game_tools/XMLValue.h"

#include <algorithm>
#include <optional>
#include <string>

using namespace Halvard;
using GameFramework::LevelReference;

namespace Tamrisk {

namespace {

// A level without the attribute gets a minute.
constexpr u32 kDefaultAceTime = 60;

// A negative time takes none.
u32 ReadAceTime(const GameTools::XMLValue& value)
{
    const std::optional<i32> seconds = value.FindInt();
    // Only the upper end is refused. For example, 36001 throws, while -5 passes here and becomes 0
    // below.
    if (!seconds || *seconds > DataBounds::kMostAceTime)
        throw FileError(GameTools::XMLAttributeError("ace_time", LevelManager::kLevelsFile), FileFault::kOther,
                        "\"" + value.GetString() + "\", not a whole number of seconds up to " +
                            IntToString(DataBounds::kMostAceTime));
    return static_cast<u32>(std::max(0, *seconds));
}

} // namespace

LevelManager::LevelManager(Engine* engine) : LevelManagerBase(engine)
{
    // The count checks below read what this load leaves, so they must follow it.
    LoadLevels();
    // Every later lookup of a level would fail on a list without one.
    if (GetTotalLevelCount() == 0)
        GetMessages()->LogFatal("Incorrect \"data\\levels\\levels.xml\" file format");
    // The stage map could not show more: every stage begins with a point.
    if (GetStageCount() > DataBounds::kMostLevels)
        GetMessages()->LogFatal(
            GameTools::BoundRefusal("levels:", DataBounds::kMostLevels, "stages are listed", kLevelsFile));
    // This is checked apart from the stage count, since stages of several levels each can stay
    // within the bound while their levels exceed it.
    if (GetTotalLevelCount() > DataBounds::kMostLevels)
        GetMessages()->LogFatal(
            GameTools::BoundRefusal("levels:", DataBounds::kMostLevels, "levels are listed", kLevelsFile));
}

void LevelManager::GetLevelResources(const LevelReference& level, std::vector<std::string>& resources) const
{
    // For a reference outside the tables, nothing is added; the list is only appended to, never
    // cleared.
    const StageRecord* stage = GetGameStage(level.stage);
    if (stage != nullptr)
        resources.push_back("data\\environment\\" + stage->environment + "_resources.xml");
}

const StageRecord* LevelManager::GetGameStage(u32 stage) const
{
    // The downcast holds because CreateStage makes every stage record.
    return static_cast<const StageRecord*>(GetStage(stage));
}

const LevelRecord* LevelManager::GetGameLevel(const LevelReference& level) const
{
    return static_cast<const LevelRecord*>(GetLevel(level));
}

std::string LevelManager::MakeGeometryFileName(const LevelReference& level)
{
    // For example, stage 3 and level 12 give "03_12.tkg".
    return UIntToString(level.stage, 2) + "_" + UIntToString(level.level, 2) + ".tkg";
}

std::unique_ptr<GameFramework::StageRecordBase> LevelManager::CreateStage()
{
    return std::make_unique<StageRecord>();
}

std::unique_ptr<GameFramework::LevelRecordBase> LevelManager::CreateLevel()
{
    return std::make_unique<LevelRecord>();
}

void LevelManager::ParseStage(GameFramework::StageRecordBase& stage, const GameTools::XMLNode& element)
{
    // The base fields are read first; a stage without an environment is a file error naming the
    // levels file.
    LevelManagerBase::ParseStage(stage, element);
    const GameTools::XMLValue* environment = element.GetAttribute("environment");
    if (environment == nullptr)
        throw FileError(std::string("No \"environment\" attribute in stage description in \"") +
                        kLevelsFile + "\" file");
    static_cast<StageRecord&>(stage).environment = environment->GetString();
}

void LevelManager::ParseLevel(GameFramework::LevelRecordBase& level, const GameTools::XMLNode& element)
{
    auto& record = static_cast<LevelRecord&>(level);
    // Reads the level's reference, so the reference must already be set when this runs.
    record.geometryFile = MakeGeometryFileName(level.reference);
    const GameTools::XMLValue* aceTime = element.GetAttribute("ace_time");
    // If the attribute is absent, the level gets kDefaultAceTime; if present, it must pass
    // ReadAceTime's checks.
    record.aceTime = aceTime != nullptr ? ReadAceTime(*aceTime) : kDefaultAceTime;
}

} // namespace Tamrisk
