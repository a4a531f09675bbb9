/*
 * Builds one game window from its description. A base GUIWindow is created, and the description
 * named after the window is found in the shared set together with its template chain.
 * ParseControls then walks that merged tree recursively, creating one control per element under
 * its parent's window. Every control is owned by controls_ and also listed by type, and enabled_
 * runs parallel to controls_. Template loops are caught twice: within one element's chain, and
 * across enclosing controls through ancestry_. After the build, the class updates, shows and finds
 * controls by name.
 */
#include "gui_tools/GUIWindowBase.h"

#include "engine/app/Engine.h"
#include "engine/core/MessageManager.h"
#include "engine/core/StringUtils.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "game_tools/XMLNode.h"
#include "game_tools/XMLQuery.h"
#include "gui_tools/DataBounds.h"
#include "gui_tools/GUIControlReader.h"
#include "gui_tools/GUIToolManager.h"
#include "gui_tools/controls/GUIButtonControl.h"
#include "gui_tools/controls/GUICheckBoxControl.h"
#include "gui_tools/controls/GUIEditBoxControl.h"
#include "gui_tools/controls/GUIScrollControl.h"
#include "gui_tools/controls/GUISliderControl.h"
#include "gui_tools/controls/GUITextControl.h"
#include "gui_tools/controls/GUIWindowControl.h"

#include <algorithm>
#include <unordered_map>

using namespace Halvard;
using GameTools::XMLNode;

namespace GUITools {

namespace {

const std::string kParseControls = "(GUIWindowBase::ParseControls): ";
// The description the shared faders live in, by its name.
const std::string kFaders = "faders";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The first child whose attribute "name" is the name.
XMLNode* FindNamedChild(XMLNode* node, const std::string& name)
{
    return GameTools::SelectXMLNode(node, "/[name=" + Quoted(name) + "]");
}

// The description-set root element an element belongs to.
const XMLNode* RootElement(const XMLNode* root, const XMLNode* element)
{
    // Climbs until the parent is the set root or there is no parent, so an element outside the set
    // yields its topmost ancestor.
    while (element->GetParent() != nullptr && element->GetParent() != root)
        element = element->GetParent();
    return element;
}

std::string NameOf(const XMLNode* element)
{
    const GameTools::XMLValue* name = element->GetAttribute("name");
    return name != nullptr ? name->GetString() : element->GetName();
}

} // namespace

// Destroys the window through the GUI manager that made it, not by delete.
void GUIWindowBase::BaseWindowDeleter::operator()(GUIWindow* window) const { gui->DestroyWindow(window); }

GUIWindowBase::GUIWindowBase(Engine* engine, GameTools::DataKeeper* resources, GUIToolManager* tools,
                             GUIWindow* parent, const std::string& name)
    : engine_(engine), messages_(engine->GetMessageManager()), gui_(engine->GetGUIManager()), resources_(resources), tools_(tools),
      fontTool_(tools->GetFontTool()), textTool_(tools->GetTextTool()),
      baseWindow_(gui_->CreateWindowFromModel(0, Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), nullptr, parent),
                  BaseWindowDeleter{gui_}),
      name_(name)
{
    LoadDescription();
}

GUIWindowBase::~GUIWindowBase()
{
    // Controls go first, while the base window their windows were created under still exists.
    controls_.clear();
    baseWindow_.reset();
}

void GUIWindowBase::LoadDescription()
{
    XMLNode* root = tools_->GetDescriptionSet();
    GUINodeList nodes;
    // Starting from the set root makes FindDescriptionNodes look the window up by description
    // name. nodes then holds that description followed by its template chain.
    FindDescriptionNodes(root, GUINodeList{root}, name_, nodes);
    // An empty list means no description is named after the window. The message points at the
    // refused file, if any, and gives its reason.
    if (nodes.empty())
        messages_->LogFatal(kParseControls + "Unknown " + Quoted(name_) + " window in " +
                            Quoted(tools_->GetDescriptionPlace(name_)) + Refusal(name_));
    ParseControls(root, nodes, name_, std::string(), baseWindow_.get());
}

