/*
 * Tests the profile windows (welcome, new profile, rename, name conflict and delete) on a fake
 * engine, each built from one shared name-window description. Make starts the engine, builds the
 * menu bed, makes the profile manager, adds the given names and makes the first one current. Add
 * and AddConflict build windows that keep raw pointers into the bed and the manager, and store
 * them in `windows`. Settle runs the frames that bring a window on screen; its last frame injects
 * the typed text or the click just before the window's update. The checks then compare the
 * window's result and the manager's names and current profile.
 */
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIEditBox.h"
#include "framework/persistence/ProfileBase.h"
#include "framework/sound/SoundSet.h"
#include "framework/windows/WindowResult.h"
#include "framework/windows/WindowSource.h"
#include "game/persistence/ProfileManager.h"
#include "game/windows/menus/GUIDeleteProfileWindow.h"
#include "game/windows/menus/GUINewProfileWindow.h"
#include "game/windows/menus/GUIProfileNameConflictWindow.h"
#include "game/windows/menus/GUIRenameProfileWindow.h"
#include "game/windows/menus/GUIWelcomeWindow.h"
#include "gui_tools/controls/GUITextControl.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/game/MenuWindowBed.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using GameFramework::ProfileManagerBase;
using GameFramework::WindowResult;
using GameFramework::WindowSource;

// A name window: the field, the other button and the accept button, with a
// title on the other button as the new profile window has it.
std::string NameWindow(const std::string& name)
{
    // Every window file gets this same description, so each profile window finds its controls by
    // the same names: edit box "name" capped at 254 characters, "button_0" with a "title" label
    // and "button_1". The text label holds %PROFILE_NAME%, which the delete window fills in with
    // the name in quotes.
    return "<window name=\"" + name + R"(" fader="menu"><window name="window" fader="menu" size="400 400">)"
           R"(<edit_box name="name" font="common_0" size="200 20" max_character_count="254" fader="menu"/>)"
           R"(<button name="button_0" position="0 50" size="100 20" fader="menu">)"
           R"(<text_label name="title" font="common_0" text="common/cancel" size="100 20" fader="menu"/></button>)"
           R"(<button name="button_1" position="200 50" size="100 20" fader="menu"/>)"
           R"(<text_label name="text" font="common_0" text="'Delete %PROFILE_NAME%?'" size="400 20" fader="menu"/>)"
           R"(</window></window>)";
}

// Gives "welcome/player", the name a blank welcome entry falls back to, and both "common/exit" and
// "common/cancel", the keys the new profile window chooses between for its cancel title.
const char* const kTexts = R"(<welcome><player><en text="Someone"/></player></welcome>)"
                           R"(<common><exit><en text="Exit"/></exit><cancel><en text="Cancel"/></cancel></common>)";

// The profile windows on the fakes, with a profile manager on a user
// folder of the test's own.
class GUIProfileWindowsTest : public testing::Test {
protected:
    // Must run before any window is added, because Add reads the bed and the manager. Profiles are
    // added in the given order, so Names() starts in that order.
    void Make(const std::vector<std::wstring>& names)
    {
        engine.Start();
        Testing::MenuFixture fixture;
        fixture.descriptions = {{"faders.xml", Testing::kMenuFaders}};
        // One description per window, each under "<name>.xml", so every window loads the same
        // layout.
        for (const char* name : {"window_welcome", "window_new_profile", "window_rename_profile",
                                 "window_profile_name_conflict", "window_delete_profile"})
            fixture.descriptions[std::string(name) + ".xml"] = NameWindow(name);
        fixture.texts = kTexts;
        bed = std::make_unique<Testing::MenuWindowBed>(engine.Get(), &engine.clock, engine.folder, fixture);
        profiles = bed->MakeProfiles(engine.folder);
        for (const std::wstring& name : names)
            profiles->AddProfile(name);
        // With no names there is no current profile, and Current() returns an empty string, as the
        // cases with no profiles expect.
        if (!names.empty())
            profiles->SetCurrentProfile(profiles->GetProfile(names.front()), ProfileManagerBase::ListSaving::kKeepFile);
    }

    // The windows hold raw pointers to the profile manager and the bed's parts, so they are
    // cleared before those are released.
    ~GUIProfileWindowsTest() override
    {
        windows.clear();
        profiles.reset();
        bed.reset();
    }

    template <class Window>
    Window* Add()
    {
        // Every window made here must accept this constructor shape: engine, profile manager,
        // sounds, data, tools and window manager, then null.
        auto window = std::make_unique<Window>(&engine.Get(), profiles.get(), bed->sounds.get(), bed->data.get(),
                                               bed->tools.get(), bed->manager.get(), nullptr);
        Window* raw = window.get();
        windows.push_back(std::move(window));
        return raw;
    }

    // The conflict window takes no profile manager, so it cannot go through Add.
    Tamrisk::GUIProfileNameConflictWindow* AddConflict()
    {
        auto window = std::make_unique<Tamrisk::GUIProfileNameConflictWindow>(
            &engine.Get(), bed->sounds.get(), bed->data.get(), bed->tools.get(), bed->manager.get(), nullptr);
        Tamrisk::GUIProfileNameConflictWindow* raw = window.get();
        windows.push_back(std::move(window));
        return raw;
    }

