/*
 * Drives the controls through a test bed that feeds SDL events and runs frames, then checks what
 * the controls answer. It covers keys looked up by name, presses versus held keys, the frame's
 * typed characters and key codes, blocked input and how a block ends, wheel and mouse movement,
 * and the system cursor's display count. Every test calls Start first. BeginFrame and EndFrame
 * bracket the queries of one frame, and events sent between frames are seen at the next
 * BeginFrame. The cursor tests read the platform input system's cursor directly, so its display
 * count shows what the controls did to it.
 */
#include "engine/input/Controls.h"

#include "engine/input/KeyNames.h"
#include "platform/input/InputSystem.h"
#include "tests/engine/input/ControlsTestBed.h"
#include "tests/support/SdlEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Halvard;
using Testing::KeyAt;
using Testing::MouseMotion;
using Testing::MouseWheel;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ControlsTest : public Testing::ControlsTestBed {
protected:
    // Every query a blocked controls object must refuse.
    bool AnswersAnything() const
    {
        u16 code = 0;
        bool isCharacter = false;
        // Returns true as soon as any query reports something: a held or pressed key, an active
        // key, a character for the frame or a queued key event. The code and flag are only scratch
        // outputs for GetCharacter.
        return !KeysDown().empty() || !KeysPressed().empty() || controls->IsAnyKeyActive() ||
               controls->GetCharacter(code, isCharacter) || !controls->GetKeyEvents().empty();
    }

    // Reads the platform cursor directly, so the tests see its display count apart from anything
    // the controls report.
    static Platform::SystemCursor& Cursor() { return Platform::GetInputSystem().GetCursor(); }
};

TEST_F(ControlsTest, NamesAreTakenInAnyLetterCaseAndUnknownNamesAreNeverDown)
{
    Start();
    Send({KeyAt(SDL_SCANCODE_A, true), KeyAt(SDL_SCANCODE_KP_0, true)});
    BeginFrame();
    EXPECT_TRUE(controls->IsKeyDown("a"));
    EXPECT_TRUE(controls->IsKeyDown("A"));
    EXPECT_TRUE(controls->IsKeyPressed("a"));
    EXPECT_TRUE(controls->IsKeyDown("numpad_0"));
    // Lookup ignores letter case, so "a" and "A" name the same key, and the keypad zero is found
    // by "numpad_0". A name not in the table, whether empty, doubled or spelt another way, reads
    // as not down rather than failing.
    EXPECT_FALSE(controls->IsKeyDown("AA"));
    EXPECT_FALSE(controls->IsKeyDown(""));
    EXPECT_FALSE(controls->IsKeyPressed("NUMPAD0"));
}

TEST_F(ControlsTest, AKeyDownAndUpWithinOneFrameCountsAsDownForThatFrameOnly)
{
    Start();
    // Both the press and the release arrive before the frame begins. That frame still reports the
    // key as pressed and down, and only the following frame sees it up.
    Send({KeyAt(SDL_SCANCODE_SPACE, true), KeyAt(SDL_SCANCODE_SPACE, false)});
    BeginFrame();
    EXPECT_TRUE(controls->IsKeyPressed(KeyNames::kSpace));
    EXPECT_TRUE(controls->IsKeyDown(KeyNames::kSpace));
    EXPECT_TRUE(controls->IsAnyKeyActive());
    EndFrame();
    BeginFrame();
    EXPECT_FALSE(controls->IsKeyPressed(KeyNames::kSpace));
    EXPECT_FALSE(controls->IsKeyDown(KeyNames::kSpace));
    EXPECT_FALSE(controls->IsAnyKeyActive());
}

TEST_F(ControlsTest, AHeldKeyIsPressedInItsFirstFrameOnlyAndRepeatsDoNotPressItAgain)
{
    Start();
    Send({KeyAt(SDL_SCANCODE_LEFT, true)});
    for (int frame = 0; frame < 4; ++frame) {
        BeginFrame();
        EXPECT_EQ(controls->IsKeyPressed(KeyNames::kLeftArrow), frame == 0) << "frame " << frame;
        EXPECT_TRUE(controls->IsKeyDown(KeyNames::kLeftArrow)) << "frame " << frame;
        EndFrame();
        // Repeat events for the still-held key arrive between frames, yet only frame 0 may report
        // a press.
        Send({KeyAt(SDL_SCANCODE_LEFT, true, true)});
    }
    Send({KeyAt(SDL_SCANCODE_LEFT, false)});
    BeginFrame();
    EXPECT_FALSE(controls->IsKeyDown(KeyNames::kLeftArrow));
}