// Why the description named after the window was left out, for the error
// that follows from it.
std::string GUIWindowBase::Refusal(const std::string& window) const
{
    const std::string reason = tools_->GetDescriptionRefusal(window);
    return reason.empty() ? reason : ": " + reason;
}

void GUIWindowBase::ParseControls(XMLNode* root, const GUINodeList& nodes, const std::string& name,
                                  const std::string& prefix, GUIWindow* parent)
{
    // Fader elements hold settings that ApplyFader reads, not controls, so they are not built
    // here.
    if (nodes.front()->GetName() == "fader")
        return;
    const GUIControlReader reader(nodes);
    std::string language;
    // A control whose "language" attribute, as the reader finds it, names another language is
    // skipped along with all its children.
    if (reader.Read("language", language) && language != tools_->GetLanguage())
        return;
    // Example: child "ok" under prefix "main/buttons" gets the full name "main/buttons/ok". The
    // window's own element has no prefix and is named name_.
    const std::string fullName = prefix.empty() ? name : prefix + "/" + name;
    CheckInheritance(root, nodes, fullName);
    // This is checked before each creation, so a window that has reached kMostControls fails on
    // the next control. The path reported is that of the window's own description.
    if (controls_.size() == DataBounds::kMostControls) {
        const std::string path = tools_->GetDescriptionPath(tools_->FindDescription(name_));
        messages_->LogFatal(kParseControls + GameTools::BoundRefusal("controls:", DataBounds::kMostControls,
                                                                     "controls make " + Quoted(name_) + " window", path));
    }
    GUIControl* control = CreateControl(nodes.front()->GetName(), parent, reader.ReadDescription(fullName), reader);
    // ancestry_ holds the node lists of the enclosing controls while the children are built, for
    // CheckInheritance. The lists it points to live in the callers' frames, and the pop keeps it
    // matching the recursion depth.
    ancestry_.push_back(&nodes);
    for (const ChildNodes& child : CollectChildren(nodes))
        ParseControls(root, child.nodes, child.name, fullName, control->GetWindow());
    ancestry_.pop_back();
}

void GUIWindowBase::FindDescriptionNodes(XMLNode* root, const GUINodeList& parentNodes, const std::string& name,
                                         GUINodeList& out) const
{
    for (XMLNode* node : parentNodes) {
        // The set root is searched by description name; any other node by the name attribute of
        // its children.
        XMLNode* found = node == root ? tools_->FindDescription(name) : FindNamedChild(node, name);
        if (found == nullptr)
            continue;
        out.push_back(found);
        // Each found element is followed by its templates, so the list runs from the element
        // through the chain it inherits.
        AppendTemplates(found, out);
    }
}

// A chain that comes back to a template it holds would never end.
void GUIWindowBase::AppendTemplates(XMLNode* element, GUINodeList& out) const
{
    // chain includes the starting element, so a template pointing back to it is caught too.
    // Example: A with template B, and B with template A, appends B, then finds A in the chain and
    // stops with an error.
    GUINodeList chain{element};
    for (XMLNode* current = element; current->HasAttribute("template");) {
        const std::string name = current->GetAttribute("template")->GetString();
        XMLNode* found = tools_->FindDescription(name);
        // A template name with no description ends the chain without an error.
        if (found == nullptr)
            return;
        if (std::find(chain.begin(), chain.end(), found) != chain.end()) {
            messages_->LogError("(GUIWindowBase::FindDescriptionNodes): " + Quoted(name) + " template of " +
                                Quoted(name_) + " window is already in its template chain");
            return;
        }
        chain.push_back(found);
        out.push_back(found);
        current = found;
    }
}

