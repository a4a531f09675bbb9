#include "framework/persistence/HighScoresTable.h"

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "framework/persistence/PlayerName.h"

#include <algorithm>
#include <limits>
#include <map>

namespace GameFramework {

using Halvard::u32;

namespace {

const SaveFormat kFormat{"GFHSF", 101};
// The shortest entry on disk: an empty name's count byte and three numbers.
constexpr u32 kSmallestEntrySize = 1 + 3 * 4;
constexpr u32 kLargestNumber = std::numeric_limits<u32>::max();

} // namespace

HighScoresTable::HighScoresTable(FileServices services, u32 maximumPerCategory, const std::string& folder)
    : saveFile_(services, kFormat), maximumPerCategory_(maximumPerCategory), folder_(folder)
{
    Load();
}

HighScoresTable::~HighScoresTable() = default;

std::string HighScoresTable::GetPath() const { return folder_ + "\\" + kFileName; }

void HighScoresTable::Load()
{
    try {
        saveFile_.Read(GetPath(), [this](Halvard::FileBinary& file, u32) { ReadBody(file); });
    } catch (const Halvard::FileError& error) {
        saveFile_.KeepBadFile(GetPath(), error);
        Clear();
    }
}

void HighScoresTable::ReadBody(Halvard::FileBinary& file)
{
    nextSequenceNumber_ = file.ReadUInt();
    const u32 count = file.ReadCount(kSmallestEntrySize);
    for (u32 i = 0; i < count; ++i) {
        std::wstring name;
        file.ReadWideString(name);
        const u32 category = file.ReadUInt();
        const u32 score = file.ReadUInt();
        AddEntry(name, category, score, file.ReadUInt());
    }
    RestoreRules();
}

// A damaged file may break what AddScore keeps: restored here, so that ties
// sort as they were entered and no category grows past its maximum.
void HighScoresTable::RestoreRules()
{
    for (const std::unique_ptr<Entry>& entry : entries_)
        entry->name = FitPlayerName(entry->name);
    SortEntries();
    RestoreCounter();
    DropBeyondMaximum(nullptr);
}

// The counter must stay above every entry's number.
void HighScoresTable::RestoreCounter()
{
    u32 highest = 0;
    for (const std::unique_ptr<Entry>& entry : entries_)
        highest = std::max(highest, entry->sequenceNumber);
    if (!entries_.empty())
        nextSequenceNumber_ = std::max(nextSequenceNumber_, highest == kLargestNumber ? highest : highest + 1);
    RenumberWhenFull();
}

// A counter at the largest number would wrap as it numbers the next entry,
// and newer scores would rank above older equal ones: the entries are then
// numbered anew from 0 in table order, which keeps equal scores in the order
// they were entered, and the counter goes on after them.
// A player's file may keep a score by its number from before: the old
// numbers are kept for the run, each leading to the new one.
void HighScoresTable::RenumberWhenFull()
{
    if (nextSequenceNumber_ != kLargestNumber)
        return;
    std::map<u32, u32> renumbered;
    u32 number = 0;
    for (const std::unique_ptr<Entry>& entry : entries_) {
        renumbered[entry->sequenceNumber] = number;
        entry->sequenceNumber = number++;
    }
    for (auto& [old, now] : renumbered_) {
        const auto again = renumbered.find(now);
        if (again != renumbered.end())
            now = again->second;
    }
    for (const auto& [old, now] : renumbered)
        renumbered_.try_emplace(old, now);
    nextSequenceNumber_ = number;
}

// The entries that wait for no file.
void HighScoresTable::WriteBody(Halvard::FileBinary& file) const
{
    const auto waitsForNone = [](const std::unique_ptr<Entry>& entry) { return entry->awaitedFile.empty(); };
    file.WriteUInt(nextSequenceNumber_);
    file.WriteUInt(static_cast<u32>(std::count_if(entries_.begin(), entries_.end(), waitsForNone)));
    for (const std::unique_ptr<Entry>& entry : entries_) {
        if (!waitsForNone(entry))
            continue;
        file.WriteWideString(entry->name);
        file.WriteUInt(entry->category);
        file.WriteUInt(entry->score);
        file.WriteUInt(entry->sequenceNumber);
    }
}

const HighScoresTable::Entry* HighScoresTable::AddScore(const std::wstring& name, u32 category, u32 score,
                                                        const std::string& awaitedFile)
{
    RenumberWhenFull();
    Entry* added = AddEntry(FitPlayerName(name), category, score, nextSequenceNumber_);
    added->awaitedFile = awaitedFile;
    ++nextSequenceNumber_;
    SortEntries();
    const bool kept = DropBeyondMaximum(added);
    if (awaitedFile.empty())
        Save();
    return kept ? added : nullptr;
}

// The entries that waited for the file go in with the first save made for
// them, and push out of the table the entries now beyond its best: none that
// is shown, as the shown ones are counted with the waiting entries already.
// The body only writes: whatever the queue makes it in, another file's save
// or a later frame, the table in memory stays as it is.
bool HighScoresTable::SaveAfter(const std::string& file)
{
    const auto write = [this](Halvard::FileBinary& out) { WriteBody(out); };
    const bool saved = saveFile_.Write(GetPath(), write);
    if (Awaits(file))
        saveFile_.Write(GetPath(), write, file);
    return saved;
}

void HighScoresTable::Release(const std::string& file)
{
    for (const std::unique_ptr<Entry>& entry : entries_) {
        if (entry->awaitedFile == file)
            entry->awaitedFile.clear();
    }
    DropBeyondMaximum(nullptr);
}

void HighScoresTable::Release(u32 category, u32 score, u32 sequenceNumber)
{
    if (Entry* entry = const_cast<Entry*>(Find(category, score, sequenceNumber))) {
        entry->awaitedFile.clear();
        DropBeyondMaximum(nullptr);
    }
}

void HighScoresTable::Withdraw(const std::string& file)
{
    std::erase_if(entries_, [&file](const std::unique_ptr<Entry>& entry) { return entry->awaitedFile == file; });
}

bool HighScoresTable::Awaits(const std::string& file) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&file](const std::unique_ptr<Entry>& entry) { return entry->awaitedFile == file; });
}

