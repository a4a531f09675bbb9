/*
 * Checks ProfileManager against files on disk. Each test opens managers over one
 * Testing::SaveFolder, often one after another, so that what one manager writes to profiles.pmf
 * and the profiles folder is what the next one reads. MakeProfiles and the scoped blocks drop a
 * manager before the next Open. Byte offsets into the list file are worked out from its header and
 * name fields, so that tests can damage or check single values. RecordedVolumes is the sound set
 * every manager gets: it logs the order of its setters and, with device false, keeps its old
 * volumes while still logging the call.
 */
#include "game/persistence/ProfileManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/PathUtils.h"
#include "framework/sound/SoundVolumes.h"
#include "game/persistence/Profile.h"
#include "tests/game/persistence/SaveFilesBed.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LogProbe.h"
#include "tests/support/SaveFolder.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <tuple>
#include <utility>

namespace {

using GameFramework::LevelReference;
using GameFramework::ProfileBase;
using Halvard::u32;
using Tamrisk::ProfileManager;

// The sound set's volumes, with the order in which they were set; without
// a device it keeps none.
class RecordedVolumes : public GameFramework::SoundVolumes {
public:
    float GetMusicVolume() const override { return music; }
    float GetSoundVolume() const override { return sound; }
    void SetMusicVolume(float volume) override { Set(music, volume, "music"); }
    void SetSoundVolume(float volume) override { Set(sound, volume, "sound"); }
    bool KeepsVolumes() const override { return device; }

    float music = 0.5f;
    float sound = 0.5f;
    bool device = true;
    std::vector<std::string> calls;

private:
    // Logs the call in every case; with device false the kept volume stays what it was, which is
    // why the WithoutASoundDevice case still hears the ini volumes.
    void Set(float& kept, float volume, const char* which)
    {
        kept = device ? volume : kept;
        calls.push_back(which);
    }
};

// Each test gets a fresh save folder and sound set; managers are made on demand, so one test can
// reopen the folder several times.
class ProfileManagerTest : public testing::Test {
protected:
    // Every call builds a new manager that reads the folder as it is now. Building one can already
    // write, as the empty list in the first test shows.
    std::unique_ptr<ProfileManager> Open()
    {
        return std::make_unique<ProfileManager>(GameFramework::FileServices{save.Log(), save.Files()}, &volumes,
                                                save.User());
    }

    // Profiles made by a manager that is gone again: their file names in the
    // order given.
    std::vector<std::string> MakeProfiles(std::initializer_list<const wchar_t*> names, const wchar_t* current = nullptr)
    {
        // The manager is destroyed when this returns, so the test's own Open reads everything back
        // from disk. File names come back in the order the names were given, not in the manager's
        // sorted order. A current name, matched like any lookup, is saved into the list file.
        const auto manager = Open();
        std::vector<std::string> fileNames;
        for (const wchar_t* name : names)
            fileNames.push_back(manager->AddProfile(name)->GetFileName());
        if (current != nullptr)
            manager->SetCurrentProfile(manager->GetProfile(current), ProfileManager::ListSaving::kSaveFile);
        return fileNames;
    }

    // Names in the manager's list order, which these tests show to be alphabetical without regard
    // to case (Anna before bob).
    static std::vector<std::wstring> Names(const ProfileManager& manager)
    {
        std::vector<std::wstring> names;
        for (const auto& profile : manager.GetProfiles())
            names.push_back(profile->GetName());
        return names;
    }

    // "(none)" is also the value a VolumesCase expects when every profile is gone.
    static std::wstring CurrentName(const ProfileManager& manager)
    {
        return manager.GetCurrentProfile() != nullptr ? manager.GetCurrentProfile()->GetName() : L"(none)";
    }

