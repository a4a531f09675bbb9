/*
 * Checks the platform path functions against real folders built for each test. ResolvePath maps a
 * path to its spelling on disk, one component at a time and without regard to case. PathExists,
 * OpenForReading and DeletePath accept paths in the same case-free way. ListFolder reports entries
 * sorted, with links not followed. DeletePath removes trees but refuses the root, the program
 * folder, protected folders and the data folder. Each test builds files under a TempFolder and
 * compares results with paths made by Native.
 */
#include "platform/os/FileSystem.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedProgramFolder.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Testing::TempFolder;

// Appending an empty relative part gives the folder followed by a separator, which is how the
// listing and deletion tests name the folder itself.
std::string Native(const TempFolder& folder, const std::string& relative) { return (folder.Path() / relative).string(); }

TEST(PathResolution, FindsEachComponentWithoutRegardToCase)
{
    TempFolder folder;
    folder.WriteFile("Data\\UI\\Menu.xml", "x");
    // Each component of the query is matched on disk, so data/ui/MENU.XML comes back as
    // Data/UI/Menu.xml.
    EXPECT_EQ(Platform::ResolvePath(Native(folder, "data/ui/MENU.XML")), Native(folder, "Data/UI/Menu.xml"));
    EXPECT_TRUE(Platform::PathExists(Native(folder, "DATA/Ui/menu.xml")));
}

TEST(PathResolution, PrefersTheExactSpellingWhenSeveralExist)
{
    TempFolder folder;
    // Two folders that differ only in case exist side by side here, so case-free matching alone
    // cannot pick one.
    folder.WriteFile("Data\\a.txt", "upper");
    folder.WriteFile("data\\a.txt", "lower");
    EXPECT_EQ(Platform::ResolvePath(Native(folder, "data/a.txt")), Native(folder, "data/a.txt"));
    EXPECT_EQ(Platform::ResolvePath(Native(folder, "Data/a.txt")), Native(folder, "Data/a.txt"));
}

TEST(PathResolution, KeepsTheMissingRestAsGiven)
{
    TempFolder folder;
    fs::create_directories(folder.Path() / "Saves");
    // Saves exists and takes its real spelling; New and File.sav do not exist, so they are
    // returned exactly as written.
    EXPECT_EQ(Platform::ResolvePath(Native(folder, "saves/New/File.sav")), Native(folder, "Saves/New/File.sav"));
    EXPECT_FALSE(Platform::PathExists(Native(folder, "saves/New")));
}

TEST(PathResolution, OpensOnlyRegularFilesForReading)
{
    TempFolder folder;
    folder.WriteFile("Sub\\file.bin", "abc");
    std::FILE* file = Platform::OpenForReading(Native(folder, "sub/FILE.bin"));
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // The folder resolves but is not a regular file, so it is refused just like the missing name.
    EXPECT_EQ(Platform::OpenForReading(Native(folder, "sub")), nullptr);
    EXPECT_EQ(Platform::OpenForReading(Native(folder, "missing")), nullptr);
}

// A link lists as a file whatever it leads to, so that whoever opens it
// hears that it leads to no file.
TEST(FolderListing, SortsByNameKeepsCaseAndListsLinksAsFilesNotFollowed)
{
    TempFolder folder;
    TempFolder outside;
    folder.WriteFile("b.txt", "");
    folder.WriteFile("A.TXT", "");
    folder.WriteFile("Sub\\c.txt", "");
    fs::create_directory_symlink(outside.Path(), folder.Path() / "linkedFolder");
    fs::create_symlink(folder.Path() / "b.txt", folder.Path() / "linkedFile");
    fs::create_symlink(outside.Path() / "gone", folder.Path() / "linkedNowhere");

    const std::vector<Platform::FolderEntry> entries = Platform::ListFolder(Native(folder, ""));
    // Sorting is by byte value, so the capitals come first: A.TXT, then Sub, then b.txt and the
    // three links starting with l.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].name, "A.TXT");
    EXPECT_EQ(entries[1].name, "Sub");
    EXPECT_TRUE(entries[1].isFolder);
    EXPECT_EQ(entries[2].name, "b.txt");
    EXPECT_EQ(entries[3].name, "linkedFile");
    EXPECT_FALSE(entries[3].isFolder);
    EXPECT_EQ(entries[4].name, "linkedFolder");
    // The link leads to a folder, yet it is listed as a file because it is not followed.
    EXPECT_FALSE(entries[4].isFolder);
    EXPECT_EQ(entries[5].name, "linkedNowhere");
}