const HighScoresTable::Entry* HighScoresTable::Find(u32 category, u32 score, u32 sequenceNumber) const
{
    const auto numbered = [&](u32 number) -> const Entry* {
        const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const std::unique_ptr<Entry>& entry) {
            return entry->category == category && entry->score == score && entry->sequenceNumber == number;
        });
        return found != entries_.end() ? found->get() : nullptr;
    };
    const auto renumbered = renumbered_.find(sequenceNumber);
    const Entry* entry = renumbered != renumbered_.end() ? numbered(renumbered->second) : nullptr;
    return entry != nullptr ? entry : numbered(sequenceNumber);
}

bool HighScoresTable::IsReleased(u32 category, u32 score, u32 sequenceNumber) const
{
    const Entry* entry = Find(category, score, sequenceNumber);
    return entry != nullptr && entry->awaitedFile.empty();
}

void HighScoresTable::SortEntries()
{
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) {
                         if (a->score != b->score)
                             return a->score > b->score;
                         return a->sequenceNumber < b->sequenceNumber;
                     });
}

// Keeps each category's best entries of the sorted table, counting only
// those that wait for no file: an entry that waits pushes none of them out
// of the table's file. Answers whether the added entry is still in it.
bool HighScoresTable::DropBeyondMaximum(const Entry* added)
{
    bool kept = true;
    std::map<u32, u32> above;
    std::erase_if(entries_, [&](const std::unique_ptr<Entry>& entry) {
        u32& count = above[entry->category];
        if (count < maximumPerCategory_) {
            count += entry->awaitedFile.empty() ? 1 : 0;
            return false;
        }
        if (entry.get() == added)
            kept = false;
        return true;
    });
    return kept;
}

const HighScoresTable::Entry* HighScoresTable::GetEntry(u32 category, u32 n) const
{
    if (n >= maximumPerCategory_)
        return nullptr;
    for (const std::unique_ptr<Entry>& entry : entries_) {
        if (entry->category == category && n-- == 0)
            return entry.get();
    }
    return nullptr;
}

u32 HighScoresTable::GetEntryCount(u32 category) const
{
    const auto inCategory = [category](const std::unique_ptr<Entry>& entry) { return entry->category == category; };
    return std::min(static_cast<u32>(std::count_if(entries_.begin(), entries_.end(), inCategory)), maximumPerCategory_);
}

void HighScoresTable::Clear()
{
    nextSequenceNumber_ = 0;
    entries_.clear();
    Save();
}

void HighScoresTable::Save()
{
    saveFile_.Write(GetPath(), [this](Halvard::FileBinary& file) { WriteBody(file); });
}

HighScoresTable::Entry* HighScoresTable::AddEntry(const std::wstring& name, u32 category, u32 score, u32 sequenceNumber)
{
    entries_.push_back(std::make_unique<Entry>(Entry{name, category, score, sequenceNumber, std::string()}));
    return entries_.back().get();
}

} // namespace GameFramework