    // Gives the file a time of writing a minute ago.
    void WrittenBefore(const std::string& relative) const
    {
        // The relative path uses backslashes like the other SaveFolder calls and is turned into a
        // native path here.
        const std::filesystem::path path(Halvard::MakeNativePath(save.User() + "\\" + relative));
        // Setting the time a minute back makes the file older than files written during the test.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    }

    static std::string EmptyList()
    {
        // The list file with no current profile and no records: a 13-byte header stating a total
        // of 20 bytes, three bytes where the current name goes, and a four-byte record count of 0.
        return Testing::VersionedHeader(13 + 3 + 4, "FLPMF", 100) + std::string("\x01\0\0", 3) +
               Testing::LittleEndian(0);
    }

    Testing::SaveFolder save;
    RecordedVolumes volumes;
};

// A folder with neither profiles nor a list: the manager writes the empty list at once and sets
// nothing aside as bad.
TEST_F(ProfileManagerTest, WithoutFolderAndListNoProfileIsCurrentAndAnEmptyListIsWritten)
{
    const auto manager = Open();
    EXPECT_EQ(manager->GetProfileCount(), 0u);
    EXPECT_EQ(manager->GetCurrentProfile(), nullptr);
    EXPECT_EQ(save.Read("profiles.pmf"), EmptyList());
    EXPECT_FALSE(save.Exists("profiles.pmf.bad"));
    EXPECT_TRUE(save.ErrorLines().empty());
}

TEST_F(ProfileManagerTest, TheCurrentNameAndTheRecordsReadBack)
{
    // "BOB" finds bob, so the lookup that makes a profile current ignores case.
    MakeProfiles({L"bob", L"Anna"}, L"BOB");
    {
        const auto manager = Open();
        // SubmitLevelTime takes the level as stage and level, then the holder, the mode and the
        // time, and returns true when the time becomes the record.
        EXPECT_TRUE(manager->SubmitLevelTime({0, 1}, L"bob", 0, 20.0f));
        EXPECT_TRUE(manager->SubmitLevelTime({1, 0}, L"Anna", 1, 35.5f));
    }
    const auto manager = Open();
    // The reopened list is sorted without regard to case: Anna before bob.
    EXPECT_EQ(Names(*manager), (std::vector<std::wstring>{L"Anna", L"bob"}));
    EXPECT_EQ(CurrentName(*manager), L"bob");
    std::wstring holder;
    float time = 0.0f;
    ASSERT_TRUE(manager->GetLevelRecord({1, 0}, 1, holder, time));
    EXPECT_EQ(holder, L"Anna");
    EXPECT_EQ(time, 35.5f);
    // Records are kept per mode, so mode 0 of the same level has none.
    EXPECT_FALSE(manager->GetLevelRecord({1, 0}, 0, holder, time));
}

TEST_F(ProfileManagerTest, AListNamingAVanishedProfileMakesTheFirstCurrentAndIsSaved)
{
    // Bob, the current one, is the third name given, so index 2 picks his file.
    const std::string bobFile = MakeProfiles({L"Cleo", L"anna", L"Bob"}, L"Bob")[2];
    save.Remove("profiles\\" + bobFile);
    const auto manager = Open();
    // The saved current name no longer loads, so the first profile in list order, anna, becomes
    // current.
    EXPECT_EQ(CurrentName(*manager), L"anna");
    // The 11 bytes after the 13-byte header are the saved current name: count 5, then "anna" in
    // two-byte units and a closing zero unit. This shows the change was written back.
    EXPECT_EQ(save.Read("profiles.pmf").substr(13, 11), std::string("\x05" "a\0n\0n\0a\0\0\0", 11));
}

TEST_F(ProfileManagerTest, NamesMatchWithoutRegardToCaseOrSurroundingSpace)
{
    const auto manager = Open();
    ProfileBase* anna = manager->AddProfile(L"anna");
    ASSERT_NE(anna, nullptr);
    // Adding a name that matches an existing one, ignoring case and outer space, returns that
    // profile instead of making a second one.
    EXPECT_EQ(manager->AddProfile(L"ANNA"), anna);
    EXPECT_EQ(manager->AddProfile(L" Anna "), anna);
    EXPECT_EQ(manager->GetProfile(L" anna\t"), anna);
    EXPECT_EQ(manager->GetProfileCount(), 1u);
    // The profiles folder holds one file, so the repeated adds wrote no new files.
    EXPECT_EQ(save.List("profiles").size(), 1u);
}

TEST_F(ProfileManagerTest, ANameEmptyOnceTrimmedMakesNoProfile)
{
    const auto manager = Open();
    // No-break space, ideographic space and tab are all trimmed, and no profiles folder is made
    // for the refused name.
    EXPECT_EQ(manager->AddProfile(L" \xA0\x3000\t"), nullptr);
    EXPECT_EQ(manager->GetProfileCount(), 0u);
    EXPECT_FALSE(save.Exists("profiles"));
    manager->AddProfile(L"Anna");
    // A rename whose new name trims to nothing leaves the old name.
    manager->RenameProfile(L"Anna", L"\xFEFF ");
    EXPECT_EQ(Names(*manager), (std::vector<std::wstring>{L"Anna"}));
}

TEST_F(ProfileManagerTest, AWelcomeNameWithSpacesIsFoundAsItWasMade)
{
    // What the welcome window does with the player's text.
    const auto manager = Open();
    // The profile is stored as "Anna", and the lookup with the leading space still finds it to
    // make current.
    manager->AddProfile(L" Anna");
    manager->SetCurrentProfile(manager->GetProfile(L" Anna"), ProfileManager::ListSaving::kSaveFile);
    EXPECT_EQ(CurrentName(*manager), L"Anna");
    // A fresh manager reads the trimmed name back.
    EXPECT_EQ(Names(*Open()), (std::vector<std::wstring>{L"Anna"}));
}

TEST_F(ProfileManagerTest, LongNamesAreLookedUpInTheFormTheyWereMadeIn)
{
    // 254 units is the longest name kept; anything past it is cut.
    const std::wstring longest(254, L'q');
    const auto manager = Open();
    ProfileBase* profile = manager->AddProfile(longest + L"tail");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetName(), longest);
    // A different name with the same first 254 units is cut to the same name and finds the same
    // profile.
    EXPECT_EQ(manager->GetProfile(longest + L"other"), profile);
    manager->SetCurrentProfile(profile, ProfileManager::ListSaving::kSaveFile);
    // The cut name is what the list file saves as current.
    EXPECT_EQ(CurrentName(*Open()), longest);
}

TEST_F(ProfileManagerTest, DeletingTheCurrentProfileMakesTheFirstOfTheRestCurrent)
{
    const auto manager = Open();
    // List order is bob, Cleo, Dora.
    for (const wchar_t* name : {L"Dora", L"bob", L"Cleo"})
        manager->AddProfile(name);
    manager->SetCurrentProfile(manager->GetProfile(L"Cleo"), ProfileManager::ListSaving::kSaveFile);
    // Deleting Cleo, the current one, makes bob current as the first that remains.
    manager->DeleteProfile(L"cleo");
    EXPECT_EQ(CurrentName(*manager), L"bob");
    EXPECT_EQ(manager->GetProfile(L"Cleo"), nullptr);
    // Deleting a name that matches nothing changes nothing.
    manager->DeleteProfile(L"Nobody");
    EXPECT_EQ(manager->GetProfileCount(), 2u);
    // Deleting a profile that is not current leaves the current one in place.
    manager->DeleteProfile(L"Dora");
    EXPECT_EQ(CurrentName(*manager), L"bob");
    manager->DeleteProfile(L"BOB");
    EXPECT_EQ(manager->GetCurrentProfile(), nullptr);
    // With the last profile gone, the list file is the empty one again and no profile file
    // remains.
    EXPECT_EQ(save.Read("profiles.pmf"), EmptyList());
    EXPECT_TRUE(save.List("profiles").empty());
}

TEST_F(ProfileManagerTest, RenamingToAnotherProfilesNameInOtherCaseDoesNothing)
{
    const auto manager = Open();
    manager->AddProfile(L"Anna");
    ProfileBase* bob = manager->AddProfile(L"Bob");
    const std::string fileName = bob->GetFileName();
    // A rename to a name already taken by another profile, differing only in case, is refused.
    manager->RenameProfile(L"Bob", L"aNNA");
    EXPECT_EQ(Names(*manager), (std::vector<std::wstring>{L"Anna", L"Bob"}));
    // The trimmed new name re-sorts the list. The profile keeps its object and its file name, and
    // the old name no longer matches.
    manager->RenameProfile(L"bob", L" Aaron ");
    EXPECT_EQ(Names(*manager), (std::vector<std::wstring>{L"Aaron", L"Anna"}));
    EXPECT_EQ(manager->GetProfile(L"AARON"), bob);
    EXPECT_EQ(manager->GetProfile(L"Bob"), nullptr);
    EXPECT_EQ(bob->GetFileName(), fileName);
    EXPECT_EQ(Names(*Open()), (std::vector<std::wstring>{L"Aaron", L"Anna"}));
}

TEST_F(ProfileManagerTest, ATimeBecomesTheRecordOnlyWhenFasterAndEachModeHasItsOwn)
{
    const auto manager = Open();
    struct Case {
        const wchar_t* holder;
        u32 mode;
        float time;
        bool record;
    };
    // Bob's 30 equals Anna's record and does not replace it, 31 is slower, mode 1 starts its own
    // record, and Cleo's 29.5 beats 30 in mode 0.
    const Case cases[] = {{L"Anna", 0, 30.0f, true}, {L"Bob", 0, 30.0f, false}, {L"Bob", 0, 31.0f, false},
                          {L"Bob", 1, 40.0f, true},  {L"Cleo", 0, 29.5f, true}};
    for (const Case& c : cases)
        EXPECT_EQ(manager->SubmitLevelTime({0, 2}, c.holder, c.mode, c.time), c.record) << c.time;
    std::wstring holder;
    float time = 0.0f;
    ASSERT_TRUE(manager->GetLevelRecord({0, 2}, 0, holder, time));
    EXPECT_EQ(holder, L"Cleo");
    EXPECT_EQ(time, 29.5f);
    ASSERT_TRUE(manager->GetLevelRecord({0, 2}, 1, holder, time));
    EXPECT_EQ(holder, L"Bob");
    // One record per mode, both read back from the file.
    EXPECT_EQ(Open()->GetLevelRecords().size(), 2u);
}

// A record time that no play can make would never be beaten: it reads as no
// record, the other records stay, and the next real time is saved.
TEST_F(ProfileManagerTest, ARecordTimeThatIsNoRealTimeReadsAsNoRecord)
{
    MakeProfiles({L"Anna"}, L"Anna");
    {
        const auto manager = Open();
        manager->SubmitLevelTime({0, 1}, L"Anna", 0, 20.0f);
        manager->SubmitLevelTime({0, 2}, L"Anna", 0, 30.0f);
    }
    // The well-formed file written by the two submits; it is restored before each damaged form.
    const std::string valid = save.Read("profiles.pmf");
    // The current name "Anna" (its count byte, four units and the closing 0)
    // and the count, then the first record's stage, level, holder "Anna" and
    // mode.
    const std::size_t anna = 1 + 2 * 5;
    // 13 + 11 + 4 + 8 + 11 + 4 = 51: the header, the current name, the count, stage and level of
    // four bytes each, the holder, then the mode.
    const std::size_t firstTimeAt = 13 + anna + 4 + 8 + anna + 4;
    // The offset is confirmed against the real file before any patching.
    ASSERT_EQ(Testing::FloatAt(Testing::BytesOf(valid), firstTimeAt), 20.0f);
    // Each bit pattern is written over the first record's time in turn.
    const u32 damaged[] = {0x7FC00000u, 0x7F800000u, 0xFF800000u, 0xC0A00000u};
    for (u32 bits : damaged) {
        save.Write("profiles.pmf", valid);
        save.PatchUInt("profiles.pmf", firstTimeAt, bits);
        const auto manager = Open();
        std::wstring holder;
        float time = 0.0f;
        // The damaged record reads as none, while the other level's record stays.
        EXPECT_FALSE(manager->GetLevelRecord({0, 1}, 0, holder, time)) << std::hex << bits;
        ASSERT_TRUE(manager->GetLevelRecord({0, 2}, 0, holder, time));
        EXPECT_EQ(time, 30.0f);
        // Any real time now becomes the record, since there is none to beat.
        EXPECT_TRUE(manager->SubmitLevelTime({0, 1}, L"Anna", 0, 45.0f));
        const std::string bytes = save.Read("profiles.pmf");
        // The new record is saved last in the file, with its time in the final four bytes.
        EXPECT_EQ(Testing::FloatAt(Testing::BytesOf(bytes), bytes.size() - 4), 45.0f);
        ASSERT_TRUE(Open()->GetLevelRecord({0, 1}, 0, holder, time));
        EXPECT_EQ(time, 45.0f);
    }
    // Reading a damaged time writes no error line.
    EXPECT_TRUE(save.ErrorLines().empty());
}

// A folder in the list's place cannot be replaced: the failed save is one
// error line, nothing is thrown, and the record and the current profile kept
// in memory reach the file with the next save that can write.
TEST_F(ProfileManagerTest, AFailedSaveIsLoggedOnceAndTheListInMemoryStays)
{
    const auto manager = Open();
    ProfileBase* anna = manager->AddProfile(L"Anna");
    // A folder named profiles.pmf, with a file inside, takes the list file's place.
    save.Remove("profiles.pmf");
    save.Write("profiles.pmf\\blocker", "x");
    // Both failing saves return normally, and the submitted time still counts as a record.
    EXPECT_NO_THROW(manager->SetCurrentProfile(anna, ProfileManager::ListSaving::kSaveFile));
    EXPECT_TRUE(manager->SubmitLevelTime({0, 1}, L"Anna", 0, 20.0f));
    // One error line for each of the two failed saves.
    EXPECT_EQ(save.ErrorLines().size(), 2u);
    EXPECT_TRUE(save.Exists("profiles.pmf\\blocker"));
    // The record stays in memory although it could not be written.
    EXPECT_EQ(manager->GetLevelRecords().size(), 1u);

    // Once the folder is gone, the next SetCurrentProfile writes the current profile and the
    // record held since.
    save.Remove("profiles.pmf");
    manager->SetCurrentProfile(anna, ProfileManager::ListSaving::kSaveFile);
    const auto again = Open();
    EXPECT_EQ(CurrentName(*again), L"Anna");
    EXPECT_EQ(again->GetLevelRecords().size(), 1u);
    // That save added no error line.
    EXPECT_EQ(save.ErrorLines().size(), 2u);
}

TEST_F(ProfileManagerTest, DeletingTheProfileOfAFileNamedPrfLeavesTheOthers)
{
    // Zed's bytes are put in a file named ".prf", whose stem has no characters, and Zed's own file
    // is removed.
    const std::string zedFile = MakeProfiles({L"Anna", L"Bob", L"Zed"})[2];
    save.Write("profiles\\.prf", save.Read("profiles\\" + zedFile));
    save.Remove("profiles\\" + zedFile);
    const auto manager = Open();
    // A file named ".prf" loads like any other profile.
    ASSERT_EQ(manager->GetProfileCount(), 3u);
    manager->DeleteProfile(L"Zed");
    EXPECT_EQ(Names(*manager), (std::vector<std::wstring>{L"Anna", L"Bob"}));
    // Only Zed's file went; the other two profile files remain.
    EXPECT_EQ(save.List("profiles").size(), 2u);
    EXPECT_EQ(Names(*Open()), (std::vector<std::wstring>{L"Anna", L"Bob"}));
}

// A second file of a name already loaded, a copy or a name edited by hand
// with blanks and another case, loads as nothing: it is set aside with its
// bytes as they were, one error line says where, and the player's own file is
// the one that deleting the player removes. The next start finds no file of
// that player.
TEST_F(ProfileManagerTest, ASecondFileOfALoadedNameIsSetAsideAndTheDeletedPlayerStaysGone)
{
    // Bob's file is index 0; Bob is made current.
    const std::string bobFile = MakeProfiles({L"Bob", L"Anna"}, L"Bob")[0];
    const std::string bob = save.Read("profiles\\" + bobFile);
    // The name's count byte and its four units, "Bob" and the closing 0.
    const std::string body = bob.substr(13 + 1 + 2 * 4);
    // A no-break space before "bob", an ideographic space after it.
    const std::string name = std::string("\x06\xA0\0b\0o\0b\0\0\x30\0\0", 13);
    // A header for the new size with the profile tag and current version, then the edited name and
    // Bob's other data unchanged.
    const std::string edited =
        Testing::VersionedHeader(static_cast<u32>(13 + name.size() + body.size()), "TKPRF",
                                 Tamrisk::Profile::kVersion) +
        name + body;
    save.Write("profiles\\zz_copy.prf", bob);
    save.Write("profiles\\zz_edited.prf", edited);
    // As far as the player's own file, and written before it.
    WrittenBefore("profiles\\zz_copy.prf");
    WrittenBefore("profiles\\zz_edited.prf");

    // Both extra files hold a name that matches the loaded Bob once trimmed and compared without
    // case, so neither becomes a profile.
    const auto manager = Open();
    EXPECT_EQ(Names(*manager), (std::vector<std::wstring>{L"Anna", L"Bob"}));
    // Bob's own file is the one kept for Bob.
    EXPECT_EQ(manager->GetProfile(L"BOB")->GetFileName(), bobFile);
    // Error lines give the native user folder path followed by forward slashes.
    const std::string profiles = Halvard::MakeNativePath(save.User()) + "/profiles/";
    EXPECT_EQ(save.ErrorLines(),
              (std::vector<std::string>{
                  "Error: Player name in \"" + profiles + "zz_copy.prf\" file is the one of \"" + profiles +
                      bobFile + "\" file; the file is kept as \"" + profiles + "zz_copy.prf.bad\"!",
                  "Error: Player name in \"" + profiles + "zz_edited.prf\" file is the one of \"" + profiles +
                      bobFile + "\" file; the file is kept as \"" + profiles + "zz_edited.prf.bad\"!"}));
    // Each second file is renamed with ".bad" appended, and its bytes are untouched.
    EXPECT_EQ(save.List("profiles"),
              (std::vector<std::string>{manager->GetProfile(L"Anna")->GetFileName(), bobFile, "zz_copy.prf.bad",
                                        "zz_edited.prf.bad"}));
    EXPECT_EQ(save.Read("profiles\\zz_copy.prf.bad"), bob);
    EXPECT_EQ(save.Read("profiles\\zz_edited.prf.bad"), edited);

    // Deleting Bob removes only his file. The .bad files do not load as profiles at the next
    // start, so Bob stays gone and no new error line appears.
    manager->DeleteProfile(L"Bob");
    const auto next = Open();
    EXPECT_EQ(Names(*next), (std::vector<std::wstring>{L"Anna"}));
    EXPECT_EQ(CurrentName(*next), L"Anna");
    EXPECT_EQ(save.ErrorLines().size(), 2u);
}

// Files set aside earlier, and a folder of such a name, keep what they hold:
// the second file takes the first name free.
TEST_F(ProfileManagerTest, ASecondFileSetAsideTakesTheFirstFreeNameAndReplacesNoEarlierOne)
{
    // Bob's file bytes, which are copied below under a second name.
    const std::string bob = save.Read("profiles\\" + MakeProfiles({L"Bob"})[0]);
    save.Write("profiles\\zz_copy.prf", bob);
    WrittenBefore("profiles\\zz_copy.prf");
    // ".bad" holds other data and ".bad2" is a folder, so both names are taken.
    save.Write("profiles\\zz_copy.prf.bad", "kept first");
    save.Write("profiles\\zz_copy.prf.bad2\\inside", "kept in a folder");

    // Starting a manager sets the copy aside as ".bad3", the first free name, and leaves the
    // earlier ones as they were.
    EXPECT_EQ(Names(*Open()), (std::vector<std::wstring>{L"Bob"}));
    EXPECT_EQ(save.Read("profiles\\zz_copy.prf.bad"), "kept first");
    EXPECT_EQ(save.Read("profiles\\zz_copy.prf.bad2\\inside"), "kept in a folder");
    EXPECT_EQ(save.Read("profiles\\zz_copy.prf.bad3"), bob);
    EXPECT_FALSE(save.Exists("profiles\\zz_copy.prf"));
    const std::vector<std::string> errors = save.ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::EndsWith("; the file is kept as \"" + Halvard::MakeNativePath(save.User()) +
                                             "/profiles/zz_copy.prf.bad3\"!"));
}

