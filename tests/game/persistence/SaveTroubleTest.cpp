#include "game/persistence/Profile.h"
#include "tests/game/persistence/SaveFilesBed.h"
#include "tests/support/LogProbe.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <iostream>
#include <map>
#include <memory>
#include <utility>

namespace {

namespace fs = std::filesystem;

using GameFramework::HighScoresTable;
using GameFramework::LevelReference;
using GameFramework::SaveTrouble;
using Halvard::u32;
using Tamrisk::ProfileManager;
using Testing::AnyLineHas;
using Testing::CloseFolder;
using Testing::Keeping;
using Testing::KindsOf;
using testing::HasSubstr;

// The save files of one user folder, reporting their trouble as the game's
// do.
class SaveTroubleTest : public Testing::SaveFilesBed {
protected:
    // A profile file of that name that got as far as the level, whatever
    // its file is called.
    std::string ProfileBytes(const std::wstring& name, LevelReference furthest)
    {
        std::string bytes;
        {
            const auto manager = OpenProfiles();
            GameFramework::ProfileBase* profile = manager->AddProfile(L"Someone");
            profile->UpdateProgress(furthest, true);
            bytes = save.Read("profiles\\" + profile->GetFileName());
            manager->DeleteProfile(L"Someone");
        }
        save.Remove("profiles.pmf");
        save.Remove("profiles");
        return WithName(bytes, name);
    }

    // The same profile under another name, as a hand edit makes it.
    static std::string WithName(const std::string& bytes, const std::wstring& name)
    {
        const std::size_t oldNameSize = 1 + 2 * (static_cast<unsigned char>(bytes[13]));
        std::string nameBytes(1, static_cast<char>(name.size() + 1));
        for (wchar_t c : name + L'\0') {
            nameBytes += static_cast<char>(c & 0xFF);
            nameBytes += static_cast<char>((c >> 8) & 0xFF);
        }
        const std::string body = bytes.substr(13 + oldNameSize);
        return Testing::VersionedHeader(static_cast<u32>(13 + nameBytes.size() + body.size()), "TKPRF",
                                        Tamrisk::Profile::kVersion) +
               nameBytes + body;
    }