// An element that is already part of an enclosing control's description
// means that a template contains a control inheriting from that template
// again: building it would never end.
void GUIWindowBase::CheckInheritance(XMLNode* root, const GUINodeList& nodes, const std::string& fullName) const
{
    for (const XMLNode* node : nodes) {
        // Description roots are skipped, since a template's root appears in the lists of every
        // control using it.
        if (node->GetParent() == root)
            continue;
        for (const GUINodeList* enclosing : ancestry_) {
            // Example: template T holds a child x whose template is T. Building x gives nodes {x,
            // T}. x's children then come from T again and include x, which is already in the
            // enclosing list, so the loop is fatal.
            if (std::find(enclosing->begin(), enclosing->end(), node) != enclosing->end())
                messages_->LogFatal(kParseControls + Quoted(fullName) + " control inherits from itself through " +
                                    Quoted(NameOf(RootElement(root, node))) + " template");
        }
    }
}

GameTools::XMLValue* GUIWindowBase::FindAttribute(const GUINodeList& nodes, const std::string& attribute)
{
    return GUIControlReader(nodes).Find(attribute);
}

template <class Control, class... Tools>
Control* GUIWindowBase::Adopt(std::vector<Control*>& list, const GUIControlReader& reader, GUIWindow* parent,
                              const GUIControlDescription& description, Tools... tools)
{
    // Each control receives the engine, the resources, any extra tools of its type, its parent
    // window and its description, in that order.
    auto owned = std::make_unique<Control>(engine_, resources_, tools..., parent, description);
    Control* control = owned.get();
    list.push_back(control);
    controls_.push_back(std::move(owned));
    // Pushed together with the control so enabled_ and controls_ share indexes; new controls start
    // enabled.
    enabled_.push_back(true);
    // Common settings are applied first, then the fader, both before the caller applies the
    // settings of the type.
    reader.ApplyCommon(*control);
    ApplyFader(*control, tools_->GetDescriptionSet(), reader);
    return control;
}

GUIControl* GUIWindowBase::CreateControl(const std::string& type, GUIWindow* parent,
                                         const GUIControlDescription& description, const GUIControlReader& reader)
{
    // The element's tag picks the type. Edit boxes also get the font tool, and text labels the
    // font and text tools.
    if (type == "window")
        return Adopt(windowControls_, reader, parent, description);
    if (type == "button")
        return Adopt(buttonControls_, reader, parent, description);
    if (type == "check_box")
        return Adopt(checkBoxControls_, reader, parent, description);
    if (type == "edit_box") {
        GUIEditBoxControl* control = Adopt(editBoxControls_, reader, parent, description, fontTool_);
        reader.ApplyEditBox(*control);
        return control;
    }
    if (type == "slider") {
        GUISliderControl* control = Adopt(sliderControls_, reader, parent, description);
        reader.ApplySlider(*control);
        return control;
    }
    if (type == "scroll") {
        GUIScrollControl* control = Adopt(scrollControls_, reader, parent, description);
        // A scroll takes the slider settings before its own.
        reader.ApplySlider(*control);
        reader.ApplyScroll(*control);
        return control;
    }
    if (type == "text_label") {
        GUITextControl* control = Adopt(textControls_, reader, parent, description, fontTool_, textTool_);
        reader.ApplyText(*control);
        return control;
    }
    messages_->LogFatal(kParseControls + "Unknown " + Quoted(type) + " control type");
}

