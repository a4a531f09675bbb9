/*
 * Runs the real game on shipped data in each of two languages, with a current profile and ten high
 * scores whose names are as long as the files keep, and checks how the high-scores window draws
 * them. The fixture writes the language into user.ini, makes the game, adds the profile and
 * scores, then steps frames on the fake clock until the main menu is up and hides it. The test
 * opens the scores window from the main menu, captures one screen, and checks each name cell's cut
 * line and each cell's red pixels. Any error line in the HTML log fails the run.
 */
#include "tests/data/GameFixture.h"

#include "engine/app/Engine.h"
#include "engine/core/Image.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/RenderSystem.h"
#include "framework/persistence/HighScoresTable.h"
#include "framework/persistence/ProfileManagerBase.h"
#include "framework/windows/FrameworkWindows.h"
#include "framework/windows/WindowSource.h"
#include "game/windows/menus/GUIHighScoresWindow.h"
#include "gui_tools/GUIFontTool.h"
#include "gui_tools/GUIToolManager.h"
#include "gui_tools/controls/GUITextControl.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LogProbe.h"
#include "tests/support/RasterizerDiscard.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/SdlEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using ::testing::EndsWith;
using ::testing::IsEmpty;
using Tamrisk::GUIHighScoresWindow;

// A name of this length is the number's digits plus enough letters to make it up: LongName(0) is
// "0" followed by 253 letters, 254 in all.
constexpr std::size_t kLongestName = 254;
constexpr Halvard::u32 kCategory = 0;
// A cell's text stands out from the dark panel in red.
constexpr Halvard::u8 kLit = 96;
// A cell must have more lit pixels than this to count as drawn; fewer would mean its text is
// missing or clipped away.
constexpr Halvard::u32 kLitPixelsOfAText = 20;

// A language and a narrow letter of its own: the more letters a column
// shows, the more quads the window's text takes.
struct Language {
    const char* code;
    wchar_t letter;
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.code; }

// The real game on the shipped data in the language of the test, a player
// current and the main menu reached; its frames are rasterised.
class LongNamesDrawTest : public ::testing::TestWithParam<Language> {
protected:
    LongNamesDrawTest() : scoped(clock)
    {
        // Written before the game is made, so the game starts in this language.
        fixture.Folder().WriteFile("user.ini", std::string("[SOFTWARE\\Quenbyworks\\Tamrisk]\nLanguage=") +
                                                   GetParam().code + "\n");
        game = std::make_unique<Testing::TestGame>();
        Testing::ResumeRasterizing();
        GameFramework::ProfileManagerBase& profiles = *game->GetProfileManager();
        profiles.SetCurrentProfile(profiles.AddProfile(LongName(0)),
                                   GameFramework::ProfileManagerBase::ListSaving::kSaveFile);
        // Scores fall by one per name, from 4000000000 down, so row i of the table should hold
        // LongName(i), which is what the test pairs each row with.
        for (int i = 0; i < 10; ++i)
            game->GetHighScores()->AddScore(LongName(i), kCategory, 4000000000u - static_cast<Halvard::u32>(i));
        Testing::WaitForMenuWindow<Tamrisk::GUIMenuWindow>([this] { Frame(); },
                                                          [this] { return game->GetWindows().mainMenu.get(); });
        game->GetWindows().mainMenu->HideWindow();
    }

    ~LongNamesDrawTest() override
    {
        game.reset();
        Testing::ResetInput();
    }

    // A name as long as the files keep, numbered at its start so that each
    // row's differs.
    static std::wstring LongName(int number)
    {
        return std::to_wstring(number) + std::wstring(kLongestName - 1, GetParam().letter);
    }

    void Frame()
    {
        Testing::PumpAll();
        clock.Advance(0.02);
        game->Update();
    }