    void SetWriteTime(const std::string& relative, int secondsAgo) const
    {
        fs::last_write_time(Native(relative), fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }

    std::vector<std::string> FilesEndingIn(const std::string& folder, const std::string& ending) const
    {
        std::vector<std::string> found;
        for (const std::string& name : save.List(folder)) {
            if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
                found.push_back(name);
        }
        return found;
    }
};

// However the disk refuses a save, the save says so in the log and reports
// it as the kind of trouble the system named, with the first file it befell,
// and no error leaves the files. A folder that cannot be made inside the
// closed one is the same trouble, not a second one.
TEST_F(SaveTroubleTest, SavesThatDoNotReachTheDiskAreLoggedAndReportedByTheirCause)
{
    struct Way {
        const char* name;
        std::function<std::string(Testing::SaveFolder&)> userFolder;
        SaveTrouble::Kind kind;
        rlim_t sizeLimit;
    };
    const rlim_t unlimited = RLIM_INFINITY;
    const Way ways[] = {
        {"a user folder that is a file",
         [](Testing::SaveFolder& save) {
             save.Write("taken", "a file");
             return save.User() + "\\taken\\Tamrisk";
         },
         SaveTrouble::Kind::kNoFolder, unlimited},
        {"a folder closed to writing",
         [](Testing::SaveFolder& save) {
             save.Write("closed\\.keep", "");
             CloseFolder(fs::path(Halvard::MakeNativePath(save.User())) / "closed");
             return save.User() + "\\closed";
         },
         SaveTrouble::Kind::kFolderClosed, unlimited},
        {"a file-size limit", [](Testing::SaveFolder& save) { return save.User(); }, SaveTrouble::Kind::kTooLarge, 0},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Testing::SaveFolder folder;
        Keeping keeping(folder.Log());
        const SaveTrouble& seen = keeping.trouble;
        const GameFramework::FileServices services = keeping.Services(folder);
        const std::string user = way.userFolder(folder);
        Testing::FilePermissionsHonoured honoured;
        std::optional<Testing::FileSizeLimit> full;
        if (way.sizeLimit != unlimited)
            full.emplace(way.sizeLimit);
        ProfileManager manager(services, &volumes, user);
        HighScoresTable table(services, 10, user);
        EXPECT_NE(manager.AddProfile(L"Anna"), nullptr);
        EXPECT_NE(table.AddScore(L"Anna", 0, 100), nullptr);
        // Their files not on disk, two names of one long stem still get two.
        EXPECT_NE(manager.AddProfile(L"Abcdefghijklmnopone")->GetFileName(),
                  manager.AddProfile(L"Abcdefghijklmnoptwo")->GetFileName());
        full.reset();
        ASSERT_FALSE(seen.GetReported().empty());
        EXPECT_EQ(seen.GetReported()[0].path, user + "\\profiles.pmf");
        std::set<std::string> told;
        for (const SaveTrouble::Trouble& reported : seen.GetReported()) {
            EXPECT_EQ(reported.kind, way.kind) << reported.path;
            told.insert(Halvard::GetFileName(reported.path));
        }
        EXPECT_TRUE(told.contains("high_scores.hsf"));
        EXPECT_TRUE(told.contains(manager.GetProfile(L"Anna")->GetFileName()));
        EXPECT_TRUE(AnyLineHas(folder.ErrorLines(), "profiles.pmf"));
        EXPECT_TRUE(AnyLineHas(folder.ErrorLines(), "high_scores.hsf"));
        EXPECT_TRUE(AnyLineHas(folder.ErrorLines(), ".prf"));
    }
}

// The player hears of each kind of trouble of each file once, in the order
// they came: neither another kind nor another file's trouble of the same
// kind, told first, hides the next.
TEST_F(SaveTroubleTest, EachKindOfTroubleIsToldOnceAndNoneHidesAnother)
{
    using Kind = SaveTrouble::Kind;
    const std::pair<Kind, const char*> reports[] = {
        {Kind::kNotRead, "a"}, {Kind::kNoRoom, "b"},        {Kind::kNotRead, "c"},      {Kind::kNoRoom, "b"},
        {Kind::kNoRoom, "d"},  {Kind::kFolderClosed, "e"}, {Kind::kNoFolder, "f"}, {Kind::kNotRead, "a"},
    };
    for (const auto& [kind, path] : reports)
        trouble.Report(kind, path);
    std::vector<std::pair<Kind, std::string>> told;
    while (trouble.HasUntold()) {
        const SaveTrouble::Trouble next = trouble.TakeUntold();
        told.emplace_back(next.kind, next.path);
    }
    EXPECT_EQ(told, (std::vector<std::pair<Kind, std::string>>{{Kind::kNotRead, "a"},
                                                                {Kind::kNoRoom, "b"},
                                                                {Kind::kNotRead, "c"},
                                                                {Kind::kNoRoom, "d"},
                                                                {Kind::kFolderClosed, "e"},
                                                                {Kind::kNoFolder, "f"}}));
    trouble.Report(Kind::kNoRoom, "d");
    EXPECT_FALSE(trouble.HasUntold());
    trouble.Report(Kind::kNoRoom, "g");
    ASSERT_TRUE(trouble.HasUntold());
    EXPECT_EQ(trouble.TakeUntold().path, "g");
}

// An ini file kept elsewhere (synced, backed up) behind a link stays behind
// it: the options saved go where the link points. Where that is a folder
// that is missing, the file the link leads to is named, in the log and to
// the player: its folder is the one to make; where that disk is full, the
// player hears of the file there too.
TEST_F(SaveTroubleTest, AnIniFileBehindALinkStaysBehindIt)
{
    const Testing::TempFolder elsewhere;
    elsewhere.WriteFile("Tamrisk.ini", "v_mode 640x480x32\r\n");
    fs::create_symlink(elsewhere.Path() / "Tamrisk.ini", Native("Tamrisk.ini"));
    Halvard::Config config(save.Log(), save.Files(), {.folder = save.User(), .name = "Tamrisk"});
    config.Load();
    config.videoMode = "1024x768x32";
    config.Save();
    EXPECT_TRUE(fs::is_symlink(Native("Tamrisk.ini")));
    EXPECT_THAT(elsewhere.ReadFile("Tamrisk.ini"), HasSubstr("v_mode 1024x768x32"));
    EXPECT_TRUE(save.ErrorLines().empty());

    fs::remove(Native("Tamrisk.ini"));
    fs::create_symlink(elsewhere.Path() / "gone" / "Tamrisk.ini", Native("Tamrisk.ini"));
    config.SetSaveKeeper(&keeping.saves);
    config.Save();
    ASSERT_EQ(KindsOf(trouble), (std::vector<SaveTrouble::Kind>{SaveTrouble::Kind::kNoFolder}));
    const std::string linked = trouble.GetReported()[0].path;
    EXPECT_EQ(Halvard::MakeNativePath(linked), (elsewhere.Path() / "gone" / "Tamrisk.ini").string());
    const std::string linkedOnDisk = Halvard::MakeNativePath(linked);
    EXPECT_TRUE(AnyLineHas(save.ErrorLines(), "a link to \"" + linkedOnDisk + "\" (No such file or directory)"));

    fs::remove(Native("Tamrisk.ini"));
    fs::create_symlink(elsewhere.Path() / "Tamrisk.ini", Native("Tamrisk.ini"));
    {
        const Testing::FileSizeLimit full(0);
        config.Save();
    }
    ASSERT_EQ(KindsOf(trouble),
              (std::vector<SaveTrouble::Kind>{SaveTrouble::Kind::kNoFolder, SaveTrouble::Kind::kTooLarge}));
    EXPECT_EQ(Halvard::MakeNativePath(trouble.GetReported()[1].path), (elsewhere.Path() / "Tamrisk.ini").string());
}

// A list or table that is there but cannot be opened is neither set aside
// nor replaced: it keeps its bytes through the run's saves, one error line
// names it, every refused save says why, and the player hears of it.
TEST_F(SaveTroubleTest, AListOrTableThatCannotBeOpenedIsLeftAsItIsAndNotWrittenOver)
{
    struct Way {
        const char* name;
        bool folderInPlace;
    };
    for (const Way way : {Way{"no right to read it", false}, Way{"a folder in its place", true}}) {
        for (const std::string file : {"profiles.pmf", "high_scores.hsf"}) {
            SCOPED_TRACE(std::string(way.name) + ", " + file);
            Testing::SaveFolder folder;
            Keeping keeping(folder.Log());
            const SaveTrouble& seen = keeping.trouble;
            const GameFramework::FileServices services = keeping.Services(folder);
            {
                ProfileManager manager(services, &volumes, folder.User());
                manager.AddProfile(L"Anna");
                manager.SubmitLevelTime({0, 0}, L"Anna", 0, 12.0f);
                HighScoresTable(services, 10, folder.User()).AddScore(L"Anna", 0, 100);
            }
            const fs::path path = fs::path(Halvard::MakeNativePath(folder.User())) / file;
            std::string kept = folder.Read(file);
            if (way.folderInPlace) {
                folder.Remove(file);
                folder.Write(file + "\\inside", "kept");
                kept = "kept";
            }
            const std::string keptAt = way.folderInPlace ? file + "\\inside" : file;
            {
                Testing::FilePermissionsHonoured honoured;
                fs::permissions(path, fs::perms::none);
                ProfileManager manager(services, &volumes, folder.User());
                HighScoresTable table(services, 10, folder.User());
                manager.SetCurrentProfile(manager.GetProfile(L"Anna"), ProfileManager::ListSaving::kSaveFile);
                table.AddScore(L"Anna", 0, 300);
                fs::permissions(path, fs::perms::owner_all);
            }
            EXPECT_EQ(folder.Read(keptAt), kept);
            EXPECT_FALSE(folder.Exists(file + ".bad"));
            EXPECT_EQ(KindsOf(seen), (std::vector<SaveTrouble::Kind>{SaveTrouble::Kind::kNotRead}));
            EXPECT_EQ(seen.GetReported().at(0).path, folder.User() + "\\" + file);
            EXPECT_TRUE(AnyLineHas(folder.ErrorLines(), "exists but cannot be opened; it is left as it is"));
            EXPECT_TRUE(AnyLineHas(folder.ErrorLines(), "could not be read and is kept as it is"));
        }
    }
}

// A profile that cannot be opened is skipped, not set aside; the name made
// again in that run gets a file of its own, and at the next start the file
// that got further loads, whichever sorts first.
TEST_F(SaveTroubleTest, AProfileThatCannotBeOpenedIsKeptAndWinsOverTheNameMadeAgain)
{
    std::string bobFile;
    {
        const auto manager = OpenProfiles();
        GameFramework::ProfileBase* bob = manager->AddProfile(L"Bob");
        bob->UpdateProgress({1, 2}, true);
        bobFile = bob->GetFileName();
    }
    const std::string bytes = save.Read("profiles\\" + bobFile);
    const fs::path path = Native("profiles/" + bobFile);
    {
        Testing::FilePermissionsHonoured honoured;
        fs::permissions(path, fs::perms::none);
        const auto manager = OpenProfiles();
        EXPECT_EQ(manager->GetProfileCount(), 0u);
        EXPECT_EQ(KindsOf(trouble), (std::vector<SaveTrouble::Kind>{SaveTrouble::Kind::kNotRead}));
        ASSERT_NE(manager->AddProfile(L"Bob"), nullptr);
        EXPECT_NE(manager->GetProfile(L"Bob")->GetFileName(), bobFile);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(save.Read("profiles\\" + bobFile), bytes);

    const auto next = OpenProfiles();
    ASSERT_EQ(next->GetProfileCount(), 1u);
    EXPECT_EQ(next->GetProfile(L"Bob")->GetFileName(), bobFile);
    EXPECT_EQ(next->GetProfile(L"Bob")->GetFurthestLevel(), (LevelReference{1, 2}));
    EXPECT_EQ(FilesEndingIn("profiles", ".prf"), (std::vector<std::string>{bobFile}));
    EXPECT_EQ(FilesEndingIn("profiles", ".bad").size(), 1u);
}

// Of two files of one name the one that got further loads, then the one
// written last; the other is set aside with its bytes.
TEST_F(SaveTroubleTest, OfTwoFilesOfOneNameTheFurthestThenTheLatestWrittenLoads)
{
    struct Case {
        LevelReference first;
        int firstSecondsAgo;
        LevelReference second;
        int secondSecondsAgo;
        const char* loaded;
    };
    const Case cases[] = {
        {{0, 1}, 100, {1, 0}, 200, "b.prf"},
        {{1, 0}, 200, {0, 2}, 100, "a.prf"},
        {{0, 2}, 100, {0, 1}, 50, "a.prf"},
        {{0, 2}, 100, {0, 2}, 50, "b.prf"},
        {{0, 2}, 50, {0, 2}, 100, "a.prf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded);
        const std::string first = ProfileBytes(L"Bob", c.first);
        const std::string second = ProfileBytes(L"bob", c.second);
        save.Write("profiles\\a.prf", first);
        save.Write("profiles\\b.prf", second);
        SetWriteTime("profiles/a.prf", c.firstSecondsAgo);
        SetWriteTime("profiles/b.prf", c.secondSecondsAgo);
        {
            const auto manager = OpenProfiles();
            ASSERT_EQ(manager->GetProfileCount(), 1u);
            EXPECT_EQ(manager->GetProfile(L"BOB")->GetFileName(), c.loaded);
        }
        const std::string other = std::string(c.loaded) == "a.prf" ? "b.prf" : "a.prf";
        EXPECT_EQ(save.Read("profiles\\" + other + ".bad"), other == "a.prf" ? first : second);
        save.Remove("profiles");
        save.Remove("profiles.pmf");
    }
}

// A second file whose name leaves no room for ".bad" is kept under a name
// cut to fit, and once the loaded player is deleted nobody of that name
// comes back.
TEST_F(SaveTroubleTest, ASecondFileWithANameTooLongForBadIsKeptUnderANameThatFits)
{
    const std::string longName = std::string(251, 'z') + ".prf";
    const std::string bob = ProfileBytes(L"Bob", {1, 0});
    const std::string spacedBob = ProfileBytes(L" bob ", {0, 1});
    save.Write("profiles\\bob_0000001.prf", bob);
    save.Write("profiles\\" + longName, spacedBob);
    {
        const auto manager = OpenProfiles();
        ASSERT_EQ(manager->GetProfileCount(), 1u);
        EXPECT_EQ(manager->GetProfiles()[0]->GetFileName(), "bob_0000001.prf");
        manager->DeleteProfile(L"Bob");
    }
    const std::vector<std::string> kept = FilesEndingIn("profiles", ".bad");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], std::string(251, 'z') + ".bad");
    EXPECT_EQ(OpenProfiles()->GetProfileCount(), 0u);
}

// Names that differ only by characters that show nothing are one player's:
// one loads, the others are set aside, and no such name can be made beside
// it; the name loaded keeps what was typed.
TEST_F(SaveTroubleTest, NamesDifferingOnlyByInvisibleCharactersAreOnePlayer)
{
    const std::wstring names[] = {L"Bob",           L"\x00AD" L"Bob", L"Bob\x200C", L"Bob\x200E",
                                  L"Bob\x2060",     L"\x2800" L"Bob", L"\x3164" L"Bob", L"B\x200D" L"ob",
                                  L"\x180E" L"Bob", L"Bob\x0007",     L"\x115F" L"Bob"};
    std::vector<std::string> files;
    for (std::size_t i = 0; i < std::size(names); ++i)
        files.push_back(ProfileBytes(names[i], {0, static_cast<u32>(i == 0 ? 1 : 0)}));
    for (std::size_t i = 0; i < files.size(); ++i)
        save.Write("profiles\\" + std::string(1, static_cast<char>('a' + i)) + ".prf", files[i]);
    {
        const auto manager = OpenProfiles();
        ASSERT_EQ(manager->GetProfileCount(), 1u);
        EXPECT_EQ(manager->GetProfiles()[0]->GetName(), L"Bob");
        EXPECT_EQ(manager->AddProfile(L"B\x00AD" L"ob"), manager->GetProfile(L"Bob"));
        EXPECT_EQ(manager->AddProfile(L"\x200D\x2060\x00AD"), nullptr);
        EXPECT_EQ(manager->GetProfileCount(), 1u);
        manager->DeleteProfile(L"Bob");
    }
    EXPECT_EQ(FilesEndingIn("profiles", ".bad").size(), std::size(names) - 1);
    EXPECT_EQ(OpenProfiles()->GetProfileCount(), 0u);

    // Joiners inside a name that shows other letters are the player's own.
    const auto manager = OpenProfiles();
    EXPECT_EQ(manager->AddProfile(L"Zo\x200D" L"e")->GetName(), L"Zo\x200D" L"e");
}

// A start lists the players of the first files by name, up to the bound:
// the files beyond are left as they are (none of a listed name here, so
// none set aside; none written), counted in a warning line that names the
// first and last and told, but for the current player's, which is listed
// as well. Ten thousand players cost it no more than the bound's files and
// one read of the rest (reading them all and comparing each name with every
// other took twenty to forty seconds).
TEST_F(SaveTroubleTest, PlayersBeyondTheBoundAreLeftAsTheyAreAndToldButTheCurrentOneIsListed)
{
    constexpr u32 kMost = ProfileManager::kMostListedPlayers;
    struct Row {
        u32 files;
        bool lastIsCurrent;
        u32 listed;
        const char* leftOut;
    };
    const Row rows[] = {{kMost, false, kMost, nullptr},
                        {kMost + 1, false, kMost, "1, from \"p00200.prf\" to \"p00200.prf\""},
                        {kMost + 1, true, kMost + 1, nullptr},
                        {10000, true, kMost + 1, "9799, from \"p00200.prf\" to \"p09998.prf\""}};
    const std::string someone = ProfileBytes(L"Someone", {0, 1});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.files);
        Testing::SaveFolder folder;
        Keeping keeping(folder.Log());
        const SaveTrouble& seen = keeping.trouble;
        const GameFramework::FileServices services = keeping.Services(folder);
        std::map<std::string, std::string> written;
        for (u32 i = row.files; i-- > 0;) {
            const std::string number = std::to_string(100000 + i).substr(1);
            written["p" + number + ".prf"] = WithName(someone, L"Player " + std::wstring(number.begin(), number.end()));
            folder.Write("profiles\\p" + number + ".prf", written["p" + number + ".prf"]);
            // Alone in the folder, the player becomes the current one.
            if (row.lastIsCurrent && i + 1 == row.files)
                ProfileManager(services, &volumes, folder.User());
        }
        const auto started = std::chrono::steady_clock::now();
        const ProfileManager manager(services, &volumes, folder.User());
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_EQ(manager.GetProfileCount(), row.listed);
        EXPECT_EQ(manager.GetCurrentProfile() == manager.GetProfiles().back().get(), row.lastIsCurrent);
        std::map<std::string, std::string> after;
        for (const std::string& name : folder.List("profiles"))
            after[name] = folder.Read("profiles\\" + name);
        EXPECT_TRUE(after == written);
        const std::string told = std::string("are not listed: ") + (row.leftOut ? row.leftOut : "") +
                                 "; their files are written only to clear a score they keep once the high scores hold it, and one of a listed player's name is set aside";
        EXPECT_EQ(Testing::LogProbe(*folder.Log()).Contains(told), row.leftOut != nullptr);
        EXPECT_EQ(KindsOf(seen).size(), row.leftOut != nullptr ? 1u : 0u);
        EXPECT_TRUE(folder.ErrorLines().empty());
    }
}

