#include "framework/InstallFolder.h"

#include "engine/core/PathUtils.h"
#include "engine/core/Registry.h"
#include "engine/core/StringUtils.h"

#include <optional>

namespace GameFramework {

namespace {

constexpr const char* kPackBesideProgram = "\\data\\pack0.pak";

// The folder a value names, in the system's form and without trailing
// separators; a relative one taken from the program's folder, step by step.
// An empty value names no folder, not the program's own.
std::string NamedFolder(const std::string& value, const std::string& programFolder)
{
    const std::string named = Halvard::MakeSystemPath(value);
    std::string folder = Halvard::IsAbsolutePath(named) ? named : Halvard::CombinePath(programFolder, named);
    while (folder.size() > 1 && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

// What keeps the folder from serving as the install folder, with the folder
// named; empty when nothing does.
std::string FolderFault(const std::string& folder)
{
    if (folder.empty())
        return "names no folder";
    const std::string shown = " (" + Halvard::MakeNativePath(folder) + ")";
    if (!Halvard::FileExistsOnDisk(folder))
        return "names a folder that is not there" + shown;
    if (Halvard::IsRegularFileOnDisk(folder))
        return "names a file, not a folder" + shown;
    if (!Halvard::CanListFolderOnDisk(folder + "\\data"))
        return "names a folder without a \"data\" folder that can be read" + shown;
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
    warning_ = "InstallPath \"" + value + "\" of " + Halvard::GetRegistryRootFile(*root) + " " + fault +
               "; the data is read from the program's folder " + Halvard::MakeNativePath(folder_) + " instead";
}

} // namespace GameFramework
