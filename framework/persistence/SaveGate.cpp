/*
 * Turns the user folder lock's answer into one the saves act on: with no lock every save may be
 * made, and a refusal for good is reported to the trouble, naming the lock file when the lock was
 * lost, else the user folder.
 */
#include "framework/persistence/SaveGate.h"

#include "framework/persistence/SaveTrouble.h"
#include "framework/persistence/UserFolderLock.h"

namespace GameFramework {

SaveGate::SaveGate(SaveTrouble* trouble) : trouble_(trouble) {}

// Once another copy may have saved, nothing of this one is saved again.
SaveGate::Answer SaveGate::Ask()
{
    using Saving = UserFolderLock::Saving;
    switch (lock_ != nullptr ? lock_->MaySave() : Saving::kNow) {
    case Saving::kNow:
        return Answer::kOpen;
    case Saving::kNotYet:
        return Answer::kWaiting;
    case Saving::kLockLost:
        trouble_->Report(SaveTrouble::Kind::kLockLost, lock_->GetLockFile());
        return Answer::kShut;
    // Every state other than the three above counts as another copy having saved.
    default:
        trouble_->Report(SaveTrouble::Kind::kSavedElsewhere, lock_->GetUserFolder());
        return Answer::kShut;
    }
}

bool SaveGate::IsShut() const { return lock_ != nullptr && lock_->HasStopped(); }

// Asks the lock directly, so a lock must be set, as it is whenever Ask has answered kWaiting.
Halvard::FileError SaveGate::GetWaitError(const std::string& path) const { return lock_->GetWaitError(path); }

} // namespace GameFramework
