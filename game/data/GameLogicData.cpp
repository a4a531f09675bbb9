#include "game/data/GameLogicData.h"

#include "engine/app/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/PathUtils.h"
#include "engine/core/StringUtils.h"
#include "engine/render/Model.h"
#include "engine/render/ModelManager.h"
#include "engine/render/Physics.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/render/ShaderManager.h"
#include "game/LevelRecord.h"
#include "game/data/DataBounds.h"
#include "game/data/LevelGeometryReader.h"
#include "game_tools/LoadCost.h"
#include "game_tools/XMLNode.h"
#include "game_tools/XMLQuery.h"
#include "game_tools/XMLParser.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

namespace Tamrisk {

using namespace Halvard;
using GameTools::XMLNode;
using GameTools::XMLAttributeError;
using GameTools::XMLValue;

namespace {

constexpr const char* kDescriptionFolder = "data\\game_objects\\blocks";
constexpr const char* kGeometryFolder = "data\\levels_geometry\\";
constexpr const char* kModelFolder = "game_objects\\blocks\\models\\";
constexpr u32 kCommonFragmentCount = 10;

// The part of the file name before its first '.'.
std::string BaseName(const std::string& path)
{
    const std::string name = GetFileName(path);
    return name.substr(0, name.find('.'));
}

const std::string& KindName(const XMLNode& description) { return description.GetAttribute("name")->GetString(); }

// The name a kind's collision model is kept under.
std::string CollisionModelName(const XMLNode& description)
{
    return "geometry/" + KindName(description) + "/collision_model";
}

// The elements of the tree, its root among them.
std::size_t CountElements(const XMLNode& node)
{
    std::vector<XMLNode*> children;
    node.GetChildren(children);
    std::size_t count = 1;
    for (const XMLNode* child : children)
        count += CountElements(*child);
    return count;
}

// The counts size loads and allocations, and the speed drives the block's
// animation every frame: a damaged description must fail here, naming its
// file, not hang the level's start or its frames, or exhaust memory. Every
// integer the blocks read later is checked here to be one.
void CheckValues(const XMLNode& description, const std::string& path)
{
    if (CountElements(description) > DataBounds::kMostBlockKindElements)
        throw FileError(GameTools::BoundRefusal("block kind:", DataBounds::kMostBlockKindElements, "elements", path));
    const std::string fragments = XMLAttributeError("fragment_count", path);
    if (GameTools::GetXMLInt(&description, "fragment_count", 0, fragments) > DataBounds::kMostFragments)
        throw FileError(fragments);
    GameTools::GetXMLInt(&description, "strength", 1, XMLAttributeError("strength", path));
    const XMLNode* shader = description.GetChild("shader");
    if (shader == nullptr)
        return;
    const std::string frames = XMLAttributeError("frame_count", path);
    ShaderDescriptor::CheckFrameCount(GameTools::GetXMLInt(shader, "frame_count", 1, frames), frames);
    GameTools::GetXMLAnimationSpeed(shader, XMLAttributeError("animation_speed", path));
}

// The block's texture, animated through numbered pictures when the kind
// says so.
ShaderDescriptor MakeBlockShader(const XMLNode& description, const LevelGeometryReader::Block& block)
{
    u32 frames = 1;
    float speed = 0.0f;
    if (const XMLNode* shader = description.GetChild("shader")) {
        const XMLValue* rate = shader->GetAttribute("animation_speed");
        // A texture has at least its one picture.
        frames = static_cast<u32>(std::max(GameTools::GetXMLInt(shader, "frame_count", 1), 1));
        speed = rate != nullptr ? rate->GetFloat() : 0.0f;
    }
    const u32 animation = frames > 1 ? ShaderTextureStage::kNumberedDiffuse : ShaderTextureStage::kNoAnimation;
    ShaderDescriptor descriptor(true, animation, 1, 1, frames, speed, block.texture, block.opacityTexture, true);
    // The table's empty name is no texture: nothing to load, so no
    // placeholder picture and no error.
    if (block.texture.empty())
        descriptor.GetStage(0).flags |= ShaderTextureStage::kNoTexture;
    return descriptor;
}

} // namespace

GameLogicData::GameLogicData(Engine* engine, const std::string& language, const StageRecord* stage,
                             const LevelRecord* level)
    : DataKeeper(engine, language, true), stage_(stage), level_(level)
{
}

// The records point into the descriptions: they go first.
GameLogicData::~GameLogicData()
{
    records_.clear();
    descriptions_.clear();
}

u32 GameLogicData::ReadFragmentCount(const XMLNode& description)
{
    return static_cast<u32>(std::max(GameTools::GetXMLInt(&description, "fragment_count", 0), 0));
}

void GameLogicData::LoadResources()
{
    DataKeeper::LoadResources();
    LoadBlockDatabase();
    LoadGeometry();
}

// Kinds are taken in the order of their names: the first whose name occurs
// in a block's name serves the block. The folder is refused before any of
// its files is read when it holds more than the bound.
void GameLogicData::LoadBlockDatabase()
{
    std::vector<std::string> paths;
    files_->FindFiles(kDescriptionFolder, "*.xml", paths);
    if (paths.size() > DataBounds::kMostBlockKinds)
        throw FileError(
            GameTools::BoundRefusal("block kinds:", DataBounds::kMostBlockKinds, "files", kDescriptionFolder));
    std::stable_sort(paths.begin(), paths.end(),
                     [](const std::string& a, const std::string& b) { return BaseName(a) < BaseName(b); });
    GameTools::XMLParser parser(engine_);
    for (const std::string& listed : paths) {
        // A loose file is listed by its full path: it is read and named below
        // the program's folder, as a pack entry is and as every other
        // refusal of the data names its file.
        const std::string path = std::string(kDescriptionFolder) + "\\" + GetFileName(listed);
        XMLNode* root = nullptr;
        parser.Parse(root, path);
        std::unique_ptr<XMLNode> tree(root);
        CheckValues(*tree, path);
        const std::string name = BaseName(path);
        tree->SetAttribute("name", name);
        if (kindPlaces_.emplace(name, descriptions_.size()).second)
            kindNameLengths_.insert(name.size());
        descriptions_.push_back(std::move(tree));
    }
}

// Each piece of the block's name as long as some kind's name is looked up:
// what a block costs grows with its name, not with the kinds.
const XMLNode* GameLogicData::FindDescription(const std::string& blockName) const
{
    const std::string_view name(blockName);
    std::size_t first = descriptions_.size();
    for (const std::size_t length : kindNameLengths_) {
        for (std::size_t at = 0; at + length <= name.size(); ++at) {
            const auto found = kindPlaces_.find(name.substr(at, length));
            if (found != kindPlaces_.end())
                first = std::min(first, found->second);
        }
    }
    return first < descriptions_.size() ? descriptions_[first].get() : nullptr;
}

// The pictures of the level's blocks and the models of their kinds may take
// what one resource list may, each texture counted once however many blocks
// show it; a kind and texture pair is looked at once, not for every block
// that shows it. The shipped levels' blocks take 127 KB at most; a modder's
// pictures may well be larger.
void GameLogicData::LoadGeometry()
{
    const std::string path = kGeometryFolder + level_->geometryFile;
    LevelGeometryReader file(files_, path);
    keyFrameCount_ = file.GetKeyFrameCount();
    animationSpeed_ = file.GetAnimationSpeed();
    records_.reserve(file.GetBlocks().size());
    std::vector<ShaderDescriptor> shaders;
    GameTools::LoadCost cost(files_, DataBounds::kMostLevelBlockBytes, "blocks: their files take", path);
    std::set<std::tuple<const XMLNode*, std::string, std::string>> counted;
    for (LevelGeometryReader::Block& block : file.GetBlocks()) {
        const XMLNode* description = FindDescription(block.name);
        if (description == nullptr)
            throw FileError("Can't find block \"" + block.name + "\" in database");
        shaders.push_back(MakeBlockShader(*description, block));
        if (counted.emplace(description, block.texture, block.opacityTexture).second)
            cost.AddShader(shaders.back());
        auto record = std::make_unique<BlockRecord>();
        record->description = description;
        record->flags = block.flags;
        record->scale = block.scale;
        record->keyFrames = std::move(block.keyFrames);
        record->supports = std::move(block.supports);
        record->above = std::move(block.above);
        records_.push_back(std::move(record));
    }
    const std::vector<std::pair<std::string, std::string>> models = BlockModelFiles();
    for (const auto& [model, name] : models)
        cost.AddModelFile(model);
    for (size_t i = 0; i < records_.size(); ++i) {
        records_[i]->shaderUser = shaders_->CreateShaderUser(shaders[i]);
        AddAnonymousShaderUser(records_[i]->shaderUser);
    }
    for (const auto& [model, name] : models)
        AddModelFile(model, name);
    CheckCollisionTriangles(path);
}

// Any block may come down to the field, where the collision module meets its
// box, or its kind's collision model, beside the bat's head and the barrier
// (boxes both): blocks that bring a move more triangles than the module
// holds would end the game in play.
void GameLogicData::CheckCollisionTriangles(const std::string& path)
{
    std::map<const XMLNode*, u64> blocksOfKind;
    for (const std::unique_ptr<BlockRecord>& record : records_)
        ++blocksOfKind[record->description];
    u64 triangles = 2 * Physics::kBoxTriangles;
    for (const auto& [description, blocks] : blocksOfKind) {
        const bool modelled = GameTools::GetXMLBool(description, "collision_model", false);
        triangles += blocks * (modelled ? Physics::CountTriangles(*GetModel(CollisionModelName(*description)))
                                        : Physics::kBoxTriangles);
    }
    if (triangles > Physics::kMaxTriangles)
        throw FileError("Incorrect blocks: they bring the collision module " + std::to_string(triangles) +
                        " triangles with the bat's and the barrier's, more than " +
                        UIntToString(Physics::kMaxTriangles) + ", in \"" + path + "\" file");
}

std::vector<std::pair<std::string, std::string>> GameLogicData::BlockModelFiles() const
{
    std::set<const XMLNode*> used;
    for (const std::unique_ptr<BlockRecord>& record : records_)
        used.insert(record->description);
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::unique_ptr<XMLNode>& description : descriptions_) {
        if (used.count(description.get()) == 0)
            continue;
        const std::string& name = KindName(*description);
        const std::string prefix = "geometry/" + name;
        files.emplace_back(kModelFolder + name + ".mlf", prefix + "/model");
        if (GameTools::GetXMLBool(description.get(), "collision_model", false))
            files.emplace_back(kModelFolder + name + "_collision.mlf", CollisionModelName(*description));
        const u32 fragments = ReadFragmentCount(*description);
        for (u32 i = 0; i < fragments; ++i)
            files.emplace_back(std::string(kModelFolder) + "fragments\\" + name + "_" + UIntToString(i, 2) + ".mlf",
                               prefix + "/fragments/" + UIntToString(i, 2));
    }
    for (u32 i = 0; i < kCommonFragmentCount; ++i)
        files.emplace_back(std::string(kModelFolder) + "fragments\\common\\fragment_" + UIntToString(i) + ".mlf",
                           "geometry/fragments/common/" + UIntToString(i, 2));
    return files;
}

void GameLogicData::AddModelFile(const std::string& file, const std::string& name)
{
    std::unique_ptr<Model> model(models_->NewModelFromFile(file, nullptr, 0));
    if (AddModel(name, model.get()))
        model.release();
}

} // namespace Tamrisk