// A player left out beyond the bound keeps his name: no other may take it,
// and once a listed player of a name is deleted, no file of that name left
// out brings him back.
TEST_F(SaveTroubleTest, APlayerLeftOutKeepsHisNameAndADeletedOneStaysGone)
{
    const std::string someone = ProfileBytes(L"Someone", {0, 1});
    for (u32 i = 0; i + 1 < ProfileManager::kMostListedPlayers; ++i) {
        const std::string number = std::to_string(100000 + i).substr(1);
        save.Write("profiles\\a" + number + ".prf", WithName(someone, L"A" + std::wstring(number.begin(), number.end())));
    }
    for (const char* file : {"bob_0000001.prf", "bob_0000002.prf"})
        save.Write(std::string("profiles\\") + file, WithName(someone, L"Bob"));
    save.Write("profiles\\carl.prf", WithName(someone, L"Carl"));
    save.Write("profiles\\zed.prf", WithName(someone, L"Zed"));
    OpenProfiles()->DeleteProfile(L"Bob");
    const auto next = OpenProfiles();
    EXPECT_EQ(next->GetProfile(L"Bob"), nullptr);
    EXPECT_TRUE(save.Exists("profiles\\bob_0000002.prf.bad"));
    EXPECT_TRUE(next->IsNameTaken(L" zed"));
    EXPECT_EQ(next->AddProfile(L"Zed"), nullptr);
    next->RenameProfile(L"A00000", L"Zed");
    EXPECT_NE(next->GetProfile(L"A00000"), nullptr);
    EXPECT_EQ(save.Read("profiles\\zed.prf"), WithName(someone, L"Zed"));
}

