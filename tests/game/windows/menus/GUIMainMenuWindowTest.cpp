/*
 * Tests the main menu window on the fake engine: buttons stay disabled while the menu waits for
 * another window's frame to leave, one result wins when several buttons are clicked in one frame,
 * the title greets the current profile and shrinks or cuts long names, and missing buttons are
 * logged. Make builds the whole fixture, so each test can choose which buttons the description
 * has; it must run before any other helper. Frame runs one bed frame with an optional step before
 * menu->UpdateWindow, so a click flag set in that step is seen by the same update.
 */
#include "game/windows/menus/GUIMainMenuWindow.h"

#include "engine/gui/GUIButton.h"
#include "framework/sound/SoundSet.h"
#include "framework/windows/WindowResult.h"
#include "framework/windows/WindowSource.h"
#include "game/persistence/ProfileManager.h"
#include "gui_tools/controls/GUITextControl.h"
#include "gui_tools/controls/GUIWindowControl.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/LogProbe.h"
#include "tests/support/game/MenuWindowBed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using GameFramework::WindowResult;
using Tamrisk::GUIMainMenuWindow;
using testing::ElementsAre;

// The order matches the window's button indices: with only the first four described, Enabled
// reports the last two as false.
constexpr const char* kButtonNames[] = {"start", "high_scores", "options", "change_player", "credits", "exit"};

std::string Button(const std::string& name)
{
    // Each button's title uses font main_menu_0 and shows the button's own name as quoted text.
    return "<button name=\"" + name + "\" size=\"100 20\"><text_label name=\"title\" font=\"main_menu_0\" text=\"'" +
           name + "'\" size=\"100 20\"/></button>";
}

// The main menu with the buttons named, each with its title, and a title
// greeting the profile that shrinks to fit, as the shipped one does; the
// frame fades like the root. A letter of the font is as wide as its size.
std::string MainMenu(const std::vector<std::string>& buttons)
{
    // The title is 400 wide at size 20 and may shrink; with letters as wide as the size, 20
    // letters at size 20 fill it.
    std::string xml = R"(<window name="window_main_menu" fader="menu">)"
                      R"(<text_label name="title" font="common_0" text="'Hello, %PROFILE_NAME%!'" size="400 20" )"
                      R"(font_size="20" auto_font_size="1"/>)"
                      R"(<window name="window" fader="menu" size="400 400">)";
    for (const std::string& name : buttons)
        xml += Button(name);
    return xml + "</window></window>";
}

// A framed window that holds the screen before the menu, so that the menu
// waits while it leaves.
const char* const kOther = R"(<window name="window_other" fader="menu"><window name="window" fader="menu"/></window>)";

// The main menu on the fakes, beside another menu window, with a profile
// manager on a user folder of the test's own.
class GUIMainMenuWindowTest : public testing::Test {
protected:
    // Builds everything for one test with the given buttons; the profile manager uses the engine
    // folder and has no current profile yet.
    void Make(const std::vector<std::string>& buttons)
    {
        engine.Start();
        Testing::MenuFixture fixture;
        fixture.descriptions = {{"faders.xml", Testing::kMenuFaders},
                                {"window_main_menu.xml", MainMenu(buttons)},
                                {"window_other.xml", kOther}};
        bed = std::make_unique<Testing::MenuWindowBed>(engine.Get(), &engine.clock, engine.folder, fixture);
        profiles = bed->MakeProfiles(engine.folder);
        // A plain menu window named window_other, used only to hold the screen before the menu
        // shows.
        other = std::make_unique<Tamrisk::GUIMenuWindow>(&engine.Get(), bed->sounds.get(), bed->data.get(),
                                                        bed->tools.get(), bed->manager.get(), nullptr, "window_other");
        menu = std::make_unique<GUIMainMenuWindow>(&engine.Get(), profiles.get(), bed->sounds.get(), bed->data.get(),
                                                   bed->tools.get(), bed->manager.get(), nullptr);
    }

    // Tears down in reverse order of Make, so the windows go before the profiles and the bed they
    // use.
    ~GUIMainMenuWindowTest() override
    {
        menu.reset();
        other.reset();
        profiles.reset();
        bed.reset();
    }

