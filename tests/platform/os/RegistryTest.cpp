/*
 * Checks reading registry values from hive files kept as sectioned text, and where those files are
 * looked for. RegistryFileTest points the user hive at a file in a fresh temporary folder for each
 * test and clears that override afterwards. Its tests write the file, call ReadRegistryValue and
 * inspect the optional result's isString flag and text. The RegistryHiveFiles tests derive the
 * machine hive from XDG_CONFIG_DIRS, and the user hive from XDG_CONFIG_HOME, HOME or the password
 * database. They change variables only through ScopedVariable, so each variable is restored when
 * its scope ends.
 */
#include "platform/os/Registry.h"

#include <filesystem>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnknownUser.h"

namespace {

using Platform::ReadRegistryValue;
using Testing::ScopedVariable;
using Platform::RegistryHive;

class RegistryFileTest : public testing::Test {
protected:
    // The folder member is built before this body runs, so its path is valid. With the override in
    // place, reads never touch the user's real configuration.
    RegistryFileTest() { Platform::SetRegistryHiveFile(RegistryHive::kUser, folder.Native("user.ini").string()); }
    // An empty path clears the override, as the override test shows, so later tests see the
    // default location again.
    ~RegistryFileTest() override { Platform::SetRegistryHiveFile(RegistryHive::kUser, ""); }

    void Write(const std::string& contents) const { folder.WriteFile("user.ini", contents); }

    // A missing value and a non-string value both become nullopt, so the tests can compare plain
    // text.
    static std::optional<std::string> String(const std::string& key, const std::string& name)
    {
        const auto value = ReadRegistryValue(RegistryHive::kUser, key, name);
        if (!value || !value->isString)
            return std::nullopt;
        return value->text;
    }

