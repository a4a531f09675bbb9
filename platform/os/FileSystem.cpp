/*
 * Wraps std::filesystem and POSIX calls for native paths, passing most paths through ResolvePath
 * so that a name spelt in another letter case still finds its file. Deletion is guarded twice: the
 * given path and the resolved path are each made canonical and refused when empty, the root, or
 * holding a kept folder (program, application data, home, or one added under the mutex). Only then
 * does RemoveTree walk the tree depth-first, asking the file changes before each removal. Renames
 * ask them too and never replace an existing name. Failures come out as errno values, which
 * WriteFaultOf and SystemReason translate.
 */
#include "platform/os/FileSystem.h"

#include "platform/os/FileChanges.h"
#include "platform/os/Paths.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace fs = std::filesystem;

namespace {

// Guards protectedFolders, which AddProtectedFolder may fill from any thread while
// FoldersThatMustStay reads it.
std::mutex protectedMutex;
std::vector<std::string> protectedFolders;

// ASCII only, so any byte outside A to Z, including each byte of a multi-byte UTF-8 letter, must
// match exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool Exists(const fs::path& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as existing and its spelling
    // is kept rather than searched for.
    return fs::exists(fs::symlink_status(path, error));
}

// The on-disk spelling of one component of a folder, first by name when
// several differ only in case; empty when there is none.
std::string FindSpelling(const fs::path& folder, const std::string& component)
{
    std::error_code error;
    // An empty folder stands for the current one, as met for the first component of a relative
    // path; unreadable entries are skipped.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder,
                              fs::directory_options::skip_permission_denied, error);
    std::string best;
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Byte order picks among case variants: for "data", both "Data" and "DATA" match, and
        // "DATA" wins because 'A' (65) sorts before 'a' (97).
        if (EqualIgnoringCase(name, component) && (best.empty() || name < best))
            best = name;
    }
    return best;
}

bool IsSameOrInside(const fs::path& inner, const fs::path& outer)
{
    // Compares whole components, not characters, so /home/a is inside /home/a but /home/ab is not
    // inside /home/a.
    auto mismatch = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return mismatch.first == outer.end();
}

fs::path Canonical(const std::string& nativePath)
{
    std::error_code error;
    // weakly_canonical resolves links and ".." where the path exists and keeps the rest as
    // written; any failure yields an empty path.
    fs::path path = fs::weakly_canonical(fs::absolute(nativePath, error), error);
    return error ? fs::path() : path;
}

std::vector<std::string> FoldersThatMustStay()
{
    std::vector<std::string> folders = {ProgramFolder(), ApplicationDataFolder(), HomeFolder()};
    {
        std::lock_guard<std::mutex> lock(protectedMutex);
        folders.insert(folders.end(), protectedFolders.begin(), protectedFolders.end());
    }
    // An empty name would stand for the current folder.
    folders.erase(std::remove(folders.begin(), folders.end(), std::string()), folders.end());
    return folders;
}

bool IsDeletionAllowed(const std::string& nativePath)
{
    if (nativePath.empty())
        return false;
    const fs::path target = Canonical(nativePath);
    // A path that cannot be made canonical is refused, as is "/" itself.
    if (target.empty() || target == target.root_path())
        return false;
    for (const std::string& folder : FoldersThatMustStay()) {
        const fs::path kept = Canonical(folder);
        // The target is refused when a kept folder equals it or lies inside it: with /home/u kept,
        // /home and /home/u are refused, while /home/u/saves is not.
        if (!kept.empty() && IsSameOrInside(kept, target))
            return false;
    }
    return true;
}

// Removes what is at the path, what a folder holds first (in name order),
// without following symbolic links; each removal asks the file changes.
// 0 once nothing is left, else the first errno.
int RemoveTree(const std::string& path)
{
    struct stat status {};
    // lstat, so a link is removed itself and never followed; a path already gone is success.
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(status.st_mode)) {
        std::error_code error;
        std::vector<std::string> inside;
        for (fs::directory_iterator it(path, error); !error && it != fs::directory_iterator(); it.increment(error))
            inside.push_back(it->path().string());
        if (error)
            return error.value();
        // Sorting fixes the removal order, so the first failure, and what was removed before it,
        // repeat from run to run.
        std::sort(inside.begin(), inside.end());
        for (const std::string& entry : inside) {
            // Stops at the first failure, leaving later entries and this folder in place.
            if (const int failed = RemoveTree(entry))
                return failed;
        }
        // The folder goes only after its contents; a refusal from MayChange has already set errno,
        // which is returned.
        return MayChange(FileChange::kRemove, path) && ::rmdir(path.c_str()) == 0 ? 0 : errno;
    }
    if (MayChange(FileChange::kRemove, path) && ::unlink(path.c_str()) == 0)
        return 0;
    // A file that vanished between lstat and unlink still counts as removed.
    return errno == ENOENT ? 0 : errno;
}

} // namespace