// A run that started without the lock of its user folder (closed to
// writing, its players' folder not) moves no second file before it has the
// lock: the file is set aside at the first save made with it.
TEST_F(ProfileManagerTest, ASecondFileFoundWithoutTheLockIsSetAsideOnlyOnceTheLockIsHad)
{
    const std::string bob = save.Read("profiles\\" + MakeProfiles({L"Bob"})[0]);
    save.Write("profiles\\zz_copy.prf", bob);
    WrittenBefore("profiles\\zz_copy.prf");
    // The manager gets its services from keeping, whose gate is given the lock made below.
    Testing::Keeping keeping(save.Log());
    std::optional<GameFramework::UserFolderLock> lock;
    std::unique_ptr<ProfileManager> manager;
    {
        Testing::FilePermissionsHonoured honoured;
        const std::filesystem::path user(Halvard::MakeNativePath(save.User()));
        // The user folder is closed before the lock is made and the manager starts.
        Testing::CloseFolder(user);
        lock.emplace("Tamrisk", save.User(), std::vector<std::string>());
        keeping.gate.SetUserFolderLock(&*lock);
        manager = std::make_unique<ProfileManager>(keeping.Services(save), &volumes, save.User());
        // Without the lock, the start leaves the copy in place and makes no .bad file.
        EXPECT_EQ(save.Read("profiles\\zz_copy.prf"), bob);
        EXPECT_FALSE(save.Exists("profiles\\zz_copy.prf.bad"));
        // The folder is opened to its owner again before the save below.
        Testing::CloseFolder(user, std::filesystem::perms::owner_all);
    }
    // The first save after that sets the copy aside as .bad.
    manager->Save();
    EXPECT_FALSE(save.Exists("profiles\\zz_copy.prf"));
    EXPECT_EQ(save.Read("profiles\\zz_copy.prf.bad"), bob);
}

