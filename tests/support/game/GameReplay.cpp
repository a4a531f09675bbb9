/*
 * Plays the game in this process one frame at a time for tests. The constructor writes the ini
 * file and Start builds a Game with a ScriptedInput aimed at its window. Frame pumps SDL events,
 * steps the replay clock, updates the game, then Observe records the window on screen in seen_ and
 * stayFrames_, which always grow together. The scripted player (PlayLevelUntil, PlayFrame) moves
 * the mouse where Autopilot says and spreads each click over two frames through launchPressed_.
 * The menu helpers find buttons by their path under the current menu window and click them with
 * real frames in between.
 */
#include "tests/support/game/GameReplay.h"

#include "engine/app/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Window.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIWindow.h"
#include "framework/windows/FrameworkWindows.h"
#include "game/Game.h"
#include "game/GameLogic.h"
#include "game/windows/level/GUIGameLogicWindow.h"
#include "game/windows/menus/GUILogosWindow.h"
#include "game/windows/parts/GUIMenuWindow.h"
#include "game/windows/parts/GUIMenuWindowManager.h"
#include "tests/support/RasterizerDiscard.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/game/Autopilot.h"

#include <fstream>

namespace Testing {

GameReplay::GameReplay(Drawing drawing) : GameReplay(ShippedProgramFolder(), drawing) {}

// scopedClock_ is declared after clock_, so clock_ already exists when it is handed to
// scopedClock_ here.
GameReplay::GameReplay(const std::filesystem::path& programFolder, Drawing drawing)
    : drawing_(drawing), scopedClock_(clock_), fixture_(programFolder)
{
    // The ini is written before Start, so the first run reads the windowed 1024x768 mode. Restart
    // does not write it again.
    std::filesystem::create_directories(fixture_.UserFolder());
    std::ofstream(fixture_.IniFile()) << "v_mode 1024x768x32\nv_fullscreen 0\n";
    Start();
}

void GameReplay::Start()
{
    // Clearing the history here is what lets Restart begin WindowsSeen and FramesOn afresh.
    seen_.clear();
    stayFrames_.clear();
    launchPressed_ = false;
    game_ = std::make_unique<Tamrisk::Game>();
    input_ = std::make_unique<ScriptedInput>(WindowIdOf(*game_->GetEngine()->GetWindow()));
    // With kLookedAt, rasterising is off from the first frame; only RunDrawnFrames turns it on for
    // a while.
    if (drawing_ == Drawing::kLookedAt)
        DiscardRasterizing();
}

void GameReplay::Restart()
{
    End();
    Start();
}

void GameReplay::End()
{
    // The input is dropped before the game whose window it was made for, and then the SDL input
    // state is reset, so a following Start begins with no held keys or buttons.
    input_.reset();
    game_.reset();
    ResetInput();
}

GameReplay::~GameReplay() { End(); }

void GameReplay::Frame()
{
    // Once the run has ended a frame does nothing, and Observe is not reached either, so the
    // history stops growing.
    if (game_ == nullptr)
        return;
    try {
        PumpAll();
        clock_.Step();
        game_->Update();
        if (game_->IsQuitRequested())
            game_.reset();
    } catch (const Halvard::Error& error) {
        error_ = error.GetText();
        game_.reset();
    }
    Observe();
}

void GameReplay::Observe()
{
    const std::string name = CurrentWindow();
    if (name.empty())
        return;
    // A new entry starts only when the name changes. For example, frames on A, A, B, A give seen_
    // A, B, A and stayFrames_ 2, 1, 1, so FramesOn("A") is 3. Empty names never start or extend a
    // stay.
    if (seen_.empty() || seen_.back() != name) {
        seen_.push_back(name);
        stayFrames_.push_back(0);
    }
    ++stayFrames_.back();
}

bool GameReplay::RunUntilWindow(const std::string& name, int maxFrames)
{
    // The window is checked before each frame, so no frame runs when it is already showing. The
    // check after the loop covers the last frame, and maxFrames 0 only checks.
    for (int frame = 0; frame < maxFrames && game_ != nullptr; ++frame) {
        if (CurrentWindow() == name)
            return true;
        Frame();
    }
    return CurrentWindow() == name;
}

void GameReplay::RunFrames(int count)
{
    for (int frame = 0; frame < count; ++frame)
        Frame();
}

void GameReplay::RunDrawnFrames(int count)
{
    if (game_ != nullptr)
        ResumeRasterizing();
    RunFrames(count);
    if (game_ != nullptr && drawing_ == Drawing::kLookedAt)
        DiscardRasterizing();
}

std::string GameReplay::CurrentWindow() const
{
    if (game_ == nullptr)
        return {};
    // A menu window wins over the level and the logos even while either is also up.
    if (const Tamrisk::GUIMenuWindow* menu = game_->GetMenuWindowManager()->GetCurrent())
        return menu->GetName();
    const GameFramework::FrameworkWindows& windows = game_->GetWindows();
    if (const auto* level = dynamic_cast<const Tamrisk::GUIGameLogicWindow*>(windows.gameLogic.get());
        level != nullptr && level->GUITools::GUIWindowBase::IsVisible())
        return level->GetName();
    if (const auto* logos = dynamic_cast<const Tamrisk::GUILogosWindow*>(windows.logos.get());
        logos != nullptr && logos->IsRunning())
        return "logos";
    return {};
}

int GameReplay::FramesOn(const std::string& name) const
{
    int frames = 0;
    for (std::size_t stay = 0; stay < seen_.size(); ++stay)
        frames += seen_[stay] == name ? stayFrames_[stay] : 0;
    return frames;
}

std::optional<Halvard::u32> GameReplay::PlayLevel(bool losing, int maxFrames)
{
    return PlayLevelUntil(losing, maxFrames, [](const Tamrisk::GameLogic&) { return false; });
}

std::optional<Halvard::u32> GameReplay::PlayLevelUntil(bool losing, int maxFrames,
                                                       const std::function<bool(const Tamrisk::GameLogic&)>& done)
{
    launchPressed_ = false;
    for (int frame = 0; frame < maxFrames; ++frame) {
        const Tamrisk::GameLogic* logic = Logic();
        // done is tested before each frame on the running logic, so a frame at which it holds is
        // not played.
        if (logic != nullptr && done(*logic))
            break;
        if (!PlayFrame(losing))
            break;
    }
    // A press from the last PlayFrame would otherwise stay held into whatever the test does next.
    if (launchPressed_ && game_ != nullptr)
        input_->ReleaseButton();
    launchPressed_ = false;
    return LogicState();
}

bool GameReplay::PlayFrame(bool losing)
{
    const Tamrisk::GameLogic* logic = Logic();
    if (logic == nullptr || logic->GetState() != Tamrisk::GameLogic::kRunning)
        return false;
    const Halvard::Window& window = *game_->GetEngine()->GetWindow();
    input_->MoveMouseTo(Autopilot::BatPixelX(Autopilot::ChooseBatX(*logic, losing),
                                             static_cast<int>(window.GetClientWidth())),
                        static_cast<Sint32>(window.GetClientHeight() / 2));
    // A click is a press one frame and a release the next.
    if (launchPressed_)
        input_->ReleaseButton();
    else if (Autopilot::WantsLaunch(*logic))
        input_->PressButton();
    // Example, while WantsLaunch stays true: press, release, press, release. Each click then takes
    // two frames, and WantsLaunch is judged on the state from before this frame.
    launchPressed_ = !launchPressed_ && Autopilot::WantsLaunch(*logic);
    Frame();
    return true;
}

const Tamrisk::GameLogic* GameReplay::Logic() const
{
    // The result is null when there is no game, no logic, or a logic of another class.
    return game_ != nullptr ? dynamic_cast<const Tamrisk::GameLogic*>(game_->GetGameLogic()) : nullptr;
}

std::optional<Halvard::u32> GameReplay::LogicState() const
{
    const Tamrisk::GameLogic* logic = Logic();
    return logic != nullptr ? std::optional<Halvard::u32>(logic->GetState()) : std::nullopt;
}

void GameReplay::PointAt(const Halvard::GUIWindow& widget)
{
    // There must be a running game: its window is dereferenced without a check.
    input_->MoveMouseOnto(widget, *game_->GetEngine()->GetWindow());
}

void GameReplay::Click(const Halvard::GUIWindow& widget)
{
    PointAt(widget);
    // Each step gets its own frame, so the game sees the pointer arrive, the press and the release
    // on three separate updates.
    Frame();
    input_->PressButton();
    Frame();
    input_->ReleaseButton();
    Frame();
}

bool GameReplay::ClickButton(const std::string& name)
{
    const Tamrisk::GUIMenuWindow* window = game_ != nullptr ? game_->GetMenuWindowManager()->GetCurrent() : nullptr;
    // For example, a button "play" on a menu named "main" is looked up as "main/window/play".
    const Halvard::GUIButton* button =
        window != nullptr ? window->GetButton(window->GetName() + "/window/" + name) : nullptr;
    if (button == nullptr)
        return false;
    Click(*button);
    return true;
}

::testing::AssertionResult GameReplay::ClickThrough(const std::string& button, const std::string& window)
{
    RunFrames(kSettleFrames);
    // The window name is taken before the click, so the failure message names the window the click
    // was made on.
    const std::string shown = CurrentWindow();
    const std::string error = error_.empty() ? "" : ": " + error_;
    if (!ClickButton(button))
        return ::testing::AssertionFailure() << "no button \"" << button << "\" on \"" << shown << "\"" << error;
    if (!RunUntilWindow(window, kStepFrames))
        return ::testing::AssertionFailure() << "\"" << window << "\" did not follow \"" << button << "\" on \""
                                             << shown << "\", \"" << CurrentWindow() << "\" is on screen" << error;
    return ::testing::AssertionSuccess();
}

void GameReplay::TypeKeys(const std::string& text, int framesEach)
{
    for (const char letter : text) {
        input_->Type(std::string(1, letter));
        RunFrames(framesEach);
    }
}

} // namespace Testing