    void Frame(const std::function<void()>& beforeUpdate = {})
    {
        bed->Frame([&] {
            if (beforeUpdate)
                beforeUpdate();
            menu->UpdateWindow();
        });
    }

    void ShowMenuAndWait()
    {
        // Shows the menu as if coming from loading, then runs 20 frames; the tests that call this
        // expect the menu to be settled and clickable afterwards.
        menu->ShowWindow(GameFramework::WindowSource::kGameLoading);
        for (int frame = 0; frame < 20; ++frame)
            Frame();
    }

    std::vector<bool> Enabled() const
    {
        std::vector<bool> enabled;
        for (std::size_t i = 0; i < GUIMainMenuWindow::kButtonCount; ++i)
            enabled.push_back(menu->GetMenuButton(i) != nullptr && menu->GetMenuButton(i)->IsEnabled());
        return enabled;
    }

    std::wstring TitleLine() const
    {
        const auto& lines = menu->GetTitle()->GetLines();
        // Empty when the title has no laid-out lines.
        return lines.empty() ? std::wstring() : lines.front();
    }

    Testing::FakeEngine engine;
    std::unique_ptr<Testing::MenuWindowBed> bed;
    std::unique_ptr<Tamrisk::ProfileManager> profiles;
    std::unique_ptr<Tamrisk::GUIMenuWindow> other;
    std::unique_ptr<GUIMainMenuWindow> menu;
};

const std::vector<std::string> kAllButtons(std::begin(kButtonNames), std::end(kButtonNames));

TEST_F(GUIMainMenuWindowTest, TheButtonsTakeNoClicksWhileTheMenuWaitsAndDrawDisabledUntilItsFrameShows)
{
    Make(kAllButtons);
    // The other window's frame is visible for five frames, so when it is hidden its frame still
    // has to fade out.
    other->Show(true);
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    other->Show(false);
    menu->ShowWindow(GameFramework::WindowSource::kGameLoading);
    // Right after ShowWindow, while the other frame is still leaving, every button is disabled and
    // draws as kDisabled.
    EXPECT_THAT(Enabled(), ElementsAre(false, false, false, false, false, false));
    EXPECT_EQ(menu->GetMenuButton(GUIMainMenuWindow::kStart)->state, Halvard::GUIButton::kDisabled);
    int waited = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // Whether the frame was visible before this frame's update decides what the buttons must
        // be after it; until then every button stays disabled.
        const bool frameShown = menu->GetFrame()->IsVisible();
        waited += frameShown ? 0 : 1;
        Frame();
        EXPECT_EQ(Enabled(), std::vector<bool>(GUIMainMenuWindow::kButtonCount, frameShown)) << "frame " << frame;
    }
    // The other window's frame starts leaving 0.2 s late.
    EXPECT_GE(waited, 4);
    EXPECT_THAT(Enabled(), ElementsAre(true, true, true, true, true, true));
}

// One case: the buttons whose clicked flags are set in one frame, and the result the menu must
// report.
struct ClickCase {
    const char* name;
    std::vector<std::size_t> clicked;
    Halvard::u32 result;
};

// Lets gtest print a case by its name.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class GUIMainMenuClickTest : public GUIMainMenuWindowTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(GUIMainMenuClickTest, TheLaterButtonInTheOrderOfTheResultsWins)
{
    Make(kAllButtons);
    ShowMenuAndWait();
    Frame([&] {
        // All flags are set in the same frame, before UpdateWindow reads them.
        for (std::size_t button : GetParam().clicked)
            menu->GetMenuButton(button)->clicked = true;
    });
    EXPECT_EQ(menu->GetResult(), GetParam().result);
}

