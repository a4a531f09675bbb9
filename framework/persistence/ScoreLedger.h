#pragma once

#include "engine/core/Types.h"
#include "framework/persistence/HighScoresTable.h"
#include "framework/persistence/PendingScore.h"
#include "framework/persistence/SaveTrouble.h"

#include <string>
#include <vector>

namespace GameFramework {

class ProfileBase;
class ProfileManagerBase;

// The finished games' scores on their way into the high-score table. A score
// is kept in its player's file, with the game no longer in progress there,
// and cleared from it once the table's file holds the score. Where the
// player's file may hold the game in progress, or the score, the table's
// file takes the score only after it: the table lets go of the entry here,
// once that file is known to be on disk or gone (told by the save queue),
// and its saves only write. Whichever save fails, wherever the program is
// ended, a game's score is entered once, and the player's file never waits
// for the table. What the player cannot be promised goes to the trouble.
// Main thread.
class ScoreLedger {
public:
    // All must outlive this object; without a trouble nobody is told. The
    // profiles keep, while it lives, the file of a deleted player that may
    // hold a finished game the table's file does not hold yet, until it
    // does or a later start enters its score.
    ScoreLedger(HighScoresTable* table, ProfileManagerBase* profiles, SaveTrouble* trouble = nullptr);
    ScoreLedger(const ScoreLedger&) = delete;
    ScoreLedger& operator=(const ScoreLedger&) = delete;
    ~ScoreLedger();

    // Ends the profile's game with that final score (0 enters nothing):
    // enters it in the table and keeps it in the profile, which lets go of
    // the game and is saved, then the table after it. The entry, or null when
    // the score did not stay in the table.
    const HighScoresTable::Entry* EndGame(ProfileBase& profile, Halvard::u32 score);
    // At a start, once the table and the profiles are read: a score a
    // profile keeps that the table's file holds is cleared, any other is
    // entered as at a game's end. Nothing while the table's file could not
    // be read: the scores wait for a start at which it can.
    void Settle();

private:
    // Enters the score for the profile's file to keep first, and adds to the
    // kept scores what that file must keep: nothing where the table read
    // from its file did not keep the score. The entry, or null.
    const HighScoresTable::Entry* Enter(const ProfileBase& profile, Halvard::u32 category, Halvard::u32 score,
                                        std::vector<PendingScore>& kept) const;
    // The profile's file, then the table's with the profile's entries, which
    // wait for the profile's save when told and it did not reach the disk.
    void SaveInOrder(ProfileBase& profile, bool entriesWait) const;
    void Tell(SaveTrouble::Kind kind, const std::string& path) const;
    void LetGo(const std::string& path) const;
    // Clears the profile's scores that the table has let into its file;
    // whether there were any.
    bool ClearSaved(ProfileBase& profile) const;
    bool IsReleased(const PendingScore& score) const;
    // Whether the profile's file may hold a finished game that the table's
    // file lacks: its score, or the game still in progress there.
    bool KeepsGame(const ProfileBase& profile) const;
    // Nothing more is saved in the run: another copy may keep the folder.
    bool AreSavesStopped() const;
    bool KeepBest(std::vector<PendingScore>& scores) const;
    void EnterAgain(ProfileBase& profile) const;

    HighScoresTable* table_;
    ProfileManagerBase* profiles_;
    SaveTrouble* trouble_;
};

} // namespace GameFramework
