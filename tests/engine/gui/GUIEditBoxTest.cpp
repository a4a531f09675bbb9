/*
 * Tests the edit box's typing, caret movement, overwrite mode, length limit and queued text, all
 * through whole engine frames. Each frame dispatches its events, advances the fake clock by a
 * hundredth of a second, begins the frame, copies what the box queued for drawing into shown, and
 * ends the frame. The caret is an index into the text, and when the box is full it stays on the
 * last character.
 */
#include "engine/gui/GUIEditBox.h"

#include "engine/gui/GUIManager.h"

#include "tests/support/FakeClock.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestFonts.h"

#include <gtest/gtest.h>

using namespace Halvard;
using Testing::KeyDown;
using Testing::KeyUp;

namespace {

constexpr u32 kFontId = 1;
constexpr Vector4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// An edit box of at most five characters in a real engine's GUI, typed into
// with synthetic SDL events, one key a frame unless a test sends more.
class GUIEditBoxTest : public testing::Test {
protected:
    // The fake clock is declared before the ScopedClock that takes it and before the engine, so it
    // already exists when both are built.
    GUIEditBoxTest() : scoped(clock)
    {
        GUIManager& gui = *engine->GetGUIManager();
        Testing::AddEvenFont(engine.Folder(), *gui.GetFontManager(), kFontId, 0.1f);
        GUIEditBoxSettings settings;
        settings.flags = GUIWindow::kShown;
        settings.position = Vector2(0.0f, 0.0f);
        settings.size = Vector2(4.0f, 0.1f);
        settings.fontId = kFontId;
        settings.textColor = kWhite;
        settings.textOffset = Vector2(0.0f, 0.0f);
        settings.maxLength = 5;
        settings.maxWidth = 100.0f;
        settings.visibleWidth = 4.0f;
        settings.caretCharacter = L'_';
        box = gui.CreateEditBoxFromModel(settings, nullptr);
    }

    // Keeps what the box queued in the frame: the drawing step empties it.
    void Frame(std::initializer_list<SDL_Event> events)
    {
        Testing::Dispatch(events);
        clock.Advance(0.01);
        engine->BeginFrame();
        shown = box->GetTexts();
        engine->EndFrame(0);
    }

    void Press(SDL_Keycode key) { Frame({KeyDown(key), KeyUp(key)}); }

    void Type(const std::string& utf8Characters)
    {
        for (size_t at = 0; at < utf8Characters.size();) {
            // A lead byte whose top three bits are 110 starts a two-byte UTF-8 sequence; every
            // other byte goes out alone, with each piece sent as one TextInput in a frame of its
            // own.
            const size_t length = (static_cast<unsigned char>(utf8Characters[at]) & 0xE0) == 0xC0 ? 2 : 1;
            Frame({Testing::TextInput(utf8Characters.substr(at, length).c_str())});
            at += length;
        }
    }

    Testing::FakeClock clock;
    Testing::ScopedClock scoped;
    Testing::TestEngine engine;
    GUIEditBox* box = nullptr;
    std::vector<TextRecord> shown;
};

} // namespace

TEST_F(GUIEditBoxTest, TypedCharactersGoInUntilTheLimitAndTheCaretStaysOnTheLast)
{
    // Only five of the six letters fit, and the caret sits on the last one at index 4, not past
    // it; End leaves it there.
    Type("abcdef");
    EXPECT_EQ(box->GetText(), L"abcde");
    EXPECT_EQ(box->GetCaret(), 4);
    Press(SDLK_END);
    EXPECT_EQ(box->GetCaret(), 4);
    // From there, Backspace removes the last letter, e, and of "xy" only x then fits.
    Press(SDLK_BACKSPACE);
    EXPECT_EQ(box->GetText(), L"abcd");
    Type("xy");
    EXPECT_EQ(box->GetText(), L"abcdx");
}

TEST_F(GUIEditBoxTest, OverwriteReplacesTheCharacterAtTheCaret)
{
    Type("abcde");
    // Insert switches to overwrite: z replaces e, then after Home q replaces a and the caret moves
    // on to 1.
    Press(SDLK_INSERT);
    Type("z");
    EXPECT_EQ(box->GetText(), L"abcdz");
    Press(SDLK_HOME);
    Type("q");
    EXPECT_EQ(box->GetText(), L"qbcdz");
    EXPECT_EQ(box->GetCaret(), 1);
}

TEST_F(GUIEditBoxTest, BackspaceAndDeleteFollowTheCaret)
{
    Type("abc");
    Press(SDLK_BACKSPACE);
    EXPECT_EQ(box->GetText(), L"ab");
    Type("c");
    // Two presses of Left move the caret from after c to before b, so Backspace removes a and
    // leaves the caret at 0.
    Press(SDLK_LEFT);
    Press(SDLK_LEFT);
    Press(SDLK_BACKSPACE);
    EXPECT_EQ(box->GetText(), L"bc");
    EXPECT_EQ(box->GetCaret(), 0);
    Press(SDLK_END);
    // At the end nothing follows the caret, so Delete changes nothing; at Home, Delete removes the
    // first letter.
    Press(SDLK_DELETE);
    EXPECT_EQ(box->GetText(), L"bc");
    Press(SDLK_HOME);
    Press(SDLK_DELETE);
    EXPECT_EQ(box->GetText(), L"c");
}

// A fast typist or a slow frame: every key of the frame is taken, in order.
TEST_F(GUIEditBoxTest, AFrameOfManyKeysTakesThemAllInOrder)
{
    // Traced: a, b and c give "abc"; the Backspace and its repeat remove c and b; Z and e give
    // "aZe"; Left puts the caret on e, so x goes in before it, giving "aZxe" with the caret at 3.
    Frame({Testing::TextInput("a"), Testing::TextInput("b"), KeyDown(SDLK_c), Testing::TextInput("c"),
           KeyUp(SDLK_c), KeyDown(SDLK_BACKSPACE), KeyDown(SDLK_BACKSPACE, true), KeyUp(SDLK_BACKSPACE),
           KeyDown(SDLK_LSHIFT), KeyDown(SDLK_z), Testing::TextInput("Z"), KeyUp(SDLK_z), KeyUp(SDLK_LSHIFT),
           Testing::TextInput("e"), KeyDown(SDLK_LEFT), Testing::TextInput("x")});
    EXPECT_EQ(box->GetText(), L"aZxe");
    EXPECT_EQ(box->GetCaret(), 3);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().text, L"aZxe");
    // The limit holds within a frame as across frames.
    Frame({Testing::TextInput("1"), Testing::TextInput("2"), Testing::TextInput("3")});
    // The 1 goes in at the caret, which fills the box, so 2 and 3 are dropped.
    EXPECT_EQ(box->GetText(), L"aZx1e");
}

TEST_F(GUIEditBoxTest, ACharacterMissingFromTheFontGoesInAsA)
{
    Type("\xC3\xA9 ");
    EXPECT_EQ(box->GetText(), L"a ");
}

TEST_F(GUIEditBoxTest, ItQueuesItsTextAndCaretAndAnInactiveBoxIgnoresKeys)
{
    Type("ab");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().text, L"ab");
    // An inactive box ignores typed text but still queues one record for drawing.
    box->active = false;
    Type("c");
    EXPECT_EQ(box->GetText(), L"ab");
    ASSERT_EQ(shown.size(), 1u);
    // SetText with more than five characters leaves the caret at 4, the last place the limit
    // allows.
    box->SetText(L"longer text");
    EXPECT_EQ(box->GetCaret(), 4);
}