// Each pair clicks two buttons at once, and only the result named first in the case's name is
// expected: Start over ChangePlayer, Exit over Options, Credits over Exit.
INSTANTIATE_TEST_SUITE_P(
    Clicks, GUIMainMenuClickTest,
    testing::Values(ClickCase{"None", {}, WindowResult::kNone},
                    ClickCase{"ChangePlayer", {GUIMainMenuWindow::kChangePlayer}, WindowResult::kProfiles},
                    ClickCase{"StartBeatsChangePlayer",
                              {GUIMainMenuWindow::kChangePlayer, GUIMainMenuWindow::kStart},
                              WindowResult::kPlay},
                    ClickCase{"HighScores", {GUIMainMenuWindow::kHighScores}, WindowResult::kHighScores},
                    ClickCase{"ExitBeatsOptions",
                              {GUIMainMenuWindow::kOptions, GUIMainMenuWindow::kExit},
                              WindowResult::kExitQuestion},
                    ClickCase{"CreditsBeatExit",
                              {GUIMainMenuWindow::kExit, GUIMainMenuWindow::kCredits},
                              WindowResult::kHelp}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(GUIMainMenuWindowTest, TheTitleGreetsTheCurrentProfileAndNobodyWithoutOne)
{
    Make(kAllButtons);
    ShowMenuAndWait();
    // With no current profile the name is empty, and the 9-letter greeting fits at the full size
    // of 20.
    EXPECT_EQ(TitleLine(), L"Hello, !");
    EXPECT_FLOAT_EQ(menu->GetTitle()->GetEffectiveSize(), 20.0f);
    // A name that fits keeps the title's size. One that does not shrinks
    // it to the title's 400 units, but no lower than three quarters (15): a
    // longer one is then cut to 26 letters of 15; the words stay.
    const std::wstring longest(254, L'p');
    // With 7 letters of greeting and a "!": Player1 gives 15 letters, 300 units at size 20.
    // Sixteen q's give 24 letters, too wide at 20, and the size comes out as 16 (384 units).
    // Twenty r's would need about 14.3, below the floor of 15, so the name is cut to 15 letters
    // plus "...", making 26 letters and 390 units.
    const struct {
        std::wstring name;
        std::wstring line;
        float size;
    } cases[] = {{L"Player1", L"Hello, Player1!", 20.0f},
                 {std::wstring(16, L'q'), L"Hello, " + std::wstring(16, L'q') + L"!", 16.0f},
                 {std::wstring(20, L'r'), L"Hello, " + std::wstring(15, L'r') + L"...!", 15.0f},
                 {longest, L"Hello, " + longest.substr(0, 15) + L"...!", 15.0f}};
    for (const auto& c : cases) {
        // Hidden first, so the next ShowMenuAndWait lays out the title again for the new profile.
        menu->HideWindow();
        // Each case adds a new profile and makes it current while keeping the list file.
        profiles->SetCurrentProfile(profiles->AddProfile(c.name),
                                    GameFramework::ProfileManagerBase::ListSaving::kKeepFile);
        ShowMenuAndWait();
        EXPECT_EQ(TitleLine(), c.line) << c.name.size();
        EXPECT_FLOAT_EQ(menu->GetTitle()->GetEffectiveSize(), c.size) << c.name.size();
    }
}

TEST_F(GUIMainMenuWindowTest, MissingButtonsAreLoggedWhenLookedUpAndSkippedAfterwardsWhileTheOthersWork)
{
    Make({"start", "high_scores", "options", "change_player"});
    const std::vector<std::string> errors = Testing::LogProbe(*engine->GetMessageManager()).ErrorLines();
    // The two missing buttons give four error lines while the window is built; the first names the
    // credits button's path and the last the exit button's title.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("\"window_main_menu/window/credits\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[3].find("\"window_main_menu/window/exit/title\""), std::string::npos) << errors[3];
    // A button that is not found is left null, not replaced.
    EXPECT_EQ(menu->GetMenuButton(GUIMainMenuWindow::kExit), nullptr);

    ShowMenuAndWait();
    // The remaining buttons still work: a click on Options gives kOptions.
    Frame([&] { menu->GetMenuButton(GUIMainMenuWindow::kOptions)->clicked = true; });
    EXPECT_EQ(menu->GetResult(), WindowResult::kOptions);
    EXPECT_THAT(Enabled(), ElementsAre(true, true, true, true, false, false));
    // The engine's log keeps a frame's lines: the last frame logged none.
    EXPECT_TRUE(Testing::LogProbe(*engine->GetMessageManager()).ErrorLines().empty());
}

} // namespace
