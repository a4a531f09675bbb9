#pragma once

#include "engine/core/Error.h"
#include "engine/core/Types.h"

#include <string>

namespace GameFramework {

class SaveTrouble;
class UserFolderLock;

// The user folder's lock, asked before every save and every deletion of a
// save file, so that this copy of the game writes nothing over the saves of
// another. The player hears of a refusal for good through the trouble. Main
// thread.
class SaveGate {
public:
    // What the lock lets the saves do: be made, wait for it, or never be
    // made again.
    enum class Answer : Halvard::u8 { kOpen, kWaiting, kShut };

    // The trouble must outlive this object.
    explicit SaveGate(SaveTrouble* trouble);

    // The lock asked; it must outlive this object. Without one, every save
    // may be made.
    void SetUserFolderLock(UserFolderLock* lock) { lock_ = lock; }
    // The lock's answer; a refusal for good is reported.
    Answer Ask();
    // The lock has refused every save for the rest of the run; asks nothing.
    bool IsShut() const;
    // Why a save of the file waits while the answer is kWaiting: its line
    // for the log, and the lock file as the file its fault befell.
    Halvard::FileError GetWaitError(const std::string& path) const;

private:
    SaveTrouble* trouble_;
    UserFolderLock* lock_ = nullptr;
};

} // namespace GameFramework
