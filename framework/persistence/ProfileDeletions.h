#pragma once

#include "framework/persistence/FileServices.h"
#include "framework/persistence/ProfileBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace GameFramework {

// The players deleted in a run, for as long as their files may still be on
// disk. A file that may hold a finished game the high-score table's file
// does not hold yet (its score, or the game itself where the file could not
// be saved since) is deleted only once the table's file holds that score:
// until then it is held, told, and comes back at the next start if the run
// ends first. Every other file is deleted at once, through the saves. While
// a deleted player's file is on disk, his profile lives, so that a save of
// it still to make is made before the deletion, and his name stays taken: a
// new player of that name would have one of the two files set aside at the
// next start, with what it keeps. Main thread.
class ProfileDeletions {
public:
    // Whether a deleted player's file must stay for now (ScoreLedger).
    using FileKeeping = std::function<bool(const ProfileBase&)>;

    // The services must outlive this object.
    explicit ProfileDeletions(FileServices services);
    ProfileDeletions(const ProfileDeletions&) = delete;
    ProfileDeletions& operator=(const ProfileDeletions&) = delete;
    ~ProfileDeletions();

    // None: no file is ever held.
    void SetFileKeeping(FileKeeping keepsFile) { keepsFile_ = std::move(keepsFile); }
    // Deletes the player's files, or holds them while the keeping asks for
    // it (told and logged).
    void Delete(std::unique_ptr<ProfileBase> profile);
    // Deletes the files held that the keeping no longer asks for: the
    // table's file has taken what they kept. Safe while the saves make a
    // pass: the deletions join it.
    void DeleteWhatIsNoLongerKept();
    // A deleted player whose file may still be on disk has the name's key.
    bool HoldsName(const std::wstring& key) const;
    // The file names of the deleted players whose files may still be on
    // disk or be saved there, which no new profile may take.
    std::vector<std::string> GetFileNames() const;

private:
    struct Deleted {
        std::unique_ptr<ProfileBase> profile;
        std::wstring key;
        bool held = false;
    };

    void Hold(Deleted& deleted) const;
    bool MayBeOnDisk(const Deleted& deleted) const;

    FileServices services_;
    FileKeeping keepsFile_;
    std::vector<Deleted> deleted_;
};

} // namespace GameFramework
