/*
 * Confirmation window shown before a profile is deleted. It joins the framework base, which holds
 * the profile manager and the chosen name, with the game's menu window, which handles display.
 * Show, hide and update each call the base first and then the menu window. The two buttons are
 * read only while the window is visible.
 */
#include "game/windows/menus/GUIDeleteProfileWindow.h"

#include "engine/gui/GUIButton.h"
#include "framework/persistence/ProfileManagerBase.h"
#include "framework/windows/WindowResult.h"
#include "gui_tools/controls/GUITextControl.h"

namespace Tamrisk {

using GameFramework::WindowResult;

GUIDeleteProfileWindow::GUIDeleteProfileWindow(Halvard::Engine* engine, GameFramework::ProfileManagerBase* profiles,
                                               GameFramework::SoundSet* sounds, GameData* resources,
                                               GUITools::GUIToolManager* tools, GUIMenuWindowManager* manager,
                                               Halvard::GUIWindow* parent)
    : GUIDeleteProfileWindowBase(profiles),
      GUIMenuWindow(engine, sounds, resources, tools, manager, parent, kDescriptionName),
      no_(GetButton(GetName() + "/window/button_0")), yes_(GetButton(GetName() + "/window/button_1"))
{
}

GUIDeleteProfileWindow::~GUIDeleteProfileWindow() = default;

void GUIDeleteProfileWindow::ShowWithName(Halvard::u32 opener, const std::wstring& name)
{
    GUIDeleteProfileWindowBase::ShowWithName(opener, name);
    // The window text may be missing; when present, long text is cut and the profile name is
    // filled in quoted.
    if (GetWindowText() != nullptr) {
        GetWindowText()->SetCutting(true);
        GetWindowText()->SetQuotedParameter(L"PROFILE_NAME", name);
    }
}

// A notice that took the screen gives it back through here, with the
// question as it was.
void GUIDeleteProfileWindow::ShowWindow(Halvard::u32 opener)
{
    GUIDeleteProfileWindowBase::ShowWindow(opener);
    GUIMenuWindow::Show(true);
}

void GUIDeleteProfileWindow::HideWindow()
{
    GUIDeleteProfileWindowBase::HideWindow();
    GUIMenuWindow::Show(false);
}

void GUIDeleteProfileWindow::UpdateWindow()
{
    GUIDeleteProfileWindowBase::UpdateWindow();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsVisible())
        return;
    // Both buttons are checked in the same frame, so a click on each sets two results in turn.
    if (no_ != nullptr && no_->clicked)
        SetResult(WindowResult::kProfiles);
    if (yes_ != nullptr && yes_->clicked) {
        DeleteProfile();
        // The count is read after the deletion, so removing the last profile leads to the
        // new-profile window instead of an empty list.
        SetResult(GetProfileManager()->GetProfileCount() > 0 ? WindowResult::kProfiles : WindowResult::kNewProfile);
    }
}

} // namespace Tamrisk