TEST_F(ProfileManagerTest, NewProfilesTakeTheSoundSetsVolumesAndTheCurrentOneGivesThemBack)
{
    // The sound set's volumes before any profile exists.
    volumes.music = 0.2f;
    volumes.sound = 0.8f;
    {
        const auto manager = Open();
        ProfileBase* anna = manager->AddProfile(L"Anna");
        // A new profile copies the sound set's music and effects volumes.
        EXPECT_EQ(anna->GetSettings().musicVolume, 0.2f);
        EXPECT_EQ(anna->GetSettings().effectsVolume, 0.8f);
    }
    // Resetting to the 0.5 defaults means the values checked below can only come from the profile.
    volumes = RecordedVolumes{};
    const auto manager = Open();
    // The start has played them already.
    volumes.calls.clear();
    manager->ApplyProfileSettings();
    // ApplyProfileSettings sets music first, then sound.
    EXPECT_EQ(volumes.calls, (std::vector<std::string>{"music", "sound"}));
    EXPECT_EQ(volumes.music, 0.2f);
    EXPECT_EQ(volumes.sound, 0.8f);
}

// Music, then effects: Anna's and Bob's own, and the ini file's.
using Volumes = std::pair<float, float>;
constexpr Volumes kAnna{0.1f, 0.9f};
constexpr Volumes kBob{0.6f, 0.3f};
constexpr Volumes kIni{0.45f, 0.55f};

