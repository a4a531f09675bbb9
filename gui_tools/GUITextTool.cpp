/*
 * Loads the player-facing texts of two XML files into one owned tree and looks them up by key in
 * the tool's language. Each file is parsed under its own holder child of textRoot_ and checked
 * against the element count and text length bounds. Its "texts" table pointer is kept in reading
 * order. GetText then tries the tables in that order, so the first file's text wins.
 */
#include "gui_tools/GUITextTool.h"

#include "engine/app/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"
#include "engine/core/StringUtils.h"
#include "game_tools/XMLNode.h"
#include "game_tools/XMLParser.h"
#include "game_tools/XMLQuery.h"
#include "gui_tools/DataBounds.h"

namespace GUITools {

GUITextTool::GUITextTool(Halvard::Engine* engine, const std::string& language)
    : engine_(engine), messages_(engine->GetMessageManager()), files_(engine->GetFileManager()),
      language_(language), textRoot_(std::make_unique<GameTools::XMLNode>())
{
    // Order matters: texts.xml is searched before default_texts.xml, so the game's texts take
    // precedence.
    LoadTextFile("data\\ui\\texts\\texts.xml");
    LoadTextFile("data\\ui\\texts\\default_texts.xml");
}

GUITextTool::~GUITextTool() = default;

void GUITextTool::LoadTextFile(const std::string& path)
{
    GameTools::XMLNode* holder = textRoot_->CreateChild();
    GameTools::XMLParser(files_).ParseInto(holder, path);
    CheckBounds(*holder, path);
    GameTools::XMLNode* table = holder->GetChild("texts");
    if (table == nullptr)
        messages_->LogError("Incorrect \"text file\" format");
    // A null table is still pushed so the vector keeps one entry per file; GetText skips it.
    textTables_.push_back(table);
}

// Every element of the file is kept for the run, whether a key reaches it or
// not, so every one counts.
void GUITextTool::CheckBounds(const GameTools::XMLNode& holder, const std::string& path)
{
    // The count restarts for each file, so the bound applies per file, not to both files together.
    std::size_t elements = 0;
    std::vector<GameTools::XMLNode*> tops;
    holder.GetChildren(tops);
    for (const GameTools::XMLNode* top : tops) {
        std::string key;
        // Keys start below each top element. For <texts><menu><en text="..."/></menu></texts>, the
        // en element is checked with the key "menu/en".
        CheckElement(*top, key, elements, path);
    }
}

void GUITextTool::CheckElement(const GameTools::XMLNode& element, std::string& key, std::size_t& elements,
                               const std::string& path)
{
    if (++elements > DataBounds::kMostTextElements)
        throw Halvard::FileError(
            GameTools::BoundRefusal("texts:", DataBounds::kMostTextElements, "elements are described", path));
    const GameTools::XMLValue* text = element.GetAttribute("text");
    // Length is counted in wide characters, the form GetText returns.
    if (text != nullptr && text->GetWideString().size() > DataBounds::kMostTextLength)
        throw Halvard::FileError("Incorrect \"text\" of \"" + key + "\" in \"" + path + "\": longer than " +
                                 Halvard::UIntToString(static_cast<Halvard::u32>(DataBounds::kMostTextLength)) +
                                 " characters");
    std::vector<GameTools::XMLNode*> children;
    element.GetChildren(children);
    for (const GameTools::XMLNode* child : children) {
        const std::size_t outer = key.size();
        key += (key.empty() ? "" : "/") + child->GetName();
        CheckElement(*child, key, elements, path);
        // Restoring the outer length lets sibling elements reuse the same string.
        key.resize(outer);
    }
}

std::wstring GUITextTool::GetText(const std::string& key) const
{
    // Key "menu/start" with language "en" looks up menu/start/en below each table.
    const std::string path = key + "/" + language_;
    for (GameTools::XMLNode* table : textTables_) {
        const GameTools::XMLNode* entry = table != nullptr ? GameTools::SelectXMLNode(table, path) : nullptr;
        const GameTools::XMLValue* text = entry != nullptr ? entry->GetAttribute("text") : nullptr;
        if (text != nullptr)
            return text->GetWideString();
    }
    return L"UNKNOWN";
}

} // namespace GUITools