    // The line a name cell shows: one line, cut to the cell's width with
    // the ellipsis, which the shipped fonts carry in both languages.
    void ExpectCutToItsColumn(const GUITools::GUITextControl& control, const std::wstring& name)
    {
        ASSERT_EQ(control.GetLines().size(), 1u) << control.GetName();
        const std::wstring& line = control.GetLines().front();
        EXPECT_THAT(line, EndsWith(L"\u2026")) << control.GetName();
        // The line without its final ellipsis must be a prefix of the name, so the cut keeps the
        // start, including the row number.
        EXPECT_EQ(name.rfind(line.substr(0, line.size() - 1), 0), 0u) << control.GetName();
        const Halvard::GUIFont* font = game->GetGUIToolManager()->GetFontTool()->GetFont(control.GetFontName());
        ASSERT_NE(font, nullptr);
        EXPECT_LE(font->MeasureText(line, 0.0f, control.GetEffectiveSize()).x, control.GetSize().x)
            << control.GetName();
    }

    // Pixels of the control's rectangle on the screen lit in red.
    Halvard::u32 LitIn(const Halvard::Image& capture, const GUITools::GUIControl& control) const
    {
        // Cell positions are in GUI units and the capture is in pixels: with a 1600-wide capture
        // and an 800-wide GUI the scale is 2, so a cell at (10, 20) of size 100 x 30 reads pixels
        // x 20 to 219 and y 40 to 99.
        const float scale = static_cast<float>(capture.GetWidth()) / game->GetEngine()->GetGUIManager()->GetWidth();
        const Halvard::Vector2 at = control.GetWindow()->GetAbsolutePosition() * scale;
        const Halvard::Vector2 size = control.GetWindow()->size * scale;
        Halvard::u32 lit = 0;
        for (auto y = static_cast<Halvard::u32>(at.y); y < static_cast<Halvard::u32>(at.y + size.y); ++y)
            for (auto x = static_cast<Halvard::u32>(at.x); x < static_cast<Halvard::u32>(at.x + size.x); ++x)
                lit += Testing::PixelBytes(capture, x, y)[0] > kLit ? 1 : 0;
        return lit;
    }

    Testing::FakeClock clock;
    Testing::ScopedClock scoped;
    Testing::GameFixture fixture;
    std::unique_ptr<Testing::TestGame> game;
};

TEST_P(LongNamesDrawTest, EveryHighScoreRowIsDrawnWithItsNameCutToTheColumn)
{
    auto* scores = dynamic_cast<GUIHighScoresWindow*>(game->GetWindows().highScores.get());
    ASSERT_NE(scores, nullptr);
    scores->ShowNewScore(GameFramework::WindowSource::kMainMenu, nullptr);
    ASSERT_NE(Testing::WaitForMenuWindow<GUIHighScoresWindow>([this] { Frame(); }, [scores] { return scores; }),
              nullptr);
    Halvard::Image capture;
    // One capture serves every cell, so all rows and columns are checked on the same frame.
    game->GetEngine()->GetRenderSystem()->CaptureScreen(capture);
    for (std::size_t row = 0; row < GUIHighScoresWindow::kRowCount; ++row) {
        ExpectCutToItsColumn(*scores->GetCell(row, GUIHighScoresWindow::kName), LongName(static_cast<int>(row)));
        for (std::size_t column = 0; column < GUIHighScoresWindow::kColumnCount; ++column)
            EXPECT_GT(LitIn(capture, *scores->GetCell(row, GUIHighScoresWindow::Column(column))), kLitPixelsOfAText)
                << row << "/" << column;
    }
    const Testing::LogProbe log = Testing::LogProbe::FromHtmlFile(fixture.LogFile());
    EXPECT_THAT(log.ErrorLines(), IsEmpty()) << log.Joined();
}

INSTANTIATE_TEST_SUITE_P(Languages, LongNamesDrawTest,
                         ::testing::Values(Language{"en", L'l'}, Language{"ru", L'\u0456'}),
                         [](const ::testing::TestParamInfo<Language>& info) { return info.param.code; });

} // namespace
