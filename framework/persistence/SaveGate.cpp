#include "framework/persistence/SaveGate.h"

#include "framework/persistence/SaveTrouble.h"
#include "framework/persistence/UserFolderLock.h"

namespace GameFramework {

SaveGate::SaveGate(SaveTrouble* trouble) : trouble_(trouble) {}

// Once another copy may have saved, nothing of this one is saved again.
SaveGate::Answer SaveGate::Ask()
{
    using Saving = UserFolderLock::Saving;
    const Saving saving = lock_ != nullptr ? lock_->MaySave() : Saving::kNow;
    if (saving == Saving::kNow || saving == Saving::kNotYet)
        return saving == Saving::kNow ? Answer::kOpen : Answer::kWaiting;
    const bool lost = saving == Saving::kLockLost;
    trouble_->Report(lost ? SaveTrouble::Kind::kLockLost : SaveTrouble::Kind::kSavedElsewhere,
                     lost ? lock_->GetLockFile() : lock_->GetUserFolder());
    return Answer::kShut;
}

Halvard::FileError SaveGate::GetWaitError(const std::string& path) const { return lock_->GetWaitError(path); }

} // namespace GameFramework
