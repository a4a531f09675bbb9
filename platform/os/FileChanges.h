#pragma once

#include <string>

namespace Platform {

// The changes the game's saves make to the disk.
enum class FileChange : unsigned char {
    // A new file: a save's temporary file, the user folder's lock file.
    kMakeFile,
    kWrite,
    // The bytes pushed to the disk (fflush, fsync).
    kFlush,
    // A file put in place of another, or given a new name.
    kRename,
    // A file or an empty folder removed.
    kRemove,
    kMakeFolder,
};

// Asked before every change that the saves make to the disk, so that a test
// can make any of them fail as the system would (a folder closed, a disk
// full, an immutable file) or stop them all, as the program's end does. The
// path is native: for a save's temporary file made, written and flushed, and
// for its rename over the target, the target it replaces; for a removal, the
// file or folder removed; for a rename of a file, the file renamed. Allow
// answers 0 for the change to be made, else the errno value the call then
// fails with, as the system's own call fails. The log and the data's files
// are no saves and do not ask. Main thread only, like the saves.
class FileChanges {
public:
    virtual ~FileChanges() = default;
    virtual int Allow(FileChange change, const std::string& nativePath) = 0;
};

// The changes in use: the one installed with SetFileChanges, else the
// system's, which allows every change.
FileChanges& GetFileChanges();

// Installs changes that the caller keeps alive while they are installed;
// null restores the system's.
void SetFileChanges(FileChanges* changes);

// Asks the changes in use; on a refusal sets errno to its value. Whether the
// change may be made.
bool MayChange(FileChange change, const std::string& nativePath);

} // namespace Platform
