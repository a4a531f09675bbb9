/*
 * Main menu with six buttons found from fixed paths, each with a title text control. Showing the
 * window puts the current profile's name in its title and disables every button. Each later
 * update, while visible, re-enables the buttons once the frame is shown and sets each title's font
 * from its button's state. It then turns clicks into window results. A missing button or title is
 * skipped everywhere.
 */
#include "game/windows/menus/GUIMainMenuWindow.h"

#include "engine/gui/GUIButton.h"
#include "framework/persistence/ProfileBase.h"
#include "framework/persistence/ProfileManagerBase.h"
#include "framework/windows/WindowResult.h"
#include "gui_tools/controls/GUITextControl.h"
#include "gui_tools/controls/GUIWindowControl.h"

#include <string>

namespace Tamrisk {

namespace {

using GameFramework::WindowResult;

// Indexed by the class's button constants, so this order must match them; buttons_ and titles_ use
// the same indices.
constexpr const char* kButtonPaths[GUIMainMenuWindow::kButtonCount] = {
    "/window/start", "/window/high_scores", "/window/options", "/window/change_player", "/window/credits",
    "/window/exit"};

// The buttons whose clicks are read, in the order in which a later click
// replaces an earlier one's result.
struct ButtonResult {
    std::size_t button;
    Halvard::u32 result;
};
// Exit leads to the exit question instead of quitting, and credits lead to the help result.
constexpr ButtonResult kResults[] = {
    {GUIMainMenuWindow::kChangePlayer, WindowResult::kProfiles},
    {GUIMainMenuWindow::kStart, WindowResult::kPlay},
    {GUIMainMenuWindow::kHighScores, WindowResult::kHighScores},
    {GUIMainMenuWindow::kOptions, WindowResult::kOptions},
    {GUIMainMenuWindow::kExit, WindowResult::kExitQuestion},
    {GUIMainMenuWindow::kCredits, WindowResult::kHelp},
};

// A hovered button uses font 1 and a pressed one font 2; every other state, disabled included,
// uses font 0.
const char* FontFor(Halvard::u32 state)
{
    switch (state) {
    case Halvard::GUIButton::kOver:
        return "main_menu_1";
    case Halvard::GUIButton::kPressed:
        return "main_menu_2";
    default:
        return "main_menu_0";
    }
}

} // namespace

GUIMainMenuWindow::GUIMainMenuWindow(Halvard::Engine* engine, GameFramework::ProfileManagerBase* profiles,
                                     GameFramework::SoundSet* sounds, GameData* resources,
                                     GUITools::GUIToolManager* tools, GUIMenuWindowManager* manager,
                                     Halvard::GUIWindow* parent)
    : GUIMenuWindow(engine, sounds, resources, tools, manager, parent, kDescriptionName), profiles_(profiles)
{
    // Paths not found in the description leave null entries.
    for (std::size_t i = 0; i < kButtonCount; ++i)
        buttons_[i] = GetButton(GetName() + kButtonPaths[i]);
    for (std::size_t i = 0; i < kButtonCount; ++i)
        titles_[i] = GetTextControl(GetName() + kButtonPaths[i] + "/title");
}

GUIMainMenuWindow::~GUIMainMenuWindow() = default;

void GUIMainMenuWindow::ShowWindow(Halvard::u32 opener)
{
    GUIMainMenuWindowBase::ShowWindow(opener);
    GUIMenuWindow::Show(true);
    // With no current profile, the title gets an empty name. The name is set unquoted here, unlike
    // the delete window's.
    if (GetTitle() != nullptr) {
        const GameFramework::ProfileBase* profile = profiles_->GetCurrentProfile();
        GetTitle()->SetCutting(true);
        GetTitle()->SetSmallestAutoShare(GUITools::GUITextControl::kReadableShare);
        GetTitle()->SetParameter(L"PROFILE_NAME", profile != nullptr ? profile->GetName() : std::wstring());
    }
    // All buttons start disabled on show; FollowButtonStates turns them back on in the first
    // update that finds the frame visible.
    for (Halvard::GUIButton* button : buttons_) {
        if (button != nullptr)
            button->SetEnabled(false);
    }
}

void GUIMainMenuWindow::HideWindow()
{
    GUIMainMenuWindowBase::HideWindow();
    GUIMenuWindow::Show(false);
}

void GUIMainMenuWindow::UpdateWindow()
{
    GUIMainMenuWindowBase::UpdateWindow();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsVisible())
        return;
    FollowButtonStates();
    ReadClicks();
}

// While the window waits for the screen its frame is not shown, so its
// buttons take no clicks.
void GUIMainMenuWindow::FollowButtonStates()
{
    // A window with no frame counts as visible, so its buttons are enabled straight away.
    const bool enable = GetFrame() == nullptr || GetFrame()->IsVisible();
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        Halvard::GUIButton* button = buttons_[i];
        if (button == nullptr)
            continue;
        // Setting a font lays the text out again: only a change is set.
        const char* font = FontFor(button->GetState());
        if (titles_[i] != nullptr && titles_[i]->GetFontName() != font)
            titles_[i]->SetFont(font);
        button->SetEnabled(enable);
    }
}

void GUIMainMenuWindow::ReadClicks()
{
    // Every listed button is checked each frame, not just the first one clicked.
    for (const ButtonResult& entry : kResults) {
        const Halvard::GUIButton* button = buttons_[entry.button];
        if (button != nullptr && button->clicked)
            SetResult(entry.result);
    }
}

} // namespace Tamrisk
