/*
 * Works on paths that use '\' as their separator, in two groups. The string helpers split off
 * names, folders and extensions, join paths while folding parent steps, and match '*' and '?'
 * masks without regard to ASCII case. The disk helpers first refuse an empty path where that
 * matters, then place a relative path below the program's folder with MakeApplicationPath, convert
 * it with Platform::ToNativePath and hand it to the platform layer. Failures come back as optional
 * FileError values built from the platform's error code, and the paths the user reads are quoted
 * in the disk's spelling through MakeNativePath.
 */
#include "engine/core/PathUtils.h"

#include "engine/core/FileFault.h"
#include "engine/core/StringUtils.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Paths.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>

namespace Halvard {

namespace {

// Lowers only A to Z, so neither the locale nor the bytes of multi-byte UTF-8 names ever change a
// comparison.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The index of the dot that starts the file name's extension, or npos.
size_t ExtensionDot(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('\\');
    // A dot before the last '\' belongs to a folder: "a.b\c" has no extension, while "a\b.c.d"
    // takes its last dot, giving "d".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string::npos;
    return dot;
}

// A parent step folds the whole name before it; a name that only holds
// two dots ("Game..v2") is a name like any other. The root is its own
// parent; a step with no name before it in a relative path (at its start or
// after another step) stays.
void AddPathPart(std::vector<std::string>& parts, std::string part)
{
    // Examples: "a\..\b" leaves "b", and "\.." stays the root. "..\a" and "a\..\.." keep a leading
    // "..", and after an empty name, as in "a\\..", the step is kept. Steps of "." stay as
    // ordinary names.
    if (part != "..") {
        parts.push_back(std::move(part));
    } else if (parts.size() == 1 && parts.front().empty()) {
        return;
    } else if (!parts.empty() && !parts.back().empty() && parts.back() != "..") {
        parts.pop_back();
    } else {
        parts.push_back(std::move(part));
    }
}

std::string FoldParentSteps(const std::string& path)
{
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t end = path.find('\\', start);
        // substr with npos takes the rest, so the last part is added before the loop ends; an
        // empty path yields one empty part.
        AddPathPart(parts, path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // A path reduced to the root keeps one empty part, which would join to an empty string, so
    // "\a\.." gives "\" here. An empty input stays empty.
    if (parts.size() == 1 && parts.front().empty() && !path.empty())
        return "\\";
    std::string folded;
    for (size_t i = 0; i < parts.size(); ++i)
        folded += (i == 0 ? "" : "\\") + parts[i];
    return folded;
}

} // namespace

bool IsAbsolutePath(const std::string& path)
{
    // Only the second character is tested, so any text starting "x:" counts as a drive.
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && path[0] == '\\');
}

std::string MakeApplicationPath(const std::string& path)
{
    return IsAbsolutePath(path) ? path : GetApplicationFolder() + "\\" + path;
}

std::string GetFileName(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string GetFileFolder(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string GetFileExtension(const std::string& path)
{
    const size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

void SetFileExtension(std::string& path, const std::string& extension)
{
    const size_t dot = ExtensionDot(path);
    // Examples: "a.txt" with "png" keeps the dot and gives "a.png", while "a.txt" with "" cuts at
    // the dot and gives "a". "a" with "png" gives "a.png", and "a" with "" stays "a".
    if (dot != std::string::npos)
        path.erase(extension.empty() ? dot : dot + 1);
    else if (!extension.empty())
        path += '.';
    path += extension;
}

bool HasFileExtension(const std::string& path, const std::string& extension)
{
    return ToLower(GetFileExtension(path)) == ToLower(extension);
}

std::string MakeDataPath(const std::string& path) { return IsAbsolutePath(path) ? path : "data\\" + path; }

std::string CombinePath(const std::string& folder, const std::string& path)
{
    std::string combined = path;
    // With folder empty the path is taken alone; with path empty the result is empty, not the
    // folder.
    if (!folder.empty() && !path.empty())
        combined = folder.back() == '\\' ? folder + path : folder + "\\" + path;
    return FoldParentSteps(combined);
}

std::string GetApplicationDataFolder() { return MakeSystemPath(Platform::ApplicationDataFolder()); }

// A folder that the system's own paths name "Data" may be "data" on disk,
// and a file is opened there whatever the case: a user copying the name into
// a shell needs the disk's spelling.
std::string MakeNativePath(const std::string& path)
{
    const std::string native = Platform::ToNativePath(path);
    // A relative path only gets native separators; only an absolute one is resolved against the
    // disk.
    return IsAbsolutePath(path) ? Platform::ResolvePath(native) : native;
}

std::string MakeSystemPath(const std::string& nativePath) { return Platform::FromNativePath(nativePath); }

std::string QuotePath(const std::string& path)
{
    return "\"" + (IsAbsolutePath(path) ? MakeNativePath(path) : path) + "\"";
}

std::wstring MakeShownPath(const std::string& path) { return Utf8ToWString(MakeNativePath(path)); }

bool FileExistsOnDisk(const std::string& path)
{
    // An empty path is refused first because MakeApplicationPath would turn it into the program's
    // folder itself.
    return !path.empty() && Platform::PathExists(Platform::ToNativePath(MakeApplicationPath(path)));
}

bool IsRegularFileOnDisk(const std::string& path)
{
    return !path.empty() && Platform::IsRegularFile(Platform::ToNativePath(MakeApplicationPath(path)));
}

std::string GetLinkedFileOnDisk(const std::string& path)
{
    const std::string linked =
        path.empty() ? std::string() : Platform::FindLinkedFile(Platform::ToNativePath(MakeApplicationPath(path)));
    return linked.empty() ? linked : Platform::FromNativePath(linked);
}

std::string DescribeUnopenedFile(const std::string& path)
{
    const std::string linked = GetLinkedFileOnDisk(path);
    return "File " + QuotePath(path) + (linked.empty() ? "" : ", a link to " + QuotePath(linked) + ",") +
           " exists but cannot be opened; it is left as it is and not written over";
}

bool CanListFolderOnDisk(const std::string& path)
{
    return !path.empty() && Platform::CanListFolder(Platform::ToNativePath(MakeApplicationPath(path)));
}

void CreateFolders(const std::string& path)
{
    const std::string folder = GetFileFolder(MakeApplicationPath(path));
    if (!folder.empty())
        Platform::CreateFolder(Platform::ResolvePath(Platform::ToNativePath(folder)));
}

std::optional<FileError> DeleteFolder(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    // Whether the path is a folder is asked before deleting, since afterwards nothing is left to
    // ask; the answer only chooses the word in the message.
    const bool folder = FileExistsOnDisk(path) && !IsRegularFileOnDisk(path);
    const int error = Platform::DeletePath(Platform::ToNativePath(MakeApplicationPath(path)));
    // A platform code of 0 means success.
    if (error == 0)
        return std::nullopt;
    return FileError("Failed to delete " + QuotePath(path) + (folder ? " folder" : " file"),
                     FaultOf(Platform::WriteFaultOf(error)), Platform::SystemReason(error));
}

std::optional<FileError> RenameFileOnDisk(const std::string& path, const std::string& newPath)
{
    const int error = Platform::RenameFile(Platform::ToNativePath(MakeApplicationPath(path)),
                                           Platform::ToNativePath(MakeApplicationPath(newPath)));
    if (error == 0)
        return std::nullopt;
    return FileError("Failed to rename " + QuotePath(path) + " file to " + QuotePath(newPath),
                     FaultOf(Platform::WriteFaultOf(error)), Platform::SystemReason(error));
}

size_t RemoveLeftoverSaveFiles(const std::string& folder, const std::vector<std::string>& savedFiles)
{
    // An empty folder is refused; otherwise it would scan the program's own folder.
    if (folder.empty())
        return 0;
    // The platform calls this for each leftover it finds, passing the target's native path, which
    // is turned back into system form. Folders are compared lowercased and file names by wildcard
    // with the saved name as the mask, so a saved "*.prf" in the same folder accepts "a.prf".
    const auto isSaved = [&savedFiles](const std::string& nativeTarget) {
        const std::string target = Platform::FromNativePath(nativeTarget);
        return std::any_of(savedFiles.begin(), savedFiles.end(), [&target](const std::string& saved) {
            return ToLower(GetFileFolder(saved)) == ToLower(GetFileFolder(target)) &&
                   MatchesWildcard(GetFileName(saved), GetFileName(target));
        });
    };
    return Platform::RemoveLeftoverReplacements(Platform::ToNativePath(MakeApplicationPath(folder)), isSaved).size();
}

i64 GetFileWriteTime(const std::string& path)
{
    return Platform::GetWriteTime(Platform::ToNativePath(MakeApplicationPath(path)));
}

void ProtectFolderFromDeletion(const std::string& path)
{
    if (!path.empty())
        Platform::AddProtectedFolder(Platform::ToNativePath(MakeApplicationPath(path)));
}

void FindFilesOnDisk(const std::string& folder, const std::string& mask, std::vector<std::string>& out)
{
    // fullFolder gets a trailing '\' for joining names. prefix is the caller's own text that
    // results start with, left empty for an empty folder so names come bare.
    std::string fullFolder = MakeApplicationPath(folder);
    std::string prefix = folder;
    if (fullFolder.back() != '\\')
        fullFolder += '\\';
    if (!prefix.empty() && prefix.back() != '\\')
        prefix += '\\';
    for (const Platform::FolderEntry& entry : Platform::ListFolder(Platform::ToNativePath(fullFolder))) {
        // A sub-folder is entered only when its own name matches the mask too, so "*.txt" skips a
        // folder named "docs".
        if (!MatchesWildcard(mask, entry.name))
            continue;
        if (entry.isFolder)
            FindFilesOnDisk(fullFolder + entry.name, mask, out);
        else
            out.push_back(prefix + entry.name);
    }
}

bool MatchesWildcard(const std::string& mask, const std::string& name)
{
    // m and n walk the mask and the name; starMask remembers the last '*', and starName where in
    // the name that star began.
    size_t m = 0;
    size_t n = 0;
    size_t starMask = std::string::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || LowerAscii(mask[m]) == LowerAscii(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Once the name is used up, only trailing '*' may remain: "ab*" matches "ab", "ab?" does not.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

// Case-sensitive byte order, unlike MatchesWildcard.
bool FileNameLess(const std::string& a, const std::string& b) { return a < b; }

bool FileNameEqual(const std::string& a, const std::string& b) { return a == b; }

} // namespace Halvard
