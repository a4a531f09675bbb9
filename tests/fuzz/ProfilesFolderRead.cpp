/*
 * Writes fuzzed profile files into a fresh profiles folder, lets a profile manager read them, and
 * checks what it loaded: each player has a name, no two names fold to one key, each kept time is a
 * real time, and each written file either became a player or left its bytes in the folder. It then
 * saves the list and every profile and reads the folder with a second manager, which must leave
 * the bytes as they were, both after reading and after saving again. If a player was current, that
 * player is deleted, and a third manager must not find it.
 */
#include "tests/fuzz/ProfilesFolderRead.h"

#include "framework/persistence/LevelResult.h"
#include "framework/persistence/PlayerName.h"
#include "framework/sound/SoundVolumes.h"
#include "game/persistence/ProfileManager.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/SaveFolder.h"
#include "tests/support/FixedVolumes.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>

namespace Fuzzing {

namespace {

using GameFramework::ProfileBase;
using Tamrisk::ProfileManager;

// The key is the name as MakeProfileName gives it, each character lowered by towlower and written
// as its decimal code and a comma. If MakeProfileName leaves "Ab" as it is, the key is "97,98,",
// the same as for "aB", so two names that differ only in case count as one.
std::string Folded(const std::wstring& name)
{
    std::string folded;
    for (wchar_t c : GameFramework::MakeProfileName(name))
        folded += std::to_string(std::towlower(static_cast<wint_t>(c))) + ",";
    return folded;
}

// The profiles folder's files: name and bytes.
std::map<std::string, std::string> Folder(const Testing::SaveFolder& save)
{
    // Keyed by file name, so comparing two snapshots compares the names and the bytes together.
    std::map<std::string, std::string> files;
    for (const std::string& name : save.List("profiles"))
        files[name] = save.Read("profiles\\" + name);
    return files;
}

void CheckPlayers(const ProfileManager& manager)
{
    std::set<std::string> names;
    for (const auto& profile : manager.GetProfiles()) {
        Check(!GameFramework::MakeProfileName(profile->GetName()).empty(), "a player without a name was loaded");
        // The second member of insert's result is false when the folded key was already taken by
        // an earlier player.
        Check(names.insert(Folded(profile->GetName())).second, "two players of one name were loaded");
        for (const GameFramework::LevelResult& result : profile->GetLevelResults())
            Check(GameFramework::IsBestTime(result.time), "a profile keeps a time that is no real time");
    }
    for (const auto& record : manager.GetLevelRecords())
        Check(GameFramework::IsBestTime(record.time), "the profile list keeps a record that is no real time");
}

// A file no player was loaded from is still there, or set aside with its
// bytes.
void CheckKept(const std::vector<BundledFile>& written, const ProfileManager& manager,
               const std::map<std::string, std::string>& after)
{
    // Only the bytes are kept, not the names, so a file set aside under another name still counts
    // while its bytes are unchanged.
    std::multiset<std::string> present;
    for (const auto& [name, bytes] : after)
        present.insert(bytes);
    for (const BundledFile& file : written) {
        const bool loaded = std::any_of(manager.GetProfiles().begin(), manager.GetProfiles().end(),
                                        [&](const auto& profile) { return profile->GetFileName() == file.name; });
        Check(loaded || present.count(file.bytes) > 0, "the bytes of \"" + file.name + "\" were lost");
    }
}

Testing::FixedVolumes volumes;

} // namespace

void ReadProfilesFolder(const std::vector<BundledFile>& files)
{
    Testing::SaveFolder save;
    const GameFramework::FileServices services{save.Log(), save.Files()};
    // Only the first file of each name is written and expected back. A later file with the same
    // name is dropped, since it would overwrite the first.
    std::set<std::string> written;
    std::vector<BundledFile> kept;
    for (const BundledFile& file : files)
        if (written.insert(file.name).second) {
            save.Write("profiles\\" + file.name, file.bytes);
            kept.push_back(file);
        }
    std::wstring current;
    std::map<std::string, std::string> saved;
    {
        ProfileManager manager(services, &volumes, save.User());
        CheckPlayers(manager);
        // Checked against the folder as the first read left it, before any save rewrites it.
        CheckKept(kept, manager, Folder(save));
        manager.Save();
        for (const auto& profile : manager.GetProfiles())
            profile->Save();
        // The name is taken here because the manager ends with this block.
        if (manager.GetCurrentProfile() != nullptr)
            current = manager.GetCurrentProfile()->GetName();
        saved = Folder(save);
    }
    // This manager reads the folder the first one saved. The check that follows means that reading
    // alone rewrote nothing.
    ProfileManager again(services, &volumes, save.User());
    Check(Folder(save) == saved, "the profiles the game saved did not read back as they were");
    again.Save();
    for (const auto& profile : again.GetProfiles())
        profile->Save();
    Check(Folder(save) == saved, "the profiles read back saved differently");
    if (current.empty())
        return;
    // After the delete, a fresh manager reads the folder again, so the delete must have reached
    // the files.
    again.DeleteProfile(current);
    ProfileManager third(services, &volumes, save.User());
    Check(third.GetProfile(current) == nullptr, "a deleted player came back");
}

} // namespace Fuzzing
