/*
 * Wraps a binary file behind a versioned header. Open writes a first header at the start of a
 * writer, or checks the header of a reader against the accepted versions. Close seeks a writer
 * back to its start and rewrites the header with the size reached. The calls share the open file,
 * whether it writes, and the accepted version range. Open always closes what was open first, so a
 * writer still open is saved by the next Open.
 */
#include "game_tools/VersionedFile.h"

#include "engine/app/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/PathUtils.h"
#include "engine/core/StringUtils.h"

#include <algorithm>
#include <cstring>

namespace GameTools {

using Halvard::u32;
using Halvard::u8;

VersionedFile::VersionedFile(Halvard::Engine* engine, const std::string& magic, u32 version)
    : VersionedFile(engine->GetFileManager(), magic, version)
{
}

VersionedFile::VersionedFile(Halvard::FileManager* files, const std::string& magic, u32 version)
    : files_(files), version_(version), oldestVersion_(version)
{
    // A magic shorter than the field leaves the rest of it zero; a longer one is cut to the
    // field's size.
    std::memcpy(magic_, magic.data(), std::min(magic.size(), sizeof(magic_)));
}

// An open writer is dropped unsaved: a destructor runs when a save was
// interrupted by an exception, and the old file must stay then.
VersionedFile::~VersionedFile() = default;

void VersionedFile::Open(const std::string& path, Halvard::FileAccess access, VersionCheck check, u32* versionRead)
{
    Close();
    writing_ = access == Halvard::FileAccess::kWrite;
    file_ = files_->OpenFileBinary(path, access);
    // The first header carries the position at opening as its size; Close overwrites it.
    if (writing_)
        WriteHeader(*file_, file_->GetPosition());
    else
        CheckHeader(path, check == kAnyVersion, versionRead);
}

void VersionedFile::Close()
{
    // Closed whatever happens below: a writer that fails here goes unsaved.
    const std::unique_ptr<Halvard::FileBinary> file = std::move(file_);
    // A reader has nothing to save and is released when file goes out of scope.
    if (file == nullptr || !writing_)
        return;
    // The size counts the header and every byte of the body written after it.
    const u32 totalSize = file->GetPosition();
    file->Seek(0, 0);
    WriteHeader(*file, totalSize);
    file->Close();
}

void VersionedFile::WriteHeader(Halvard::FileBinary& file, u32 totalSize) const
{
    u8 bytes[kHeaderSize];
    Halvard::VersionedHeader(totalSize, Magic(), version_).Encode(bytes);
    file.Write(bytes, kHeaderSize);
}

void VersionedFile::CheckHeader(const std::string& path, bool anyVersion, u32* versionRead)
{
    const Halvard::VersionedHeader header = Halvard::VersionedHeader::Read(*file_);
    const u32 version = header.GetVersion();
    // Any version accepts 0 up to the newest possible; otherwise the range runs from
    // oldestVersion_ to version_, so version 5 after TakeVersionsFrom(3) takes files of version 3,
    // 4 or 5.
    const Halvard::VersionedHeader::Format format{Magic(), anyVersion ? 0 : oldestVersion_,
                                                  anyVersion ? Halvard::VersionedHeader::kNewestPossibleVersion
                                                             : version_};
    header.Require(format, file_->GetSize(), "Incorrect " + Halvard::QuotePath(path) + " file format",
                   "Incorrect " + Halvard::QuotePath(path) + " format version (" + Halvard::UIntToString(version) +
                       "), current is " + Halvard::UIntToString(version_));
    // Reached only when Require did not throw, so a rejected file never reports its version.
    if (versionRead != nullptr)
        *versionRead = version;
}

} // namespace GameTools