std::string ResolvePath(const std::string& nativePath)
{
    // The exact path is tried first, so a folder scan happens only on a miss.
    if (nativePath.empty() || Exists(nativePath))
        return nativePath;
    const fs::path given(nativePath);
    const fs::path relative = given.relative_path();
    fs::path resolved = given.root_path();
    auto it = relative.begin();
    const auto end = relative.end();
    for (; it != end; ++it) {
        const std::string component = it->string();
        // Components that exist as spelt are kept, as are ".", ".." and the empty one a trailing
        // slash gives.
        if (component.empty() || component == "." || component == ".." || Exists(resolved / component)) {
            resolved /= *it;
            continue;
        }
        const std::string spelling = FindSpelling(resolved, component);
        // Once nothing matches in any case, this and every later component are appended unchanged:
        // with /Games/Data on disk, /games/data/new.sav becomes /Games/Data/new.sav.
        if (spelling.empty())
            break;
        resolved /= spelling;
    }
    for (; it != end; ++it)
        resolved /= *it;
    return resolved.string();
}

bool PathExists(const std::string& nativePath)
{
    return !nativePath.empty() && Exists(ResolvePath(nativePath));
}

bool IsRegularFile(const std::string& nativePath)
{
    std::error_code error;
    return !nativePath.empty() && fs::is_regular_file(ResolvePath(nativePath), error);
}

std::FILE* OpenForReading(const std::string& nativePath)
{
    const std::string path = ResolvePath(nativePath);
    std::error_code error;
    // Opening only a regular file keeps fopen off folders and off pipes, where the open would
    // block.
    if (path.empty() || !fs::is_regular_file(path, error))
        return nullptr;
    return std::fopen(path.c_str(), "rb");
}

std::vector<FolderEntry> ListFolder(const std::string& nativeFolder)
{
    std::vector<FolderEntry> entries;
    if (nativeFolder.empty())
        return entries;
    std::error_code error;
    fs::directory_iterator it(ResolvePath(nativeFolder), fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code statusError;
        // symlink_status classifies a link as a link; a failed status gives a type that falls
        // through to the skip.
        const fs::file_status own = it->symlink_status(statusError);
        FolderEntry entry{it->path().filename().string(), false};
        if (fs::is_directory(own))
            entry.isFolder = true;
        else if (!fs::is_regular_file(own) && !fs::is_symlink(own))
            continue;
        entries.push_back(std::move(entry));
    }
    // Byte-wise order, so uppercase names come first: "Zeta" precedes "alpha".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

int DeletePath(const std::string& nativePath)
{
    // The given path and its resolved spelling may reach different real folders; either one
    // touching a kept folder refuses.
    if (!IsDeletionAllowed(nativePath))
        return EPERM;
    const std::string path = ResolvePath(nativePath);
    if (!IsDeletionAllowed(path))
        return EPERM;
    return RemoveTree(path);
}

int RenameFile(const std::string& nativeFrom, const std::string& nativeTo)
{
    const std::string from = ResolvePath(nativeFrom);
    std::error_code error;
    const fs::file_status status = fs::status(from, error);
    // status follows links, so a link to a regular file is accepted and a dangling link reports
    // ENOENT.
    if (!fs::is_regular_file(status))
        return fs::exists(status) ? EINVAL : ENOENT;
    // PathExists ignores letter case, so "save.dat" counts as taken by an existing "Save.dat".
    if (PathExists(nativeTo))
        return EEXIST;
    if (!MayChange(FileChange::kRename, from) || std::rename(from.c_str(), ResolvePath(nativeTo).c_str()) != 0)
        return errno;
    return 0;
}

long long GetWriteTime(const std::string& nativePath)
{
    std::error_code error;
    const auto time = fs::last_write_time(ResolvePath(nativePath), error);
    // Any error, not only a missing file, gives -1.
    if (error)
        return -1;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

void AddProtectedFolder(const std::string& nativeFolder)
{
    std::lock_guard<std::mutex> lock(protectedMutex);
    // Duplicates are kept; they only repeat a check.
    protectedFolders.push_back(nativeFolder);
}

WriteFault WriteFaultOf(int systemError)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return WriteFault::kNoRoom;
    case EFBIG:
        return WriteFault::kTooLarge;
    case EACCES:
    case EPERM:
    case EROFS:
        return WriteFault::kNoRight;
    case ENOENT:
    case ENOTDIR:
        return WriteFault::kNoFolder;
    default:
        return WriteFault::kOther;
    }
}

std::string SystemReason(int systemError) { return std::generic_category().message(systemError); }

// With SIGXFSZ ignored the system fails the write with EFBIG instead; any earlier handler is
// dropped.
void KeepFileSizeLimitFromEndingTheProgram() { std::signal(SIGXFSZ, SIG_IGN); }

// Listing skips what it may not read, so an unreadable folder would look
// empty there; here it must not.
bool CanListFolder(const std::string& nativeFolder)
{
    std::error_code error;
    const std::string folder = ResolvePath(nativeFolder);
    if (folder.empty() || !fs::is_directory(folder, error))
        return false;
    // No skip_permission_denied here, so a folder that cannot be read fails the opening.
    fs::directory_iterator it(folder, error);
    return !error;
}

} // namespace Platform