// A damaged list or table that cannot be set aside keeps its bytes, and the
// log says why it was refused.
TEST_F(SaveTroubleTest, ADamagedFileThatCannotBeSetAsideKeepsItsBytesAndItsReasonIsLogged)
{
    const std::string damaged = Testing::VersionedHeader(13, "FLPMF", 99);
    const std::string damagedTable = Testing::VersionedHeader(13, "GFHSF", 99);
    save.Write("closed\\profiles.pmf", damaged);
    save.Write("closed\\high_scores.hsf", damagedTable);
    {
        Testing::FilePermissionsHonoured honoured;
        fs::permissions(Native("closed"), fs::perms::owner_read | fs::perms::owner_exec);
        const auto manager = OpenProfiles(save.User() + "\\closed");
        const auto table = OpenScores(save.User() + "\\closed");
        table->AddScore(L"Anna", 0, 10);
        fs::permissions(Native("closed"), fs::perms::owner_all);
    }
    EXPECT_EQ(save.Read("closed\\profiles.pmf"), damaged);
    EXPECT_EQ(save.Read("closed\\high_scores.hsf"), damagedTable);
    const std::vector<std::string> errors = save.ErrorLines();
    for (const std::string file : {"profiles.pmf", "high_scores.hsf"}) {
        const std::string reason = "Failed to rename \"" + Halvard::MakeNativePath(save.User()) + "/closed/" + file;
        EXPECT_TRUE(AnyLineHas(errors, reason)) << file;
        EXPECT_TRUE(AnyLineHas(errors, "closed/" + file + "\" format version (99), current is " +
                                           (file == "profiles.pmf" ? "100" : "101") +
                                           "; the file could not be set aside and is left as it is"))
            << file;
    }
    EXPECT_EQ(KindsOf(trouble), (std::vector<SaveTrouble::Kind>{SaveTrouble::Kind::kNotRead, SaveTrouble::Kind::kNotRead}));
}

