/*
 * Tests the engine window on the SDL backend by sending synthetic SDL events and checking the
 * window's state, the config's full-screen setting and which console commands were invoked. A
 * command counts as invoked when the config reports it as no longer handled, so TakeModeChange
 * reads v_window_change_mode and then re-arms it. Alt+Enter takes effect in Update, after the
 * frame's key events have been dispatched, and only while the window has the focus and is not
 * minimised. Key presses and typed text are kept as a last key event and as a bounded list for the
 * frame.
 */
#include "engine/core/Window.h"

#include "engine/core/Config.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "platform/window/EventDispatcher.h"
#include "platform/window/SdlWindow.h"

#include "tests/support/QuietLog.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Halvard;
using Testing::Dispatch;
using Testing::KeyDown;
using Testing::KeyUp;
using Testing::WindowEvent;
using testing::HasSubstr;

namespace {

// The real window of the SDL backend (offscreen under ctest), driven by
// synthetic SDL events through the process's event dispatcher.
class WindowEventsTest : public testing::Test {
protected:
    // Releases the keys that the Alt+Enter tests press, so no later test begins with them still
    // held.
    ~WindowEventsTest() override { Dispatch({KeyUp(SDLK_LALT), KeyUp(SDLK_RALT), KeyUp(SDLK_RETURN)}); }

    std::unique_ptr<Window> Make(bool fullScreen)
    {
        const WindowSettings settings{.title = "Halvard 0.67", .iconId = 101, .width = 640, .height = 480,
                                      .fullScreen = fullScreen};
        return std::make_unique<Window>(&log, &config, settings);
    }

