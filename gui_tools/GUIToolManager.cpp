/*
 * Builds the font and text tools, then reads every window description in the windows folder into
 * one description set. Each file is parsed and checked against the element count and attribute
 * bounds. A file that fails is logged and recorded as a refusal with its path and reason. A file
 * that passes is added to the set, to the parallel path and root lists, and to the name index. The
 * query methods map names, roots and window names back to these records for lookups and error
 * messages.
 */
#include "gui_tools/GUIToolManager.h"

#include "engine/app/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/StringUtils.h"
#include "game_tools/XMLNode.h"
#include "game_tools/XMLParser.h"
#include "game_tools/XMLQuery.h"
#include "gui_tools/DataBounds.h"
#include "gui_tools/GUIFontTool.h"
#include "gui_tools/GUITextTool.h"

#include <cmath>
#include <optional>

namespace GUITools {

namespace {

const char* const kDescriptionFolder = "data\\ui\\windows";

// An integer written otherwise ("1e9") is refused, never read as its
// leading digits.
bool IsWithin(const DataBounds::AttributeBound& bound, const GameTools::XMLValue& value)
{
    // Float bounds compare the value as read; a NaN fails both comparisons and is refused.
    if (!bound.integer) {
        const float number = value.GetFloat();
        return number >= bound.least && number <= bound.most;
    }
    // Example with an integer bound of 0 to 100: "50" passes, "150" fails the range, and any text
    // for which FindInt yields nothing fails as well.
    const std::optional<Halvard::i32> number = value.FindInt();
    return number && static_cast<float>(*number) >= bound.least && static_cast<float>(*number) <= bound.most;
}

void CheckBounds(const GameTools::XMLNode& element, const std::string& path, std::size_t& elements)
{
    // elements is shared across the whole recursion, so the bound covers every element of one
    // file, counted in document order.
    if (++elements > DataBounds::kMostDescriptionElements)
        throw Halvard::FileError(
            GameTools::BoundRefusal("description:", DataBounds::kMostDescriptionElements, "elements", path));
    for (const DataBounds::AttributeBound& bound : DataBounds::kAttributeBounds) {
        const GameTools::XMLValue* value = element.GetAttribute(bound.attribute);
        // A bound without an element name applies its attribute to every element; a bound with a
        // name applies only to elements of that tag.
        if (value == nullptr || (bound.element != nullptr && element.GetName() != bound.element))
            continue;
        if (IsWithin(bound, *value))
            continue;
        // The message names the element by its "name" attribute, else by its tag.
        const GameTools::XMLValue* name = element.GetAttribute("name");
        throw Halvard::FileError("Incorrect \"" + std::string(bound.attribute) + "\" of \"" +
                                 (name != nullptr ? name->GetString() : element.GetName()) + "\" in \"" + path +
                                 "\"");
    }
    std::vector<GameTools::XMLNode*> children;
    element.GetChildren(children);
    for (const GameTools::XMLNode* child : children)
        CheckBounds(*child, path, elements);
}

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

GUIToolManager::GUIToolManager(Halvard::Engine* engine, const std::string& language)
    : engine_(engine), messages_(engine->GetMessageManager()), files_(engine->GetFileManager()),
      language_(language), fontTool_(std::make_unique<GUIFontTool>(engine, language)),
      textTool_(std::make_unique<GUITextTool>(engine, language)),
      descriptionSet_(std::make_unique<GameTools::XMLNode>())
{
    // Runs after both tools are built, so a FileError from the fonts or texts file stops
    // construction before any description is read.
    LoadDescriptions();
}

GUIToolManager::~GUIToolManager() = default;

// One bad description costs only its own windows: the others still build.
// A description is refused whole, before any of its windows is built. The
// folder's listing gives loose files by their full paths: each is read and
// named by its path under the program's folder, as a pack entry is. A
// folder of more files than the bound is refused before any is read.
void GUIToolManager::LoadDescriptions()
{
    std::vector<std::string> found;
    files_->FindFiles(kDescriptionFolder, "*.xml", found);
    if (found.size() > DataBounds::kMostDescriptionFiles)
        throw Halvard::FileError(GameTools::BoundRefusal("window descriptions:", DataBounds::kMostDescriptionFiles,
                                                         "files", kDescriptionFolder));
    for (const std::string& each : found) {
        // The file is read under the fixed folder plus its own file name, whatever folder the
        // listing reported.
        const std::string path = std::string(kDescriptionFolder) + "\\" + FileNameOf(each);
        std::unique_ptr<GameTools::XMLNode> root;
        try {
            GameTools::XMLNode* parsed = nullptr;
            GameTools::XMLParser(files_).Parse(parsed, path);
            // The unique_ptr owns the tree until it is handed to the set, so a refused file's tree
            // is freed when the loop moves on.
            root.reset(parsed);
            std::size_t elements = 0;
            CheckBounds(*root, path, elements);
        } catch (const Halvard::FileError& error) {
            messages_->LogError(error.GetText());
            refusals_.push_back(Refusal{path, error.GetText()});
            continue;
        }
        // These two lists are pushed together, so an index names the same description in both.
        descriptionPaths_.push_back(path);
        descriptionRoots_.push_back(root.get());
        if (const GameTools::XMLValue* name = root->GetAttribute("name"))
            descriptionsByName_.emplace(name->GetString(), root.get());
        descriptionSet_->AddChild(root.release());
    }
}

GameTools::XMLNode* GUIToolManager::FindDescription(const std::string& name) const
{
    const auto found = descriptionsByName_.find(name);
    return found != descriptionsByName_.end() ? found->second : nullptr;
}

const GUIToolManager::Refusal* GUIToolManager::FindRefusal(const std::string& window) const
{
    // The match is case-insensitive on the file name: window "Faders" matches a refused
    // "...\FADERS.xml".
    const std::string file = Halvard::ToLower(window) + ".xml";
    for (const Refusal& refusal : refusals_) {
        if (Halvard::ToLower(FileNameOf(refusal.path)) == file)
            return &refusal;
    }
    return nullptr;
}

std::string GUIToolManager::GetDescriptionPlace(const std::string& window) const
{
    const Refusal* refusal = FindRefusal(window);
    return refusal != nullptr ? refusal->path : kDescriptionFolder;
}

std::string GUIToolManager::GetDescriptionRefusal(const std::string& window) const
{
    const Refusal* refusal = FindRefusal(window);
    return refusal != nullptr ? refusal->reason : std::string();
}

std::vector<std::string> GUIToolManager::GetDescriptionFileNames() const
{
    std::vector<std::string> names;
    names.reserve(descriptionPaths_.size());
    for (const std::string& path : descriptionPaths_)
        names.push_back(Halvard::ToLower(FileNameOf(path)));
    return names;
}

std::string GUIToolManager::GetDescriptionPath(const GameTools::XMLNode* root) const
{
    // Linear over the roots; the index found also indexes descriptionPaths_.
    for (std::size_t i = 0; i < descriptionRoots_.size(); ++i) {
        if (descriptionRoots_[i] == root)
            return descriptionPaths_[i];
    }
    return kDescriptionFolder;
}

} // namespace GUITools
