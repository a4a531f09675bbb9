/*
 * Opens the new-profile window and creates a profile from a typed name, making it current.
 */
#include "framework/windows/GUINewProfileWindowBase.h"

#include "framework/persistence/ProfileManagerBase.h"
#include "framework/windows/ProfileCreation.h"

namespace GameFramework {

// The unnamed flag is ignored: the window opens the same way either way.
void GUINewProfileWindowBase::ShowFrom(Halvard::u32 opener, bool)
{
    ShowWindow(opener);
}

bool GUINewProfileWindowBase::CreateProfile(const std::wstring& name)
{
    // A taken name returns false before anything is added.
    if (profileManager_->IsNameTaken(name))
        return false;
    return ProfileCreation::AddAndMakeCurrent(*profileManager_, name);
}

} // namespace GameFramework