TEST_F(ControlsTest, TheKeySetterIgnoresUnknownNamesAndAKeyAlreadyHeld)
{
    Start();
    // An unknown name changes nothing, so no key becomes active.
    controls->SetKeyState("NOKEY", true);
    EXPECT_FALSE(controls->IsAnyKeyActive());
    controls->SetKeyState(KeyNames::kB, true);
    // EndFrame turns B's press into a plain hold, so setting B down again while it is held must
    // not press it anew.
    EndFrame();
    controls->SetKeyState(KeyNames::kB, true);
    EXPECT_FALSE(controls->IsKeyPressed(KeyNames::kB));
    EXPECT_TRUE(controls->IsKeyDown(KeyNames::kB));
    controls->SetKeyState(KeyNames::kB, false);
    EXPECT_FALSE(controls->IsKeyDown(KeyNames::kB));
}

TEST_F(ControlsTest, TheFramesKeyEventIsATypedCharacterOrAKeyCodeUntilTheFrameEnds)
{
    Start();
    u16 code = 0;
    bool isCharacter = true;
    // Escape comes as a key code rather than typed text: code 0x1B with isCharacter false. After
    // EndFrame, GetCharacter has nothing left.
    Send({Testing::KeyDown(SDLK_ESCAPE)});
    BeginFrame();
    ASSERT_TRUE(controls->GetCharacter(code, isCharacter));
    EXPECT_EQ(code, 0x1B);
    EXPECT_FALSE(isCharacter);
    EndFrame();
    EXPECT_FALSE(controls->GetCharacter(code, isCharacter));

    // The key-up adds no key event. The two-byte text input is expected as the single character
    // code 0x0436, not as two codes.
    Send({Testing::KeyUp(SDLK_ESCAPE), Testing::TextInput("\xD0\xB6")});
    BeginFrame();
    ASSERT_TRUE(controls->GetCharacter(code, isCharacter));
    EXPECT_EQ(code, 0x0436);
    EXPECT_TRUE(isCharacter);
    EndFrame();

    // A busy frame: every event in order for the text fields, the last one
    // for the game's keys; none is left for the next frame.
    Send({Testing::TextInput("ab"), Testing::KeyDown(SDLK_BACKSPACE), Testing::KeyUp(SDLK_BACKSPACE),
          Testing::KeyDown(SDLK_LSHIFT), Testing::TextInput("C")});
    BeginFrame();
    // The expected list shows each typed character as its own event, each key-down as a key code,
    // and the backspace key-up adding no event at all.
    std::vector<std::pair<u16, bool>> events;
    for (const Window::KeyEvent& event : controls->GetKeyEvents())
        events.emplace_back(event.code, event.isCharacter);
    EXPECT_THAT(events, ElementsAre(std::pair<u16, bool>('a', true), std::pair<u16, bool>('b', true),
                                    std::pair<u16, bool>(0x08, false), std::pair<u16, bool>(0x10, false),
                                    std::pair<u16, bool>('C', true)));
    ASSERT_TRUE(controls->GetCharacter(code, isCharacter));
    EXPECT_EQ(code, 'C');
    EndFrame();
    BeginFrame();
    EXPECT_THAT(controls->GetKeyEvents(), IsEmpty());
}

TEST_F(ControlsTest, BlockedInputAnswersNothingUntilTheHeldKeyIsLetGo)
{
    Start();
    Send({KeyAt(SDL_SCANCODE_RETURN, true)});
    Frame();
    // Enter is still held when the block starts. The block holds for all ten frames while Enter
    // stays down, even though typed text arrives in each of them.
    controls->BlockInput();
    EXPECT_FALSE(AnswersAnything());
    for (int frame = 0; frame < 10; ++frame) {
        Send({Testing::TextInput("x")});
        BeginFrame();
        EXPECT_TRUE(controls->IsInputBlocked());
        EXPECT_FALSE(AnswersAnything());
        EndFrame();
    }
    // Letting go of the held key ends the block in that frame, and a new press of the same key is
    // then reported normally.
    Send({KeyAt(SDL_SCANCODE_RETURN, false)});
    BeginFrame();
    EXPECT_FALSE(controls->IsInputBlocked());
    EndFrame();
    Send({KeyAt(SDL_SCANCODE_RETURN, true)});
    BeginFrame();
    EXPECT_TRUE(controls->IsKeyPressed(KeyNames::kEnter));
}

