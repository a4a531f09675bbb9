/*
 * Lists the profile names in a fixed set of buttons moved by a scroll bar. On show, names_ is
 * rebuilt with the current profile first, then the others in the manager's order, and the scroll
 * is reset to the top. Each update while visible: the names for the scroll position are written, a
 * clicked name is made current, the current profile's button is disabled and highlighted, and the
 * action buttons become window results. Rename and delete record the current profile's name as the
 * selected name for the window that follows.
 */
#include "game/windows/menus/GUIProfilesWindow.h"

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIScroll.h"
#include "framework/persistence/ProfileBase.h"
#include "framework/persistence/ProfileManagerBase.h"
#include "framework/windows/WindowResult.h"
#include "gui_tools/controls/GUIControl.h"
#include "gui_tools/controls/GUITextControl.h"

#include <algorithm>

namespace Tamrisk {

namespace {

using GameFramework::WindowResult;

// Numbered in the description; slot i uses number kButtonCount-1-i, so slot 0 has the highest
// number.
constexpr const char* kButtonPrefix = "/window/text_area/button_profile_";

// Setting a font lays the text out again: only a change is set.
void SetFontOnce(GUITools::GUITextControl* title, const char* font)
{
    // A missing title is skipped.
    if (title != nullptr && title->GetFontName() != font)
        title->SetFont(font);
}

} // namespace

GUIProfilesWindow::GUIProfilesWindow(Halvard::Engine* engine, GameFramework::SoundSet* sounds,
                                     GameFramework::ProfileManagerBase* profiles, GameData* resources,
                                     GUITools::GUIToolManager* tools, GUIMenuWindowManager* manager,
                                     Halvard::GUIWindow* parent)
    : GUIProfilesWindowBase(profiles),
      GUIMenuWindow(engine, sounds, resources, tools, manager, parent, kDescriptionName),
      scroll_(GetScroll(GetName() + "/window/scroll")), create_(GetButton(GetName() + "/window/create")),
      rename_(GetButton(GetName() + "/window/rename")), delete_(GetButton(GetName() + "/window/delete")),
      done_(GetButton(GetName() + "/window/done"))
{
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        // For example, with 5 slots, slot 0 maps to button_profile_4 and slot 4 to
        // button_profile_0.
        const std::string path = GetName() + kButtonPrefix + std::to_string(kButtonCount - 1 - i);
        buttons_[i] = GetButton(path);
        titles_[i] = GetTextControl(path + "/title");
        if (titles_[i] != nullptr)
            titles_[i]->SetCutting(true);
        // The whole control is what gets enabled or hidden per slot; buttons_ gives clicks and
        // titles_ gives text.
        controls_[i] = GetControl(path);
    }
    // The first player sits at the top, where the track ends.
    if (scroll_ != nullptr)
        scroll_->inverted = true;
}

GUIProfilesWindow::~GUIProfilesWindow() = default;

void GUIProfilesWindow::ShowWindow(Halvard::u32 opener)
{
    GUIProfilesWindowBase::ShowWindow(opener);
    // The selected name is cleared so that no name from an earlier visit carries over.
    SetSelectedName(std::wstring());
    const GameFramework::ProfileManagerBase& profiles = *GetProfileManager();
    const GameFramework::ProfileBase* current = profiles.GetCurrentProfile();
    names_.clear();
    if (current != nullptr)
        names_.push_back(current->GetName());
    for (const auto& profile : profiles.GetProfiles()) {
        // Compared by pointer, so the current profile is listed only once.
        if (profile.get() != current)
            names_.push_back(profile->GetName());
    }
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        if (controls_[i] != nullptr)
            EnableControl(controls_[i], i < names_.size());
    }
    if (scroll_ != nullptr) {
        const bool fits = names_.size() <= kButtonCount;
        scroll_->SetEnabled(!fits);
        // Each position is the index of the first name shown. For example, 7 names in 5 slots give
        // 3 positions: 0, 1 and 2.
        scroll_->SetPositionCount(fits ? 2 : static_cast<Halvard::u32>(names_.size() - kButtonCount + 1));
        // The list opens at its top, with the current profile in view.
        scroll_->SetPosition(0);
    }
    GUIMenuWindow::Show(true);
}