void GUIWindowBase::ApplyFader(GUIControl& control, XMLNode* root, const GUIControlReader& reader) const
{
    std::string name;
    // No "fader" attribute, or an empty one, leaves the control without a fader.
    if (!reader.Read("fader", name) || name.empty())
        return;
    XMLNode* fader = GameTools::SelectXMLNode(root, "/faders/fader[name='" + name + "']");
    // When the faders' own description was left out, that is why.
    if (fader == nullptr) {
        const std::string refusal = Refusal(kFaders);
        // The place is named only when the faders description was refused, and the reason follows
        // it.
        const std::string place = refusal.empty() ? refusal : " in " + Quoted(tools_->GetDescriptionPlace(kFaders));
        messages_->LogFatal(kParseControls + "Unknown " + Quoted(name) + " fader" + place + refusal);
    }
    // A fader's own attributes count, never a template's.
    const GUINodeList own{fader};
    const GUIControlReader attributes(own);
    // Settings start from GUIFaderSettings' defaults, and each Read takes one field from the
    // fader's own attributes.
    GUIFaderSettings settings;
    attributes.Read("type", settings.type);
    attributes.Read("show_speed", settings.showSpeed);
    attributes.Read("hide_speed", settings.hideSpeed);
    attributes.Read("min", settings.min);
    attributes.Read("max", settings.max);
    attributes.Read("fade_offset", settings.fadeOffset);
    attributes.Read("show_offset", settings.showOffset);
    attributes.Read("hide_offset", settings.hideOffset);
    control.SetFader(name, settings);
}

// What FindDescriptionNodes would find for each child name, in one pass
// over the children: a look-up by name per child would make a window's
// build quadratic in its controls.
std::vector<GUIWindowBase::ChildNodes> GUIWindowBase::CollectChildren(const GUINodeList& nodes) const
{
    std::vector<ChildNodes> found;
    // byName maps a child name to its entry in found, so entries keep the order in which names
    // first appear across the nodes.
    std::unordered_map<std::string, std::size_t> byName;
    std::vector<XMLNode*> children;
    for (std::size_t source = 0; source < nodes.size(); ++source) {
        children.clear();
        nodes[source]->GetChildren(children);
        for (XMLNode* child : children) {
            const GameTools::XMLValue* name = child->GetAttribute("name");
            if (name == nullptr)
                messages_->LogFatal(kParseControls + "Failed to find attribute \"name\" in node with " +
                                    Quoted(child->GetName()) + " name");
            const auto [at, added] = byName.emplace(name->GetString(), found.size());
            if (added)
                found.push_back(ChildNodes{name->GetString(), {}, 0});
            // Example with nodes {E, T}, where E has child ok and T has ok and cancel. The entries
            // become ok, holding E's ok and its templates then T's ok and its templates, and
            // cancel, holding T's cancel.
            ChildNodes& entry = found[at->second];
            // Only a node's first child of a name counts.
            if (entry.lastSource == source + 1)
                continue;
            // lastSource stores source + 1, so 0, its starting value, means no node has
            // contributed yet.
            entry.lastSource = source + 1;
            entry.nodes.push_back(child);
            AppendTemplates(child, entry.nodes);
        }
    }
    return found;
}

void GUIWindowBase::Update()
{
    // A base window that is not visible updates nothing.
    if (!baseWindow_->visible)
        return;
    bool live = false;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        controls_[i]->Update();
        // Every control is updated even after a live one is found; only enabled, visible controls
        // count as live.
        live = live || (enabled_[i] && controls_[i]->IsVisible());
    }
    // With no enabled control visible, the base window drops kShown.
    if (!live)
        baseWindow_->ClearFlags(GUIWindow::kShown);
}

void GUIWindowBase::Show(bool show)
{
    // Hiding leaves kShown set; Update clears it once it finds no enabled control visible.
    if (show)
        baseWindow_->SetFlags(GUIWindow::kShown);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        // Disabled controls keep their state whichever way the window goes.
        if (enabled_[i])
            controls_[i]->SetVisible(show, true);
    }
}

bool GUIWindowBase::IsVisible() const { return baseWindow_->visible; }

template <class Control>
Control* GUIWindowBase::Find(const std::vector<Control*>& list, const std::string& name, const char* operation) const
{
    // Only the list of the requested type is searched, so a button named "ok" is not found by
    // GetTextControl.
    for (Control* control : list) {
        if (control->GetName() == name)
            return control;
    }
    messages_->LogError(std::string("(GUIWindowBase::") + operation + "): Unknown " + Quoted(name) + " control");
    return nullptr;
}

