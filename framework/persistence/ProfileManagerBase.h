#pragma once

#include "engine/core/Types.h"
#include "framework/LevelReference.h"
#include "framework/persistence/BestTimeRecords.h"
#include "framework/persistence/FileServices.h"
#include "framework/persistence/PlayerVolumes.h"
#include "framework/persistence/ProfileBase.h"
#include "framework/persistence/ProfileDeletions.h"
#include "framework/persistence/SaveFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Halvard {
class FileBinary;
}

namespace GameFramework {

class SoundVolumes;

// Owns every profile, knows the current one and keeps the best-time records
// across all players (BestTimeRecords). "profiles.pmf" in the user's
// folder holds the current player's name and the records; each profile keeps
// its own file in the "profiles" folder, which the manager protects from
// deletion. Names are unique by their key (MakeProfileNameKey), made once for
// each player and looked up in constant time. A start lists at most
// kMostListedPlayers players, and the current one. No error leaves the
// manager: unreadable profile files are skipped, a second file of a loaded
// name (the one that got less far) and an unreadable list are set aside as
// ".bad" files (SaveFile::SetAside), the list then replaced; a list that
// exists but cannot be opened is left as it is and not written over, and so
// is the list when the profiles folder is there but cannot be listed, or
// when the player it names current may be in a profile file that is there
// but cannot be opened; failed saves are logged. A game derives it to make
// its own profiles and fixes the list's magic and version. Main thread.
class ProfileManagerBase {
public:
    // Whether making a profile current also writes "profiles.pmf".
    enum class ListSaving : Halvard::u8 { kKeepFile, kSaveFile };

    static constexpr const char* kFileName = "profiles.pmf";
    // The most players a start lists. The players window shows nine names
    // and gives its scroll bar one position for each player beyond them,
    // along 226 pixels of track: with this many every position is a pixel
    // or more from the next, and a folder filled by a sync fault or a tool
    // costs the start this many files as long as its current player is among
    // them. The files beyond, by name, are left unlisted and told; they are
    // read, once, only when the current player is not listed or a name
    // changes.
    static constexpr Halvard::u32 kMostListedPlayers = 200;

    ProfileManagerBase(const ProfileManagerBase&) = delete;
    ProfileManagerBase& operator=(const ProfileManagerBase&) = delete;
    virtual ~ProfileManagerBase();

    // Gives the current profile's volumes to the sound set, music first; the
    // ini file's when there is none. Every change of the current profile
    // does so.
    virtual void ApplyProfileSettings();
    // Reads the "*.prf" files of the profiles folder in name order until
    // kMostListedPlayers players are loaded, sorts them, then reads the
    // list. A current player whose file lies beyond is looked for there and
    // listed too; when the list names no profile, the first one becomes
    // current.
    virtual void LoadProfiles();
    // Copies the sound set's volumes into the profile, when they are his
    // (PlayerVolumes::Take), and saves it.
    virtual void StoreProfileSettings(ProfileBase& profile);

    // The profile of that name's key, or null.
    ProfileBase* GetProfile(const std::wstring& name) const;
    // A player listed or left out beyond the bound has the name's key, or
    // one whose file may still hold it on disk (deleted, or renamed from it,
    // while that file's deletion or save is still to make): no other may
    // take it, as at the next start one of the two files would be set
    // aside, with the score or the game it keeps.
    bool IsNameTaken(const std::wstring& name);
    void SetCurrentProfile(ProfileBase* profile, ListSaving saving);
    // The profile of that name, made (with the ini file's volumes) when there
    // is none; null when the name is empty once trimmed, it is taken by a
    // player not listed (IsNameTaken), or no file name is free. Does not
    // make it current.
    ProfileBase* AddProfile(const std::wstring& name);
    // Deletes the profile and its files (ProfileDeletions); when it was
    // current, the first of the rest becomes current.
    void DeleteProfile(const std::wstring& name);
    // The deleted players whose files may still be on disk.
    ProfileDeletions& GetDeletions() { return deletions_; }
    // Nothing when the new name is empty once trimmed, is taken
    // (IsNameTaken; by this profile too), or no profile has the old one.
    void RenameProfile(const std::wstring& oldName, const std::wstring& newName);
    // Ascending by lower-cased name; equal names keep their order.
    void SortProfiles();
    void Save();

