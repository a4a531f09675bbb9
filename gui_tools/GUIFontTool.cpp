/*
 * Builds the interface fonts from XML font lists. Each list is parsed and checked whole against
 * the data bounds. Then each font element becomes a GUIFont in the engine's font manager, under
 * the next id this tool hands out. The size, the three file paths and the properties are read
 * first from the child element named after the language, falling back to the font element itself.
 * Names map to ids in fontNames_, and every created id is kept in madeIds_ so the destructor
 * removes exactly those fonts. nextFontId_ keeps counting across the basic and additional lists.
 */
#include "gui_tools/GUIFontTool.h"

#include "engine/app/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"
#include "engine/core/StringUtils.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/render/ShaderDescriptor.h"
#include "game_tools/LoadCost.h"
#include "game_tools/XMLNode.h"
#include "game_tools/XMLParser.h"
#include "game_tools/XMLQuery.h"
#include "gui_tools/DataBounds.h"

#include <vector>

namespace GUITools {

using GameTools::XMLNode;
using GameTools::XMLValue;
using Halvard::u32;

namespace {

// Prefix of the errors that LoadFont, ReadPath and ApplyProperties log.
const char* const kPlace = "(GUIFontTool::GUIFontTool): ";

// The language's own value first, then the font's.
const XMLValue* LanguageAttribute(const XMLNode& font, const std::string& language, const std::string& name)
{
    // Example with language "ru": for <font size="12"><ru size="14"/></font> the result is 14.
    // Without the ru child, or with one lacking the attribute, it is 12; it is null when neither
    // has it.
    const XMLNode* child = font.GetChild(language);
    const XMLValue* own = child != nullptr ? child->GetAttribute(name) : nullptr;
    return own != nullptr ? own : font.GetAttribute(name);
}

} // namespace

GUIFontTool::GUIFontTool(Halvard::Engine* engine, const std::string& language)
    : engine_(engine), messages_(engine->GetMessageManager()), files_(engine->GetFileManager()),
      gui_(engine->GetGUIManager()), fonts_(gui_->GetFontManager()), language_(language)
{
    // Ids start at 0 here. A file that cannot be read, or that breaks the bounds, throws out of
    // the constructor before any of its fonts exist.
    LoadFontFile("data\\ui\\fonts\\fonts_basic.xml");
}

GUIFontTool::~GUIFontTool()
{
    // This covers every id this tool made, including one whose name a later duplicate took over in
    // fontNames_. Fonts this tool did not make are left alone.
    for (const u32 id : madeIds_)
        fonts_->RemoveFont(id);
}

void GUIFontTool::LoadAdditionalFonts() { LoadFontFile("data\\ui\\fonts\\fonts_additional.xml"); }

Halvard::i32 GUIFontTool::GetFontIndex(const std::string& name) const
{
    const auto found = fontNames_.find(name);
    // The stored id is a u32 cast to i32, so -1 stays free to mean absent.
    return found != fontNames_.end() ? static_cast<Halvard::i32>(found->second) : -1;
}

Halvard::GUIFont* GUIFontTool::GetFont(const std::string& name) const
{
    const auto found = fontNames_.find(name);
    // The name is resolved through this tool's own map, so a font the manager holds under an id
    // not made here is never returned.
    return found != fontNames_.end() ? fonts_->GetFont(found->second) : nullptr;
}

void GUIFontTool::LoadFontFile(const std::string& path)
{
    // The parser fills a holder node, and the list's root element "fonts" is its child. A file
    // whose root has another name yields no fonts and no error.
    XMLNode holder;
    GameTools::XMLParser(files_).ParseInto(&holder, path);
    const XMLNode* list = holder.GetChild("fonts");
    if (list == nullptr)
        return;
    std::vector<XMLNode*> fonts;
    list->GetChildren(fonts);
    // Bounds are checked on the whole list first, so a refused file leaves the manager and
    // nextFontId_ untouched.
    CheckBounds(fonts, path);
    // The position in the file is used only to name a font that lacks a name in its log message.
    for (u32 index = 0; index < fonts.size(); ++index)
        LoadFont(*fonts[index], index);
}

// Checked before any font is made: a refused file costs no model and no
// picture.
void GUIFontTool::CheckBounds(const std::vector<XMLNode*>& fonts, const std::string& path) const
{
    const std::string file = " in \"" + path + "\"";
    // The count limit comes first, before any attribute is read.
    if (fonts.size() > DataBounds::kMostFonts)
        throw Halvard::FileError(
            GameTools::BoundRefusal("fonts:", DataBounds::kMostFonts, "fonts are described", path));
    for (const XMLNode* font : fonts) {
        const XMLValue* size = LanguageAttribute(*font, language_, "size");
        // An absent size reads as 0, which passes here; LoadFont later logs it as missing. The
        // negated test also refuses a NaN, for which both comparisons are false.
        const float value = size != nullptr ? size->GetFloat() : 0.0f;
        if (!(value >= 0.0f && value <= DataBounds::kMostFontSize)) {
            const XMLValue* name = font->GetAttribute("name");
            throw Halvard::FileError("Incorrect \"size\" of \"" + (name != nullptr ? name->GetString() : "") +
                                     "\"" + file);
        }
    }
    // Tallies what the pictures of every font with both images take, against
    // kMostFontPictureBytes. A font lacking either image is not counted here; LoadFont logs and
    // skips it.
    GameTools::LoadCost pictures(files_, DataBounds::kMostFontPictureBytes, "fonts: their pictures take", path);
    for (XMLNode* font : fonts) {
        const XMLValue* diffuse = FindPath(*font, "diffuse_image_path");
        const XMLValue* opacity = FindPath(*font, "opacity_image_path");
        if (diffuse != nullptr && opacity != nullptr)
            pictures.AddShader(Halvard::MakeShaderDescriptor(diffuse->GetString(), opacity->GetString(), true));
    }
}

// A font lacking an item cannot be made: every missing item is logged and
// the font takes no id, so the ids of the others stay dense.
void GUIFontTool::LoadFont(XMLNode& font, u32 index)
{
    // A nameless font is skipped at once. For a named one all other items are checked, so each
    // missing item gets its own log line before the font is skipped.
    const XMLValue* name = font.GetAttribute("name");
    if (name == nullptr) {
        messages_->LogError(kPlace + std::string("font with \"") + Halvard::UIntToString(index, 0) +
                            "\" index have not name");
        return;
    }
    const std::string fontName = name->GetString();
    const XMLValue* size = LanguageAttribute(font, language_, "size");
    if (size == nullptr)
        messages_->LogError(kPlace + std::string("font with \"") + fontName + "\" name have not size");
    std::string description;
    std::string diffuse;
    std::string opacity;
    const bool hasDescription =
        ReadPath(font, "description_file_path", fontName, "description file", description);
    const bool hasDiffuse = ReadPath(font, "diffuse_image_path", fontName, "diffuse image", diffuse);
    const bool hasOpacity = ReadPath(font, "opacity_image_path", fontName, "opacity image", opacity);
    if (size == nullptr || !hasDescription || !hasDiffuse || !hasOpacity)
        return;

    // The id is taken only once every item is present, and it is consumed even when AddFont
    // returns null.
    const u32 id = nextFontId_++;
    Halvard::GUIFont* made = fonts_->AddFont(id, Halvard::MakeShaderDescriptor(diffuse, opacity, true), description);
    // A null font means the id was taken by someone else: that font is
    // not ours to name or to remove.
    if (made == nullptr)
        return;
    fontNames_[fontName] = id;
    madeIds_.push_back(id);
    // The size must be set before ApplyProperties, which divides virtual_size by it.
    made->SetSize(size->GetFloat());
    const XMLValue* monospace = font.GetAttribute("monospace");
    if (monospace != nullptr && monospace->GetBool())
        made->SetMonospace(true);
    const XMLValue* letterCase = font.GetAttribute("case");
    // Only "lower" and "upper" add glyphs; any other value, or no attribute, adds none.
    if (letterCase != nullptr && letterCase->GetString() == "lower")
        made->AddLowerCaseGlyphs();
    else if (letterCase != nullptr && letterCase->GetString() == "upper")
        made->AddUpperCaseGlyphs();
    ApplyProperties(font, fontName, *made);
}

const XMLValue* GUIFontTool::FindPath(XMLNode& font, const std::string& child) const
{
    // Example with language "en" and child "diffuse_image_path": the "path" of
    // font/en/diffuse_image_path is used, else that of font/diffuse_image_path.
    const XMLValue* path = GameTools::SelectXMLValue(&font, language_ + "/" + child, "path");
    return path != nullptr ? path : GameTools::SelectXMLValue(&font, child, "path");
}

bool GUIFontTool::ReadPath(XMLNode& font, const std::string& child, const std::string& fontName,
                           const std::string& missing, std::string& out) const
{
    const XMLValue* path = FindPath(font, child);
    if (path == nullptr) {
        messages_->LogError(kPlace + std::string("font with \"") + fontName + "\" name have not " + missing);
        return false;
    }
    out = path->GetString();
    return true;
}

// The font's own properties, then the language's over them, attribute by
// attribute.
void GUIFontTool::ApplyProperties(XMLNode& font, const std::string& fontName, Halvard::GUIFont& made) const
{
    // The two layers run in this order, so the language's value of an attribute overrides the
    // font's value. An attribute that only the font gives is kept.
    const XMLNode* layers[] = {font.GetChild("properties"),
                               GameTools::SelectXMLNode(&font, language_ + "/properties")};
    for (const XMLNode* properties : layers) {
        if (properties == nullptr)
            continue;
        if (const XMLValue* space = properties->GetAttribute("space"))
            made.SetSpace(space->GetFloat());
        if (const XMLValue* shift = properties->GetAttribute("shift"))
            made.SetShift(shift->GetFloat());
        // Example: size 12 and virtual_size 24 give a factor of 2. A language layer that carries
        // virtual_size recomputes the factor against the same size.
        const XMLValue* virtualSize = properties->GetAttribute("virtual_size");
        if (virtualSize == nullptr)
            continue;
        // The virtual size is given in the units of the size: a size of 0
        // has no factor, so the font keeps the neutral one.
        if (made.GetSize() == 0.0f)
            messages_->LogError(kPlace + std::string("font with \"") + fontName +
                                "\" name have zero size, virtual size kept at 1");
        else
            made.SetVirtualSize(virtualSize->GetFloat() / made.GetSize());
    }
}

} // namespace GUITools
