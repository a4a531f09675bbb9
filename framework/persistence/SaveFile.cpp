/*
 * Writes, reads, deletes and sets aside files of one versioned format through the shared file
 * services. A write or deletion goes to the save queue when there is one, and otherwise runs at
 * once with any failure logged. A file that exists but cannot be opened is recorded as left as it
 * is, and every later Write of that path refuses it. An unreadable file the caller will replace is
 * first renamed to a free ".bad" name beside it. Each path this object queued a save for is passed
 * to the queue's Forget when the object is destroyed.
 */
#include "framework/persistence/SaveFile.h"

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/PathUtils.h"
#include "engine/core/StringUtils.h"
#include "framework/persistence/SaveQueue.h"
#include "game_tools/VersionedFile.h"

#include <algorithm>

namespace GameFramework {

using Halvard::FileAccess;

namespace {

constexpr const char* kKeptExtension = ".bad";
constexpr const char* kUnreadReason = "the file there could not be read and is kept as it is";
// The longest file name the common file systems take, in bytes.
constexpr std::size_t kLongestFileName = 255;

} // namespace

SaveFile::SaveFile(FileServices services, SaveFormat format) : services_(services), format_(std::move(format)) {}

// The queued save lambdas capture this object, so each path it queued saves for is passed to the
// queue's Forget here.
SaveFile::~SaveFile()
{
    if (services_.saves != nullptr)
        for (const std::string& path : saved_)
            services_.saves->Forget(path);
}

// A file left as it is had its trouble told then: that nothing is saved
// over it is part of it.
bool SaveFile::Write(const std::string& path, const Body& writeBody, const std::string& after,
                     const Written& written)
{
    if (const LeftFile* left = FindLeftAsItIs(path)) {
        services_.messages->LogError("Failed to save " + Halvard::QuotePath(path) + " file: " + left->reason);
        return false;
    }
    // Path, body and callback are copied into the lambda and this is captured; the written
    // callback runs only after a write that raised no error.
    SaveQueue::Save save = [this, path, writeBody, written] {
        std::optional<Halvard::FileError> error = WriteNow(path, writeBody);
        if (!error && written)
            written();
        return error;
    };
    // Without a queue the result is whether the write succeeded now; with one, it is whatever the
    // queue's call returns.
    if (services_.saves == nullptr) {
        const std::optional<Halvard::FileError> error = save();
        if (error)
            services_.messages->LogError(error->GetTextWithReason());
        return !error;
    }
    // Each path is recorded once, however often it is saved, for the destructor.
    if (std::find(saved_.begin(), saved_.end(), path) == saved_.end())
        saved_.push_back(path);
    // A non-empty after is passed to MakeSaveAfter together with this path; an empty one makes a
    // plain queued save.
    return after.empty() ? services_.saves->MakeSave(path, std::move(save))
                         : services_.saves->MakeSaveAfter(after, path, std::move(save));
}

std::optional<Halvard::FileError> SaveFile::WriteNow(const std::string& path, const Body& writeBody) const
{
    try {
        GameTools::VersionedFile file(services_.files, format_.magic, format_.version);
        file.Open(path, FileAccess::kWrite);
        writeBody(*file.GetFile());
        file.Close();
        return std::nullopt;
    } catch (const Halvard::FileError& error) {
        return error;
    }
}

// The file's saves still to make go first, and once it is gone none is
// made again.
void SaveFile::Delete(const std::string& path, Halvard::SaveKeeper::Save remove)
{
    if (services_.saves != nullptr) {
        services_.saves->MakeDeletion(path, std::move(remove));
        return;
    }
    if (const std::optional<Halvard::FileError> error = remove())
        services_.messages->LogError(error->GetTextWithReason());
}

void SaveFile::Read(const std::string& path, const ReadBody& readBody)
{
    try {
        GameTools::VersionedFile file(services_.files, format_.magic, format_.version);
        if (format_.oldestVersion != 0)
            file.TakeVersionsFrom(format_.oldestVersion);
        Halvard::u32 version = 0;
        // The version the file was opened with goes to the body, so the body can read older
        // layouts when oldestVersion lets them open.
        file.Open(path, FileAccess::kRead, GameTools::VersionedFile::kCurrentVersion, &version);
        readBody(*file.GetFile(), version);
        file.Close();
    } catch (const Halvard::FileError&) {
        // Only a file that is there and still cannot be opened is left as it
        // is: a missing, foreign or damaged one is the caller's to replace.
        if (!IsUnopenable(path))
            throw;
        LeaveAsItIs(path, kUnreadReason);
        ReportTrouble(SaveTrouble::Kind::kNotRead, path);
        // The original error is replaced by one describing an unopened file, after the path has
        // been recorded and the trouble reported.
        throw Halvard::FileError(Halvard::DescribeUnopenedFile(path));
    }
}

bool SaveFile::IsSaveToMake(const std::string& path) const
{
    return services_.saves != nullptr && services_.saves->IsPending(path);
}

// A missing file is not unopenable: it has to exist and still fail to open.
bool SaveFile::IsUnopenable(const std::string& path) const { return Exists(path) && !CanOpen(path); }

bool SaveFile::CanOpen(const std::string& path) const
{
    try {
        services_.files->OpenFileBinary(path, FileAccess::kRead);
        return true;
    } catch (const Halvard::FileError&) {
        return false;
    }
}

void SaveFile::LeaveAsItIs(const std::string& path, const std::string& reason)
{
    // A path is recorded once; a later reason for the same path is dropped and the first one
    // stays.
    if (!IsLeftAsItIs(path))
        leftAsItIs_.push_back(LeftFile{path, reason});
}

const SaveFile::LeftFile* SaveFile::FindLeftAsItIs(const std::string& path) const
{
    const auto found = std::find_if(leftAsItIs_.begin(), leftAsItIs_.end(),
                                    [&path](const LeftFile& left) { return left.path == path; });
    return found != leftAsItIs_.end() ? &*found : nullptr;
}

bool SaveFile::IsLeftAsItIs(const std::string& path) const { return FindLeftAsItIs(path) != nullptr; }

void SaveFile::ReportTrouble(SaveTrouble::Kind kind, const std::string& path) const
{
    if (services_.trouble != nullptr)
        services_.trouble->Report(kind, path);
}

void SaveFile::KeepBadFile(const std::string& path, const Halvard::Error& reason)
{
    // A file already left as it is is neither moved nor replaced; only the reason is logged.
    if (IsLeftAsItIs(path)) {
        services_.messages->LogError(reason.GetText());
        return;
    }
    // A missing file has nothing to keep, so nothing is logged.
    if (!Exists(path))
        return;
    const std::string keptPath = SetAside(path);
    if (!keptPath.empty()) {
        services_.messages->LogWarning(reason.GetText() + KeptAs(keptPath));
        return;
    }
    // Replacing it now would lose the only copy of its bytes.
    LeaveAsItIs(path, kUnreadReason);
    ReportTrouble(SaveTrouble::Kind::kNotRead, path);
    services_.messages->LogError(reason.GetText() + "; the file could not be set aside and is left as it is");
}

std::string SaveFile::MakeKeptPath(const std::string& path, Halvard::u32 number) const
{
    // Number 1 gives "a.prf.bad" and number 3 gives "a.prf.bad3". A 260-byte name is cut to 251
    // bytes, so that with ".bad" it fits in 255.
    const std::string ending = kKeptExtension + (number > 1 ? Halvard::UIntToString(number) : std::string());
    std::string name = Halvard::GetFileName(path);
    if (name.size() + ending.size() > kLongestFileName)
        name.resize(kLongestFileName - ending.size());
    return path.substr(0, path.size() - Halvard::GetFileName(path).size()) + name + ending;
}

std::string SaveFile::SetAside(const std::string& path, std::optional<Halvard::FileError>* failure) const
{
    std::string keptPath = MakeKeptPath(path, 1);
    // Numbers count up from 2 until a name is free: with "a.bad" and "a.bad2" taken, "a.bad3" is
    // used.
    for (Halvard::u32 number = 2; Exists(keptPath); ++number)
        keptPath = MakeKeptPath(path, number);
    std::optional<Halvard::FileError> error = Halvard::RenameFileOnDisk(path, keptPath);
    if (!error)
        return keptPath;
    // A caller that passes failure gets the error back unlogged; without it, the error is logged
    // here. An empty path means the rename failed.
    if (failure != nullptr)
        *failure = std::move(error);
    else
        services_.messages->LogError(error->GetTextWithReason());
    return std::string();
}

std::string SaveFile::KeptAs(const std::string& keptPath)
{
    return "; the file is kept as " + Halvard::QuotePath(keptPath);
}

bool SaveFile::Exists(const std::string& path) const { return services_.files->FileExists(path); }

} // namespace GameFramework
