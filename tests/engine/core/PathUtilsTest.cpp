/*
 * Checks the path helpers on backslash-separated names: splitting a path into folder, name and
 * extension, joining paths with parent steps, wildcard matching, and the disk functions that
 * resolve relative names below the program folder. Each disk test makes a temporary folder and
 * sets it as the program folder for its own scope through ScopedProgramFolder, so names such as
 * "profiles\\a.prf" land inside it and nothing outlives the test. Several disk calls return an
 * optional that holds a value only when the call is refused, so has_value() means failure.
 */
#include "engine/core/PathUtils.h"

#include "engine/core/StringUtils.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedProgramFolder.h"
#include "tests/support/TempFolder.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace Halvard;
using Testing::ScopedProgramFolder;
using Testing::TempFolder;

TEST(PathParts, SplitAtTheLastSeparatorAndDot)
{
    EXPECT_EQ(GetFileName("data\\ui\\menu.xml"), "menu.xml");
    EXPECT_EQ(GetFileName("menu.xml"), "menu.xml");
    EXPECT_EQ(GetFileFolder("data\\ui\\menu.xml"), "data\\ui");
    EXPECT_EQ(GetFileFolder("menu.xml"), "");
    EXPECT_EQ(GetFileExtension("data\\menu.xml"), "xml");
    // Only the final name is searched for a dot, so the dot in "data.v2" lies before the last
    // separator and gives no extension.
    EXPECT_EQ(GetFileExtension("data\\menu"), "");
    EXPECT_EQ(GetFileExtension("data.v2\\menu"), "");
}

TEST(PathParts, SetFileExtensionReplacesAppendsOrRemoves)
{
    std::string path = "model.mlf";
    SetFileExtension(path, "bak");
    EXPECT_EQ(path, "model.bak");
    // Removing an extension drops its dot too, and removing again from a name that has none leaves
    // the name as it is.
    SetFileExtension(path, "");
    EXPECT_EQ(path, "model");
    SetFileExtension(path, "");
    EXPECT_EQ(path, "model");
    SetFileExtension(path, "jpg");
    EXPECT_EQ(path, "model.jpg");
}

TEST(PathParts, ExtensionsCompareWithoutRegardToCase)
{
    EXPECT_TRUE(HasFileExtension("a\\B.JPG", "jpg"));
    EXPECT_FALSE(HasFileExtension("a\\b.jpeg", "jpg"));
}

TEST(PathParts, DataPathsAndAbsolutePaths)
{
    EXPECT_EQ(MakeDataPath("models\\x.mlf"), "data\\models\\x.mlf");
    // A path that is already absolute, with a drive or a leading separator, is not put under data.
    EXPECT_EQ(MakeDataPath("c:\\x.mlf"), "c:\\x.mlf");
    EXPECT_EQ(MakeDataPath("\\home\\x.mlf"), "\\home\\x.mlf");
    EXPECT_TRUE(IsAbsolutePath("\\tmp"));
    EXPECT_FALSE(IsAbsolutePath("tmp\\x"));
    // A place on disk is named as the disk spells it, a data name as the data does.
    EXPECT_EQ(QuotePath("\\home\\jo\\Tamrisk.ini"), "\"/home/jo/Tamrisk.ini\"");
    // The absolute path comes back with forward slashes and the relative one keeps its
    // backslashes; both are wrapped in double quotes.
    EXPECT_EQ(QuotePath("data\\levels\\levels.xml"), "\"data\\levels\\levels.xml\"");
}

