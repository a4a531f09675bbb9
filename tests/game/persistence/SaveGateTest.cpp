#include "framework/persistence/SaveTrouble.h"
#include "framework/persistence/UserFolderLock.h"
#include "game/persistence/ProfileManager.h"
#include "platform/os/FolderLock.h"
#include "tests/game/persistence/SaveFilesBed.h"
#include "tests/support/FilePermissionsHonoured.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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
// its next change, though that copy has ended, deletes no player's file, and
// says of none that it failed to save it.
TEST_F(SaveGateTest, ARunThatFindsAnotherCopysLockFileDeletesNoFile)
{
    const std::string annaFile = "profiles\\" + OpenProfiles()->AddProfile(L"Anna")->GetFileName();
    std::optional<GameFramework::UserFolderLock> lock;
    {
        Testing::FilePermissionsHonoured honoured;
        CloseFolder(Native(""));
        lock.emplace("Tamrisk", save.User());
        CloseFolder(Native(""), fs::perms::owner_all);
    }
    Platform::FolderLock(Native("Tamrisk.lock").string());
    keeping.gate.SetUserFolderLock(&*lock);
    OpenProfiles()->DeleteProfile(L"Anna");
    EXPECT_TRUE(save.Exists(annaFile));
    EXPECT_FALSE(AnyLineHas(save.ErrorLines(), annaFile)) << testing::PrintToString(save.ErrorLines());
    EXPECT_EQ(KindsOf(trouble), (std::vector<SaveTrouble::Kind>{SaveTrouble::Kind::kSavedElsewhere}));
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
        lock.emplace("Tamrisk", save.User());
        otherLock.emplace("Tamrisk", save.User());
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
