#pragma once

#include "engine/core/SaveKeeper.h"
#include "engine/core/Types.h"
#include "framework/persistence/SaveGate.h"

#include <functional>
#include <string>
#include <vector>

namespace Halvard {
class MessageManager;
}

namespace GameFramework {

class SaveTrouble;

// The one place every save goes through, so that what the notices promise
// holds: a save that failed is made again, from its owner's state of that
// time, at every later save and at exit, until it reaches the disk. No
// file's trouble holds back another's save, except where the code that
// saves declares it (MakeSaveAfter). The save files and the ini file save
// here; failures are reported to the trouble and logged. Main thread.
class SaveQueue : public Halvard::SaveKeeper {
public:
    // The trouble must outlive this object, and so must the gate and the
    // log when given: without a gate every save may be made, without a log
    // failed saves are not logged.
    SaveQueue(SaveTrouble* trouble, SaveGate* gate, Halvard::MessageManager* messages = nullptr);

    // Makes the saves that failed before, in the order they first failed,
    // this one in its place among them (last when it had not failed); each
    // failure is reported, and logged when its line is not the one that
    // file's last failure logged. Every save waits while the gate says so,
    // and nothing is saved once it says no.
    bool MakeSave(const std::string& path, Save save) override;
    // The same for a save that must not reach the disk before the save of
    // the file `first`: it is made at once when no save of that file is
    // still to make, else it waits, and the file keeps what it held, until
    // the save that makes it; from then on it is as any other. Whether this
    // file reached the disk now.
    bool MakeSaveAfter(const std::string& first, const std::string& path, Save save);
    // The deletion of the file: made as a save is, after the saves of that
    // file still to make (which go once it is made, so that none brings the
    // file back), before any save that waits for that file, and never once
    // the gate says no. Only its own failure is logged, told as a file not
    // deleted; while it is still to make, no save that waits for the file
    // is made.
    void MakeDeletion(const std::string& path, Save remove);
    // The same for a file moved out of the way of the saves (a second file
    // of a player's name): a failure is told as the save's of that file.
    void MakeMove(const std::string& path, Save move);
    // The saves still to make, without a new one, as at exit: every failure
    // is logged.
    void MakeFailedSaves();
    // Told of each file whose save or deletion, made here, has reached the
    // disk, once it has (ScoreLedger); none: nobody. The call saves nothing.
    using MadeCall = std::function<void(const std::string& path)>;
    void SetWhenMade(MadeCall call) { whenMade_ = std::move(call); }
    // A save, deletion or move of the file is still to make.
    bool IsPending(const std::string& path) const;
    // No save of that file is made again: its owner is gone. A deletion or
    // move of it stays to make; a save that waits for it is made at the
    // next save.
    void Forget(const std::string& path);
    // Nothing is saved again in this run: another copy of the game may keep
    // the folder.
    bool IsStopped() const;

private:
    // What a pending change does to its file: a deletion or a move logs no
    // line of the saves' own, and once made leaves no save of the file to
    // make.
    enum class Change : Halvard::u8 { kSave, kDeletion, kMove };
    struct Pending {
        std::string path;
        // The file whose save this one waits for; empty for none.
        std::string after;
        Save save;
        // The line its last failure logged.
        std::string logged;
        Change change = Change::kSave;
    };
    enum class Logging : Halvard::u8 { kNewLines, kEveryLine };

    bool Make(Pending change);
    SaveGate::Answer Ask();
    void Keep(Pending change);
    // Takes the made change out of the list, and with a deletion or a move
    // the saves of its file; the index is that of the next change.
    void Remove(std::size_t& index);
    void MakeQueued(Logging logging);
    // Every save to make waits for the lock: each logs why.
    void HoldQueued(Logging logging);
    // Whether the pending save, made and failed, stays to be made again.
    bool KeepsFailed(std::size_t index);
    void Report(const Pending& pending, const Halvard::FileError& error);
    void Log(Pending& pending, const Halvard::FileError& error, Logging logging);
    bool IsQueued(const std::string& path, const std::string& after) const;
    // The change a save that waits for the file waits on, or null.
    const Pending* FindAwaited(const std::string& path) const;
    static Halvard::FileError MakeWaitError(const Pending& pending, const Pending& awaited);

    SaveTrouble* trouble_;
    SaveGate* gate_;
    Halvard::MessageManager* messages_;
    // The saves to make, in the order they first failed or waited.
    std::vector<Pending> pending_;
    MadeCall whenMade_;
    // A pass over the list is under way: a change asked for by a call told
    // of a made one joins the list's end, and that pass makes it.
    bool making_ = false;
};

} // namespace GameFramework