// Anna current at the start; the players named are deleted, then the one
// named chosen.
struct VolumesCase {
    const char* name;
    bool device;
    std::vector<std::wstring> deleted;
    const wchar_t* chosen;
    std::wstring current;
    Volumes played;
};

// Runs the volume test once for each VolumesCase, on the ProfileManagerTest fixture.
class ProfileVolumesTest : public ProfileManagerTest, public testing::WithParamInterface<VolumesCase> {};

TEST_P(ProfileVolumesTest, TheCurrentPlayersVolumesArePlayedAndEachFileKeepsItsOwn)
{
    MakeProfiles({L"Anna", L"Bob"}, L"Anna");
    // The volumes each player's file should hold: Anna's or Bob's.
    const auto own = [](const ProfileBase& profile) { return profile.GetName() == L"Anna" ? kAnna : kBob; };
    {
        const auto made = Open();
        for (const auto& profile : made->GetProfiles()) {
            // The settings take effects first and music second, so the pair, which has music
            // first, is passed swapped.
            profile->SetSettings({own(*profile).second, own(*profile).first});
            profile->Save();
        }
    }
    volumes = RecordedVolumes{};
    // The sound set starts at the ini volumes; with device false it keeps them.
    std::tie(volumes.music, volumes.sound) = kIni;
    volumes.device = GetParam().device;
    const auto manager = Open();
    for (const std::wstring& name : GetParam().deleted)
        manager->DeleteProfile(name);
    // chosen is null when the case picks no profile.
    if (GetParam().chosen)
        manager->SetCurrentProfile(manager->GetProfile(GetParam().chosen), ProfileManager::ListSaving::kSaveFile);
    EXPECT_EQ(CurrentName(*manager), GetParam().current);
    // The sound set now holds the volumes played for the current player. It holds the ini volumes
    // when no player is left or there is no device.
    EXPECT_EQ(Volumes(volumes.music, volumes.sound), GetParam().played);
    // What the options and the in-game menu store at their close.
    for (const auto& profile : manager->GetProfiles())
        manager->StoreProfileSettings(*profile);
    // Storing each profile's settings left every file with its own volumes, whatever the sound set
    // played.
    const auto reopened = Open();
    for (const auto& profile : reopened->GetProfiles())
        EXPECT_EQ(Volumes(profile->GetSettings().musicVolume, profile->GetSettings().effectsVolume), own(*profile));
}

