/*
 * Tests HighScoresTable against a SaveFolder that supplies the log, the file services and the user
 * folder. Each Open builds a fresh table on the same folder, so closing one scope and opening
 * again checks what was written. The tests cover an empty start, ordering across interleaved
 * categories, the per-category maximum, ties, and reading back damaged contents written with
 * AddEntry. They also cover the sequence counter near its limit, cutting of names, Clear, keeping
 * unreadable files under .bad names, and a save that fails.
 */
#include "framework/persistence/HighScoresTable.h"

#include "engine/core/PathUtils.h"

#include <gtest/gtest.h>

#include "tests/support/FileBytes.h"
#include "tests/support/LogProbe.h"
#include "tests/support/SaveFolder.h"

#include <iterator>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using GameFramework::HighScoresTable;
using Halvard::u32;

constexpr const char* kFile = "high_scores.hsf";
// Header, counter and count: where the entries begin.
constexpr std::size_t kEntriesAt = 13 + 8;

class HighScoresTableTest : public testing::Test {
protected:
    // maximum is the number of entries each category keeps, 10 by default.
    std::unique_ptr<HighScoresTable> Open(u32 maximum = 10)
    {
        return std::make_unique<HighScoresTable>(GameFramework::FileServices{save.Log(), save.Files()}, maximum,
                                                 save.User());
    }

    // A 13-byte versioned header, then a counter of 0 and a count of 0, both little-endian.
    static std::string EmptyTable()
    {
        return Testing::VersionedHeader(kEntriesAt, "GFHSF", 101) + Testing::LittleEndian(0) +
               Testing::LittleEndian(0);
    }

    using Row = std::tuple<std::wstring, u32, u32>;
    static std::vector<Row> Rows(const HighScoresTable& table, u32 category)
    {
        std::vector<Row> rows;
        for (u32 i = 0; i < table.GetEntryCount(category); ++i) {
            const HighScoresTable::Entry* entry = table.GetEntry(category, i);
            rows.emplace_back(entry->name, entry->score, entry->sequenceNumber);
        }
        return rows;
    }

    // Names are "p" plus the score, so 300 is entered as L"p300".
    static void AddScores(HighScoresTable& table, u32 category, std::initializer_list<u32> scores)
    {
        for (u32 score : scores)
            table.AddScore(L"p" + std::to_wstring(score), category, score);
    }

    Testing::SaveFolder save;
};

TEST_F(HighScoresTableTest, WithoutAFileTheTableStartsEmptyAndWritesAnEmptyOne)
{
    const auto table = Open();
    EXPECT_EQ(table->GetEntryCount(0), 0u);
    EXPECT_EQ(table->GetNextSequenceNumber(), 0u);
    EXPECT_EQ(table->GetEntry(0, 0), nullptr);
    // An empty table file is written even though nothing was added.
    EXPECT_EQ(save.Read(kFile), EmptyTable());
    EXPECT_FALSE(save.Exists("high_scores.hsf.bad"));
    EXPECT_TRUE(save.ErrorLines().empty());
}

TEST_F(HighScoresTableTest, InterleavedCategoriesReadBackInTableOrder)
{
    {
        const auto table = Open();
        // Sequence numbers follow the order of entry: Anna 0, Bob 1, Cleo 2, Dan 3, Eve 4.
        table->AddScore(L"Anna", 0, 300);
        table->AddScore(L"Bob", 1, 500);
        table->AddScore(L"Cleo", 0, 700);
        table->AddScore(L"Dan", 1, 100);
        table->AddScore(L"Eve", 0, 300);
    }
    // The file holds one vector for both categories, best first.
    const std::string bytes = save.Read(kFile);
    // The first entry in the file is Cleo (700), the best of both categories. Its count byte 5
    // covers the four characters plus a terminating zero, each two bytes.
    EXPECT_EQ(bytes.substr(kEntriesAt, 1 + 2 * 5), std::string("\x05" "C\0l\0e\0o\0\0\0", 11));
    const auto table = Open();
    // Equal scores are ordered by sequence number, so Anna (0) comes before Eve (4).
    EXPECT_EQ(Rows(*table, 0), (std::vector<Row>{{L"Cleo", 700, 2}, {L"Anna", 300, 0}, {L"Eve", 300, 4}}));
    EXPECT_EQ(Rows(*table, 1), (std::vector<Row>{{L"Bob", 500, 1}, {L"Dan", 100, 3}}));
    EXPECT_EQ(table->GetNextSequenceNumber(), 5u);
}

