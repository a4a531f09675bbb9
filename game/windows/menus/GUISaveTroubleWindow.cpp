/*
 * Shows a notice about trouble with the save files and waits for the player to dismiss it.
 * ShowNotice gets the text-key stem from KeyOf, which uses the trouble kind and subject. It then
 * fills the title and text with the quoted file names and shows the window. UpdateWindow reports
 * kDone when the button is clicked or ENTER is pressed. Showing and hiding run the framework
 * window step first and the menu window step second.
 */
#include "game/windows/menus/GUISaveTroubleWindow.h"

#include "engine/app/Engine.h"
#include "engine/gui/GUIButton.h"
#include "engine/input/Controls.h"
#include "engine/input/KeyNames.h"
#include "framework/windows/WindowResult.h"
#include "gui_tools/controls/GUITextControl.h"

namespace Tamrisk {

using GameFramework::SaveTrouble;

GUISaveTroubleWindow::GUISaveTroubleWindow(Halvard::Engine* engine, GameFramework::SoundSet* sounds,
                                           GameData* resources, GUITools::GUIToolManager* tools,
                                           GUIMenuWindowManager* manager, Halvard::GUIWindow* parent)
    : GUIMenuWindow(engine, sounds, resources, tools, manager, parent, kDescriptionName),
      controls_(engine->GetControls()), close_(GetButton(GetName() + "/window/button_0"))
{
}

GUISaveTroubleWindow::~GUISaveTroubleWindow() = default;

void GUISaveTroubleWindow::ShowNotice(Halvard::u32 opener, SaveTrouble::Kind kind, Subject subject,
                                      const std::wstring& file, const std::wstring& linked)
{
    // For kind kNoRoom the stem is "save_trouble/no_room", giving the keys
    // "save_trouble/no_room/title" and "save_trouble/no_room/text".
    const std::string stem = std::string("save_trouble/") + KeyOf(kind, subject);
    if (GetTitle() != nullptr)
        GetTitle()->SetText(stem + "/title");
    // A missing title or text control is skipped, and the notice still shows.
    if (GetWindowText() != nullptr) {
        GetWindowText()->SetText(stem + "/text");
        // Both names are wrapped in quotes. LINKED is set for every subject, so an empty name
        // still shows as a pair of quotes.
        GetWindowText()->SetParameter(L"FILE", L"\"" + file + L"\"");
        GetWindowText()->SetParameter(L"LINKED", L"\"" + linked + L"\"");
    }
    // The texts are set before the window asks for the screen.
    ShowWindow(opener);
}

// A link that leads to no file is not mended as a file is: what to make is
// the file at its end. A lock file that cannot be made holds back every
// save of the run, not one file's.
const char* GUISaveTroubleWindow::KeyOf(SaveTrouble::Kind kind, Subject subject)
{
    // Only two kinds look at the subject: kFolderClosed for a lock file and kNotRead for a link.
    // Every result is a string literal, so the pointer stays valid for the whole run.
    switch (kind) {
    case SaveTrouble::Kind::kNoRoom:
        return "no_room";
    case SaveTrouble::Kind::kTooLarge:
        return "too_large";
    case SaveTrouble::Kind::kFolderClosed:
        return subject == Subject::kLockFile ? "folder_closed_unlocked" : "folder_closed";
    case SaveTrouble::Kind::kNoFolder:
        return "no_folder";
    case SaveTrouble::Kind::kNotRead:
        return subject == Subject::kLink ? "link_not_read" : "not_read";
    case SaveTrouble::Kind::kSavedElsewhere:
        return "saved_elsewhere";
    case SaveTrouble::Kind::kLeftOut:
        return "left_out";
    case SaveTrouble::Kind::kLockLost:
        return "lock_lost";
    case SaveTrouble::Kind::kScoreWaits:
        return "score_waits";
    case SaveTrouble::Kind::kScoreKept:
        return "score_kept";
    case SaveTrouble::Kind::kNotDeleted:
        return "not_deleted";
    case SaveTrouble::Kind::kDeletionWaits:
        return "deletion_held";
    case SaveTrouble::Kind::kScoreNotKept:
        return "score_not_kept";
    case SaveTrouble::Kind::kNotSaved:
        break;
    }
    // kNotSaved, and any value outside the listed cases, falls out of the switch to "not_saved".
    return "not_saved";
}

void GUISaveTroubleWindow::ShowWindow(Halvard::u32 opener)
{
    GUIFrameworkWindow::ShowWindow(opener);
    GUIMenuWindow::Show(true);
}

void GUISaveTroubleWindow::HideWindow()
{
    GUIFrameworkWindow::HideWindow();
    GUIMenuWindow::Show(false);
}

void GUISaveTroubleWindow::UpdateWindow()
{
    GUIFrameworkWindow::UpdateWindow();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsVisible())
        return;
    // close_ is null when the description has no button_0, and then ENTER is the only way out.
    // Neither is read while the notice is hidden.
    if ((close_ != nullptr && close_->clicked) || controls_->IsKeyPressed(Halvard::KeyNames::kEnter))
        SetResult(GameFramework::WindowResult::kDone);
}

} // namespace Tamrisk
