/*
 * Puts the profile-rename screen on the shared menu window. Each show, hide and update runs the
 * framework base's step first and then the matching menu-window step. The update turns the form's
 * buttons into a window result. ShowWithName fills the form only when asked to keep the name, so
 * the text typed before the conflict notice is kept.
 */
#include "game/windows/menus/GUIRenameProfileWindow.h"

#include "engine/app/Engine.h"
#include "framework/windows/WindowResult.h"

namespace Tamrisk {

using GameFramework::WindowResult;

GUIRenameProfileWindow::GUIRenameProfileWindow(Halvard::Engine* engine, GameFramework::ProfileManagerBase* profiles,
                                               GameFramework::SoundSet* sounds, GameData* resources,
                                               GUITools::GUIToolManager* tools, GUIMenuWindowManager* manager,
                                               Halvard::GUIWindow* parent)
    : GUIRenameProfileWindowBase(profiles),
      GUIMenuWindow(engine, sounds, resources, tools, manager, parent, kDescriptionName),
      form_(*this, engine->GetControls())
{
}

GUIRenameProfileWindow::~GUIRenameProfileWindow() = default;

void GUIRenameProfileWindow::ShowWithName(Halvard::u32 opener, bool keepName, const std::wstring& name)
{
    GUIRenameProfileWindowBase::ShowWithName(opener, keepName, name);
    if (keepName)
        form_.SetName(name);
}

// A notice that took the screen gives it back through here, with the name
// typed so far.
void GUIRenameProfileWindow::ShowWindow(Halvard::u32 opener)
{
    GUIRenameProfileWindowBase::ShowWindow(opener);
    GUIMenuWindow::Show(true);
}

void GUIRenameProfileWindow::HideWindow()
{
    GUIRenameProfileWindowBase::HideWindow();
    GUIMenuWindow::Show(false);
}

void GUIRenameProfileWindow::UpdateWindow()
{
    GUIRenameProfileWindowBase::UpdateWindow();
    GUIMenuWindow::Update();
    // Buttons are read only while the window is on screen.
    if (!GUIMenuWindow::IsVisible())
        return;
    if (form_.IsOtherClicked())
        SetResult(WindowResult::kProfiles);
    if (!form_.IsAccepted())
        return;
    // A blank name would leave a profile the profile list cannot name.
    const std::wstring name = form_.GetName();
    // On an empty name no result is set, so the window stays open and the player can type again.
    if (!name.empty())
        SetResult(RenameProfile(name) ? WindowResult::kProfiles : WindowResult::kNameConflict);
}

} // namespace Tamrisk
