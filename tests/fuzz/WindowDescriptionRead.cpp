/*
 * Puts the fuzzed bytes at the description's path, over the shipped interface resources. Inside
 * Accepted it builds the window tools for "en", then builds and plays each named window in turn.
 * Afterwards, every refusal that was logged must name that path.
 */
#include "tests/fuzz/WindowDescriptionRead.h"

#include "engine/core/MessageManager.h"
#include "gui_tools/GUIToolManager.h"
#include "gui_tools/GUIWindowBase.h"
#include "tests/fuzz/EngineBed.h"
#include "tests/fuzz/FuzzCheck.h"

namespace Fuzzing {

void ReadWindowDescription(std::string_view bytes, const std::string& path, std::initializer_list<const char*> windows,
                           const std::function<void(EngineBed&, GUITools::GUIWindowBase&, const char*)>& play)
{
    BedInput input;
    EngineBed& bed = input.Bed();
    GameTools::DataKeeper& resources = ShippedResources(bed, "data\\ui");
    bed.Put(path, bytes);
    Accepted([&] {
        GUITools::GUIToolManager tools(&bed.Get(), "en");
        for (const char* name : windows) {
            GUITools::GUIWindowBase window(&bed.Get(), &resources, &tools, nullptr, name);
            play(bed, window, name);
        }
    });
    CheckRefusalsName(*bed->GetMessageManager(), path);
}

} // namespace Fuzzing