TEST_F(ControlsTest, AFramesKeyEventAloneKeepsTheBlock)
{
    Start();
    controls->BlockInput();
    // With no key held, text typed in the frame still keeps the block. The first frame with
    // neither a held key nor an event lifts it.
    Send({Testing::TextInput("q")});
    BeginFrame();
    EXPECT_TRUE(controls->IsInputBlocked());
    EndFrame();
    BeginFrame();
    EXPECT_FALSE(controls->IsInputBlocked());
}

// The controls may believe a key held whose release they never heard; the
// system's own view of the keys settles it after two seconds.
TEST_F(ControlsTest, ABlockOutlastingTwoSecondsEndsOnceTheSystemKnowsNoKeyDown)
{
    Start();
    controls->SetKeyState(KeyNames::kA, true);
    controls->BlockInput();
    // 38 frames of 0.05 s make 1.9 s, and six more make 2.2 s, just past the two-second limit. A
    // is held only in the controls' own state and never arrived as an event, so the system knows
    // no key down.
    for (int frame = 0; frame < 38; ++frame)
        Frame(0.05f);
    EXPECT_TRUE(controls->IsInputBlocked()) << "after 1.9 seconds";
    for (int frame = 0; frame < 6; ++frame)
        Frame(0.05f);
    EXPECT_FALSE(controls->IsInputBlocked()) << "after 2.2 seconds";
}

TEST_F(ControlsTest, AKeyTheSystemStillHoldsKeepsTheBlockPastTwoSeconds)
{
    Start();
    // W is pressed through the event stream, so the system also sees it down. 100 frames of 0.05 s
    // make 5 s, far past two seconds, yet the block holds until W's release arrives.
    Send({KeyAt(SDL_SCANCODE_W, true)});
    Frame();
    controls->BlockInput();
    for (int frame = 0; frame < 100; ++frame)
        Frame(0.05f);
    EXPECT_TRUE(controls->IsInputBlocked());
    Send({KeyAt(SDL_SCANCODE_W, false)});
    Frame();
    EXPECT_FALSE(controls->IsInputBlocked());
}

TEST_F(ControlsTest, AKeyWithoutANameHeldForTheSystemAlsoKeepsTheBlock)
{
    Start();
    controls->SetKeyState(KeyNames::kA, true);
    // Mute has no name in the controls, but the system still holds it. After 60 frames, or 3 s,
    // the block stands, and Mute's release ends it in the next frame.
    Send({KeyAt(SDL_SCANCODE_MUTE, true)});
    controls->BlockInput();
    for (int frame = 0; frame < 60; ++frame)
        Frame(0.05f);
    EXPECT_TRUE(controls->IsInputBlocked());
    Send({KeyAt(SDL_SCANCODE_MUTE, false)});
    Frame(0.05f);
    EXPECT_FALSE(controls->IsInputBlocked());
}

TEST_F(ControlsTest, EachBlockCountsItsTwoSecondsAfresh)
{
    Start();
    controls->SetKeyState(KeyNames::kA, true);
    controls->BlockInput();
    // At 30 frames, or 1.5 s, into the first block, releasing A ends it in the next frame.
    for (int frame = 0; frame < 30; ++frame)
        Frame(0.05f);
    controls->SetKeyState(KeyNames::kA, false);
    Frame(0.05f);
    ASSERT_FALSE(controls->IsInputBlocked());

    // If the first block's time carried over, 1.5 + 0.05 + 1.0 s would pass two seconds and end
    // this block. Still being blocked after 1.0 s shows that the count restarts.
    controls->SetKeyState(KeyNames::kA, true);
    controls->BlockInput();
    for (int frame = 0; frame < 20; ++frame)
        Frame(0.05f);
    EXPECT_TRUE(controls->IsInputBlocked());
}

TEST_F(ControlsTest, AFrameThatTurnedTheWheelIsFollowedByOneThatReadsZero)
{
    Start();
    // Sends the events, runs one whole frame and returns the wheel value the controls hold after
    // it.
    const auto wheelOf = [this](std::initializer_list<SDL_Event> events) {
        Send(events);
        Frame();
        return controls->GetWheel();
    };
    // One notch up reads 120, yet the next frame reads 0 although it turned two notches. Two
    // notches down after a zero frame read -240. After two idle frames, MouseWheel(1, true) reads
    // -120.
    EXPECT_EQ(wheelOf({MouseWheel(1)}), 120);
    EXPECT_EQ(wheelOf({MouseWheel(2)}), 0);
    EXPECT_EQ(wheelOf({MouseWheel(-1), MouseWheel(-1)}), -240);
    EXPECT_EQ(wheelOf({}), 0);
    EXPECT_EQ(wheelOf({}), 0);
    EXPECT_EQ(wheelOf({MouseWheel(1, true)}), -120);
}

