#pragma once

#include "engine/core/Types.h"
#include "framework/persistence/FileServices.h"
#include "framework/persistence/SaveFile.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GameFramework {

// The best final scores, one list per category (the game mode), kept in
// "high_scores.hsf" in the given folder and written after every change. All
// categories share one vector in table order: higher scores first, equal
// scores oldest first. No error leaves the table: an unreadable file is set
// aside as "high_scores.hsf.bad" (SaveFile::SetAside) and replaced by an
// empty table, a failed save is logged and the table in memory stays. A
// finished game's score may have to reach its player's file first
// (ScoreLedger): its entry is shown at once but waits to go into the file.
// Main thread.
class HighScoresTable {
public:
    struct Entry {
        std::wstring name;
        Halvard::u32 category = 0;
        Halvard::u32 score = 0;
        // The table's counter when the entry was added: orders equal scores.
        Halvard::u32 sequenceNumber = 0;
        // The player's file whose save the entry waits for before the
        // table's file may hold it; empty once it may.
        std::string awaitedFile;
    };

    static constexpr const char* kFileName = "high_scores.hsf";

    // Reads the file at once.
    HighScoresTable(FileServices services, Halvard::u32 maximumPerCategory, const std::string& folder);
    HighScoresTable(const HighScoresTable&) = delete;
    HighScoresTable& operator=(const HighScoresTable&) = delete;
    virtual ~HighScoresTable();

    // Enters a score, drops what its category holds beyond the maximum and
    // saves. The new entry, or null when it did not stay. Entries stay where
    // they are in memory until they are dropped or the table is cleared.
    // With an awaited file, the entry waits for that file (Release): it is
    // left out of the table's file, and pushes none out of it, until then,
    // and the table is not saved now.
    const Entry* AddScore(const std::wstring& name, Halvard::u32 category, Halvard::u32 score,
                          const std::string& awaitedFile = std::string());
    // Saves the table at once, without the entries that wait; when some
    // wait for the file, again, with them, once the save of that file has
    // reached the disk (SaveQueue::MakeSaveAfter), with what the table has
    // let go of by then. Whether the table reached the disk now.
    bool SaveAfter(const std::string& file);
    // The entries that waited for the file wait no more: the table's file
    // takes them, with what they push out of it, from its next save on.
    void Release(const std::string& file);
    // The same for the one entry of that category, score and number.
    void Release(Halvard::u32 category, Halvard::u32 score, Halvard::u32 sequenceNumber);
    // Whether an entry waits for the file.
    bool Awaits(const std::string& file) const;
    // The entries that wait for the file go: it will never be saved in this
    // run, and their scores are not kept.
    void Withdraw(const std::string& file);
    // The entry of that category, score and number (its number before the
    // table was numbered anew in this run, too), or null.
    const Entry* Find(Halvard::u32 category, Halvard::u32 score, Halvard::u32 sequenceNumber) const;
    // Whether the entry of that category, score and number waits for no
    // file: the table's file takes it at its next save.
    bool IsReleased(Halvard::u32 category, Halvard::u32 score, Halvard::u32 sequenceNumber) const;
    // The file was there but could not be read, so that the table in memory
    // is not the one on disk, which nothing is saved over.
    bool IsUnread() const { return saveFile_.IsLeftAsItIs(GetPath()); }
    // The table's file may lack what the table in memory has let into it:
    // it was never read, or a save of it is still to make.
    bool IsBehind() const { return IsUnread() || saveFile_.IsSaveToMake(GetPath()); }
    // The n-th entry of the category in table order among the maximum
    // shown, or null.
    const Entry* GetEntry(Halvard::u32 category, Halvard::u32 n) const;
    // How many entries of the category are shown: the maximum at most.
    Halvard::u32 GetEntryCount(Halvard::u32 category) const;
    // Counter to 0, every entry gone, the empty table saved.
    void Clear();
    void Save();
    // Appends without sorting, trimming or saving.
    Entry* AddEntry(const std::wstring& name, Halvard::u32 category, Halvard::u32 score, Halvard::u32 sequenceNumber);

    Halvard::u32 GetNextSequenceNumber() const { return nextSequenceNumber_; }
    Halvard::u32 GetMaximumPerCategory() const { return maximumPerCategory_; }
    std::string GetPath() const;

private:
    void Load();
    void ReadBody(Halvard::FileBinary& file);
    void RestoreRules();
    void RestoreCounter();
    void RenumberWhenFull();
    void WriteBody(Halvard::FileBinary& file) const;
    void SortEntries();
    bool DropBeyondMaximum(const Entry* added);

    SaveFile saveFile_;
    Halvard::u32 maximumPerCategory_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::string folder_;
    Halvard::u32 nextSequenceNumber_ = 0;
    // The numbers entries had before the table was numbered anew in this
    // run, each to its new one.
    std::map<Halvard::u32, Halvard::u32> renumbered_;
};

} // namespace GameFramework
