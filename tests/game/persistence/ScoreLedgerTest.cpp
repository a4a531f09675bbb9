#include "tests/game/persistence/SaveFilesBed.h"

#include <functional>
#include <utility>

namespace {

namespace fs = std::filesystem;

using GameFramework::HighScoresTable;
using GameFramework::SaveTrouble;
using Halvard::u32;
using Tamrisk::ProfileManager;
using Testing::CloseFolder;
using Testing::Keeping;
using Testing::KindsOf;
using Testing::SavingFiles;

// The finished games' scores on their way from the players' files into
// the table's.
class ScoreLedgerTest : public Testing::SaveFilesBed {};

// No other file's trouble holds back a player's file: a game ends into it
// while the table cannot be saved, and the table takes the score once it
// can. A player's file that cannot be saved holds back its own game's score
// alone, which pushes no other out of the table's file, until that file is
// saved. A player deleted while saves wait stays gone.
TEST_F(ScoreLedgerTest, APlayersFileWaitsForNoOtherAndHoldsBackOnlyItsOwnScore)
{
    std::optional<Testing::FileSizeLimit> limit;
    using Kind = SaveTrouble::Kind;
    struct Row {
        const char* what;
        // Stops the table's save, the ini's or Anna's until the row ends.
        std::function<void(Testing::SaveFolder&, const std::string& annaFile, std::size_t annaSize)> stop;
        bool annaWaits;
        std::vector<Kind> told;
    };
    const auto folderInPlace = [](Testing::SaveFolder& folder, const std::string& file) {
        folder.Remove(file);
        folder.Write(file + "\\in", "");
    };
    const Row rows[] = {
        {"the table and the ini find no room",
         [&limit](auto&, auto&, std::size_t size) { limit.emplace(size + 64); }, false,
         {Kind::kTooLarge, Kind::kTooLarge, Kind::kScoreKept}},
        {"a folder in the table's place",
         [&](auto& folder, auto&, std::size_t) { folderInPlace(folder, "high_scores.hsf"); }, false,
         {Kind::kNotSaved, Kind::kScoreKept}},
        {"the ini's link leads into a folder that is missing",
         [](auto& folder, auto&, std::size_t) {
             fs::create_symlink("gone/Tamrisk.ini", fs::path(Halvard::MakeNativePath(folder.User())) / "Tamrisk.ini");
         },
         false, {Kind::kNoFolder}},
        {"a folder in Anna's file's place",
         [&](auto& folder, const std::string& annaFile, std::size_t) { folderInPlace(folder, annaFile); }, true,
         {Kind::kNotSaved, Kind::kScoreWaits}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SavingFiles files(volumes);
        auto& [folder, keeping, services, config, manager, table] = files;
        GameFramework::ScoreLedger ledger(&table, &manager, &keeping.trouble);
        GameFramework::ProfileBase* anna = manager.AddProfile(L"Anna");
        for (u32 score = 1; score <= 10; ++score)
            table.AddScore(std::wstring(40, L'x'), 0, score);
        const std::string annaFile = "profiles\\" + anna->GetFileName();
        anna->SetGameInProgress(true);
        anna->Save();
        const std::string before = folder.Read(annaFile);
        row.stop(folder, annaFile, before.size());
        config.Save();
        anna->UpdateProgress({1, 0}, true);
        ledger.EndGame(*anna, 100);
        ledger.EndGame(*manager.AddProfile(L"Bob"), 50);
        // The first entry on disk, and how many there are.
        const auto onDisk = [&saved = folder] {
            const HighScoresTable read({saved.Log(), saved.Files()}, 10, saved.User());
            return std::make_pair(read.GetEntry(0, 0)->name, read.GetEntryCount(0));
        };
        limit.reset();
        EXPECT_EQ(KindsOf(keeping.trouble), row.told);
        if (row.annaWaits)
            EXPECT_EQ(onDisk(), std::make_pair(std::wstring(L"Bob"), 10u));
        else
            EXPECT_NE(folder.Read(annaFile), before);
        for (const std::string& file : {annaFile, std::string("high_scores.hsf")}) {
            if (folder.Exists(file + "\\in"))
                folder.Remove(file);
        }
        manager.Save();
        EXPECT_EQ(onDisk().first, L"Anna");
        manager.DeleteProfile(L"Anna");
        EXPECT_EQ(folder.List("profiles").size(), 1u);
    }
}

// A game that ended while its player's file could not be saved waits for
// that file; a later game its file never held in progress need not, but its
// save takes no earlier game's entry into the table's file with it: the
// game to continue and its score are never both kept.
TEST_F(ScoreLedgerTest, AnEarlierGamesScoreWaitsForItsFileThoughALaterGameNeedNot)
{
    std::string annaFile;
    {
        const auto manager = OpenProfiles();
        GameFramework::ProfileBase* anna = manager->AddProfile(L"Anna");
        anna->SetGameInProgress(true);
        anna->SetScore(1000);
        anna->Save();
        annaFile = "profiles\\" + anna->GetFileName();
    }
    {
        Testing::FilePermissionsHonoured honoured;
        CloseFolder(Native("profiles"));
        {
            Testing::Run run(save, volumes);
            GameFramework::ProfileBase* anna = run.manager.GetProfile(L"Anna");
            ASSERT_TRUE(anna->IsGameInProgress());
            run.ledger.EndGame(*anna, 1000);
            anna->Reset();
            run.ledger.EndGame(*anna, 20);
            run.keeping.saves.MakeFailedSaves();
        }
        CloseFolder(Native("profiles"), fs::perms::owner_all);
    }
    Testing::Run next(save, volumes);
    next.ledger.Settle();
    const bool gameBack = next.manager.GetProfile(L"Anna")->IsGameInProgress();
    bool scoreIn = false;
    for (u32 n = 0; n < next.table.GetEntryCount(0); ++n)
        scoreIn = scoreIn || next.table.GetEntry(0, n)->score == 1000;
    EXPECT_FALSE(gameBack && scoreIn) << "game back: " << gameBack << ", score in table: " << scoreIn;
}

// A score the table's file holds leaves its player's file at once; one the
// file still keeps, the program ended before it was saved again, is known
// by its old number at a start that renumbers the table: entered once.
TEST_F(ScoreLedgerTest, AScoreIsNotEnteredTwiceAfterTheTableIsRenumbered)
{
    for (const bool endedBeforeTheSecondSave : {false, true}) {
        SCOPED_TRACE(endedBeforeTheSecondSave);
        Testing::SaveFolder folder;
        Testing::Run(folder, volumes).table.AddScore(L"Old", 0, 5);
        folder.PatchUInt("high_scores.hsf", 13, 0xFFFFFFFEu);
        {
            Testing::Run run(folder, volumes);
            run.ledger.Settle();
            GameFramework::ProfileBase* anna = Testing::AddPlayerInAGame(run.manager, L"Anna");
            const u32 number = run.ledger.EndGame(*anna, 700)->sequenceNumber;
            if (endedBeforeTheSecondSave) {
                anna->SetPendingScores({{0, 700, number, true}});
                anna->Save();
            }
        }
        Testing::Run next(folder, volumes);
        next.ledger.Settle();
        EXPECT_EQ(next.table.GetEntryCount(0), 2u);
        EXPECT_TRUE(next.manager.GetProfile(L"Anna")->GetPendingScores().empty());
    }
}

// A damaged player's file may keep a score of nothing, one entry's number
// twice, or more scores than the table shows: each enters the table once.
TEST_F(ScoreLedgerTest, ADamagedListOfKeptScoresEntersEachOnce)
{
    {
        std::vector<GameFramework::PendingScore> scores{{0, 500, 3, true}, {0, 500, 3, true}, {0, 0, 0, false}};
        for (u32 score = 1; score <= 20; ++score)
            scores.push_back({0, score, 0, false});
        const auto manager = OpenProfiles();
        GameFramework::ProfileBase* anna = manager->AddProfile(L"Anna");
        anna->SetPendingScores(scores);
        anna->Save();
    }
    Testing::Run next(save, volumes);
    next.ledger.Settle();
    const HighScoresTable& table = next.table;
    ASSERT_EQ(table.GetEntryCount(0), 10u);
    EXPECT_EQ(table.GetEntry(0, 0)->score, 500u);
    EXPECT_EQ(table.GetEntry(0, 1)->score, 20u);
    EXPECT_EQ(table.GetEntry(0, 9)->score, 12u);
}

// A deleted player's file goes only once nothing is lost with it: one that
// may hold a finished game the table's file lacks (the game itself, where
// the file could not be saved, or its score) stays, told, until the table's
// file holds the score, or else for the next start. Whatever the end, the
// game comes back or its score is in the table, once, never both. The name
// of a player whose file stays is not given again in the run: a new player
// of that name who got further would have the kept file set aside, its
// score with it.
TEST_F(ScoreLedgerTest, ADeletedPlayersGameOrScoreIsKeptOnceAndNeverBoth)
{
    using Kind = SaveTrouble::Kind;
    struct Row {
        const char* what;
        // From before the game ends: a folder in the table's place, or else
        // the players' folder closed; lifted before another save of the run,
        // or else only once the run has ended.
        bool tableStopped;
        bool liftedInTheRun;
        Kind told;
        bool gameBack;
        // A player of the deleted one's name is made then and plays on.
        bool madeAgain;
    };
    const Row rows[] = {
        {"the players' folder closed for the run", false, false, Kind::kDeletionWaits, true, false},
        {"the players' folder closed for a while", false, true, Kind::kDeletionWaits, false, false},
        {"a folder in the table's place for the run", true, false, Kind::kDeletionWaits, false, false},
        {"a folder in the table's place, the name given again", true, false, Kind::kDeletionWaits, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Testing::SaveFolder folder;
        {
            Keeping first(folder.Log());
            ProfileManager manager(first.Services(folder), &volumes, folder.User());
            Testing::AddPlayerInAGame(manager, L"Anna");
        }
        const fs::path stopped =
            fs::path(Halvard::MakeNativePath(folder.User())) / (row.tableStopped ? "high_scores.hsf" : "profiles");
        const auto lift = [&] {
            if (row.tableStopped)
                fs::remove_all(stopped);
            else
                CloseFolder(stopped, fs::perms::owner_all);
        };
        {
            Testing::FilePermissionsHonoured honoured;
            Testing::Run run(folder, volumes);
            if (row.tableStopped) {
                fs::remove(stopped);
                fs::create_directory(stopped);
            } else {
                CloseFolder(stopped);
            }
            run.ledger.EndGame(*run.manager.GetProfile(L"Anna"), 1000);
            run.manager.DeleteProfile(L"Anna");
            if (GameFramework::ProfileBase* again = row.madeAgain ? run.manager.AddProfile(L"Anna") : nullptr) {
                again->KeepProgress({1, 2}, true);
                again->Save();
            }
            if (row.liftedInTheRun) {
                lift();
                run.manager.Save();
            }
            run.keeping.saves.MakeFailedSaves();
            if (!row.liftedInTheRun)
                lift();
            const std::vector<Kind> kinds = KindsOf(run.keeping.trouble);
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), row.told), kinds.end());
        }
        Testing::Run next(folder, volumes);
        next.ledger.Settle();
        const GameFramework::ProfileBase* anna = next.manager.GetProfile(L"Anna");
        EXPECT_EQ(anna != nullptr, !row.liftedInTheRun);
        EXPECT_EQ(anna != nullptr && anna->IsGameInProgress(), row.gameBack);
        EXPECT_EQ(next.table.GetEntryCount(0), row.gameBack ? 0u : 1u);
    }
}

