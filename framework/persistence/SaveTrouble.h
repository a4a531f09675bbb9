#pragma once

#include "engine/core/FileFault.h"
#include "engine/core/Types.h"

#include <string>
#include <vector>

namespace Halvard {
class Config;
}

namespace GameFramework {

// What went wrong with the files the game keeps in one run, so that the
// player hears of each kind of trouble of each file once, naming the file:
// another file's trouble of the same kind told first tells nothing of what
// this one may lose.
// The save files, the saves still to make and the lock's gate report here;
// the application object, which owns this, tells the player. Main thread.
class SaveTrouble {
public:
    enum class Kind : Halvard::u8 {
        // A save did not reach the disk, for a reason the system did not
        // name: the file keeps what it held.
        kNotSaved,
        // A save found the disk full.
        kNoRoom,
        // A save would have made its file larger than the program may write
        // (a file-size limit): the disk has room.
        kTooLarge,
        // A save found its folder closed to writing.
        kFolderClosed,
        // A save found a folder of its path missing, or a file in its place.
        kNoFolder,
        // A file or folder of saves is there but cannot be opened: it is left
        // as it is and nothing is written over it in this run.
        kNotRead,
        // A lock file of the user folder (the path) is there that this copy,
        // which started without one, did not make: another copy may have
        // saved there since, and this one writes nothing more.
        kSavedElsewhere,
        // The players' folder (the path) holds more players than the game
        // lists: the files beyond are left out, as they are.
        kLeftOut,
        // The lock file of the user folder (the path) was removed or
        // replaced while this copy held it: another copy may have started
        // and saved there since, and this one writes nothing more.
        kLockLost,
        // A finished game's score waits for its player's file (the path),
        // which could not be saved: the table takes the score only after it.
        kScoreWaits,
        // The high-score table (the path) could not take a finished game's
        // score, which its player's file keeps for a later save or start.
        kScoreKept,
        // A deleted player's file (the path) could not be deleted: it is
        // tried again at every later save, and what it holds comes back at
        // the next start while it is there.
        kNotDeleted,
        // A deleted player's file (the path) keeps a score that the
        // high-score table's file may not hold: it stays until a start
        // enters that score, and its player comes back then.
        kDeletionWaits,
        // Saves stopped for good (kSavedElsewhere, kLockLost) before a
        // finished game's score was kept: the next start finds the player's
        // file (the path) as it was last saved.
        kScoreNotKept,
    };

    struct Trouble {
        Kind kind = Kind::kNotSaved;
        // The file or folder, in the system's form.
        std::string path;
    };

    // The configuration, when given, must outlive this object: its ini
    // file's trouble from before it saved through the keeper is taken in.
    explicit SaveTrouble(const Halvard::Config* config = nullptr);

    // Only the first report of each kind for each file counts.
    void Report(Kind kind, const std::string& path);
    // The kind of trouble a save that failed for this fault is.
    static Kind KindOfSave(Halvard::FileFault fault);

    // Some trouble has not been told yet.
    bool HasUntold();
    // The earliest trouble not told yet, marked told; call only when there is
    // one.
    Trouble TakeUntold();
    // Every trouble reported so far, in the order reported.
    const std::vector<Trouble>& GetReported() const { return reported_; }

private:
    void AskConfig();

    const Halvard::Config* config_;
    std::vector<Trouble> reported_;
    // The first this many of the reported have been told.
    std::size_t told_ = 0;
};

} // namespace GameFramework
