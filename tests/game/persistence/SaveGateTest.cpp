#include "platform/os/FolderLock.h"
#include "tests/game/persistence/SaveFilesBed.h"

namespace {

namespace fs = std::filesystem;

using GameFramework::SaveTrouble;
using Tamrisk::ProfileManager;
using Testing::AnyLineHas;
using Testing::CloseFolder;
using Testing::Keeping;
using Testing::KindsOf;

// The saves of copies of the game that share one user folder, made only
// as its lock lets them.
class SaveGateTest : public Testing::SaveFilesBed {};

// A run that started without its lock and finds another copy's lock file by
// its next change, though that copy has ended, deletes and saves no player's
// file; of a deletion it says nothing failed, and a game that ends then is
// told as kept nowhere, the player's file as the next start finds it.
TEST_F(SaveGateTest, ARunThatFindsAnotherCopysLockFileDeletesNoFile)
{
    using Kind = SaveTrouble::Kind;
    for (const bool gameEnds : {false, true}) {
        SCOPED_TRACE(gameEnds ? "a game's end" : "a deletion");
        Testing::SaveFolder folder;
        Testing::Run run(folder, volumes);
        const std::string annaFile = "profiles\\" + Testing::AddPlayerInAGame(run.manager, L"Anna")->GetFileName();
        const std::string before = folder.Read(annaFile);
        const fs::path user(Halvard::MakeNativePath(folder.User()));
        std::optional<GameFramework::UserFolderLock> lock;
        {
            Testing::FilePermissionsHonoured honoured;
            CloseFolder(user);
            lock.emplace("Tamrisk", folder.User(), std::vector<std::string>());
            CloseFolder(user, fs::perms::owner_all);
        }
        Platform::FolderLock((user / "Tamrisk.lock").string());
        run.keeping.gate.SetUserFolderLock(&*lock);
        if (gameEnds)
            run.ledger.EndGame(*run.manager.GetProfile(L"Anna"), 500);
        else
            run.manager.DeleteProfile(L"Anna");
        EXPECT_EQ(folder.Read(annaFile), before);
        const std::vector<Kind> told{Kind::kSavedElsewhere, Kind::kScoreNotKept};
        EXPECT_EQ(KindsOf(run.keeping.trouble), std::vector<Kind>(told.begin(), told.begin() + (gameEnds ? 2 : 1)));
        EXPECT_TRUE(gameEnds || !AnyLineHas(folder.ErrorLines(), annaFile))
            << testing::PrintToString(folder.ErrorLines());
    }
}

// Two copies in a user folder closed to writing, whose players' folder still
// takes files, write no player's file while neither has the lock; the first
// to save once the folder opens takes it and makes the save and the deletion
// that waited, and the other writes nothing over it.
TEST_F(SaveGateTest, TwoCopiesWithoutTheLockNeverWriteOverEachOthersSaves)
{
    const std::string annaFile = "profiles\\" + OpenProfiles()->AddProfile(L"Anna")->GetFileName();
    const std::string bobFile = "profiles\\" + OpenProfiles()->AddProfile(L"Bob")->GetFileName();
    const std::string before = save.Read(annaFile);
    Keeping otherKeeping(save.Log());
    std::optional<GameFramework::UserFolderLock> lock;
    std::optional<GameFramework::UserFolderLock> otherLock;
    std::unique_ptr<ProfileManager> mine = OpenProfiles();
    ProfileManager other(otherKeeping.Services(save), &volumes, save.User());
    {
        Testing::FilePermissionsHonoured honoured;
        CloseFolder(Native(""));
        lock.emplace("Tamrisk", save.User(), std::vector<std::string>());
        otherLock.emplace("Tamrisk", save.User(), std::vector<std::string>());
        keeping.gate.SetUserFolderLock(&*lock);
        otherKeeping.gate.SetUserFolderLock(&*otherLock);
        mine->GetProfile(L"Anna")->UpdateProgress({1, 0}, true);
        other.GetProfile(L"Anna")->SetName(L"Anna");
        mine->DeleteProfile(L"Bob");
        EXPECT_EQ(save.Read(annaFile), before);
        EXPECT_TRUE(save.Exists(bobFile));
        CloseFolder(Native(""), fs::perms::owner_all);
    }
    mine->Save();
    const std::string saved = save.Read(annaFile);
    EXPECT_NE(saved, before);
    EXPECT_FALSE(save.Exists(bobFile));
    other.GetProfile(L"Anna")->SetName(L"Anna");
    EXPECT_EQ(save.Read(annaFile), saved);
    EXPECT_EQ(KindsOf(otherKeeping.trouble),
              (std::vector<SaveTrouble::Kind>{SaveTrouble::Kind::kFolderClosed, SaveTrouble::Kind::kSavedElsewhere}));
}

} // namespace
