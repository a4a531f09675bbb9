// The faders description, as the window tools read every description at the
// start, in place of the shipped one; a menu, the in-game display and its
// menu, whose controls fade by its faders, are then built over the interface data (the
// shipped lists, so that names resolve), shown and hidden frame after frame.
// A fader waits a second at most and fades in two: a shown window has every
// control's show started and every timed fade at its end within a few
// seconds, and a hidden one is gone as soon. A refusal of the description
// names it.
#include "gui_tools/GUIWindowBase.h"
#include "gui_tools/controls/GUIControl.h"
#include "tests/fuzz/EngineBed.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/WindowDescriptionRead.h"

namespace {

// The longest show offset, then the longest fade offset and fade, and a
// frame more.
constexpr double kSettleSeconds = 1.0 + 1.0 + 2.0 + 0.1;
constexpr double kFrameSeconds = 0.1;

void Play(Fuzzing::EngineBed& bed, GUITools::GUIWindowBase& window)
{
    for (double played = 0.0; played < kSettleSeconds; played += kFrameSeconds) {
        bed.Fake().Step(kFrameSeconds);
        window.Update();
    }
}

void CheckShown(const GUITools::GUIWindowBase& window, const std::string& name)
{
    for (const auto& control : window.GetControls()) {
        const std::string which = "\"" + control->GetName() + "\" of \"" + name + "\"";
        Fuzzing::Check(!control->IsPending(), "the show of " + which + " waits past its fader's offset");
        const GUITools::GUIFaderSettings& fader = control->GetFader();
        if (control->HasFader() && fader.type != GUITools::GUIFaderSettings::kModelAnimation)
            Fuzzing::Check(control->GetAlpha() == fader.max, "the fade of " + which + " runs past its fader's time");
    }
}

} // namespace

TAMRISK_FUZZ_TARGET(Faders)
{
    Fuzzing::ReadWindowDescription(
        bytes, "data\\ui\\windows\\faders.xml", {"window_main_menu", "window_game_logic", "window_game_logic_menu"},
        [](Fuzzing::EngineBed& bed, GUITools::GUIWindowBase& window, const char* name) {
            window.Show(true);
            Play(bed, window);
            CheckShown(window, name);
            window.Show(false);
            Play(bed, window);
            Fuzzing::Check(!window.IsVisible(), std::string("\"") + name + "\" stays past its faders' time");
        });
}