// Each case is named after its name field. At the start Anna's volumes play, and choosing Bob or
// deleting Anna plays Bob's. Deleting both brings back the ini volumes, and without a device the
// ini volumes stay whoever is chosen.
INSTANTIATE_TEST_SUITE_P(
    Changes, ProfileVolumesTest,
    testing::Values(VolumesCase{"AtTheStart", true, {}, nullptr, L"Anna", kAnna},
                    VolumesCase{"ChosenFromTheList", true, {}, L"Bob", L"Bob", kBob},
                    VolumesCase{"TheCurrentOneDeleted", true, {L"Anna"}, nullptr, L"Bob", kBob},
                    VolumesCase{"TheLastOneDeleted", true, {L"Anna", L"Bob"}, nullptr, L"(none)", kIni},
                    VolumesCase{"WithoutASoundDevice", false, {}, L"Bob", L"Bob", kIni}),
    [](const testing::TestParamInfo<VolumesCase>& info) { return std::string(info.param.name); });

TEST_F(ProfileManagerTest, AnUnreadableProfileIsSkippedAndAnUnreadableListKeptAsBad)
{
    MakeProfiles({L"Anna"});
    save.Write("profiles\\broken.prf", "not a profile");
    // A list header of version 99 with nothing after it cannot be read.
    const std::string badList = Testing::VersionedHeader(13, "FLPMF", 99);
    save.Write("profiles.pmf", badList);
    const auto manager = Open();
    // broken.prf loads as nothing, and Anna, the only profile, becomes current.
    EXPECT_EQ(Names(*manager), (std::vector<std::wstring>{L"Anna"}));
    EXPECT_EQ(CurrentName(*manager), L"Anna");
    // The unreadable list is renamed profiles.pmf.bad with its bytes unchanged.
    EXPECT_EQ(save.Read("profiles.pmf.bad"), badList);
    // One error line in all.
    EXPECT_EQ(save.ErrorLines().size(), 1u);
    // The unreadable profile file is left on disk.
    EXPECT_TRUE(save.Exists("profiles\\broken.prf"));
}

// A name that is empty once trimmed (here one zero unit, which ends the
// name) could never be made current: the profile is skipped, its file named
// in one error line and left on disk.
TEST_F(ProfileManagerTest, AProfileWhoseNameIsEmptyOnceTrimmedIsSkippedNamingItsFile)
{
    // "A" is the first name given, and Bob is made current.
    const std::string fileName = MakeProfiles({L"A", L"Bob"}, L"Bob")[0];
    std::string bytes = save.Read("profiles\\" + fileName);
    // The name's count byte stays 1; its one unit becomes 0.
    bytes[14] = '\0';
    save.Write("profiles\\" + fileName, bytes);
    const auto manager = Open();
    EXPECT_EQ(Names(*manager), (std::vector<std::wstring>{L"Bob"}));
    // Bob stays current.
    EXPECT_EQ(CurrentName(*manager), L"Bob");
    const std::vector<std::string> errors = save.ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr(fileName));
    // The skipped file is left as it was.
    EXPECT_EQ(save.Read("profiles\\" + fileName), bytes);
}

} // namespace
