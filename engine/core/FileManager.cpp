/*
 * Finds the files the engine asks for by path, first on disk under the base folder and then in the
 * pack files mounted at start-up. The first pack mounted is one appended to the program's own
 * file, followed by each *.pak in the pack folder. Writing always goes to disk, with any missing
 * folders made first. A pack that fails to mount is logged and skipped; its reason is kept in
 * skippedPacks_ and added to the message of a later failed read. ReadFromPacks holds packMutex_
 * while it searches and reads, and the first pack in mount order that holds a name wins.
 */
#include "engine/core/FileManager.h"

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileTextual.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/MessageManager.h"
#include "engine/core/PackFile.h"
#include "engine/core/PathUtils.h"
#include "engine/core/StringUtils.h"
#include "platform/os/Paths.h"

#include <algorithm>
#include <limits>

namespace Halvard {

namespace {

// The program's file ends with the pack, its length and these three bytes.
constexpr u32 kTrailerSize = 7;
constexpr u8 kTrailerMark[3] = {'A', 'P', 'C'};

// Pack entries are looked up by the lowercased name with doubled backslashes collapsed to one.
std::string PackLookupName(const std::string& path)
{
    std::string name = ToLower(path);
    ReplaceAll(name, "\\\\", "\\");
    return name;
}

} // namespace

FileManager::FileManager(MessageManager* messages, const std::string& baseFolder, const std::string& packFolder)
    : messages_(messages), baseFolder_(baseFolder.empty() ? GetApplicationFolder() : baseFolder)
{
    messages_->LogMessage("Initialization of File Manager...");
    MountAppendedPack();
    MountPackFolder(packFolder);
}

FileManager::~FileManager() = default;

void FileManager::MountAppendedPack()
{
    const std::string program = Platform::FromNativePath(Platform::ProgramFile());
    u32 start = 0;
    u32 length = 0;
    try {
        FileBinary file(messages_, program, FileAccess::kRead);
        const u32 size = file.GetSize();
        // A size above the i32 maximum is refused, since Seek takes a signed 32-bit offset.
        if (size < kTrailerSize || size > static_cast<u32>(std::numeric_limits<i32>::max()))
            return;
        u8 trailer[kTrailerSize];
        file.Seek(0, static_cast<i32>(size - kTrailerSize));
        file.Read(trailer, kTrailerSize);
        // The mark sits in the last three bytes, after a 4-byte little-endian length. Without the
        // mark, the program simply carries no pack.
        if (!std::equal(kTrailerMark, kTrailerMark + 3, trailer + 4))
            return;
        length = ReadLittleEndian32(trailer);
        // A length reaching back past the start of the file is logged and the pack skipped.
        if (length > size - kTrailerSize) {
            Skip(program, "Incorrect pack file format");
            return;
        }
        // The pack ends just before the trailer: for a 10000-byte program with length 3000, it
        // starts at 10000 - 3000 - 7 = 6993.
        start = size - length - kTrailerSize;
    } catch (const Error&) {
        // A program file that cannot be read simply holds no pack.
        return;
    }
    Mount(program, start, length);
}

void FileManager::MountPackFolder(const std::string& packFolder)
{
    // Each *.pak found there is mounted with start and length both 0.
    const std::string folder = packFolder.empty() ? baseFolder_ : baseFolder_ + "\\" + packFolder;
    std::vector<std::string> packNames;
    FindFilesOnDisk(folder, "*.pak", packNames);
    for (const std::string& name : packNames)
        Mount(name, 0, 0);
}

// A bad pack costs its entries, never the start-up.
void FileManager::Mount(const std::string& fileName, u32 start, u32 expectedLength)
{
    try {
        packs_.push_back(std::make_unique<PackFile>(messages_, fileName, start, expectedLength));
    } catch (const Error& error) {
        Skip(fileName, error.GetText());
    }
}

void FileManager::Skip(const std::string& fileName, const std::string& reason)
{
    messages_->LogWarning("Pack file " + MakeNativePath(fileName) + " skipped: " + reason);
    // The note starts with a semicolon because it is meant to be appended to another message.
    skippedPacks_ += "; the pack file " + QuotePath(fileName) + " was skipped: " + reason;
}

std::string FileManager::MakeFullPath(const std::string& path) const
{
    // A relative path is joined to the base folder with a backslash; an absolute one is used as
    // given.
    return IsAbsolutePath(path) ? path : baseFolder_ + "\\" + path;
}

std::unique_ptr<FileBinary> FileManager::OpenFileBinary(const std::string& path, FileAccess access,
                                                        FileLoading loading)
{
    const std::string fullPath = MakeFullPath(path);
    if (access == FileAccess::kWrite) {
        // Missing folders along the path are made before the writer opens.
        CreateFolders(fullPath);
        return std::make_unique<FileBinary>(messages_, fullPath, FileAccess::kWrite);
    }
    // For an absolute path, or when no pack was skipped, errors pass up unchanged.
    if (skippedPacks_.empty() || IsAbsolutePath(path))
        return OpenForReading(path, fullPath, loading);
    try {
        return OpenForReading(path, fullPath, loading);
    } catch (const FileError& error) {
        // The reader's message names the file it wanted; without the pack
        // the player would never learn that the pack was what broke.
        throw FileError(error.GetText() + skippedPacks_);
    }
}

std::unique_ptr<FileBinary> FileManager::OpenForReading(const std::string& path, const std::string& fullPath,
                                                        FileLoading loading)
{
    u32 size = 0;
    // A file on disk takes precedence over a pack entry of the same name. A pack entry is looked
    // up twice, once for its size and once for its bytes, each under its own lock, and then
    // wrapped as a FileBinary held in memory.
    if (!FileExistsOnDisk(fullPath) && ReadFromPacks(path, &size, nullptr)) {
        std::vector<u8> bytes(size);
        ReadFromPacks(path, nullptr, bytes.data());
        return std::make_unique<FileBinary>(messages_, fullPath, bytes.data(), size);
    }
    return std::make_unique<FileBinary>(messages_, fullPath, FileAccess::kRead, loading);
}

std::unique_ptr<FileTextual> FileManager::OpenFileTextual(const std::string& path, FileAccess access, u32 encoding)
{
    return std::make_unique<FileTextual>(messages_, OpenFileBinary(path, access), access, encoding);
}

bool FileManager::FileExists(const std::string& path)
{
    return FileExistsOnDisk(MakeFullPath(path)) || ReadFromPacks(path, nullptr, nullptr);
}

bool FileManager::GetFileSize(const std::string& path, u32& size)
{
    const std::string fullPath = MakeFullPath(path);
    // When the disk copy exists but cannot be measured, false is returned without trying the
    // packs.
    if (FileExistsOnDisk(fullPath))
        return FileBinary::MeasureFile(fullPath, size);
    return ReadFromPacks(path, &size, nullptr);
}

bool FileManager::FolderExists(const std::string& path)
{
    if (FileExistsOnDisk(MakeFullPath(path)))
        return true;
    // A folder also counts as present when any pack's ContainsPath accepts the path, even with no
    // folder on disk.
    return std::any_of(packs_.begin(), packs_.end(),
                       [&path](const std::unique_ptr<PackFile>& pack) { return pack->ContainsPath(path); });
}

void FileManager::FindFiles(const std::string& folder, const std::string& mask, std::vector<std::string>& out)
{
    std::vector<std::string> found;
    FindFilesOnDisk(MakeFullPath(folder), mask, found);
    for (const std::unique_ptr<PackFile>& pack : packs_)
        pack->FindFiles(folder, mask, found);
    // Disk and pack results are merged and sorted, and names that FileNameEqual treats as the same
    // are kept once. out is replaced, not appended to.
    std::sort(found.begin(), found.end(), FileNameLess);
    found.erase(std::unique(found.begin(), found.end(), FileNameEqual), found.end());
    out = std::move(found);
}

bool FileManager::ReadFromPacks(const std::string& path, u32* size, u8* buffer)
{
    const std::string name = PackLookupName(path);
    // The lock covers both the search and the read, so two threads never read packs at once
    // through here.
    std::lock_guard<std::mutex> lock(packMutex_);
    for (const std::unique_ptr<PackFile>& pack : packs_) {
        if (!pack->HasFile(name))
            continue;
        if (size != nullptr)
            pack->GetFileSize(name, *size);
        if (buffer != nullptr)
            pack->ReadFile(name, buffer);
        return true;
    }
    return false;
}

} // namespace Halvard
