/*
 * Shows each untold save trouble in place of the menu window on screen, then gives that window
 * back. Process switches between two states. While replaced_ is set, the notice is up and the call
 * only waits for its kDone result. Otherwise, outside a level, it takes one untold trouble, but
 * only when exactly one non-loading menu window is shown. The notice window is made through the
 * factory on first use and kept for later troubles.
 */
#include "game/SaveTroubleNotice.h"

#include "engine/core/PathUtils.h"
#include "framework/persistence/SaveTrouble.h"
#include "framework/windows/FrameworkWindows.h"
#include "framework/windows/GUILoadingWindowBase.h"
#include "framework/windows/WindowResult.h"
#include "framework/windows/WindowSource.h"
#include "game/windows/menus/GUISaveTroubleWindow.h"

namespace Tamrisk {

using GameFramework::GUIFrameworkWindow;

SaveTroubleNotice::SaveTroubleNotice(GameFramework::SaveTrouble* trouble, std::string lockFile,
                                     WindowFactory makeWindow)
    : trouble_(trouble), lockFile_(std::move(lockFile)), makeWindow_(std::move(makeWindow))
{
}

SaveTroubleNotice::~SaveTroubleNotice() = default;

void SaveTroubleNotice::Process(const GameFramework::FrameworkWindows& windows, bool levelOpen)
{
    // While a notice is up, no further trouble is taken, even if more are untold.
    if (replaced_ != nullptr) {
        if (window_->GetResult() == GameFramework::WindowResult::kDone)
            GiveScreenBack();
        return;
    }
    // An untold trouble is left in place and retried on a later call if no single menu window is
    // shown.
    if (levelOpen || !trouble_->HasUntold())
        return;
    if (GUIFrameworkWindow* shown = FindMenuWindowShown(windows))
        ShowInPlaceOf(*shown);
}

void SaveTroubleNotice::ShowInPlaceOf(GUIFrameworkWindow& window)
{
    // The trouble is consumed here, before the notice is shown.
    const GameFramework::SaveTrouble::Trouble trouble = trouble_->TakeUntold();
    if (window_ == nullptr)
        window_ = makeWindow_();
    replaced_ = &window;
    window.HideWindow();
    // A file not read behind a link that leads to a file is told as that
    // file, whose reading is what to allow; behind one that leads to no file,
    // as the link that wants mending.
    const bool notRead = trouble.kind == GameFramework::SaveTrouble::Kind::kNotRead;
    const std::string linked = notRead ? Halvard::GetLinkedFileOnDisk(trouble.path) : std::string();
    const bool broken = !linked.empty() && !Halvard::IsRegularFileOnDisk(linked);
    using Subject = GUISaveTroubleWindow::Subject;
    // For example, a kNotRead path linking to a missing file gives kLink, showing the path and the
    // link's target. One linking to an existing file shows that target as kFile. Other kinds show
    // the path itself.
    const Subject subject = broken ? Subject::kLink : trouble.path == lockFile_ ? Subject::kLockFile : Subject::kFile;
    window_->ShowNotice(GameFramework::WindowSource::kNone, trouble.kind, subject,
                        Halvard::MakeShownPath(linked.empty() || broken ? trouble.path : linked),
                        Halvard::MakeShownPath(broken ? linked : std::string()));
}

void SaveTroubleNotice::GiveScreenBack()
{
    window_->HideWindow();
    // The window reopens with the opener it had before.
    replaced_->ShowWindow(replaced_->GetOpener());
    // Clearing this lets the next Process call show the next untold trouble.
    replaced_ = nullptr;
}

GUIFrameworkWindow* SaveTroubleNotice::FindMenuWindowShown(const GameFramework::FrameworkWindows& windows)
{
    GUIFrameworkWindow* found = nullptr;
    for (GUIFrameworkWindow* window : windows.All()) {
        const auto* menu = dynamic_cast<const GUIMenuWindow*>(window);
        if (menu == nullptr || !menu->IsShown() || dynamic_cast<GameFramework::GUILoadingWindowBase*>(window) != nullptr)
            continue;
        // A second shown menu window makes the choice ambiguous, so none is replaced.
        if (found != nullptr)
            return nullptr;
        found = window;
    }
    return found;
}

void SaveTroubleNotice::ResetResult()
{
    // Before the first notice, there is no window, so this does nothing.
    if (window_ != nullptr)
        window_->ResetResult();
}

void SaveTroubleNotice::Update()
{
    if (window_ != nullptr)
        window_->UpdateWindow();
}

} // namespace Tamrisk