    // Frames enough for the window to take the screen and show its frame;
    // the last runs the given step before the window's update.
    void Settle(GameFramework::GUIFrameworkWindow& window, const std::function<void()>& lastStep = {})
    {
        // The twenty frames let the window fade in and take input before the last frame acts.
        for (int frame = 0; frame < 20; ++frame)
            bed->Frame([&] { window.UpdateWindow(); });
        // The step runs inside the same frame, ahead of UpdateWindow, so the window sees the text
        // and click on its next update.
        bed->Frame([&] {
            if (lastStep)
                lastStep();
            window.UpdateWindow();
        });
    }

    // Names in the manager's order, compared whole against each case's list.
    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        for (const auto& profile : profiles->GetProfiles())
            names.push_back(profile->GetName());
        return names;
    }

    std::wstring Current() const
    {
        // An empty string stands for "no current profile".
        return profiles->GetCurrentProfile() != nullptr ? profiles->GetCurrentProfile()->GetName() : std::wstring();
    }

    Testing::FakeEngine engine;
    std::unique_ptr<Testing::MenuWindowBed> bed;
    std::unique_ptr<Tamrisk::ProfileManager> profiles;
    // Owned through the common menu window base, so windows of any kind share one list.
    std::vector<std::unique_ptr<Tamrisk::GUIMenuWindow>> windows;
};

enum class NameWindowKind { kWelcome, kNewProfile, kRename };

