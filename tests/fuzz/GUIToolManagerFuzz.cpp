// A window description, as the window tools read every description at the
// start, in place of the main menu's; the main menu is then built from it
// over the interface data (the shipped lists, so that names resolve), shown
// and played frame after frame: a text lays itself out as it is read, and
// sizes, prints and fades as the frames go. A refusal of the description
// names it.
#include "gui_tools/DataBounds.h"
#include "gui_tools/GUIWindowBase.h"
#include "tests/fuzz/EngineBed.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/WindowDescriptionRead.h"

TAMRISK_FUZZ_TARGET(GUIToolManager)
{
    Fuzzing::ReadWindowDescription(bytes, "data\\ui\\windows\\window_main_menu.xml", {"window_main_menu"},
                                   [](Fuzzing::EngineBed& bed, GUITools::GUIWindowBase& window, const char*) {
                                       Fuzzing::Check(window.GetControls().size() <= GUITools::DataBounds::kMostControls,
                                                      "a window of more controls than the bound was built");
                                       window.Show(true);
                                       for (const double seconds : {0.03, 0.03, 100.0, 1e4}) {
                                           bed.Fake().Step(seconds);
                                           window.Update();
                                       }
                                   });
}
