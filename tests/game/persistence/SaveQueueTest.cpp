#include "tests/game/persistence/SaveFilesBed.h"

#include <functional>

namespace {

using GameFramework::HighScoresTable;
using GameFramework::SaveTrouble;
using Tamrisk::ProfileManager;
using Testing::KindsOf;
using Testing::SavingFiles;

// The saves of one user folder, made again through the queue after they
// fail.
class SaveQueueTest : public Testing::SaveFilesBed {};

// A save that failed is made again at the next save of any other file, from
// what its owner holds by then, in the order the saves failed.
TEST_F(SaveQueueTest, AFailedSaveIsMadeAgainWithItsOwnersStateAtTheNextSaveOfAnotherFile)
{
    struct Row {
        const char* file;
        // The save that fails, then one of another file once space is free.
        std::function<void(ProfileManager&, HighScoresTable&, Halvard::Config&)> fail, next;
    };
    GameFramework::ProfileBase* anna = nullptr;
    const Row rows[] = {
        {"high_scores.hsf", [](auto&, auto& table, auto&) { table.AddScore(L"Anna", 0, 100); },
         [](auto&, auto&, auto& config) { config.Save(); }},
        {"profiles.pmf", [](auto& manager, auto&, auto&) { manager.SubmitLevelTime({0, 0}, L"Anna", 0, 12.0f); },
         [&anna](auto&, auto&, auto&) { anna->Save(); }},
        {"profiles\\",
         [&anna](auto&, auto&, auto&) {
             anna->UpdateProgress({1, 0}, true);
             anna->KeepProgress({1, 1}, false);
         },
         [](auto&, auto& table, auto&) { table.AddScore(L"Bob", 0, 5); }},
        {"Tamrisk.ini",
         [](auto&, auto&, auto& config) {
             config.videoMode = "1024x768x32";
             config.Save();
         },
         [](auto& manager, auto&, auto&) { manager.Save(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        SavingFiles files(volumes);
        auto& [folder, keeping, services, config, manager, table] = files;
        anna = manager.AddProfile(L"Anna");
        config.Save();
        const std::string file = row.file == std::string("profiles\\") ? "profiles\\" + anna->GetFileName() : row.file;
        const std::string before = folder.Read(file);
        {
            Testing::FileSizeLimit full(0);
            row.fail(manager, table, config);
        }
        EXPECT_EQ(folder.Read(file), before);
        row.next(manager, table, config);
        const std::string retried = folder.Read(file);
        EXPECT_NE(retried, before);
        manager.Save();
        anna->Save();
        table.Save();
        config.Save();
        EXPECT_EQ(folder.Read(file), retried);
    }
}

// A size limit, as a full disk, lets the files be made but not written: the
// old files stay, the trouble is reported, and each file's line is not
// repeated until exit.
TEST_F(SaveQueueTest, ASizeLimitKeepsTheOldFilesAndReportsTheTrouble)
{
    {
        const auto manager = OpenProfiles();
        manager->SetCurrentProfile(manager->AddProfile(L"Anna"), ProfileManager::ListSaving::kSaveFile);
    }
    OpenScores()->AddScore(L"Anna", 0, 100);
    const std::string list = save.Read("profiles.pmf");
    const std::string scores = save.Read("high_scores.hsf");
    {
        Testing::FileSizeLimit full(0);
        const auto manager = OpenProfiles();
        const auto table = OpenScores();
        manager->SubmitLevelTime({0, 0}, L"Anna", 0, 12.0f);
        table->AddScore(L"Anna", 0, 200);
        // Made again at each later save for the same reason: logged once,
        // then once more at exit.
        for (int i = 0; i < 3; ++i)
            manager->Save();
        EXPECT_EQ(save.ErrorLines().size(), 2u) << testing::PrintToString(save.ErrorLines());
        keeping.saves.MakeFailedSaves();
    }
    EXPECT_EQ(KindsOf(trouble), (std::vector<SaveTrouble::Kind>{SaveTrouble::Kind::kTooLarge, SaveTrouble::Kind::kTooLarge}));
    EXPECT_EQ(save.Read("profiles.pmf"), list);
    EXPECT_EQ(save.Read("high_scores.hsf"), scores);
    EXPECT_EQ(save.ErrorLines().size(), 4u) << testing::PrintToString(save.ErrorLines());
}

} // namespace