    // Under a window manager the focus arrives some time after the window
    // asks for it; the synthetic event stands for it.
    std::unique_ptr<Window> MakeFocused()
    {
        auto window = Make(false);
        Dispatch({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
        return window;
    }

    static SDL_Window* Native(const Window& window)
    {
        // The handle is cast to the backend's SdlWindow, whose Get gives the SDL_Window that the
        // checks query.
        return static_cast<Platform::SdlWindow*>(window.GetHandle())->Get();
    }

    // Marks the command handled again and tells whether it had been invoked.
    bool TakeModeChange()
    {
        const bool invoked = !config.IsCommandHandled("v_window_change_mode");
        config.SetCommandHandled("v_window_change_mode", true);
        return invoked;
    }

    Testing::TempFolder folder;
    Testing::QuietLog log;
    // The file manager logs apart, so that the window's log lines stand alone.
    Testing::QuietLog fileLog;
    // Members are built in the order they are declared: the file manager needs the folder and the
    // config needs the file manager, so this order must stay.
    FileManager files{&fileLog, folder.Internal(), ""};
    Config config{&log, &files, {.folder = folder.Internal(), .name = "Game", .videoMode = "640x480x32"}};
};

TEST_F(WindowEventsTest, OpensWindowedAndFullScreenAndSwitchesBetweenThem)
{
    auto windowed = Make(false);
    SDL_Window* native = Native(*windowed);
    // A windowed window opens visible and not full screen, and SetMode then switches the same SDL
    // window to full screen.
    EXPECT_EQ(SDL_GetWindowFlags(native) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_HIDDEN), 0u);
    EXPECT_STREQ(SDL_GetWindowTitle(native), "Halvard 0.67");
    windowed->SetMode(800, 600, true);
    EXPECT_NE(SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN, 0u);
    windowed.reset();

    auto fullScreen = Make(true);
    EXPECT_NE(SDL_GetWindowFlags(Native(*fullScreen)) & SDL_WINDOW_FULLSCREEN, 0u);
    fullScreen->SetMode(640, 480, false);
    EXPECT_EQ(SDL_GetWindowFlags(Native(*fullScreen)) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(WindowEventsTest, ClosingTheWindowInvokesExit)
{
    auto window = Make(false);
    // The close event carries the window's SDL id; exit is then no longer handled, which means it
    // was invoked.
    Dispatch({WindowEvent(SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(Native(*window)))});
    EXPECT_FALSE(config.IsCommandHandled("exit"));
}

TEST_F(WindowEventsTest, AQuitWaitingInTheQueueInvokesExitWhenPumped)
{
    auto window = Make(false);
    // PumpAll drains whatever creating the window queued, and the assert checks that exit has not
    // been invoked yet, so it is the quit pumped next that invokes it.
    Testing::PumpAll();
    ASSERT_TRUE(config.IsCommandHandled("exit"));
    Testing::Push({Testing::QuitEvent()});
    EXPECT_TRUE(Platform::GetEventDispatcher().PumpOne());
    EXPECT_FALSE(config.IsCommandHandled("exit"));
}

TEST_F(WindowEventsTest, MinimiseAndRestoreEventsFollowTheWindowsState)
{
    auto window = Make(false);
    Dispatch({WindowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(window->IsMinimized());
    Dispatch({WindowEvent(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_FALSE(window->IsMinimized());
}

TEST_F(WindowEventsTest, MaximisingAskForFullScreen)
{
    auto window = Make(false);
    Dispatch({WindowEvent(SDL_WINDOWEVENT_MAXIMIZED, SDL_GetWindowID(Native(*window)))});
    // Maximising sets full screen in the config and invokes the mode change.
    EXPECT_EQ(config.fullScreen, 1);
    EXPECT_TRUE(TakeModeChange());
}

TEST_F(WindowEventsTest, AltEnterFlipsFullScreenOncePerPressHoweverLongItIsHeld)
{
    auto window = MakeFocused();
    Dispatch({KeyDown(SDLK_LALT), KeyDown(SDLK_RETURN)});
    // The toggle happens in Update, not on dispatch, and is saved straight to Game.ini as
    // "v_fullscreen 1".
    window->Update();
    EXPECT_EQ(config.fullScreen, 1);
    EXPECT_THAT(folder.ReadFile("Game.ini"), HasSubstr("v_fullscreen 1"));
    EXPECT_TRUE(TakeModeChange());

    for (int frame = 0; frame < 3; ++frame) {
        // Key-downs flagged as repeats while Enter is held do not count as new presses.
        Dispatch({KeyDown(SDLK_RETURN, true)});
        window->Update();
    }
    EXPECT_EQ(config.fullScreen, 1);
    EXPECT_FALSE(TakeModeChange());

    // Only after Enter is released does the next press toggle again, this time back to 0.
    Dispatch({KeyUp(SDLK_RETURN)});
    window->Update();
    Dispatch({KeyDown(SDLK_RETURN)});
    window->Update();
    EXPECT_EQ(config.fullScreen, 0);
    EXPECT_TRUE(TakeModeChange());
}

TEST_F(WindowEventsTest, EitherAltKeyMakesTheCombination)
{
    auto window = MakeFocused();
    // Right Alt with keypad Enter works just like left Alt with Return.
    Dispatch({KeyDown(SDLK_RALT), KeyDown(SDLK_KP_ENTER)});
    window->Update();
    EXPECT_EQ(config.fullScreen, 1);
}

TEST_F(WindowEventsTest, AltEnterWithoutTheFocusDoesNothing)
{
    auto window = MakeFocused();
    // While the focus is lost, the same keys change nothing and invoke no mode change.
    Dispatch({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), KeyDown(SDLK_LALT), KeyDown(SDLK_RETURN)});
    window->Update();
    EXPECT_EQ(config.fullScreen, 0);
    EXPECT_FALSE(TakeModeChange());

    // The press already seen without the focus does not act when it returns.
    Dispatch({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), KeyDown(SDLK_LALT), KeyDown(SDLK_RETURN)});
    window->Update();
    EXPECT_EQ(config.fullScreen, 0);
}

TEST_F(WindowEventsTest, AltEnterWhileMinimisedDoesNothing)
{
    auto window = MakeFocused();
    // A minimised window ignores the combination.
    Dispatch({WindowEvent(SDL_WINDOWEVENT_MINIMIZED), KeyDown(SDLK_LALT), KeyDown(SDLK_RETURN)});
    window->Update();
    EXPECT_EQ(config.fullScreen, 0);
    EXPECT_FALSE(TakeModeChange());
}

TEST_F(WindowEventsTest, KeysAndTypedTextBecomeTheLastKeyEvent)
{
    auto window = Make(false);
    Dispatch({KeyDown(SDLK_ESCAPE)});
    // Escape is recorded as a key, not a character, with code 27.
    EXPECT_FALSE(window->GetKeyEvent().isCharacter);
    EXPECT_EQ(window->GetKeyEvent().code, 27);
    // A key-down followed by the text it types: the last event becomes the character, and the key
    // itself was recorded before it.
    Dispatch({KeyDown(SDLK_e), Testing::TextInput("\xC3\xA9")});
    EXPECT_TRUE(window->GetKeyEvent().pending);
    EXPECT_TRUE(window->GetKeyEvent().isCharacter);
    EXPECT_EQ(window->GetKeyEvent().code, 0xE9);
    std::vector<u16> codes;
    for (const Window::KeyEvent& event : window->GetKeyEvents())
        codes.push_back(event.code);
    // The frame's list keeps every event in order: Escape, the e key as 'E', then the typed
    // character.
    EXPECT_EQ(codes, (std::vector<u16>{27, 'E', 0xE9}));
    // ClearKeyEvent empties both the last event and the frame's list.
    window->ClearKeyEvent();
    EXPECT_FALSE(window->GetKeyEvent().pending);
    EXPECT_TRUE(window->GetKeyEvents().empty());
}

// Messages pumped without frames, as during a load, keep the first events up
// to the bound; the last event is still the latest.
TEST_F(WindowEventsTest, TheFramesKeyEventsStopGrowingAtTheirBound)
{
    auto window = Make(false);
    for (std::size_t i = 0; i < Window::kMaxKeyEvents; ++i)
        Dispatch({Testing::TextInput("a")});
    // Once kMaxKeyEvents letters are in the list, z is not added and the list still ends in 'a',
    // yet z becomes the last key event.
    Dispatch({Testing::TextInput("z")});
    ASSERT_EQ(window->GetKeyEvents().size(), Window::kMaxKeyEvents);
    EXPECT_EQ(window->GetKeyEvents().back().code, 'a');
    EXPECT_EQ(window->GetKeyEvent().code, 'z');
}

TEST_F(WindowEventsTest, ADestroyedWindowNoLongerReceivesMessages)
{
    // After the window is destroyed, a quit leaves exit unhandled.
    Make(false).reset();
    Dispatch({Testing::QuitEvent()});
    EXPECT_TRUE(config.IsCommandHandled("exit"));
}

} // namespace
