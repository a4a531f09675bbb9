#pragma once

#include "engine/core/Error.h"
#include "engine/core/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace Halvard {
class FolderLock;
class MessageManager;
} // namespace Halvard

namespace GameFramework {

// Keeps every other copy of the game out of the user folder: the lock on
// "<title>.lock" in it, from the claim to the end of this object. A copy
// that starts where no file can be made runs without the lock and writes
// nothing until it has it: its players' files, a save behind a link into
// another folder and its ini file could all be written beside another
// copy's. It takes the lock on a lock file it makes then: a lock file that
// is there by then may have been made and locked by another copy, which may
// have saved, even if it has ended since. That copy's saves are kept: this
// one then writes nothing more, and neither does a copy whose lock file was
// removed or replaced while it held the lock. Main thread.
class UserFolderLock {
public:
    enum class Saving : Halvard::u8 {
        // The lock is held (or the file system keeps no locks, and the file
        // made for it keeps later copies out): saves may be made.
        kNow,
        // No lock yet, for no lock file can be made: nothing is written or
        // deleted now, and a save is made once the lock is had
        // (GetWaitError says why it waits).
        kNotYet,
        // A lock file is there that this copy did not make: another copy may
        // have saved in the folder (GetUserFolder). Nothing more is written.
        kSavedElsewhere,
        // The lock file held was removed or replaced (GetLockFile): another
        // copy may have started and saved since. Nothing more is written.
        kLockLost,
    };

    // Claims the folder, making it when missing. Throws Error, with nothing
    // written, when another running copy holds the lock or when the folder
    // takes files yet no lock can be had; once the lock is held, removes
    // what saves cut short by an earlier run left there: only the temporary
    // files of the saved files given, paths below the folder whose names
    // may hold wildcards ("profiles\*.prf"), since hidden files of other
    // programs look the same.
    UserFolderLock(const std::string& title, const std::string& userFolder, std::vector<std::string> savedFiles);
    UserFolderLock(const UserFolderLock&) = delete;
    UserFolderLock& operator=(const UserFolderLock&) = delete;
    ~UserFolderLock();

    // The log that later lines go to, from its opening on; a run without the
    // lock says so there at once. It must outlive this object.
    void SetLog(Halvard::MessageManager* messages);
    // Asked before each save and deletion: a run without the lock tries to
    // take it, and goes on as a locked run once it has it, its log file
    // opened then if it could not be at the start; a locked run checks that
    // its lock file is still in place. kSavedElsewhere or kLockLost, once
    // given, for the rest of the run.
    Saving MaySave();
    // MaySave has said kSavedElsewhere or kLockLost: nothing more is saved.
    bool HasStopped() const { return refusal_ != Saving::kNow; }
    // Why a save of the file waits while MaySave says kNotYet: its line for
    // the log, and the lock file as the file its fault befell.
    Halvard::FileError GetWaitError(const std::string& path) const;

    const std::string& GetUserFolder() const { return userFolder_; }
    // The lock file, in the system's form.
    std::string GetLockFile() const;

private:
    void ThrowWhenRefused() const;
    std::string NotOpenedAdvice() const;
    Saving TakeLock();
    Saving Refuse(Saving refusal, const std::string& line);
    void LogStillUnlocked();

    std::string title_;
    std::string userFolder_;
    std::unique_ptr<Halvard::FolderLock> lock_;
    Halvard::MessageManager* messages_ = nullptr;
    // kNow until saves are refused for the rest of the run.
    Saving refusal_ = Saving::kNow;
    // The file system refused the lock on a file this run made: any copy
    // started later stops at its start, so this one goes on saving.
    bool locksRefused_ = false;
    // Why the last try found no lock, as logged.
    std::string loggedReason_;
};

} // namespace GameFramework
