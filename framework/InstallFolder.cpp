#include "framework/InstallFolder.h"

#include "engine/core/PathUtils.h"
#include "engine/core/Registry.h"
#include "engine/core/StringUtils.h"

#include <optional>

namespace GameFramework {

namespace {

constexpr const char* kPackBesideProgram = "\\data\\pack0.pak";

// The folder a value names, in the system's form and without trailing
// separators; a relative one taken from the program's folder.
std::string NamedFolder(const std::string& value, const std::string& programFolder)
{
    const std::string named = Halvard::MakeSystemPath(value);
    std::string folder = Halvard::IsAbsolutePath(named) ? named : Halvard::CombinePath(programFolder, named);
    while (folder.size() > 1 && folder.back() == '\\')
        folder.pop_back();
    return folder.empty() ? programFolder : folder;
}

// What keeps the folder from serving as the install folder; empty when
// nothing does.
std::string FolderFault(const std::string& folder)
{
    if (!Halvard::FileExistsOnDisk(folder))
        return "a folder that is not there";
    if (!Halvard::CanListFolderOnDisk(folder + "\\data"))
        return "a folder without a \"data\" folder that can be read";
    return std::string();
}

} // namespace

InstallFolder::InstallFolder(const std::string& registryPath) : folder_(Halvard::GetApplicationFolder())
{
    if (Halvard::FileExistsOnDisk(folder_ + kPackBesideProgram))
        return;
    std::string value;
    const std::optional<Halvard::RegistryRoot> root = Halvard::FindRegistryString(registryPath, "InstallPath", value);
    if (!root)
        return;
    const std::string named = NamedFolder(value, folder_);
    const std::string fault = FolderFault(named);
    if (fault.empty()) {
        folder_ = named;
        return;
    }
    warning_ = "InstallPath \"" + value + "\" of " + Halvard::GetRegistryRootFile(*root) + " names " + fault + " (" +
               Halvard::MakeNativePath(named) + "); the data is read from the program's folder " +
               Halvard::MakeNativePath(folder_) + " instead";
}

} // namespace GameFramework
