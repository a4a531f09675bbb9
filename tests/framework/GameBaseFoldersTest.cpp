/*
 * Checks how a NullGame takes its version, install folder, registry path and user folder from two
 * registry hive files, the program's folder and XDG_DATA_HOME, all set up inside one temporary
 * folder. The fixture creates the folders and points XDG_DATA_HOME and both hives into that
 * folder, and its destructor detaches them again. Each parameterised case writes the hives it
 * names and may put a pack beside the program. It then switches the program folder and only then
 * builds the game, comparing its answers and the InstallFolder warning with the row. The last test
 * checks where the user folder lies and that guarded deletion leaves it standing.
 */
#include "tests/framework/NullGame.h"

#include "engine/core/PathUtils.h"
#include "framework/InstallFolder.h"
#include "platform/os/Registry.h"
#include "tests/support/ScopedProgramFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace {

using Platform::RegistryHive;
using Testing::Failure;
using Testing::NullGame;

// Section header put in front of every hive file that WriteHive writes, so a case's lines fall
// under the key that GetRegistryPath is expected to return.
constexpr const char* kKey = "[SOFTWARE\\TestMaker\\TestTitle]\n";

// One row of the table below. The name becomes the test's name through the lambda at the
// instantiation, so each name must be unique and usable as a test name.
struct FolderCase {
    const char* name;
    // Lines under the game's key in each hive; none: no hive file at all.
    std::optional<std::string> machineValues;
    std::optional<std::string> userValues;
    // When true, program\data\pack0.pak is written under the test's folder. The
    // ThePackBesideTheProgramWinsOverInstallPath row then expects the program folder, even though
    // its InstallPath names a folder that holds data.
    bool packBesideProgram;
    // The game is built with version 100, so 100 here means the registry changed nothing. For
    // example, "Version=abc" expects 0, while a dword value expects 100.
    Halvard::u32 expectedVersion;
    // Below the test's folder; empty: the program's own folder.
    std::string expectedInstallFolder;
    // The start of the line the log is given about InstallPath; empty: none.
    std::string expectedWarning = "";
    // Below the test's folder.
    std::string programFolder = "program";
};

// The hives, the program folder and the user's data folder all lie in a
// folder of the test's own.
class GameBaseFoldersTest : public ::testing::TestWithParam<FolderCase> {
protected:
    // folder_ is declared before program_, so it is built first and its Path can be used in this
    // initialiser. Swapping the two fields would break this.
    GameBaseFoldersTest() : program_(folder_.Path() / "program")
    {
        std::filesystem::create_directories(folder_.Path() / "program");
        // "installed" gets a Data folder so an InstallPath naming it is accepted, while "empty"
        // gets none and so produces the warning about a missing data folder.
        std::filesystem::create_directories(folder_.Path() / "installed" / "Data");
        std::filesystem::create_directories(folder_.Path() / "empty");
        setenv("XDG_DATA_HOME", (folder_.Path() / "xdg").c_str(), 1);
        // The hive files may not exist yet. WriteHive creates them only for cases that give
        // values, so std::nullopt rows test a missing hive.
        Platform::SetRegistryHiveFile(RegistryHive::kMachine, folder_.Native("machine.ini").string());
        Platform::SetRegistryHiveFile(RegistryHive::kUser, folder_.Native("user.ini").string());
    }
    ~GameBaseFoldersTest() override
    {
        // Empty names detach the hives so that later tests do not read this test's files.
        Platform::SetRegistryHiveFile(RegistryHive::kMachine, "");
        Platform::SetRegistryHiveFile(RegistryHive::kUser, "");
        unsetenv("XDG_DATA_HOME");
    }

    void WriteHive(const char* file, const std::optional<std::string>& values)
    {
        // std::nullopt writes no file. An empty string still writes a file holding only kKey,
        // which is the NoValues row.
        if (values.has_value())
            folder_.WriteFile(file, kKey + Expand(*values));
    }

    // "$T" stands for the test's folder as the disk spells it, "$I" for it in
    // the system's form.
    std::string Expand(std::string text) const
    {
        // Every occurrence of each mark is replaced. For example, with the test's folder at
        // /tmp/x, "InstallPath=$T/installed" becomes "InstallPath=/tmp/x/installed".
        for (const auto& [mark, path] : {std::pair{"$T", folder_.Path().string()}, {"$I", folder_.Internal()}}) {
            for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.replace(at, 2, path);
        }
        return text;
    }

    Testing::TempFolder folder_;
    Testing::ScopedProgramFolder program_;
};

TEST_P(GameBaseFoldersTest, VersionAndInstallFolderFollowTheRegistryAndThePack)
{
    const FolderCase& c = GetParam();
    WriteHive("machine.ini", c.machineValues);
    WriteHive("user.ini", c.userValues);
    if (c.packBesideProgram)
        folder_.WriteFile("program\\data\\pack0.pak", "PACK");
    std::filesystem::create_directories(folder_.Native(c.programFolder));
    // This replaces the fixture's program folder for this test only. The row with "Игра..v2/bin"
    // resolves "../../installed" to the test's own "installed", so two dots inside a name must not
    // count as a step up.
    const Testing::ScopedProgramFolder program(folder_.Native(c.programFolder));

    const NullGame game(Failure::kNone, 100);

    EXPECT_EQ(game.GetVersion(), c.expectedVersion);
    // The program folder in the system's form. For the default row this is Internal() followed by
    // "\program".
    const std::string programFolder = folder_.Internal() + "\\" + Halvard::MakeSystemPath(c.programFolder);
    EXPECT_EQ(game.GetInstallFolder(),
              c.expectedInstallFolder.empty() ? programFolder : folder_.Internal() + "\\" + c.expectedInstallFolder);
    EXPECT_EQ(game.GetRegistryPath(), "SOFTWARE\\TestMaker\\TestTitle");
    // The warning comes from a fresh InstallFolder on the same registry path, not from the game.
    const std::string warning = GameFramework::InstallFolder(game.GetRegistryPath()).GetWarning();
    // Only the start of the warning must match, so longer messages, such as the one for a folder
    // without data, may go on after it. An empty expectation matches anything, which is why the
    // next line checks emptiness both ways.
    EXPECT_EQ(warning.substr(0, Expand(c.expectedWarning).size()), Expand(c.expectedWarning));
    EXPECT_EQ(warning.empty(), c.expectedWarning.empty()) << warning;
}