TEST(GuardedDeletion, RemovesAFolderTreeGivenInAnyCase)
{
    TempFolder folder;
    folder.WriteFile("Profiles\\Anna\\a.prf", "x");
    // Zero means success, and profiles/anna resolves to Profiles/Anna. Only Anna goes, and its
    // parent stays.
    EXPECT_EQ(Platform::DeletePath(Native(folder, "profiles/anna")), 0);
    EXPECT_FALSE(fs::exists(folder.Path() / "Profiles" / "Anna"));
    EXPECT_TRUE(fs::exists(folder.Path() / "Profiles"));
}

TEST(GuardedDeletion, RemovesLinksWithoutTouchingWhatTheyPointTo)
{
    TempFolder folder;
    TempFolder outside;
    outside.WriteFile("keep.txt", "x");
    folder.WriteFile("Doomed\\a.txt", "x");
    fs::create_directory_symlink(outside.Path(), folder.Path() / "Doomed" / "link");
    EXPECT_EQ(Platform::DeletePath(Native(folder, "Doomed")), 0);
    EXPECT_FALSE(fs::exists(folder.Path() / "Doomed"));
    // The link inside the doomed tree is removed as a link, so the folder it leads to keeps its
    // file.
    EXPECT_EQ(outside.ReadFile("keep.txt"), "x");
}

TEST(GuardedDeletion, RefusesEmptyRootProgramAndProtectedFolders)
{
    TempFolder program;
    TempFolder user;
    program.WriteFile("game.exe", "x");
    user.WriteFile("Quenbyworks\\Tamrisk\\profiles.pmf", "x");
    // Sets the program folder for the duration of this scope.
    Testing::ScopedProgramFolder scoped(program.Path());
    Platform::AddProtectedFolder(Native(user, "Quenbyworks/Tamrisk"));

    EXPECT_NE(Platform::DeletePath(""), 0);
    EXPECT_NE(Platform::DeletePath("/"), 0);
    EXPECT_NE(Platform::DeletePath(Native(program, "")), 0);
    // The program folder's parent contains it, so deleting the parent is refused as well.
    EXPECT_NE(Platform::DeletePath(Native(program, "..")), 0);
    // The protected folder is refused even when named in another case, and so is its parent on the
    // next line.
    EXPECT_NE(Platform::DeletePath(Native(user, "quenbyworks/tamrisk")), 0);
    EXPECT_NE(Platform::DeletePath(Native(user, "Quenbyworks")), 0);
    EXPECT_TRUE(fs::exists(program.Path() / "game.exe"));
    EXPECT_TRUE(fs::exists(user.Path() / "Quenbyworks" / "Tamrisk" / "profiles.pmf"));
}

TEST(GuardedDeletion, RefusesTheApplicationDataFolder)
{
    TempFolder data;
    data.WriteFile("Quenbyworks\\Tamrisk\\profiles.pmf", "x");
    const char* given = std::getenv("XDG_DATA_HOME");
    const std::string saved = given != nullptr ? given : "";
    ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    // The result is taken while the variable is overridden; the variable is then put back before
    // any check runs.
    const bool deleted = Platform::DeletePath(data.Path().string()) == 0;
    if (given != nullptr)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(fs::exists(data.Path() / "Quenbyworks" / "Tamrisk" / "profiles.pmf"));
}

} // namespace
