/*
 * Tests how registry lookups map root indices to roots and how they read string values from two
 * hive files, one for the machine and one for the user. The fixture points both hives at ini files
 * in a temporary folder and clears them again on teardown, so no other test reads them. Each value
 * is written under a single key section, and out starts as "untouched" so a test can see whether a
 * failed read wrote to it.
 */
#include "engine/core/Registry.h"

#include "platform/os/Registry.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Halvard;

namespace {

// Both hives point at files of the test.
class RegistryTest : public testing::Test {
protected:
    RegistryTest()
    {
        Platform::SetRegistryHiveFile(Platform::RegistryHive::kMachine, folder.Native("machine.ini").string());
        Platform::SetRegistryHiveFile(Platform::RegistryHive::kUser, folder.Native("user.ini").string());
    }
    // Clearing both hive files stops later tests from reading this test's files once its folder is
    // gone.
    ~RegistryTest() override
    {
        Platform::SetRegistryHiveFile(Platform::RegistryHive::kMachine, "");
        Platform::SetRegistryHiveFile(Platform::RegistryHive::kUser, "");
    }

    void Machine(const std::string& values) const { folder.WriteFile("machine.ini", "[SOFTWARE\\Q\\T]\n" + values); }
    void User(const std::string& values) const { folder.WriteFile("user.ini", "[SOFTWARE\\Q\\T]\n" + values); }

    Testing::TempFolder folder;
    std::string out = "untouched";
};

TEST_F(RegistryTest, RootIndicesNameThePredefinedRootsAndOthersTheCurrentUser)
{
    EXPECT_EQ(GetRegistryRoot(0), RegistryRoot::kClassesRoot);
    EXPECT_EQ(GetRegistryRoot(1), RegistryRoot::kCurrentConfig);
    EXPECT_EQ(GetRegistryRoot(2), RegistryRoot::kCurrentUser);
    EXPECT_EQ(GetRegistryRoot(3), RegistryRoot::kLocalMachine);
    EXPECT_EQ(GetRegistryRoot(4), RegistryRoot::kUsers);
    // Any index past 4, up to the largest u32, falls back to the current user.
    EXPECT_EQ(GetRegistryRoot(5), RegistryRoot::kCurrentUser);
    EXPECT_EQ(GetRegistryRoot(0xFFFFFFFF), RegistryRoot::kCurrentUser);
}

TEST_F(RegistryTest, EachRootReadsItsOwnHive)
{
    Machine("Version=100\n");
    User("Version=105\n");
    EXPECT_TRUE(ReadRegistryStringFromRoot(3, "SOFTWARE\\Q\\T", "Version", out));
    EXPECT_EQ(out, "100");
    EXPECT_TRUE(ReadRegistryStringFromRoot(2, "SOFTWARE\\Q\\T", "Version", out));
    EXPECT_EQ(out, "105");
    // Index 9 names no root, so it reads the user's hive just as index 2 does.
    EXPECT_TRUE(ReadRegistryStringFromRoot(9, "SOFTWARE\\Q\\T", "Version", out));
    EXPECT_EQ(out, "105");
}

TEST_F(RegistryTest, RootsWithoutAHiveHoldNothing)
{
    Machine("Version=100\n");
    User("Version=105\n");
    // The classes root, current config and users roots have no hive file, so every read from them
    // fails without writing out.
    for (u32 root : {0u, 1u, 4u})
        EXPECT_FALSE(ReadRegistryStringFromRoot(root, "SOFTWARE\\Q\\T", "Version", out)) << root;
    EXPECT_EQ(out, "untouched");
}

TEST_F(RegistryTest, TheMachinesValueComesBeforeTheUsers)
{
    Machine("InstallPath=/opt/t\n");
    User("InstallPath=/home/t\nLanguage=RU\n");
    // Both hives hold InstallPath and the machine's value is taken; key and value names match in
    // any case.
    EXPECT_TRUE(ReadRegistryString("SOFTWARE\\Q\\T", "InstallPath", out));
    EXPECT_EQ(out, "/opt/t");
    EXPECT_TRUE(ReadRegistryString("software\\q\\t", "language", out));
    EXPECT_EQ(out, "RU");
    EXPECT_EQ(FindRegistryString("SOFTWARE\\Q\\T", "InstallPath", out), RegistryRoot::kLocalMachine);
    EXPECT_EQ(FindRegistryString("SOFTWARE\\Q\\T", "Language", out), RegistryRoot::kCurrentUser);
    // FindRegistryString names the root the value came from, or gives nullopt when neither hive
    // has it.
    EXPECT_EQ(FindRegistryString("SOFTWARE\\Q\\T", "Version", out), std::nullopt);
}

TEST_F(RegistryTest, AMissingValueInBothHivesIsFalseAndLeavesTheTextAlone)
{
    EXPECT_FALSE(ReadRegistryString("SOFTWARE\\Q\\T", "Version", out));
    Machine("Other=1\n");
    EXPECT_FALSE(ReadRegistryString("SOFTWARE\\Q\\T", "Version", out));
    EXPECT_EQ(out, "untouched");
}

TEST_F(RegistryTest, ANumberIsReportedAsMissingAndTheUsersStringIsReadInstead)
{
    // A dword is not a string, so the machine read fails; the combined read then falls through to
    // the user's quoted string, which comes back without its quotes.
    Machine("Version=dword:00000064\n");
    EXPECT_FALSE(ReadRegistryStringFromRoot(3, "SOFTWARE\\Q\\T", "Version", out));
    User("Version=\"105\"\n");
    EXPECT_TRUE(ReadRegistryString("SOFTWARE\\Q\\T", "Version", out));
    EXPECT_EQ(out, "105");
}

TEST_F(RegistryTest, ALongValueIsCutToTheReadersBuffer)
{
    // Of the 5000 characters, only the first 4095 come back.
    User("Long=" + std::string(5000, 'x') + "\n");
    EXPECT_TRUE(ReadRegistryString("SOFTWARE\\Q\\T", "Long", out));
    EXPECT_EQ(out, std::string(4095, 'x'));
}

} // namespace
