/*
 * Keeps held and pressed flags per key name, reads the window's key events, measures the cursor's
 * movement and drives the system cursor's visibility. A derived device layer fills the key flags,
 * mouseMove_ and wheel_, then calls Update. Update moves the cursor by the mouse speed, turns both
 * moves to y-up, latches the wheel, tests whether an input block can lift and reapplies cursor
 * visibility, in that order. ResetPressedKeys at the frame's end clears what was pressed. Every
 * query checks inputBlocked_ first.
 */
#include "engine/input/Controls.h"

#include "engine/core/StringUtils.h"
#include "engine/core/TimerManager.h"
#include "engine/core/Window.h"
#include "engine/input/KeyNames.h"
#include "platform/input/InputSystem.h"

namespace Halvard {

namespace {

constexpr float kBlockSeconds = 2.0f;
// Width over height of the virtual screen; the display's aspect divided by it says how far the
// picture is stretched.
constexpr float kVirtualAspect = 1.3333334f;
// The system's cursor display count is kept within this many steps of 0, so
// that another module's show or hide takes effect within a few calls.
constexpr int kDisplayCountLimit = 10;

Platform::SystemCursor& Cursor() { return Platform::GetInputSystem().GetCursor(); }

// A name missing from the map reads like a zero flag.
bool FlagOf(const std::map<std::string, u8>& flags, const std::string& upperName)
{
    const auto found = flags.find(upperName);
    return found != flags.end() && found->second != 0;
}

bool AnyFlag(const std::map<std::string, u8>& flags)
{
    for (const auto& [name, flag] : flags) {
        if (flag != 0)
            return true;
    }
    return false;
}

} // namespace

Controls::Controls(MessageManager* messages, TimerManager* timers, Window* window)
    : messages_(messages), timers_(timers), window_(window)
{
    // Taken now so that the first update measures the move from here rather than from (0, 0).
    const Platform::ScreenPoint cursor = Cursor().GetPosition();
    lastCursorX_ = cursor.x;
    lastCursorY_ = cursor.y;
    for (const NamedKey& key : GetKeyNames())
        heldKeys_.emplace(key.name, 0);
    // Both maps hold the same names, so SetKeyState's pressedKeys_[name] never adds an entry.
    pressedKeys_ = heldKeys_;
    // The first kMouseButtonNameCount key names are taken, by index, as the mouse buttons' names.
    for (u32 button = 0; button < kMouseButtonNameCount; ++button)
        mouseButtonNames_.emplace_back(GetKeyNames()[button].name);
}

Controls::~Controls() { SetCursorVisible(true); }

void Controls::Update()
{
    // Runs while cursorMove_ is still in screen pixels with y down; both moves are flipped only
    // after it.
    MoveCursor();
    cursorMove_.y = -cursorMove_.y;
    mouseMove_.y = -mouseMove_.y;
    LatchWheel();
    // The block test reads the key flags the device layer set before this update.
    UpdateBlock();
    ApplyCursorVisibility();
}

void Controls::ResetPressedKeys()
{
    // Held flags stay, so a key still held reads as down but no longer as pressed.
    for (auto& [name, flag] : pressedKeys_)
        flag = 0;
    window_->ClearKeyEvent();
}

bool Controls::IsKeyPressed(const std::string& name) const
{
    return !inputBlocked_ && FlagOf(pressedKeys_, ToUpper(name));
}

bool Controls::IsKeyDown(const std::string& name) const
{
    if (inputBlocked_)
        return false;
    const std::string upper = ToUpper(name);
    return FlagOf(heldKeys_, upper) || FlagOf(pressedKeys_, upper);
}

bool Controls::IsAnyKeyActive() const { return !inputBlocked_ && (AnyFlag(heldKeys_) || AnyFlag(pressedKeys_)); }

bool Controls::GetCharacter(u16& code, bool& isCharacter) const
{
    const Window::KeyEvent& event = window_->GetKeyEvent();
    // On false, code and isCharacter are left as they were.
    if (inputBlocked_ || !event.pending)
        return false;
    code = event.code;
    isCharacter = event.isCharacter;
    return true;
}

std::span<const Window::KeyEvent> Controls::GetKeyEvents() const
{
    if (inputBlocked_)
        return {};
    return window_->GetKeyEvents();
}

void Controls::SetCursorVisible(bool visible)
{
    cursorVisible_ = visible;
    ApplyCursorVisibility();
}

Vector2 Controls::GetCursorPosition() const
{
    const Platform::ScreenPoint client =
        Platform::SystemCursor::ScreenToClient(window_->GetHandle(), Cursor().GetPosition());
    const auto x = static_cast<float>(client.x);
    const auto y = static_cast<float>(client.y);
    // Windowed, or a display of the virtual aspect itself: client coordinates as they are.
    if (!window_->IsFullScreen() || (!window_->IsWide() && !window_->IsTall()))
        return Vector2(x, y);
    const float ratio = window_->GetAspectRatio() / kVirtualAspect;
    if (window_->IsWide()) {
        const auto width = static_cast<float>(window_->GetClientWidth());
        // Example: a 1920-pixel-wide 16:9 display gives ratio 1.333 and x' = 1.333x - 320, so the
        // picture's edges at 240 and 1680 map to 0 and 1920.
        return Vector2(ratio * x - (ratio - 1.0f) * width / 2.0f, y);
    }
    const auto height = static_cast<float>(window_->GetClientHeight());
    // Example: a 1024-pixel-high 5:4 display gives ratio 0.9375 and y' = (y - 32) / 0.9375, so 32
    // and 992 map to 0 and 1024.
    return Vector2(x, (y - (1.0f - ratio) * height / 2.0f) / ratio);
}

void Controls::SetKeyState(const std::string& name, bool down)
{
    // Looked up as given, without changing the letter case.
    const auto held = heldKeys_.find(name);
    if (held == heldKeys_.end())
        return;
    if (!down) {
        held->second = 0;
    } else if (held->second == 0) {
        held->second = 1;
        pressedKeys_[name] = 1;
    }
}

// A mouse speed other than 1 takes the cursor from where it was to where the
// scaled movement puts it.
void Controls::MoveCursor()
{
    Platform::SystemCursor& cursor = Cursor();
    const Platform::ScreenPoint now = cursor.GetPosition();
    cursorMove_ = Vector2(static_cast<float>(now.x - lastCursorX_), static_cast<float>(now.y - lastCursorY_));
    // Example: at speed 0.5 a 10-pixel move to the right puts the cursor 5 pixels right of its
    // last place; the cast truncates toward zero.
    if (!NearlyEqual(mouseSpeed_.x, 1.0f) || !NearlyEqual(mouseSpeed_.y, 1.0f)) {
        cursor.SetPosition(Platform::ScreenPoint{lastCursorX_ + static_cast<i32>(cursorMove_.x * mouseSpeed_.x),
                                                 lastCursorY_ + static_cast<i32>(cursorMove_.y * mouseSpeed_.y)});
    }
    // Read back from the system, so the next move is measured from where the cursor really is.
    const Platform::ScreenPoint placed = cursor.GetPosition();
    lastCursorX_ = placed.x;
    lastCursorY_ = placed.y;
}

void Controls::LatchWheel()
{
    // Example: the device sets 120; this update arms the latch and 120 is read; the next update
    // clears it to 0.
    if (wheelLatch_) {
        wheel_ = 0;
        wheelLatch_ = false;
    } else {
        wheelLatch_ = wheel_ != 0;
    }
}

void Controls::UpdateBlock()
{
    if (!inputBlocked_)
        return;
    // Cleared first: a blocked IsAnyKeyActive always answers false.
    inputBlocked_ = false;
    inputBlocked_ = window_->GetKeyEvent().pending || IsAnyKeyActive();
    if (!inputBlocked_) {
        blockTime_ = 0.0f;
        return;
    }
    // Example: with 0.5-second frames the time passes 2.0 on the fifth such update (2.5), and the
    // block lifts then if the platform reports no key down.
    blockTime_ += timers_->GetFrameTime();
    // Asks the platform itself rather than the held flags.
    if (blockTime_ > kBlockSeconds && !Platform::GetInputSystem().IsAnyKeyDown()) {
        inputBlocked_ = false;
        blockTime_ = 0.0f;
    }
}

// Runs every frame, so the cursor follows cursorVisible_ even after other
// code changed the system's count.
void Controls::ApplyCursorVisibility()
{
    Platform::SystemCursor& cursor = Cursor();
    // Show returns the new display count; the cursor shows while that count is at least 0.
    if (cursorVisible_) {
        int count = 0;
        do {
            count = cursor.Show(true);
        } while (count < 0);
        // Example: at 10, Show(true) gives 11, above the limit, and one Show(false) takes it back
        // to 10.
        if (count > kDisplayCountLimit)
            cursor.Show(false);
    } else {
        int count = 0;
        do {
            count = cursor.Show(false);
        } while (count >= 0);
        // Example: at -10, Show(false) gives -11 and one Show(true) takes it back to -10.
        if (count < -kDisplayCountLimit)
            cursor.Show(true);
    }
}

} // namespace Halvard
