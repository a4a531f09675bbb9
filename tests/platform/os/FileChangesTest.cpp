/*
 * Platform::FileChanges is a hook set with SetFileChanges that file changes ask through Allow
 * before acting. A nonzero errno refuses the change. The tests install a Refusing hook for one
 * kind of change. They check that ReplacementFile, DeletePath, RenameFile, CreateFolder and
 * FolderLock each fail with that errno and leave the files as they were. The hook is a single
 * global, so each Refusing is destroyed before the next one is built.
 */
#include "platform/os/FileChanges.h"

#include <gtest/gtest.h>

#include "platform/os/FileSystem.h"
#include "platform/os/FolderLock.h"
#include "platform/os/Paths.h"
#include "platform/os/ReplacementFile.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Platform::FileChange;
using Testing::TempFolder;

// Refuses one kind of change with an errno value and records what was asked.
class Refusing : public Platform::FileChanges {
public:
    // Building installs this hook and destruction clears it to nullptr, so the scopes below keep
    // one Refusing alive at a time.
    Refusing(FileChange refused, int error) : refused_(refused), error_(error) { Platform::SetFileChanges(this); }
    ~Refusing() override { Platform::SetFileChanges(nullptr); }
    // Records every path asked about and refuses only the chosen kind; all others get 0.
    int Allow(FileChange change, const std::string& path) override
    {
        asked.push_back(path);
        return change == refused_ ? error_ : 0;
    }
    std::vector<std::string> asked;

private:
    FileChange refused_;
    int error_;
};

// A save refused at any step fails as the system's call would, with its
// fault, and leaves the old file as it was and no temporary file beside it.
TEST(FileChanges, AReplacementRefusedAtAnyStepFailsWithTheSystemsFaultAndKeepsTheOldFile)
{
    struct Row {
        FileChange refused;
        int error;
        Platform::WriteFault fault;
    };
    // Each errno maps to its own WriteFault, with EIO falling to kOther.
    const Row rows[] = {
        {FileChange::kMakeFile, EACCES, Platform::WriteFault::kNoRight},
        {FileChange::kWrite, EFBIG, Platform::WriteFault::kTooLarge},
        {FileChange::kFlush, ENOSPC, Platform::WriteFault::kNoRoom},
        {FileChange::kRename, EIO, Platform::WriteFault::kOther},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.refused));
        TempFolder folder;
        folder.WriteFile("save.dat", "old");
        const std::string target = (folder.Path() / "save.dat").string();
        Refusing refusing(row.refused, row.error);
        Platform::ReplacementFile file(target);
        // When opening is refused, Write is never reached, but Commit is still called so the fault
        // and reason can be read in every row.
        const bool written = file.IsOpen() && file.Write("new", 3) == 3;
        const bool committed = file.Commit();
        EXPECT_FALSE(written && committed);
        EXPECT_EQ(file.GetFault(), row.fault);
        EXPECT_EQ(file.GetReason(), Platform::SystemReason(row.error));
        EXPECT_EQ(folder.ReadFile("save.dat"), "old");
        // Exactly one entry means save.dat alone, with no temporary file left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
        EXPECT_EQ(refusing.asked.front(), target);
    }
}

// Removals, renames, folders and the lock file made ask too, each failing
// with the errno given and touching nothing.
TEST(FileChanges, DeletionsRenamesFoldersAndTheLockFileFailAsRefused)
{
    TempFolder folder;
    folder.WriteFile("own/kept/note", "");
    folder.WriteFile("player.prf", "bytes");
    {
        Refusing refusing(FileChange::kRemove, EPERM);
        EXPECT_EQ(Platform::DeletePath((folder.Path() / "own").string()), EPERM);
        // Deleting the folder asks first about its deepest file, is refused there and returns the
        // errno.
        EXPECT_EQ(refusing.asked.front(), (folder.Path() / "own/kept/note").string());
    }
    EXPECT_TRUE(fs::exists(folder.Path() / "own/kept/note"));
    {
        Refusing refusing(FileChange::kRename, EPERM);
        EXPECT_NE(0, Platform::RenameFile((folder.Path() / "player.prf").string(), (folder.Path() / "b").string()));
        EXPECT_TRUE(fs::exists(folder.Path() / "player.prf"));
    }
    {
        Refusing refusing(FileChange::kMakeFolder, EACCES);
        EXPECT_FALSE(Platform::CreateFolder((folder.Path() / "new").string()));
        EXPECT_FALSE(fs::exists(folder.Path() / "new"));
    }
    // This Refusing lives to the end. The lock file cannot be made, so the lock is unavailable,
    // and the later DeletePath succeeds because only kMakeFile is refused.
    Refusing refusing(FileChange::kMakeFile, EACCES);
    const Platform::FolderLock lock((folder.Path() / "Game.lock").string());
    EXPECT_EQ(lock.GetState(), Platform::FolderLock::State::kUnavailable);
    EXPECT_FALSE(fs::exists(folder.Path() / "Game.lock"));
    EXPECT_EQ(Platform::DeletePath((folder.Path() / "own").string()), 0);
}

} // namespace