    Testing::TempFolder folder;
};

TEST_F(RegistryFileTest, ReadsPlainAndQuotedStringsOfTheirKey)
{
    // Around an unquoted name and value, spaces are trimmed, so "/opt/tamrisk " reads without its
    // trailing space. In quoted text, a doubled backslash reads as one backslash, and a backslash
    // before a quote reads as a quote.
    Write("[SOFTWARE\\Quenbyworks\\Tamrisk]\n"
          "InstallPath = /opt/tamrisk \n"
          "\"Version\"=\"105\"\n"
          "\"Quoted Name\"=\"C:\\\\Games \\\"Tamrisk\\\"\"\n");
    EXPECT_EQ(String("SOFTWARE\\Quenbyworks\\Tamrisk", "InstallPath"), "/opt/tamrisk");
    EXPECT_EQ(String("SOFTWARE\\Quenbyworks\\Tamrisk", "Version"), "105");
    EXPECT_EQ(String("SOFTWARE\\Quenbyworks\\Tamrisk", "Quoted Name"), "C:\\Games \"Tamrisk\"");
}

TEST_F(RegistryFileTest, KeysAndNamesMatchWithoutRegardToCaseOrBackslashesAtTheEnds)
{
    // The section header carries backslashes at both ends and mixed case, yet it matches both
    // spellings of the key asked for.
    Write("[\\Software\\QUENBYWORKS\\tamrisk\\]\nLanguage=RU\n");
    EXPECT_EQ(String("SOFTWARE\\Quenbyworks\\Tamrisk", "language"), "RU");
    EXPECT_EQ(String("software\\quenbyworks\\tamrisk\\", "LANGUAGE"), "RU");
}

TEST_F(RegistryFileTest, OnlyTheValuesOfTheNamedKeyAreSeen)
{
    // Values belong only to their own section. A parent key sees none of its subkeys' values, and
    // a subkey sees none of its parent's.
    Write("[SOFTWARE\\Other]\nVersion=1\n[SOFTWARE\\Other\\Deeper]\nVersion=2\n");
    EXPECT_EQ(String("SOFTWARE\\Other", "Version"), "1");
    EXPECT_EQ(String("SOFTWARE\\Other\\Deeper", "Version"), "2");
    EXPECT_EQ(String("SOFTWARE", "Version"), std::nullopt);
}

TEST_F(RegistryFileTest, NumbersAndBinaryDataAreValuesButNotStrings)
{
    // dword:, hex: and hex(2): values are found, but they are flagged as not strings.
    Write("[K]\nCount=dword:00000064\nBlob=hex:01,02\nPath=hex(2):25,00\n");
    for (const char* name : {"Count", "Blob", "Path"}) {
        const auto value = ReadRegistryValue(RegistryHive::kUser, "K", name);
        ASSERT_TRUE(value.has_value()) << name;
        EXPECT_FALSE(value->isString) << name;
    }
}

TEST_F(RegistryFileTest, TheDefaultValueIsNamedByAnAt)
{
    Write("[K]\n@=the default\n");
    // An empty name asks for the value written with @.
    EXPECT_EQ(String("K", ""), "the default");
}

TEST_F(RegistryFileTest, LaterLinesOverrideEarlierOnesAndCommentsAndWindowsLineEndsAreIgnored)
{
    // Lines starting with ; or # are skipped, and carriage returns are dropped. Because the
    // section is reopened, the last Name in K wins.
    Write("; a comment\r\n[K]\r\n# Name=commented\r\nName=first\r\n[Other]\r\nName=other\r\n[K]\r\nName=second\r\n");
    EXPECT_EQ(String("K", "Name"), "second");
}

TEST_F(RegistryFileTest, MissingFilesKeysValuesAndMalformedLinesGiveNothing)
{
    // No Write has happened yet, so there is no hive file at all.
    EXPECT_EQ(ReadRegistryValue(RegistryHive::kUser, "K", "Name"), std::nullopt);
    // A line without = and a quoted name with no closing quote are both skipped rather than read
    // as values.
    Write("[K]\nNo equals sign here\n\"Unclosed=x\n");
    EXPECT_EQ(ReadRegistryValue(RegistryHive::kUser, "K", "Name"), std::nullopt);
    EXPECT_EQ(ReadRegistryValue(RegistryHive::kUser, "K", "No equals sign here"), std::nullopt);
    EXPECT_EQ(ReadRegistryValue(RegistryHive::kUser, "Missing", "Name"), std::nullopt);
}

// The first system configuration folder holding the machine's hive wins;
// with none holding it, the list's first folder is where it belongs. "$T"
// stands for the test's folder.
TEST(RegistryHiveFiles, TheMachineHiveLiesInTheFirstSystemConfigurationFolderThatHoldsIt)
{
    // list is the XDG_CONFIG_DIRS text, with null meaning unset. holders are the folders that get
    // a hive file. expected is the folder whose file should be chosen.
    struct Row {
        const char* list;
        std::vector<std::string> holders;
        std::string expected;
    };
    // Empty entries between colons are skipped. Relative entries are ignored even when they hold a
    // hive, so relative:$T/second picks $T/second. Unset, empty or only-relative lists fall back
    // to /etc/xdg.
    const std::vector<Row> rows = {
        {"$T/first:$T/second", {"first", "second"}, "$T/first"},
        {"$T/first:$T/second", {"second"}, "$T/second"},
        {"$T/first:$T/second", {}, "$T/first"},
        {"::$T/first::$T/second:", {"second"}, "$T/second"},
        {"relative:$T/second", {"relative", "second"}, "$T/second"},
        {"relative:$T/second", {}, "$T/second"},
        {nullptr, {}, "/etc/xdg"},
        {"", {}, "/etc/xdg"},
        {":relative:", {}, "/etc/xdg"},
    };
    for (const Row& row : rows) {
        const Testing::TempFolder folder;
        const auto expand = [&](std::string text) {
            for (size_t at = text.find("$T"); at != std::string::npos; at = text.find("$T"))
                text.replace(at, 2, folder.Path().string());
            return text;
        };
        // A relative folder is taken from where the program stands, so the
        // test stands in its own folder.
        const std::filesystem::path before = std::filesystem::current_path();
        // Relative entries would find their hives here if they were followed, so ignoring them is
        // really tested.
        std::filesystem::current_path(folder.Path());
        for (const std::string& holder : row.holders)
            folder.WriteFile(holder + "\\halvard\\registry-machine.ini", "[K]\nName=" + holder + "\n");
        const std::string list = row.list != nullptr ? expand(row.list) : std::string();
        const ScopedVariable dirs("XDG_CONFIG_DIRS", row.list != nullptr ? list.c_str() : nullptr);
        const std::string file = Platform::RegistryHiveFile(RegistryHive::kMachine);
        const auto value = ReadRegistryValue(RegistryHive::kMachine, "K", "Name");
        // The working folder is restored before the temporary folder is removed at the end of the
        // iteration.
        std::filesystem::current_path(before);
        SCOPED_TRACE(row.list != nullptr ? row.list : "(unset)");
        EXPECT_EQ(file, expand(row.expected) + "/halvard/registry-machine.ini");
        if (!row.holders.empty()) {
            // The value equals the last part of the expected folder; for $T/second it is "second".
            EXPECT_EQ(value ? value->text : "(none)", std::filesystem::path(row.expected).filename().string());
        }
    }
}

TEST(RegistryHiveFiles, TheUserHiveLiesInTheUsersConfigurationFolder)
{
    ScopedVariable home("HOME", "/home/player");
    {
        ScopedVariable config("XDG_CONFIG_HOME", "/home/player/conf");
        // An absolute XDG_CONFIG_HOME is used as it stands.
        EXPECT_EQ(Platform::RegistryHiveFile(RegistryHive::kUser), "/home/player/conf/halvard/registry-user.ini");
    }
    ScopedVariable relative("XDG_CONFIG_HOME", "relative/conf");
    // A relative XDG_CONFIG_HOME is ignored, and the path falls back to HOME followed by .config.
    EXPECT_EQ(Platform::RegistryHiveFile(RegistryHive::kUser), "/home/player/.config/halvard/registry-user.ini");
}

// Without HOME (or with one that names no folder) the user's hive lies in
// his home folder from the password database, as the user folder does,
// never at the root of the disk.
TEST(RegistryHiveFiles, WithoutHomeTheUserHiveLiesInTheHomeFolderOfThePasswordDatabase)
{
    const passwd* entry = ::getpwuid(::getuid());
    // Without an absolute home folder in the database, the expected path below cannot be formed.
    ASSERT_TRUE(entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/')
        << "this user has no home folder in the password database";
    const std::string expected = std::string(entry->pw_dir) + "/.config/halvard/registry-user.ini";
    const ScopedVariable config("XDG_CONFIG_HOME", nullptr);
    // HOME unset, empty and relative are all treated alike and fall back to the database's home
    // folder.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
        const ScopedVariable variable("HOME", home);
        EXPECT_EQ(Platform::RegistryHiveFile(RegistryHive::kUser), expected) << (home != nullptr ? home : "(unset)");
    }
}

// A user the password database does not know, with neither HOME nor
// XDG_CONFIG_HOME, has no hive of his own, and nothing is read for him.
// Only the superuser can become such a user, in a child process.
TEST(RegistryHiveFiles, AUserWithoutAnyHomeHasNoHiveOfHisOwn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "becoming a user without an entry needs the superuser";
    const ScopedVariable home("HOME", nullptr);
    const ScopedVariable config("XDG_CONFIG_HOME", nullptr);
    // The function returns true only when there is no hive path and nothing can be read. The
    // child's exit status is then compared with 0.
    EXPECT_EQ(Testing::ExitStatusAsUnknownUser([] {
        return Platform::RegistryHiveFile(RegistryHive::kUser).empty() &&
               !ReadRegistryValue(RegistryHive::kUser, "SOFTWARE\\Quenbyworks\\Tamrisk", "Version");
    }), 0);
}

TEST(RegistryHiveFiles, AnOverrideWinsUntilItIsCleared)
{
    // With XDG_CONFIG_DIRS unset, the path after the override is cleared must be the /etc/xdg
    // default.
    ScopedVariable dirs("XDG_CONFIG_DIRS", nullptr);
    Platform::SetRegistryHiveFile(RegistryHive::kMachine, "/tmp/machine.ini");
    EXPECT_EQ(Platform::RegistryHiveFile(RegistryHive::kMachine), "/tmp/machine.ini");
    Platform::SetRegistryHiveFile(RegistryHive::kMachine, "");
    EXPECT_EQ(Platform::RegistryHiveFile(RegistryHive::kMachine), "/etc/xdg/halvard/registry-machine.ini");
}

} // namespace