// An entry that waited for its player's file, let into the table at the
// save of another player's game, may push that game's own entry out: the
// game's end then answers none, never an entry that is gone.
TEST_F(ScoreLedgerTest, AGamesEntryPushedOutAtItsOwnSaveIsAnsweredAsNone)
{
    Testing::Run run(save, volumes);
    for (u32 score = 10; score <= 100; score += 10)
        run.table.AddScore(L"Old", 0, score);
    GameFramework::ProfileBase* anna = run.manager.AddProfile(L"Anna");
    GameFramework::ProfileBase* bob = run.manager.AddProfile(L"Bob");
    const std::string annaFile = "profiles\\" + anna->GetFileName();
    save.Remove(annaFile);
    save.Write(annaFile + "\\in", "");
    anna->SetGameInProgress(true);
    ASSERT_NE(run.ledger.EndGame(*anna, 100), nullptr);
    save.Remove(annaFile);
    EXPECT_EQ(run.ledger.EndGame(*bob, 15), nullptr);
    ASSERT_EQ(run.table.GetEntryCount(0), 10u);
    EXPECT_EQ(run.table.GetEntry(0, 9)->score, 20u);
}

// While a run waits for its lock every save waits, and a later save of the
// table takes the place of one still to make: the scores of games their
// players' files never held reach the table's file all the same once the
// lock is had.
TEST_F(ScoreLedgerTest, ScoresLetGoWhileTheSavesWaitForTheLockReachTheTablesFile)
{
    OpenScores();
    for (const wchar_t* name : {L"Bob", L"Carl"})
        OpenProfiles()->AddProfile(name);
    std::optional<GameFramework::UserFolderLock> lock;
    const auto manager = OpenProfiles();
    const auto table = OpenScores();
    GameFramework::ScoreLedger ledger(table.get(), manager.get(), &trouble);
    {
        Testing::FilePermissionsHonoured honoured;
        CloseFolder(Native(""));
        lock.emplace("Tamrisk", save.User(), std::vector<std::string>());
        keeping.gate.SetUserFolderLock(&*lock);
        ledger.EndGame(*manager->GetProfile(L"Bob"), 300);
        ledger.EndGame(*manager->GetProfile(L"Carl"), 200);
        CloseFolder(Native(""), fs::perms::owner_all);
    }
    manager->Save();
    const HighScoresTable read({save.Log(), save.Files()}, 10, save.User());
    ASSERT_EQ(read.GetEntryCount(0), 2u);
    EXPECT_EQ(read.GetEntry(0, 0)->name, L"Bob");
}

