/*
 * Wraps a platform file lock that keeps a folder to one running program. The constructor turns the
 * lock file's name into an application path, makes its folders and opens the platform lock. Every
 * query reads that lock's state. TryAgain puts in a new platform lock that accepts only a lock
 * file it makes itself.
 */
#include "engine/core/FolderLock.h"

#include "engine/core/PathUtils.h"
#include "platform/os/FileSystem.h"
#include "platform/os/FolderLock.h"
#include "platform/os/Paths.h"

namespace Halvard {

using State = Platform::FolderLock::State;

FolderLock::FolderLock(const std::string& lockFile) : path_(MakeApplicationPath(lockFile))
{
    Open(false);
}

void FolderLock::TryAgain()
{
    // A held lock is kept as it is, because Open would replace lock_ with a new platform object.
    if (!IsHeld())
        Open(true);
}

void FolderLock::Open(bool makeOnly)
{
    using Opening = Platform::FolderLock::Opening;
    // The folders on the path must exist before the platform lock can open or make the file inside
    // them.
    CreateFolders(path_);
    lock_ = std::make_unique<Platform::FolderLock>(Platform::ToNativePath(path_), nullptr,
                                                   makeOnly ? Opening::kMakeOnly : Opening::kOpenOrMake);
}

FolderLock::~FolderLock() = default;

// lock_ is set by the constructor's Open, so each query below can read it without a null check.
bool FolderLock::IsHeld() const { return lock_->GetState() == State::kHeld; }

bool FolderLock::IsHeldElsewhere() const { return lock_->GetState() == State::kHeldElsewhere; }

bool FolderLock::IsFileUnusable() const { return lock_->GetState() == State::kFileUnusable; }

bool FolderLock::AreLocksRefused() const { return lock_->GetState() == State::kLocksRefused; }

bool FolderLock::IsUnavailable() const { return lock_->GetState() == State::kUnavailable; }

bool FolderLock::IsNotOpened() const { return lock_->GetState() == State::kNotOpened; }

bool FolderLock::IsTaken() const { return lock_->GetState() == State::kTaken; }

const std::string& FolderLock::GetReason() const { return lock_->GetReason(); }

int FolderLock::GetSystemError() const { return lock_->GetSystemError(); }

FileFault FolderLock::GetFault() const { return FaultOf(Platform::WriteFaultOf(GetSystemError())); }

bool FolderLock::IsInPlace() const { return lock_->IsInPlace(); }

} // namespace Halvard
