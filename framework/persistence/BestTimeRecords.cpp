/*
 * Keeps best times in a flat vector searched linearly by level and game mode, and writes and reads
 * them as a count followed by fixed-order fields.
 */
#include "framework/persistence/BestTimeRecords.h"

#include "engine/core/FileBinary.h"
#include "framework/persistence/LevelResult.h"
#include "framework/persistence/PlayerName.h"

#include <algorithm>
#include <utility>

namespace GameFramework {

using Halvard::u32;

namespace {

// The shortest record on disk: four numbers and an empty name's count byte.
constexpr u32 kSmallestRecordSize = 4 * 4 + 1;

} // namespace

bool BestTimeRecords::Get(const LevelReference& level, u32 gameMode, std::wstring& holder, float& time) const
{
    const Record* record = Find(level, gameMode);
    if (record == nullptr)
        return false;
    holder = record->holder;
    time = record->time;
    return true;
}

bool BestTimeRecords::Submit(const LevelReference& level, const std::wstring& holder, u32 gameMode, float time)
{
    // A tie with the record falls to the last branch and changes nothing.
    Record* record = Find(level, gameMode);
    if (record == nullptr) {
        // New level and mode pairs are appended, which keeps the records in the order they were
        // first made.
        records_.push_back(Record{level, FitPlayerName(holder), gameMode, time});
    } else if (time < record->time) {
        record->holder = FitPlayerName(holder);
        record->time = time;
    } else {
        return false;
    }
    return true;
}

void BestTimeRecords::Write(Halvard::FileBinary& file) const
{
    // The field order here must match Read: stage, level, holder, mode, time.
    file.WriteUInt(static_cast<u32>(records_.size()));
    for (const Record& record : records_) {
        file.WriteUInt(record.level.stage);
        file.WriteUInt(record.level.level);
        file.WriteWideString(record.holder);
        file.WriteUInt(record.gameMode);
        file.WriteFloat(record.time);
    }
}

void BestTimeRecords::Read(Halvard::FileBinary& file)
{
    // Cleared first, so a read that throws midway leaves only the records read before the throw.
    records_.clear();
    // Each record needs at least kSmallestRecordSize bytes, which bounds the count a damaged file
    // can claim.
    const u32 count = file.ReadCount(kSmallestRecordSize);
    for (u32 i = 0; i < count; ++i) {
        Record record;
        record.level.stage = file.ReadUInt();
        record.level.level = file.ReadUInt();
        file.ReadWideString(record.holder);
        record.gameMode = file.ReadUInt();
        record.time = file.ReadFloat();
        // A damaged time would never be beaten: it reads as no record.
        if (IsBestTime(record.time))
            records_.push_back(std::move(record));
    }
}

const BestTimeRecords::Record* BestTimeRecords::Find(const LevelReference& level, u32 gameMode) const
{
    // The first match answers; Submit appends only when no match is found.
    const auto found = std::find_if(records_.begin(), records_.end(), [&](const Record& record) {
        return record.level == level && record.gameMode == gameMode;
    });
    return found != records_.end() ? &*found : nullptr;
}

BestTimeRecords::Record* BestTimeRecords::Find(const LevelReference& level, u32 gameMode)
{
    // The const overload does the search; the pointer it gives points into records_ of this
    // object, which is reached without const here.
    return const_cast<Record*>(std::as_const(*this).Find(level, gameMode));
}

} // namespace GameFramework