// A player left out beyond the bound who keeps a score for the table has it
// entered by the next start, once: the starts after it find it there. The
// current player is listed though his file lies beyond: his score is his
// listed profile's alone.
TEST_F(ScoreLedgerTest, AScoreKeptByAPlayerLeftOutEntersTheTableOnce)
{
    constexpr u32 kLast = ProfileManager::kMostListedPlayers;
    const auto name = [](u32 i) {
        return std::wstring{L'P', static_cast<wchar_t>(L'a' + i / 26), static_cast<wchar_t>(L'a' + i % 26)};
    };
    for (const bool current : {false, true}) {
        SCOPED_TRACE(current);
        Testing::SaveFolder folder;
        {
            Keeping run(folder.Log());
            ProfileManager manager(run.Services(folder), &volumes, folder.User());
            for (u32 i = 0; i <= kLast; ++i)
                manager.AddProfile(name(i));
            GameFramework::ProfileBase* last = manager.GetProfile(name(kLast));
            last->SetPendingScores({{0, 700, 0, false}});
            last->Save();
            if (current)
                manager.SetCurrentProfile(last, ProfileManager::ListSaving::kSaveFile);
        }
        for (int start = 0; start < 2; ++start) {
            Testing::Run run(folder, volumes);
            run.ledger.Settle();
            EXPECT_EQ(run.manager.GetProfile(name(kLast)) != nullptr, current);
            ASSERT_EQ(run.table.GetEntryCount(0), 1u);
            EXPECT_EQ(run.table.GetEntry(0, 0)->name, name(kLast));
        }
    }
}

} // namespace