// A profiles folder that is there but cannot be listed (no right to read it,
// a file in its place), or a current player's file that cannot be opened (a
// link into a folder that is missing: a drive not mounted), is told like a
// file that cannot be opened, naming it: the players there are not greeted
// as new over it, the list that names them is not written over, and no file
// in it changes.
TEST_F(SaveTroubleTest, AProfilesFolderOrPlayersFileThatCannotBeReadIsToldAndNothingIsWrittenOver)
{
    struct Way {
        const char* name;
        bool fileInPlace;
        bool playerLinked = false;
    };
    for (const Way way : {Way{"no right to read it", false}, Way{"a file in its place", true},
                          Way{"the player's file a link into a missing folder", false, true}}) {
        SCOPED_TRACE(way.name);
        Testing::SaveFolder folder;
        Keeping keeping(folder.Log());
        const SaveTrouble& seen = keeping.trouble;
        const GameFramework::FileServices services = keeping.Services(folder);
        std::string annaFile;
        {
            ProfileManager manager(services, &volumes, folder.User());
            manager.SetCurrentProfile(manager.AddProfile(L"Anna"), ProfileManager::ListSaving::kSaveFile);
            manager.SubmitLevelTime({0, 0}, L"Anna", 0, 12.0f);
            annaFile = manager.GetProfile(L"Anna")->GetFileName();
        }
        const std::string list = folder.Read("profiles.pmf");
        const std::string anna = folder.Read("profiles\\" + annaFile);
        const fs::path profiles = fs::path(Halvard::MakeNativePath(folder.User())) / "profiles";
        if (way.fileInPlace) {
            fs::rename(profiles, profiles.string() + ".moved");
            folder.Write("profiles", "a file");
        }
        if (way.playerLinked) {
            fs::rename(profiles / annaFile, profiles.parent_path() / annaFile);
            fs::create_symlink(profiles.parent_path() / "unmounted" / annaFile, profiles / annaFile);
        }
        const bool closed = !way.fileInPlace && !way.playerLinked;
        {
            Testing::FilePermissionsHonoured honoured;
            if (closed)
                CloseFolder(profiles, fs::perms::none);
            ProfileManager manager(services, &volumes, folder.User());
            EXPECT_EQ(manager.GetProfileCount(), 0u);
            manager.SetCurrentProfile(manager.AddProfile(L"Bob"), ProfileManager::ListSaving::kSaveFile);
            manager.SubmitLevelTime({0, 1}, L"Bob", 0, 8.0f);
            if (closed)
                CloseFolder(profiles, fs::perms::owner_all);
        }
        if (way.fileInPlace) {
            folder.Remove("profiles");
            fs::rename(profiles.string() + ".moved", profiles);
        }
        if (way.playerLinked) {
            fs::remove(profiles / annaFile);
            fs::rename(profiles.parent_path() / annaFile, profiles / annaFile);
        }
        ASSERT_FALSE(seen.GetReported().empty());
        EXPECT_EQ(seen.GetReported()[0].kind, SaveTrouble::Kind::kNotRead);
        EXPECT_EQ(seen.GetReported()[0].path, folder.User() + "\\profiles" + (way.playerLinked ? "\\" + annaFile : ""));
        const std::string linked =
            "\", a link to \"" + Halvard::MakeNativePath(folder.User()) + "/unmounted/" + annaFile + "\",";
        EXPECT_TRUE(AnyLineHas(folder.ErrorLines(),
                               (way.playerLinked ? linked : "profiles\"") + " exists but cannot be opened"));
        EXPECT_EQ(folder.Read("profiles.pmf"), list);
        EXPECT_EQ(folder.Read("profiles\\" + annaFile), anna);
        ProfileManager next(services, &volumes, folder.User());
        ASSERT_NE(next.GetCurrentProfile(), nullptr);
        EXPECT_EQ(next.GetCurrentProfile()->GetName(), L"Anna");
    }
}

