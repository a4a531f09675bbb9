#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace GUITools {
class GUIWindowBase;
}

namespace Fuzzing {

class EngineBed;

// A description of the interface's windows folder put in place of the one at
// the path, read as the window tools read every description at the start;
// then each window named is built over the interface data (the shipped lists,
// so that names resolve) and played. A refusal of the description names it.
void ReadWindowDescription(std::string_view bytes, const std::string& path, std::initializer_list<const char*> windows,
                           const std::function<void(EngineBed&, GUITools::GUIWindowBase&, const char*)>& play);

} // namespace Fuzzing