TEST_F(ControlsTest, MovementIsSummedPerFrameWithYGrowingUpwards)
{
    // The motion sent before Start places the pointer at (100, 100) before the controls begin.
    Send({MouseMotion(100, 100, 0, 0)});
    Start();
    // The relative moves (5, -3) and (7, -2) sum to (12, -5). The controls flip y and report (12,
    // 5), and the next frame reads zero.
    Send({MouseMotion(105, 97, 5, -3), MouseMotion(112, 95, 7, -2)});
    BeginFrame();
    EXPECT_THAT(controls->GetMouseMove(), Testing::IsVector2(12, 5));
    EXPECT_THAT(controls->GetCursorMove(), Testing::IsVector2(12, 5));
    EndFrame();
    BeginFrame();
    EXPECT_THAT(controls->GetMouseMove(), Testing::IsVector2(0, 0));
    EXPECT_THAT(controls->GetCursorMove(), Testing::IsVector2(0, 0));
}

TEST_F(ControlsTest, AMouseSpeedScalesTheCursorsMovementTruncatedTowardZero)
{
    Send({MouseMotion(100, 100, 0, 0)});
    Start();
    // At half speed the reported move stays (3, 7). The cursor itself moves 3 × 0.5 = 1.5,
    // truncated to 1, and 7 × 0.5 = 3.5, truncated to 3, so from (100, 100) it lands at (101, 97).
    controls->SetMouseSpeed(Vector2(0.5f, 0.5f));
    Send({MouseMotion(103, 93, 3, -7)});
    Frame();
    EXPECT_THAT(controls->GetCursorMove(), Testing::IsVector2(3, 7));
    EXPECT_EQ(CursorOnScreen().x, 101);
    EXPECT_EQ(CursorOnScreen().y, 97);
    Frame();
    EXPECT_THAT(controls->GetCursorMove(), Testing::IsVector2(0, 0));
}

TEST_F(ControlsTest, AMouseSpeedWithinTheToleranceOfOneLeavesTheCursorAlone)
{
    Send({MouseMotion(100, 100, 0, 0)});
    Start();
    // Both factors count as one, so the cursor is left exactly where the event put it, (300, 200),
    // with no scaling or truncation.
    controls->SetMouseSpeed(Vector2(1.00005f, 0.99995f));
    Send({MouseMotion(300, 200, 200, 100)});
    Frame();
    EXPECT_EQ(CursorOnScreen().x, 300);
    EXPECT_EQ(CursorOnScreen().y, 200);
}

TEST_F(ControlsTest, AHiddenCursorIsHiddenAgainAfterOtherCodeShowedIt)
{
    Start();
    // Hiding drives the shared display count below zero. Two Show calls from elsewhere raise it,
    // and the next frame pushes it back below zero.
    controls->SetCursorVisible(false);
    EXPECT_FALSE(controls->IsCursorVisible());
    EXPECT_LT(Cursor().GetDisplayCount(), 0);
    Cursor().Show(true);
    Cursor().Show(true);
    Frame();
    EXPECT_LT(Cursor().GetDisplayCount(), 0);
}

TEST_F(ControlsTest, TheDisplayCountStaysWithinTenStepsOfZeroOnTheRightSide)
{
    Start();
    // Fifteen Show(false) calls push the count far below zero while the controls want the cursor
    // shown. One frame brings it back to zero or above, and later frames keep it between 0 and 10.
    for (int i = 0; i < 15; ++i)
        Cursor().Show(false);
    Frame();
    EXPECT_GE(Cursor().GetDisplayCount(), 0);
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        EXPECT_GE(Cursor().GetDisplayCount(), 0);
        EXPECT_LE(Cursor().GetDisplayCount(), 10);
    }
    // Once the controls hide the cursor, every frame keeps the count between -10 and -1.
    controls->SetCursorVisible(false);
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        EXPECT_LT(Cursor().GetDisplayCount(), 0);
        EXPECT_GE(Cursor().GetDisplayCount(), -10);
    }
    // Destroying the controls leaves the count at zero or above, the side the tests treat as a
    // shown cursor.
    controls.reset();
    EXPECT_GE(Cursor().GetDisplayCount(), 0);
}

} // namespace