    // The record of that level and mode: its holder and time, false when none.
    bool GetLevelRecord(const LevelReference& level, Halvard::u32 gameMode, std::wstring& holder, float& time) const;
    // BestTimeRecords::Submit; "profiles.pmf" is saved when the time became
    // the record.
    bool SubmitLevelTime(const LevelReference& level, const std::wstring& holder, Halvard::u32 gameMode, float time);

    const std::vector<std::unique_ptr<ProfileBase>>& GetProfiles() const { return profiles_; }
    // The players left out beyond the bound whose files keep finished games'
    // scores (ScoreLedger): unlisted, read with the others left out.
    const std::vector<std::unique_ptr<ProfileBase>>& GetLeftOutWithScores();
    Halvard::u32 GetProfileCount() const { return static_cast<Halvard::u32>(profiles_.size()); }
    ProfileBase* GetCurrentProfile() const { return currentProfile_; }
    const std::vector<BestTimeRecords::Record>& GetLevelRecords() const { return records_.GetRecords(); }
    const std::string& GetUserFolder() const { return userFolder_; }
    std::string GetPath() const;
    std::string GetProfilesFolder() const;
    const FileServices& GetFileServices() const { return services_; }

protected:
    // The user folder is absolute; the sound set must outlive the manager.
    ProfileManagerBase(FileServices services, SoundVolumes* soundSet, const std::string& userFolder,
                       SaveFormat format);

    // The game's profile from that file of the profiles folder; throws Error
    // when it cannot be read.
    virtual std::unique_ptr<ProfileBase> CreateProfileFromFile(const std::string& fileName) = 0;
    // The game's new profile of that name, saved under a file name none of
    // GetFileNames has; throws Error when it cannot be made.
    virtual std::unique_ptr<ProfileBase> CreateProfile(const std::wstring& name) = 0;
    // The file names of the profiles, on disk or not.
    std::vector<std::string> GetFileNames() const;
    virtual void Write(Halvard::FileBinary& file) const;
    virtual void Read(Halvard::FileBinary& file);

private:
    using Profiles = std::vector<std::unique_ptr<ProfileBase>>;
    // The players left out, each by his name's key: the path of his file.
    using LeftOutKeys = std::unordered_map<std::wstring, std::string>;

    void LoadProfileFiles();
    // The profile of the file, or null when it cannot be read (logged).
    std::unique_ptr<ProfileBase> ReadProfileFile(const std::string& path);
    // Lists the profile, or sets aside the file of the two of its name that
    // got less far.
    void Take(std::unique_ptr<ProfileBase> profile);
    void KeepAhead(std::unique_ptr<ProfileBase>& holder, std::unique_ptr<ProfileBase> other) const;
    void FindListedCurrent();
    const LeftOutKeys& ReadLeftOut();
    bool IsLeftOut(const std::wstring& key);
    // Left out beyond the bound, deleted with his file still on disk, or
    // renamed from it while his file may still hold it.
    bool IsKeptAway(const std::wstring& key);
    bool IsRenamedFrom(const std::wstring& key) const;
    void TellLeftOut() const;
    // False, with an error line, the list left as it is and the trouble
    // told, when the profiles folder is there but cannot be listed.
    bool CanListProfiles();
    // Whether the profile got further than the other, or as far and its file
    // was written later.
    static bool IsAhead(const ProfileBase& profile, const ProfileBase& other);
    void SetAsideSecondFile(const ProfileBase& second, const ProfileBase& holder) const;
    void LoadList();
    Profiles::iterator FindSlot(const ProfileBase* profile);

    FileServices services_;
    PlayerVolumes volumes_;
    SaveFile saveFile_;
    Profiles profiles_;
    // Every profile by its name's key.
    std::unordered_map<std::wstring, ProfileBase*> byKey_;
    ProfileBase* currentProfile_ = nullptr;
    // The name the list gave as current when it was read.
    std::wstring listedCurrent_;
    // The files the bound left out at the start, in name order, and their
    // players' keys once read.
    std::vector<std::string> leftOut_;
    std::optional<LeftOutKeys> leftOutKeys_;
    Profiles leftOutWithScores_;
    // A file of the folder could not be opened.
    bool unopened_ = false;
    BestTimeRecords records_;
    std::string userFolder_;
    // The old names' keys of the players renamed in the run; the profiles
    // live as long as this object (ProfileDeletions keeps the deleted).
    std::vector<std::pair<std::wstring, const ProfileBase*>> renamedFrom_;
    ProfileDeletions deletions_;
};

} // namespace GameFramework