TEST_F(HighScoresTableTest, TheEleventhScoreOfACategoryDropsTheLowest)
{
    const auto table = Open();
    AddScores(*table, 0, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
    // A score below a full category is refused with null but still uses a sequence number: ten
    // adds plus this one leave the next at 11.
    EXPECT_EQ(table->AddScore(L"low", 0, 50), nullptr);
    EXPECT_EQ(table->GetEntryCount(0), 10u);
    EXPECT_EQ(table->GetNextSequenceNumber(), 11u);
    EXPECT_EQ(table->GetEntry(0, 9)->score, 100u);

    const HighScoresTable::Entry* best = table->AddScore(L"best", 0, 2000);
    ASSERT_NE(best, nullptr);
    // AddScore returns the entry where it now stands in the category.
    EXPECT_EQ(table->GetEntry(0, 0), best);
    EXPECT_EQ(table->GetEntryCount(0), 10u);
    // The lowest score, 100, was dropped, so 200 is now last.
    EXPECT_EQ(table->GetEntry(0, 9)->score, 200u);
}

TEST_F(HighScoresTableTest, EqualScoresRankTheFirstEnteredFirstAndATieWithAFullTableIsDropped)
{
    const auto table = Open(3);
    table->AddScore(L"first", 0, 500);
    table->AddScore(L"second", 0, 500);
    table->AddScore(L"third", 0, 400);
    EXPECT_EQ(table->GetEntry(0, 0)->name, L"first");
    EXPECT_EQ(table->GetEntry(0, 1)->name, L"second");
    // A tie with the last entry of a full category would rank after it, so it is dropped.
    EXPECT_EQ(table->AddScore(L"tie", 0, 400), nullptr);
    EXPECT_EQ(table->GetEntry(0, 2)->name, L"third");
}

TEST_F(HighScoresTableTest, AFullCategoryLeavesTheOthersAlone)
{
    const auto table = Open(2);
    AddScores(*table, 1, {10, 20});
    AddScores(*table, 0, {1, 2, 3, 4});
    // Four scores in category 0 with a maximum of 2 leave category 1 as it was.
    EXPECT_EQ(Rows(*table, 1), (std::vector<Row>{{L"p20", 20, 1}, {L"p10", 10, 0}}));
    EXPECT_EQ(table->GetEntryCount(0), 2u);
}

// Fifteen entries of one category written out of order, a name of the
// count byte's 255 characters and a counter below the entries' numbers.
TEST_F(HighScoresTableTest, ADamagedCategoryReadsAsItsBestTenInTableOrder)
{
    {
        const auto damaged = Open();
        const u32 scores[15] = {50, 900, 300, 700, 300, 100, 1000, 200, 800, 400, 600, 500, 900, 20, 10};
        for (u32 i = 0; i < 15; ++i)
            damaged->AddEntry(i == 6 ? std::wstring(255, L'w') : L"p" + std::to_wstring(i), 0, scores[i], 40 - i);
        damaged->AddEntry(L"other", 1, 5, 3);
        damaged->Save();
    }
    const auto table = Open();
    // Sorted by score and then number, and cut to ten. p12 (28) ranks above p1 (39) at 900, and
    // the 255-character name reads back as 254 characters.
    EXPECT_EQ(Rows(*table, 0), (std::vector<Row>{{std::wstring(254, L'w'), 1000, 34},
                                                 {L"p12", 900, 28},
                                                 {L"p1", 900, 39},
                                                 {L"p8", 800, 32},
                                                 {L"p3", 700, 37},
                                                 {L"p10", 600, 30},
                                                 {L"p11", 500, 29},
                                                 {L"p9", 400, 31},
                                                 {L"p4", 300, 36},
                                                 {L"p2", 300, 38}}));
    EXPECT_EQ(Rows(*table, 1), (std::vector<Row>{{L"other", 5, 3}}));
    // One above the highest number in the file, 40.
    EXPECT_EQ(table->GetNextSequenceNumber(), 41u);
    // The next score ranks after the ones already there.
    table->AddScore(L"late", 0, 300);
    // "late" gets number 41. It would rank after p4 and p2 at 300 as eleventh, so it is dropped
    // and p2 stays last.
    EXPECT_EQ(table->GetEntry(0, 9)->name, L"p2");
}

// Numbers that leave the counter no room above them: three equal scores
// entered afterwards still rank in the order they came, after the equal
// score already there, and the saved counter stays above every entry.
TEST_F(HighScoresTableTest, TheCounterNeverWrapsWhateverTheFileSays)
{
    constexpr u32 kLast = std::numeric_limits<u32>::max();
    struct Case {
        const char* what;
        u32 counter;
        u32 oldNumber;
    };
    const Case cases[] = {{"the counter at the largest number", kLast, 5},
                          {"the counter one below it", kLast - 1, 5},
                          {"an entry one below it", 0, kLast - 1},
                          {"an entry at it", 0, kLast}};
    for (const Case& test : cases) {
        {
            const auto damaged = Open();
            // Clear empties the table first, so only the two entries added below are saved.
            damaged->Clear();
            damaged->AddEntry(L"best", 0, 900, 3);
            damaged->AddEntry(L"old", 0, 500, test.oldNumber);
            damaged->Save();
        }
        // Overwrites the saved counter at offset 13 with the case's value.
        save.PatchUInt(kFile, 13, test.counter);
        const auto table = Open();
        for (const wchar_t* name : {L"first", L"second", L"third"})
            table->AddScore(name, 0, 500);
        std::vector<std::wstring> names;
        for (const auto& [name, score, number] : Rows(*table, 0)) {
            names.push_back(name);
            EXPECT_LT(number, table->GetNextSequenceNumber()) << test.what;
        }
        // The three new 500s must rank after "old" and in the order they were added, even when the
        // file's counter or an entry's number sits at or next to the largest u32.
        EXPECT_EQ(names, (std::vector<std::wstring>{L"best", L"old", L"first", L"second", L"third"})) << test.what;
        const std::string bytes = save.Read(kFile);
        // The counter written to the file equals the table's next number, which the loop above
        // found to be above every entry.
        EXPECT_EQ(Testing::UIntAt(Testing::BytesOf(bytes), 13), table->GetNextSequenceNumber()) << test.what;
    }
}

TEST_F(HighScoresTableTest, NamesAreCutTo254CharactersWhereTheScoreIsEntered)
{
    // 254 characters is the longest name kept. Longer names are cut when the score is entered, so
    // the added "XY" is lost.
    const std::wstring longest(254, L'n');
    {
        const auto table = Open();
        EXPECT_EQ(table->AddScore(longest, 0, 2)->name, longest);
        EXPECT_EQ(table->AddScore(longest + L"XY", 0, 1)->name, longest);
    }
    const auto table = Open();
    ASSERT_EQ(table->GetEntryCount(0), 2u);
    EXPECT_EQ(table->GetEntry(0, 0)->name, longest);
    EXPECT_EQ(table->GetEntry(0, 1)->name, longest);
}

TEST_F(HighScoresTableTest, ClearEmptiesTheTableAndTheFile)
{
    const auto table = Open();
    AddScores(*table, 0, {5, 6});
    table->Clear();
    EXPECT_EQ(table->GetEntryCount(0), 0u);
    // Clear also rewrites the file as an empty table.
    EXPECT_EQ(save.Read(kFile), EmptyTable());
}

TEST_F(HighScoresTableTest, EveryUnreadableFileIsKeptUnderANameOfItsOwnAndReplacedByAnEmptyTable)
{
    std::string valid;
    {
        const auto table = Open();
        AddScores(*table, 0, {10, 20});
        valid = save.Read(kFile);
    }
    const auto withCount = [&valid](u32 count) {
        // Replaces the 4-byte count at offset 17 and keeps everything else.
        return valid.substr(0, 17) + Testing::LittleEndian(count) + valid.substr(21);
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"version 100", valid.substr(0, 9) + Testing::LittleEndian(100) + valid.substr(13)},
        {"a foreign magic", valid.substr(0, 4) + "TKPRF" + valid.substr(9)},
        {"a count one beyond the entries", withCount(3)},
        {"a count no file can hold", withCount(0xFFFFFFFFu)},
        {"a header alone", Testing::VersionedHeader(13, "GFHSF", 101)},
    };
    for (const Case& c : cases) {
        save.Write(kFile, c.bytes);
        const auto table = Open();
        EXPECT_EQ(table->GetEntryCount(0), 0u) << c.what;
        EXPECT_EQ(table->GetNextSequenceNumber(), 0u) << c.what;
        EXPECT_EQ(save.Read(kFile), EmptyTable()) << c.what;
    }
    // Each damaged file keeps a name of its own: none replaces an earlier one.
    const Testing::LogProbe log(*save.Log());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The first damaged file becomes ".bad", and later ones ".bad2", ".bad3" and so on, so the
        // second case is kept as high_scores.hsf.bad2.
        const std::string kept = std::string("high_scores.hsf.bad") + (i == 0 ? "" : std::to_string(i + 1));
        EXPECT_EQ(save.Read(kept), cases[i].bytes) << cases[i].what;
        EXPECT_TRUE(log.Contains("is kept as \"" + Halvard::MakeNativePath(save.User()) + "/" + kept + "\"")) << kept;
    }
}

TEST_F(HighScoresTableTest, AFailedSaveIsLoggedOnceAndTheTableInMemoryStays)
{
    const auto table = Open();
    table->AddScore(L"kept", 0, 10);
    // A folder in the file's place cannot be replaced.
    save.Remove(kFile);
    // A folder holding a file now stands where the table file goes, so saving it fails.
    save.Write("high_scores.hsf\\blocker", "x");
    ASSERT_NE(table->AddScore(L"new", 0, 20), nullptr);
    EXPECT_EQ(table->GetEntryCount(0), 2u);
    // One error line only, and the entry added in memory is still counted.
    EXPECT_EQ(save.ErrorLines().size(), 1u);
    EXPECT_TRUE(save.Exists("high_scores.hsf\\blocker"));
}

} // namespace