void GUIProfilesWindow::HideWindow()
{
    GUIProfilesWindowBase::HideWindow();
    GUIMenuWindow::Show(false);
}

void GUIProfilesWindow::UpdateWindow()
{
    GUIProfilesWindowBase::UpdateWindow();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsVisible())
        return;
    // Names are written before clicks are read, so a slot maps to the name it shows. FollowCurrent
    // runs after SelectClicked, so a newly chosen profile is highlighted in the same frame.
    ShowNames();
    SelectClicked();
    FollowCurrent();
    ReadClicks();
}

// The buttons that show a name at the present scroll position.
std::size_t GUIProfilesWindow::ShownCount() const
{
    const std::size_t first = scroll_ != nullptr ? scroll_->GetPosition() : 0;
    // A position past the end shows nothing. For example, 7 names at position 2 with 5 slots show
    // min(5, 5) = 5 names.
    return first >= names_.size() ? 0 : std::min(kButtonCount, names_.size() - first);
}

void GUIProfilesWindow::ShowNames()
{
    const std::size_t first = scroll_ != nullptr ? scroll_->GetPosition() : 0;
    for (std::size_t i = 0; i < ShownCount(); ++i) {
        // Only a changed name is set, since setting text lays it out again.
        if (titles_[i] != nullptr && titles_[i]->GetText() != names_[first + i])
            titles_[i]->SetRawText(names_[first + i]);
    }
}

void GUIProfilesWindow::SelectClicked()
{
    const std::size_t first = scroll_ != nullptr ? scroll_->GetPosition() : 0;
    GameFramework::ProfileManagerBase& profiles = *GetProfileManager();
    for (std::size_t i = 0; i < ShownCount(); ++i) {
        if (buttons_[i] == nullptr || !buttons_[i]->clicked)
            continue;
        // Looked up by name; a name the manager no longer knows is ignored.
        if (GameFramework::ProfileBase* profile = profiles.GetProfile(names_[first + i]))
            profiles.SetCurrentProfile(profile, GameFramework::ProfileManagerBase::ListSaving::kSaveFile);
    }
}

// The current player's button takes no click; the others light up under
// the cursor.
void GUIProfilesWindow::FollowCurrent()
{
    const std::size_t first = scroll_ != nullptr ? scroll_->GetPosition() : 0;
    const GameFramework::ProfileBase* current = GetProfileManager()->GetCurrentProfile();
    for (std::size_t i = 0; i < ShownCount(); ++i) {
        Halvard::GUIButton* button = buttons_[i];
        if (button == nullptr)
            continue;
        // Matched by name, not pointer, since names_ holds only strings.
        if (current != nullptr && current->GetName() == names_[first + i]) {
            button->SetEnabled(false);
            SetFontOnce(titles_[i], "common_1");
        } else {
            button->SetEnabled(true);
            // The other buttons switch to font 2 under the cursor and back to font 0 otherwise.
            SetFontOnce(titles_[i], button->over ? "common_2" : "common_0");
        }
    }
}

void GUIProfilesWindow::ReadClicks()
{
    const GameFramework::ProfileBase* current = GetProfileManager()->GetCurrentProfile();
    // With no current profile, rename and delete receive an empty name.
    const std::wstring currentName = current != nullptr ? current->GetName() : std::wstring();
    if (create_ != nullptr && create_->clicked)
        SetResult(WindowResult::kNewProfile);
    if (rename_ != nullptr && rename_->clicked) {
        SetResult(WindowResult::kRenameProfile);
        // Rename and delete act on the current profile, not on a clicked list entry.
        SetSelectedName(currentName);
    }
    if (delete_ != nullptr && delete_->clicked) {
        SetResult(WindowResult::kDeleteProfile);
        SetSelectedName(currentName);
    }
    if (done_ != nullptr && done_->clicked)
        SetResult(WindowResult::kMainMenu);
}

} // namespace Tamrisk
