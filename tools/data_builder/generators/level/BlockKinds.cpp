/*
 * Reads the block database out of a data set and checks it against the game's limits. Each XML
 * file lying directly in the blocks' folder is parsed into one BlockKind, and its attributes are
 * refused when malformed or out of range. The whole list is then checked for its size and for
 * names held in other names. FindBlockKind matches a level's block names against these names by
 * substring, so both keep the rule that a name may hold at most one kind's name. Every refusal
 * throws std::runtime_error naming the file.
 */
#include "tools/data_builder/generators/level/BlockKinds.h"

#include "game/data/DataBounds.h"
#include "tools/data_builder/DataSet.h"
#include "tools/data_builder/generators/SourceXml.h"

#include <stdexcept>

namespace Tools {

namespace {

// All are checked for "0" or "1", but only explosive and collision_model are kept in the kind.
constexpr const char* kBooleans[] = {"collision_model", "fake_fragments", "explosive", "invisible",
                                     "shadow",          "fake_shadow",    "always_draw_shadow"};

[[noreturn]] void Refuse(const std::string& path, const std::string& why)
{
    throw std::runtime_error("Block description " + path + ": " + why);
}

// "data\\game_objects\\blocks\\brick_hard.xml" passes; a file under "...blocks\\models\\" fails
// because a backslash follows the folder; a file named just ".xml" fails the length test.
bool IsDescription(const std::string& path)
{
    const std::string folder = kBlocksFolder;
    return path.rfind(folder, 0) == 0 && path.find('\\', folder.size()) == std::string::npos &&
           path.size() > folder.size() + 4 && path.compare(path.size() - 4, 4, ".xml") == 0;
}

// The elements of the tree, its root among them.
std::size_t CountElements(const XmlElement& element)
{
    std::size_t count = 1;
    for (const XmlElement& child : element.children)
        count += CountElements(child);
    return count;
}

// An absent attribute gives false. A present one must be exactly "0" or "1", so "true" or "yes" is
// refused rather than read as false.
bool ReadBoolean(const XmlElement& root, const std::string& attribute, const std::string& path)
{
    const std::string* text = root.Find(attribute);
    if (text == nullptr)
        return false;
    if (*text != "0" && *text != "1")
        Refuse(path, attribute + "=\"" + *text + "\": write booleans \"1\" or \"0\"");
    return *text == "1";
}

BlockKind ReadKind(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const XmlElement root = ParseSourceXml(bytes, path);
    // The game refuses a longer description as the level starts.
    if (CountElements(root) > Tamrisk::DataBounds::kMostBlockKindElements)
        Refuse(path, "more than " + std::to_string(Tamrisk::DataBounds::kMostBlockKindElements) +
                         " elements, the most the game reads a kind from");
    BlockKind kind;
    // The name runs up to the first dot: "brick_hard.xml" gives "brick_hard", and "a.b.xml" gives
    // "a".
    const std::string file = path.substr(std::string(kBlocksFolder).size());
    kind.name = file.substr(0, file.find('.'));
    kind.path = path;
    // Reads each attribute only to refuse bad text; the values of the five not stored are dropped.
    for (const char* attribute : kBooleans)
        ReadBoolean(root, attribute, path);
    const std::string* type = root.Find("type");
    // Any other type, or none, makes the kind a brick.
    kind.ballKeeper = type != nullptr && *type == "ball_keeper";
    kind.strength = ReadIntAttribute(root, "strength", 1, path);
    kind.explosive = ReadBoolean(root, "explosive", path);
    kind.collisionModel = ReadBoolean(root, "collision_model", path);
    kind.fragmentCount = ReadIntAttribute(root, "fragment_count", 0, path);
    // With several "shader" children, the last one's frame_count stands.
    for (const XmlElement& child : root.children) {
        if (child.name == "shader")
            kind.frameCount = ReadIntAttribute(child, "frame_count", 1, path);
    }
    if (kind.strength < 0 || kind.fragmentCount < 0 || kind.frameCount < 1)
        Refuse(path, "strength and fragment_count must not be negative, frame_count at least 1");
    // A hit shows frame (frame count - strength left).
    if (!kind.ballKeeper && kind.strength > 1 && kind.frameCount < kind.strength)
        Refuse(path, "a hard brick needs a texture frame for every hit");
    return kind;
}

} // namespace

std::vector<BlockKind> ReadBlockKinds(const DataSet& set)
{
    std::vector<BlockKind> kinds;
    for (const auto& [path, bytes] : set.GetFiles()) {
        if (IsDescription(path))
            kinds.push_back(ReadKind(path, bytes));
    }
    // The game refuses the whole folder, and with it every level, beyond this.
    if (kinds.size() > Tamrisk::DataBounds::kMostBlockKinds)
        throw std::runtime_error(std::string(kBlocksFolder) + " holds " + std::to_string(kinds.size()) +
                                 " block kinds, more than the " +
                                 std::to_string(Tamrisk::DataBounds::kMostBlockKinds) + " the game reads");
    // Checks every ordered pair. Kinds "brick" and "brick_hard" are refused at brick_hard's file.
    // "a.xml" and "a.b.xml" both take the name "a" and are refused too, since an equal name is
    // found in the other.
    for (const BlockKind& inner : kinds) {
        for (const BlockKind& outer : kinds) {
            if (&inner != &outer && outer.name.find(inner.name) != std::string::npos)
                Refuse(outer.path, "its name holds the name of the kind " + inner.name);
        }
    }
    return kinds;
}

// Does not stop at the first hit, so a second kind in the same name is caught. "keeper_super_2"
// finds keeper_super alone and returns it.
const BlockKind* FindBlockKind(const std::vector<BlockKind>& kinds, const std::string& blockName)
{
    const BlockKind* found = nullptr;
    for (const BlockKind& kind : kinds) {
        if (blockName.find(kind.name) == std::string::npos)
            continue;
        if (found != nullptr)
            throw std::runtime_error("the block name \"" + blockName + "\" holds the names of both " + found->name +
                                     " and " + kind.name);
        found = &kind;
    }
    return found;
}

} // namespace Tools