// The TheMachineBeforeTheUser row expects 7 when both hives give a Version, so the machine hive is
// read first. The same order holds for InstallPath in TheMachinesInstallPathBeforeTheUsers.
INSTANTIATE_TEST_SUITE_P(
    Registry, GameBaseFoldersTest,
    ::testing::Values(
        FolderCase{"NoHiveAtAll", std::nullopt, std::nullopt, false, 100, ""},
        FolderCase{"NoValues", "", "", false, 100, ""},
        FolderCase{"VersionFromTheMachine", "\"Version\"=\"105\"\n", std::nullopt, false, 105, ""},
        FolderCase{"VersionFromTheUser", std::nullopt, "Version=105\n", false, 105, ""},
        FolderCase{"TheMachineBeforeTheUser", "Version=7\n", "Version=9\n", false, 7, ""},
        FolderCase{"VersionThatIsNoNumber", "Version=abc\n", std::nullopt, false, 0, ""},
        FolderCase{"VersionStoredAsANumberIsNotAString", "Version=dword:00000069\n", std::nullopt, false, 100, ""},
        FolderCase{"InstallPathWithoutThePack", "InstallPath=$T/installed\n", std::nullopt, false, 100, "installed"},
        FolderCase{"InstallPathWithATrailingSlash", "InstallPath=$T/installed/\n", std::nullopt, false, 100,
                   "installed"},
        FolderCase{"InstallPathInTheSystemsForm", "InstallPath=$I\\installed\\\n", std::nullopt, false, 100,
                   "installed"},
        FolderCase{"RelativeInstallPathLiesBelowTheProgramFolder", "InstallPath=../installed\n", std::nullopt, false,
                   100, "installed"},
        FolderCase{"RelativeInstallPathBesideANameHoldingTwoDots", "InstallPath=../../installed\n", std::nullopt,
                   false, 100, "installed", "", "Игра..v2/bin"},
        FolderCase{"RelativeInstallPathThroughANameHoldingTwoDots", "InstallPath=../Игра..v2/../installed\n",
                   std::nullopt, false, 100, "installed"},
        FolderCase{"TheMachinesInstallPathBeforeTheUsers", "InstallPath=$T/installed\n", "InstallPath=$T/empty\n",
                   false, 100, "installed"},
        FolderCase{"InstallPathThatIsNotThereFallsBack", "InstallPath=$T/missing\n", std::nullopt, false, 100, "",
                   "InstallPath \"$T/missing\" of $T/machine.ini names a folder that is not there ($T/missing); "
                   "the data is read from the program's folder $T/program instead"},
        FolderCase{"InstallPathWithoutDataFallsBack", std::nullopt, "InstallPath=$T/empty/\n", false, 100, "",
                   "InstallPath \"$T/empty/\" of $T/user.ini names a folder without a \"data\" folder"},
        FolderCase{"InstallPathNamingAFileFallsBack", "InstallPath=$T/user.ini\n", "", false, 100, "",
                   "InstallPath \"$T/user.ini\" of $T/machine.ini names a file, not a folder ($T/user.ini); the data "
                   "is read from the program's folder $T/program instead"},
        FolderCase{"EmptyInstallPathIsToldAndFallsBack", "InstallPath=\n", std::nullopt, false, 100, "",
                   "InstallPath \"\" of $T/machine.ini names no folder; the data is read from the program's folder "
                   "$T/program instead"},
        FolderCase{"ThePackBesideTheProgramWinsOverInstallPath", "InstallPath=$T/installed\n", std::nullopt, true,
                   100, ""},
        FolderCase{"NeitherPackNorInstallPath", "Version=100\n", "", false, 100, ""}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// The user's folder is maker and title below the application-data folder,
// and it can never be deleted by the system's guarded deletion.
TEST_F(GameBaseFoldersTest, TheUserFolderLiesBelowTheDataFolderAndIsProtected)
{
    const NullGame game(Failure::kNone);
    // The XDG_DATA_HOME set by the fixture, then the maker and title that also appear in the
    // registry key.
    const std::string expected = folder_.Internal() + "\\xdg\\TestMaker\\TestTitle";
    EXPECT_EQ(game.GetUserFolder(), expected);

    folder_.WriteFile("xdg\\TestMaker\\TestTitle\\high_scores.hsf", "kept");
    // Deletes the folder itself and then its parent. The saved file must survive both calls.
    Halvard::DeleteFolder(expected);
    Halvard::DeleteFolder(folder_.Internal() + "\\xdg\\TestMaker");
    EXPECT_TRUE(std::filesystem::exists(folder_.Native("xdg\\TestMaker\\TestTitle\\high_scores.hsf")));
}

} // namespace