// One row of the name-window table: the profiles before, the text typed, which button is clicked,
// and the expected result, profiles and current profile.
struct NameCase {
    const char* name;
    NameWindowKind kind;
    std::vector<std::wstring> before;
    std::wstring typed;
    // Clicks the accept button, else the other one.
    bool accept;
    // The window's expected result after the click. kNone means the window refused and stayed
    // open.
    Halvard::u32 result;
    std::vector<std::wstring> after;
    std::wstring current;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class GUIProfileNameWindowTest : public GUIProfileWindowsTest, public testing::WithParamInterface<NameCase> {};

TEST_P(GUIProfileNameWindowTest, TheTrimmedNameMakesOrRenamesAProfileOrReportsWhy)
{
    const NameCase& c = GetParam();
    Make(c.before);
    GameFramework::GUIFrameworkWindow* window = nullptr;
    const Tamrisk::ProfileNameForm* form = nullptr;
    switch (c.kind) {
    case NameWindowKind::kWelcome: {
        auto* welcome = Add<Tamrisk::GUIWelcomeWindow>();
        // The welcome window is opened as the game loads, before any profile exists.
        welcome->ShowWindow(WindowSource::kGameLoading);
        window = welcome;
        form = &welcome->GetForm();
        break;
    }
    case NameWindowKind::kNewProfile: {
        auto* create = Add<Tamrisk::GUINewProfileWindow>();
        create->ShowFrom(WindowSource::kProfiles, true);
        // With no profiles, cancelling means leaving the game, so the title reads "common/exit".
        // Compare NewCancelWithoutProfiles, whose result is kExitQuestion.
        EXPECT_EQ(create->GetCancelTitle()->GetTextKey(), c.before.empty() ? "common/exit" : "common/cancel");
        window = create;
        form = &create->GetForm();
        break;
    }
    case NameWindowKind::kRename: {
        auto* rename = Add<Tamrisk::GUIRenameProfileWindow>();
        // Rename opens with the current name filled in, which the next line checks.
        rename->ShowWithName(WindowSource::kProfiles, true, Current());
        EXPECT_EQ(rename->GetForm().GetEditBox()->GetText(), Current());
        window = rename;
        form = &rename->GetForm();
        break;
    }
    }
    // The typed text replaces the field's whole content, including the name that rename filled in.
    Settle(*window, [&] {
        form->GetEditBox()->SetText(c.typed);
        (c.accept ? form->GetAcceptButton() : form->GetOtherButton())->clicked = true;
    });
    EXPECT_EQ(window->GetResult(), c.result);
    EXPECT_EQ(Names(), c.after);
    EXPECT_EQ(Current(), c.current);
}

using NWK = NameWindowKind;
using NameList = std::vector<std::wstring>;

// Typed names are trimmed of blank characters such as space, tab, no-break space, ideographic
// space and the byte order mark. Names are compared without regard to case: "ANNA " clashes with
// Anna, and renaming Anna to "ANNA" counts as her own name, so it leaves "Anna" unchanged. A name
// that trims to nothing is refused with kNone on the new and rename windows, while the welcome
// window takes the player text instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIProfileNameWindowTest,
    testing::Values(
        NameCase{"WelcomeBlankTakesThePlayerText", NWK::kWelcome, {}, L" \xA0\x3000", true, WindowResult::kMainMenu,
                 NameList{L"Someone"}, L"Someone"},
        NameCase{"WelcomeTrims", NWK::kWelcome, {}, L"\xFEFF" L"Anna\xA0 ", true, WindowResult::kMainMenu,
                 NameList{L"Anna"}, L"Anna"},
        NameCase{"WelcomeExitQuestion", NWK::kWelcome, {}, L"Anna", false, WindowResult::kExitQuestion, NameList{},
                 L""},
        NameCase{"NewBlankRefused", NWK::kNewProfile, {L"Anna"}, L"\t\xA0", true, WindowResult::kNone,
                 NameList{L"Anna"}, L"Anna"},
        NameCase{"NewTakenInAnotherCase", NWK::kNewProfile, {L"Anna"}, L"ANNA ", true, WindowResult::kNameConflict,
                 NameList{L"Anna"}, L"Anna"},
        NameCase{"NewMade", NWK::kNewProfile, {L"Anna"}, L" Bob", true, WindowResult::kProfiles,
                 NameList{L"Anna", L"Bob"}, L"Bob"},
        NameCase{"NewCancel", NWK::kNewProfile, {L"Anna"}, L"Bob", false, WindowResult::kProfiles, NameList{L"Anna"},
                 L"Anna"},
        NameCase{"NewCancelWithoutProfiles", NWK::kNewProfile, {}, L"Bob", false, WindowResult::kExitQuestion,
                 NameList{}, L""},
        NameCase{"RenameOwnNameInAnotherCase", NWK::kRename, {L"Anna"}, L"ANNA", true, WindowResult::kProfiles,
                 NameList{L"Anna"}, L"Anna"},
        NameCase{"RenameToAnotherProfile", NWK::kRename, {L"Anna", L"Bob"}, L"bob", true, WindowResult::kNameConflict,
                 NameList{L"Anna", L"Bob"}, L"Anna"},
        NameCase{"RenameBlankRefused", NWK::kRename, {L"Anna"}, L"\xA0\xFEFF", true, WindowResult::kNone,
                 NameList{L"Anna"}, L"Anna"},
        NameCase{"Renamed", NWK::kRename, {L"Anna"}, L"Carl ", true, WindowResult::kProfiles, NameList{L"Carl"},
                 L"Carl"},
        NameCase{"RenameCancel", NWK::kRename, {L"Anna"}, L"Carl", false, WindowResult::kProfiles, NameList{L"Anna"},
                 L"Anna"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// The conflict window's back button returns to whichever window opened it. Before the click the
// result stays kNone.
TEST_F(GUIProfileWindowsTest, TheConflictLeadsBackToTheWindowThatOpenedIt)
{
    Make({L"Anna"});
    Tamrisk::GUIProfileNameConflictWindow* conflict = AddConflict();
    const std::pair<Halvard::u32, Halvard::u32> cases[] = {
        {WindowSource::kNewProfile, WindowResult::kNewProfile},
        {WindowSource::kRenameProfile, WindowResult::kRenameProfile}};
    for (const auto& [opener, result] : cases) {
        conflict->ShowWindow(opener);
        Settle(*conflict);
        EXPECT_EQ(conflict->GetResult(), WindowResult::kNone);
        Settle(*conflict, [&] { conflict->GetBackButton()->clicked = true; });
        EXPECT_EQ(conflict->GetResult(), result) << "opener " << opener;
        // Hiding between openers lets the next ShowWindow start from a fresh showing.
        conflict->HideWindow();
    }
}

// The steps run in order on one window and one manager, so each step starts from the profiles the
// last one left. The last step deletes the only profile left, which leads to kNewProfile.
TEST_F(GUIProfileWindowsTest, DeletingAsksWithTheNameInQuotesAndLeadsToANewProfileAfterTheLast)
{
    Make({L"Anna", L"Bob"});
    auto* remove = Add<Tamrisk::GUIDeleteProfileWindow>();
    struct Step {
        std::wstring name;
        // A name too long for the question is cut inside its quotes.
        std::wstring shown;
        bool yes;
        Halvard::u32 result;
        NameList after;
    };
    // 254 characters, the edit box's limit, the longest name a user can enter. It is not a
    // profile, and the step answers no, so nothing changes.
    const std::wstring longest(254, L'z');
    const Step steps[] = {{L"Bob", L"Bob", false, WindowResult::kProfiles, {L"Anna", L"Bob"}},
                          {L"Bob", L"Bob", true, WindowResult::kProfiles, {L"Anna"}},
                          {longest, longest.substr(0, 27) + L"...", false, WindowResult::kProfiles, {L"Anna"}},
                          {L"Anna", L"Anna", true, WindowResult::kNewProfile, {}}};
    for (const Step& step : steps) {
        remove->ShowWithName(WindowSource::kProfiles, step.name);
        Settle(*remove, [&] { (step.yes ? remove->GetYesButton() : remove->GetNoButton())->clicked = true; });
        // Only the first line of the question is checked. For the long name it holds 27 characters
        // followed by "...".
        EXPECT_EQ(remove->GetWindowText()->GetLines().at(0), L"Delete \"" + step.shown + L"\"?");
        EXPECT_EQ(remove->GetResult(), step.result);
        EXPECT_EQ(Names(), step.after);
        remove->HideWindow();
    }
}

} // namespace