// Sets or clears the flag that keeps a file from being replaced; false where
// the file system or the user's rights do not allow it.
bool SetImmutable(const fs::path& file, bool immutable)
{
    const std::string command = std::string("chattr ") + (immutable ? "+i " : "-i ") + file.string() + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// The ini file is told as the other saves are: one that cannot be saved by
// the cause the system named, in the log in the system's words, before the
// table saved after it; one that is there but cannot be opened as a file
// left as it is, and not written over by the save that would have put the
// defaults in its place. An ini file that may not be replaced, in a folder
// that takes the table, is no closed folder, and holds back no other save.
TEST_F(SaveTroubleTest, TheIniFileIsToldAsTheOtherSavesAreAndKeptWhenItCannotBeRead)
{
    struct Way {
        const char* name;
        // Done to the folder (and its ini file) before the configuration is
        // read; mode 000 on the ini file for "cannot be read".
        fs::perms iniMode;
        fs::perms folderMode;
        bool sizeLimit;
        SaveTrouble::Kind kind;
        const char* reason;
        bool immutable = false;
    };
    const fs::perms all = fs::perms::owner_all;
    const fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write;
    const Way ways[] = {
        {"an ini file that cannot be read", fs::perms::none, all, false, SaveTrouble::Kind::kNotRead, ""},
        {"a folder closed to writing", readWrite, fs::perms::owner_read | fs::perms::owner_exec, false,
         SaveTrouble::Kind::kFolderClosed, "Permission denied"},
        {"a file-size limit", readWrite, all, true, SaveTrouble::Kind::kTooLarge, "File too large"},
        {"an immutable ini file", readWrite, all, false, SaveTrouble::Kind::kNotSaved, "Operation not permitted", true},
    };
    const std::string written = "v_mode 640x480x32\r\n";
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Testing::SaveFolder folder;
        folder.Write("settings\\Tamrisk.ini", written);
        const fs::path native = fs::path(Halvard::MakeNativePath(folder.User())) / "settings";
        const Halvard::ConfigSettings settings{.folder = folder.User() + "\\settings", .name = "Tamrisk"};
        std::string videoMode;
        {
            Testing::FilePermissionsHonoured honoured;
            fs::permissions(native / "Tamrisk.ini", way.iniMode);
            CloseFolder(native, way.folderMode);
            if (way.immutable && !SetImmutable(native / "Tamrisk.ini", true)) {
                std::cout << "[ SKIPPED  ] " << way.name << ": no immutable files here\n";
                continue;
            }
            Halvard::Config config(folder.Log(), folder.Files(), settings);
            Keeping keeping(folder.Log(), &config);
            SaveTrouble& seen = keeping.trouble;
            config.SetSaveKeeper(&keeping.saves);
            config.Load();
            videoMode = config.videoMode;
            config.videoMode = "1024x768x32";
            {
                std::optional<Testing::FileSizeLimit> full;
                if (way.sizeLimit)
                    full.emplace(0);
                config.Save();
                HighScoresTable table(keeping.Services(folder), 10, settings.folder);
            }
            EXPECT_TRUE(seen.HasUntold());
            const SaveTrouble::Trouble told = seen.HasUntold() ? seen.TakeUntold() : SaveTrouble::Trouble{};
            EXPECT_EQ(told.kind, way.kind);
            EXPECT_EQ(told.path, config.GetIniPath());
            // The table's own save in that folder is told after it.
            while (seen.HasUntold())
                EXPECT_EQ(Halvard::GetFileName(seen.TakeUntold().path), "high_scores.hsf");
            CloseFolder(native, all);
            if (way.immutable)
                SetImmutable(native / "Tamrisk.ini", false);
            fs::permissions(native / "Tamrisk.ini", all);
        }
        EXPECT_EQ(folder.Read("settings\\Tamrisk.ini"), written);
        EXPECT_EQ(videoMode, way.kind == SaveTrouble::Kind::kNotRead ? "800x600x32" : "640x480x32");
        EXPECT_TRUE(AnyLineHas(folder.ErrorLines(), "Tamrisk.ini\""));
        EXPECT_TRUE(AnyLineHas(folder.ErrorLines(), "Tamrisk.ini\" file (" + std::string(way.reason) + ")") ||
                    *way.reason == '\0');
        const bool folderTakesFiles = way.kind == SaveTrouble::Kind::kNotRead || way.immutable;
        EXPECT_EQ(folder.Exists("settings\\high_scores.hsf"), folderTakesFiles);
    }
}

} // namespace