TEST(CombinePath, JoinsAndFoldsParentSteps)
{
    EXPECT_EQ(CombinePath("data\\ui", "..\\textures\\t.jpg"), "data\\textures\\t.jpg");
    EXPECT_EQ(CombinePath("data\\ui\\", "x.xml"), "data\\ui\\x.xml");
    EXPECT_EQ(CombinePath("", "x"), "x");
    // An empty relative part gives an empty result, not the base.
    EXPECT_EQ(CombinePath("a", ""), "");
    EXPECT_EQ(CombinePath("b", "..\\c"), "c");
    EXPECT_EQ(CombinePath("a\\b\\c", "..\\..\\d"), "a\\d");
    // With no base there is nothing to climb out of, so the parent step stays in the result.
    EXPECT_EQ(CombinePath("", "..\\x"), "..\\x");
    // Two dots inside a name, as in "a..b", are part of that name; only a whole ".." step climbs,
    // so "x..y\\.." cancels back to the base before "z" is added.
    EXPECT_EQ(CombinePath("\\pkg\\Игра..v2\\bin", "..\\share"), "\\pkg\\Игра..v2\\share");
    EXPECT_EQ(CombinePath("data\\a..b", "x..y\\..\\z"), "data\\a..b\\z");
    EXPECT_EQ(CombinePath("\\usr", "..\\..\\x"), "\\x");
    EXPECT_EQ(CombinePath("\\usr", ".."), "\\");
    // From a relative base the first ".." consumes "a", and the second, with nothing left to
    // remove, stays as "..\\b".
    EXPECT_EQ(CombinePath("a", "..\\..\\b"), "..\\b");
}

TEST(Wildcards, StarsAndQuestionMarksIgnoringCase)
{
    EXPECT_TRUE(MatchesWildcard("*.pak", "Pack0.PAK"));
    EXPECT_TRUE(MatchesWildcard("*", "anything"));
    EXPECT_TRUE(MatchesWildcard("level?.*", "LEVEL3.tkg"));
    // A star can skip past an earlier "b", because only the name's last character has to match the
    // final "b".
    EXPECT_TRUE(MatchesWildcard("*a*b", "xxaxxbxb"));
    // Matching covers the whole name: "pack.pak.bak" ends in ".bak", and "?" stands for exactly
    // one character, so "level12" is one too long.
    EXPECT_FALSE(MatchesWildcard("*.pak", "pack.pak.bak"));
    EXPECT_FALSE(MatchesWildcard("level?", "level12"));
}

TEST(DiskPaths, RelativePathsLieBelowTheProgramFolder)
{
    TempFolder folder;
    ScopedProgramFolder program(folder.Path());
    folder.WriteFile("Data\\UI\\x.xml", "x");
    // The file was written as "Data\\UI\\x.xml"; the lookup still finds it through names in
    // another case, and a folder counts as existing too.
    EXPECT_TRUE(FileExistsOnDisk("data\\ui\\X.xml"));
    EXPECT_TRUE(FileExistsOnDisk("data\\ui"));
    EXPECT_FALSE(FileExistsOnDisk("data\\ui\\y.xml"));
    // An empty name is reported as absent.
    EXPECT_FALSE(FileExistsOnDisk(""));
}

TEST(DiskPaths, CreateFoldersMakesEveryLevelButTheFileAndReusesOtherCases)
{
    TempFolder folder;
    ScopedProgramFolder program(folder.Path());
    fs::create_directories(folder.Path() / "Saves");
    // The last part is taken as the file name and is not created, and the existing "Saves" is
    // reused instead of a second folder "saves" being made beside it.
    CreateFolders("saves\\profiles\\anna\\a.prf");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "Saves" / "profiles" / "anna"));
    EXPECT_FALSE(fs::exists(folder.Path() / "Saves" / "profiles" / "anna" / "a.prf"));
    EXPECT_FALSE(fs::exists(folder.Path() / "saves"));
}

TEST(DiskPaths, DeleteFolderRemovesATreeButNeverTheProgramOrAProtectedFolder)
{
    TempFolder folder;
    ScopedProgramFolder program(folder.Path());
    folder.WriteFile("profiles\\anna\\a.prf", "x");
    folder.WriteFile("user\\Quenbyworks\\Tamrisk\\profiles.pmf", "x");
    ProtectFolderFromDeletion("user\\Quenbyworks\\Tamrisk");
    // Deleting the empty name or the program folder itself is refused, and the checks below show
    // that the whole tree stays in place.
    DeleteFolder("");
    DeleteFolder(GetApplicationFolder());
    // The folder asked for, named in another case, lies above the protected folder, so the call is
    // refused and returns an error value.
    EXPECT_TRUE(DeleteFolder("user\\quenbyworks").has_value());
    EXPECT_TRUE(fs::exists(folder.Path() / "profiles" / "anna" / "a.prf"));
    EXPECT_TRUE(fs::exists(folder.Path() / "user" / "Quenbyworks" / "Tamrisk" / "profiles.pmf"));
    // An empty optional means success: the folder and its file are gone, while their parent stays.
    EXPECT_FALSE(DeleteFolder("profiles\\anna").has_value());
    EXPECT_FALSE(fs::exists(folder.Path() / "profiles" / "anna"));
    EXPECT_TRUE(fs::exists(folder.Path() / "profiles"));
}

