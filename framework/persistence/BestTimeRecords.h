#pragma once

#include "engine/core/Types.h"
#include "framework/LevelReference.h"

#include <string>
#include <vector>

namespace Halvard {
class FileBinary;
}

namespace GameFramework {

// The best time of each level and game mode across all players, in the
// order the records were first made, as the profile list's file keeps them.
// It only holds them: whoever owns it saves the file. Main thread.
class BestTimeRecords {
public:
    struct Record {
        LevelReference level;
        std::wstring holder;
        Halvard::u32 gameMode = 0;
        // Seconds.
        float time = 0.0f;
    };

    // The record of that level and mode: its holder and time, false when none.
    bool Get(const LevelReference& level, Halvard::u32 gameMode, std::wstring& holder, float& time) const;
    // True when the time became the record: the first of its level and mode,
    // or strictly faster than the record. The holder's name is cut to fit the
    // file.
    bool Submit(const LevelReference& level, const std::wstring& holder, Halvard::u32 gameMode, float time);
    void Clear() { records_.clear(); }

    // The count and the records.
    void Write(Halvard::FileBinary& file) const;
    // Replaces the records by those of the file, whose count is checked
    // against the bytes left; throws FileError when it is short.
    void Read(Halvard::FileBinary& file);

    const std::vector<Record>& GetRecords() const { return records_; }

private:
    const Record* Find(const LevelReference& level, Halvard::u32 gameMode) const;
    Record* Find(const LevelReference& level, Halvard::u32 gameMode);

    std::vector<Record> records_;
};

} // namespace GameFramework
