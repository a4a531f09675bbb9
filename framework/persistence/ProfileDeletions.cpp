/*
 * Keeps every deleted profile with its name key, and deletes its files at once unless the
 * keepsFile_ test wants its file on disk to stay; such a file is held, logged and reported.
 * DeleteWhatIsNoLongerKept deletes the held files once the test lets them go. HoldsName and
 * GetFileNames report the names and file names whose files may still be on disk.
 */
#include "framework/persistence/ProfileDeletions.h"

#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/PathUtils.h"
#include "framework/persistence/PlayerName.h"
#include "framework/persistence/SaveQueue.h"
#include "framework/persistence/SaveTrouble.h"

#include <algorithm>

namespace GameFramework {

ProfileDeletions::ProfileDeletions(FileServices services) : services_(services) {}

ProfileDeletions::~ProfileDeletions() = default;

void ProfileDeletions::Delete(std::unique_ptr<ProfileBase> profile)
{
    Deleted& deleted = deleted_.emplace_back();
    // The key must be taken here, because the move on the next line empties profile.
    deleted.key = MakeProfileNameKey(profile->GetName());
    deleted.profile = std::move(profile);
    // A file never saved holds no game: the entries that wait for it are
    // let go of once its deletion, made at once, drops its saves.
    if (keepsFile_ && keepsFile_(*deleted.profile) && services_.files->FileExists(deleted.profile->GetPath()))
        Hold(deleted);
    else
        deleted.profile->DeleteFiles();
}

void ProfileDeletions::Hold(Deleted& deleted) const
{
    deleted.held = true;
    const std::string path = deleted.profile->GetPath();
    services_.messages->LogWarning("File " + Halvard::QuotePath(path) +
                                   " of a deleted player is kept until the high scores' file holds the score of the" +
                                   " game it may hold, or else until a start that can read them enters it");
    if (services_.trouble != nullptr)
        services_.trouble->Report(SaveTrouble::Kind::kDeletionWaits, path);
}

void ProfileDeletions::DeleteWhatIsNoLongerKept()
{
    for (Deleted& deleted : deleted_) {
        // Entries that are not held were deleted already; held ones that the test still keeps wait
        // for a later call.
        if (!deleted.held || (keepsFile_ && keepsFile_(*deleted.profile)))
            continue;
        deleted.held = false;
        deleted.profile->DeleteFiles();
    }
}

// Without the saves a deletion is made at once: a file still there failed
// to go.
bool ProfileDeletions::MayBeOnDisk(const Deleted& deleted) const
{
    const std::string path = deleted.profile->GetPath();
    // A held file is surely there. Otherwise the path counts while the save queue still has work
    // pending for it, or, with no save queue, while the file still exists.
    return deleted.held ||
           (services_.saves != nullptr ? services_.saves->IsPending(path) : services_.files->FileExists(path));
}

bool ProfileDeletions::HoldsName(const std::wstring& key) const
{
    return std::any_of(deleted_.begin(), deleted_.end(),
                       [&](const Deleted& deleted) { return deleted.key == key && MayBeOnDisk(deleted); });
}

std::vector<std::string> ProfileDeletions::GetFileNames() const
{
    std::vector<std::string> names;
    for (const Deleted& deleted : deleted_) {
        if (MayBeOnDisk(deleted))
            names.push_back(deleted.profile->GetFileName());
    }
    return names;
}

} // namespace GameFramework