// A rename never replaces what has the new name, in whatever case, and moves
// only files; refused, it leaves both sides as they were.
TEST(DiskPaths, RenameFileOnDiskMovesAFileOnlyToAFreeName)
{
    struct Case {
        const char* what;
        const char* existing;
        const char* from;
        const char* to;
        bool renamed;
    };
    const Case cases[] = {
        {"a free name", nullptr, "profiles\\a.prf", "profiles\\a.prf.bad", true},
        {"the source in another case", nullptr, "PROFILES\\A.PRF", "profiles\\a.prf.bad", true},
        {"a file of that name", "profiles\\a.prf.bad", "profiles\\a.prf", "profiles\\a.prf.bad", false},
        {"that name in another case", "profiles\\A.prf.BAD", "profiles\\a.prf", "profiles\\a.prf.bad", false},
        {"a folder of that name", "profiles\\a.prf.bad\\x", "profiles\\a.prf", "profiles\\a.prf.bad", false},
        {"a folder as the source", nullptr, "profiles", "kept", false},
        {"no source", nullptr, "profiles\\b.prf", "profiles\\b.prf.bad", false},
    };
    // Each case gets its own temporary folder and program folder, so no case sees files another
    // case left.
    for (const Case& c : cases) {
        TempFolder folder;
        ScopedProgramFolder program(folder.Path());
        folder.WriteFile("profiles\\a.prf", "player");
        if (c.existing != nullptr)
            folder.WriteFile(c.existing, "earlier");
        // RenameFileOnDisk returns a value only when it refuses, so a case that expects a rename
        // expects an empty optional.
        EXPECT_EQ(!RenameFileOnDisk(c.from, c.to).has_value(), c.renamed) << c.what;
        EXPECT_EQ(fs::exists(folder.Path() / "profiles" / "a.prf"), !c.renamed) << c.what;
        if (c.renamed) {
            EXPECT_EQ(folder.ReadFile("profiles\\a.prf.bad"), "player") << c.what;
        }
        if (c.existing != nullptr) {
            EXPECT_EQ(folder.ReadFile(c.existing), "earlier") << c.what;
        }
    }
}

TEST(DiskSearch, RelativeFolderGivesRelativeNamesAndSubFoldersFullPaths)
{
    TempFolder folder;
    ScopedProgramFolder program(folder.Path());
    folder.WriteFile("packs\\B.pak", "");
    folder.WriteFile("packs\\a.pak", "");
    folder.WriteFile("packs\\notes.txt", "");
    folder.WriteFile("packs\\old.pak\\c.pak", "");
    folder.WriteFile("packs\\other\\d.pak", "");

    std::vector<std::string> found;
    // Only files whose names match are listed, so notes.txt is not. A subfolder is searched only
    // when its own name matches: c.pak inside "old.pak" is found, reported with a full path built
    // from the temporary folder, while d.pak inside "other" is not.
    FindFilesOnDisk("packs", "*.pak", found);
    const std::vector<std::string> expected = {"packs\\B.pak", "packs\\a.pak",
                                               folder.Internal() + "\\packs\\old.pak\\c.pak"};
    EXPECT_EQ(found, expected);
}

TEST(DiskSearch, MissingFolderAddsNothing)
{
    TempFolder folder;
    std::vector<std::string> found = {"kept"};
    // Results are appended to the vector: a missing folder adds nothing and leaves what was
    // already there.
    FindFilesOnDisk(folder.Internal() + "\\none", "*", found);
    EXPECT_EQ(found, std::vector<std::string>{"kept"});
}

} // namespace