GUITextControl* GUIWindowBase::GetTextControl(const std::string& name) const
{
    return Find(textControls_, name, "GetTextControl");
}

GUIScrollControl* GUIWindowBase::GetScrollControl(const std::string& name) const
{
    return Find(scrollControls_, name, "GetScrollControl");
}

GUIEditBoxControl* GUIWindowBase::GetEditBoxControl(const std::string& name) const
{
    return Find(editBoxControls_, name, "GetEditBoxControl");
}

GUICheckBoxControl* GUIWindowBase::GetCheckBoxControl(const std::string& name) const
{
    return Find(checkBoxControls_, name, "GetCheckBoxControl");
}

GUIButtonControl* GUIWindowBase::GetButtonControl(const std::string& name) const
{
    return Find(buttonControls_, name, "GetButtonControl");
}

GUIWindowControl* GUIWindowBase::GetWindowControl(const std::string& name) const
{
    return Find(windowControls_, name, "GetWindowControl");
}

GUIControl* GUIWindowBase::GetControl(const std::string& name) const
{
    // Searches the controls of every type; the first match in build order wins.
    const int index = FindIndex(name);
    if (index < 0) {
        messages_->LogError("(GUIWindowBase::GetControl): Unknown " + Quoted(name) + " control");
        return nullptr;
    }
    return controls_[static_cast<std::size_t>(index)].get();
}

bool GUIWindowBase::HasTextControl(const std::string& name) const
{
    // The Has methods test without logging, unlike the getters.
    return std::any_of(textControls_.begin(), textControls_.end(),
                       [&](const GUITextControl* control) { return control->GetName() == name; });
}

bool GUIWindowBase::HasWindowControl(const std::string& name) const
{
    return std::any_of(windowControls_.begin(), windowControls_.end(),
                       [&](const GUIWindowControl* control) { return control->GetName() == name; });
}

GUIScroll* GUIWindowBase::GetScroll(const std::string& name) const
{
    const GUIScrollControl* control = GetScrollControl(name);
    // Null when the scroll control is unknown, after the error that GetScrollControl logged.
    return control != nullptr ? control->GetScroll() : nullptr;
}

GUIEditBox* GUIWindowBase::GetEditBox(const std::string& name) const
{
    const GUIEditBoxControl* control = GetEditBoxControl(name);
    return control != nullptr ? control->GetEditBox() : nullptr;
}

GUICheckBox* GUIWindowBase::GetCheckBox(const std::string& name) const
{
    const GUICheckBoxControl* control = GetCheckBoxControl(name);
    return control != nullptr ? control->GetCheckBox() : nullptr;
}

GUIButton* GUIWindowBase::GetButton(const std::string& name) const
{
    const GUIButtonControl* control = GetButtonControl(name);
    return control != nullptr ? control->GetButton() : nullptr;
}

int GUIWindowBase::FindIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i]->GetName() == name)
            return static_cast<int>(i);
    }
    return -1;
}

void GUIWindowBase::EnableControl(const std::string& name, bool enable)
{
    const int index = FindIndex(name);
    if (index < 0) {
        messages_->LogError("(GUIWindowBase::EnableControl): Unknown " + Quoted(name) + " control");
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    // Enabling only marks the control and does not show it here; the next Show(true) does.
    enabled_[i] = enable;
    if (enable)
        return;
    // Disabling hides the control at once and clears its window's kShown; after that, Update and
    // Show leave it out.
    controls_[i]->SetVisible(false, false);
    controls_[i]->GetWindow()->ClearFlags(GUIWindow::kShown);
}

void GUIWindowBase::EnableControl(const GUIControl* control, bool enable) { EnableControl(control->GetName(), enable); }

bool GUIWindowBase::IsControlEnabled(const std::string& name) const
{
    const int index = FindIndex(name);
    // An unknown name reads as disabled.
    return index >= 0 && enabled_[static_cast<std::size_t>(index)];
}

} // namespace GUITools
