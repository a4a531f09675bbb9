/*
 * Finds the folders the program works with on a Linux-style system: its own folder from
 * /proc/self/exe, the home folder from $HOME or the password database, and the application-data
 * folder from $XDG_DATA_HOME or the home folder. Paths are converted between the internal
 * backslash form and the native slash form by swapping separators one for one. ProgramFolder
 * checks a mutex-guarded override first, so tests can redirect it, and otherwise reads the real
 * folder once and caches it. ApplicationDataFolder makes its folder through CreateFolder, which
 * asks FileChanges before making anything.
 */
#include "platform/os/Paths.h"

#include "platform/os/FileChanges.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

std::mutex programFolderMutex;
std::string programFolderOverride;

std::string ReadProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the current working folder is used instead; if that fails too,
    // current_path gives an empty path.
    if (error)
        return std::filesystem::current_path(error).string();
    return program.parent_path().string();
}

std::string ReadProgramName()
{
    std::error_code error;
    // On failure read_symlink gives an empty path, so the name is empty.
    return std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The entry may be longer than sysconf suggests; the buffer grows until it
// holds it.
std::string HomeFromPasswordDatabase()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no suggestion; 1024 bytes are tried then.
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 1024);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        // Each ERANGE doubles the buffer, 1024, 2048 and so on up to 1 MiB; once it is that large,
        // ERANGE falls through and yields an empty text.
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // A missing or relative home directory is treated like a failed lookup, the same rule
        // HomeFolder applies to $HOME.
        if (error != 0 || found == nullptr || !IsAbsolute(entry.pw_dir))
            return std::string();
        return entry.pw_dir;
    }
}

} // namespace

std::string ToNativePath(const std::string& path)
{
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::string FromNativePath(const std::string& nativePath)
{
    std::string path = nativePath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string ProgramFolder()
{
    {
        std::lock_guard<std::mutex> lock(programFolderMutex);
        // An empty override means none is set, which is why SetProgramFolder("") restores the real
        // folder.
        if (!programFolderOverride.empty())
            return programFolderOverride;
    }
    static const std::string folder = ReadProgramFolder();
    return folder;
}

void SetProgramFolder(const std::string& nativeFolder)
{
    std::lock_guard<std::mutex> lock(programFolderMutex);
    programFolderOverride = nativeFolder;
}

std::string ProgramFile()
{
    // Only the name is cached; the folder is fetched on every call, so an override set later still
    // applies.
    static const std::string name = ReadProgramName();
    return ProgramFolder() + "/" + name;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return IsAbsolute(home) ? std::string(home) : HomeFromPasswordDatabase();
}

std::string ApplicationDataFolder()
{
    std::string folder;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (IsAbsolute(dataHome)) {
        folder = dataHome;
    } else {
        const std::string home = HomeFolder();
        if (home.empty())
            return home;
        folder = home + "/.local/share";
    }
    // The result of CreateFolder is ignored: the path is returned even when the folder could not
    // be made.
    CreateFolder(folder);
    return folder;
}

bool CreateFolder(const std::string& nativeFolder)
{
    if (nativeFolder.empty())
        return false;
    std::error_code error;
    // FileChanges is asked only when the folder is missing; an existing folder yields true without
    // asking.
    if (!std::filesystem::is_directory(nativeFolder, error) && !MayChange(FileChange::kMakeFolder, nativeFolder))
        return false;
    std::filesystem::create_directories(nativeFolder, error);
    // Success is judged by is_directory afterwards, because create_directories returns false when
    // nothing had to be made.
    return std::filesystem::is_directory(nativeFolder, error);
}

} // namespace Platform
