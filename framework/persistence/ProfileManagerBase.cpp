#include "framework/persistence/ProfileManagerBase.h"

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/PathUtils.h"
#include "engine/core/StringUtils.h"
#include "framework/persistence/PlayerName.h"
#include "framework/persistence/SaveQueue.h"
#include "framework/persistence/SaveTrouble.h"

#include <algorithm>
#include <utility>

namespace GameFramework {

using Halvard::u32;

ProfileManagerBase::ProfileManagerBase(FileServices services, SoundVolumes* soundSet, const std::string& userFolder,
                                       SaveFormat format)
    : services_(services), volumes_(soundSet), saveFile_(services, std::move(format)), userFolder_(userFolder),
      deletions_(services)
{
    // A profile's own folder is deleted with it; the folder of them all never.
    Halvard::ProtectFolderFromDeletion(GetProfilesFolder());
}

ProfileManagerBase::~ProfileManagerBase() = default;

std::string ProfileManagerBase::GetPath() const { return userFolder_ + "\\" + kFileName; }

std::string ProfileManagerBase::GetProfilesFolder() const { return userFolder_ + "\\profiles"; }

void ProfileManagerBase::LoadProfiles()
{
    LoadProfileFiles();
    SortProfiles();
    LoadList();
    if (currentProfile_ == nullptr && !listedCurrent_.empty())
        FindListedCurrent();
    TellLeftOut();
    if (currentProfile_ == nullptr && !profiles_.empty())
        SetCurrentProfile(profiles_.front().get(), ListSaving::kSaveFile);
    ApplyProfileSettings();
}

// Files are taken in name order (FindFiles sorts them), so that which
// player of a name loads, and which files the bound leaves out, do not
// depend on the listing.
void ProfileManagerBase::LoadProfileFiles()
{
    if (!CanListProfiles())
        return;
    std::vector<std::string> found;
    services_.files->FindFiles(GetProfilesFolder(), "*.prf", found);
    auto next = found.begin();
    for (; next != found.end() && profiles_.size() < kMostListedPlayers; ++next) {
        if (std::unique_ptr<ProfileBase> profile = ReadProfileFile(*next))
            Take(std::move(profile));
    }
    leftOut_.assign(next, found.end());
}

std::unique_ptr<ProfileBase> ProfileManagerBase::ReadProfileFile(const std::string& path)
{
    const std::string fileName = Halvard::GetFileName(path);
    try {
        return CreateProfileFromFile(fileName);
    } catch (const Halvard::Error&) {
        // The profile has logged why, and told a file it could not open.
        if (saveFile_.IsUnopenable(GetProfilesFolder() + "\\" + fileName))
            unopened_ = true;
        return nullptr;
    }
}

// Names are the profiles' keys: a second file of a name already loaded (a
// copied file, a name edited by hand, a file that could not be read when the
// name was made again) could never be made current, and deleting or renaming
// it would act on the other player's file. Of the files of one name the one
// that got furthest loads, then the one written last.
void ProfileManagerBase::Take(std::unique_ptr<ProfileBase> profile)
{
    const auto [entry, added] = byKey_.try_emplace(MakeProfileNameKey(profile->GetName()), profile.get());
    if (added) {
        profiles_.push_back(std::move(profile));
        return;
    }
    std::unique_ptr<ProfileBase>& slot = *FindSlot(entry->second);
    KeepAhead(slot, std::move(profile));
    entry->second = slot.get();
}

// The holder becomes the profile of the two that got further; the other's
// file is set aside.
void ProfileManagerBase::KeepAhead(std::unique_ptr<ProfileBase>& holder, std::unique_ptr<ProfileBase> other) const
{
    if (IsAhead(*other, *holder))
        std::swap(other, holder);
    SetAsideSecondFile(*other, *holder);
}

// The player the list names current is no stranger for not being loaded:
// his file may lie beyond the bound, where it is looked for, or it may be
// one that could not be opened, and then the list keeps his name rather
// than take another's.
void ProfileManagerBase::FindListedCurrent()
{
    const auto found = ReadLeftOut().find(MakeProfileNameKey(listedCurrent_));
    if (found != leftOutKeys_->end()) {
        if (std::unique_ptr<ProfileBase> profile = ReadProfileFile(found->second)) {
            // Listed, his kept scores are his profile's alone to enter.
            std::erase_if(leftOutWithScores_, [&found](const std::unique_ptr<ProfileBase>& leftOut) {
                return leftOut->GetPath() == found->second;
            });
            std::erase(leftOut_, found->second);
            leftOutKeys_->erase(found);
            currentProfile_ = profile.get();
            Take(std::move(profile));
            SortProfiles();
            return;
        }
    }
    if (!unopened_)
        return;
    services_.messages->LogError("File " + Halvard::QuotePath(GetPath()) +
                                 " names as current a player who may be in a file that" +
                                 " could not be opened; it is left as it is and not written over");
    saveFile_.LeaveAsItIs(GetPath(), "the current player it names may be in a file that could not be opened");
}

// The players beyond the bound are read only once the start or a change of
// names needs them, all in one pass: one of a name listed would come back as
// that player once he is deleted or renamed, and one of a name given again
// would be two players. Of two such files the one that got less far is set
// aside, as at the start, and a listed player's name stays his.
const ProfileManagerBase::LeftOutKeys& ProfileManagerBase::ReadLeftOut()
{
    if (leftOutKeys_)
        return *leftOutKeys_;
    std::unordered_map<std::wstring, std::unique_ptr<ProfileBase>> found;
    for (const std::string& path : leftOut_) {
        std::unique_ptr<ProfileBase> profile = ReadProfileFile(path);
        if (profile == nullptr)
            continue;
        const std::wstring key = MakeProfileNameKey(profile->GetName());
        if (const auto listed = byKey_.find(key); listed != byKey_.end()) {
            SetAsideSecondFile(*profile, *listed->second);
            continue;
        }
        // The profile stays where it is when its key is taken already.
        if (auto [holder, added] = found.try_emplace(key, std::move(profile)); !added)
            KeepAhead(holder->second, std::move(profile));
    }
    leftOutKeys_.emplace();
    for (auto& [key, profile] : found) {
        leftOutKeys_->emplace(key, profile->GetPath());
        if (!profile->GetPendingScores().empty())
            leftOutWithScores_.push_back(std::move(profile));
    }
    return *leftOutKeys_;
}

const std::vector<std::unique_ptr<ProfileBase>>& ProfileManagerBase::GetLeftOutWithScores()
{
    if (!leftOut_.empty())
        ReadLeftOut();
    return leftOutWithScores_;
}

bool ProfileManagerBase::IsLeftOut(const std::wstring& key)
{
    return !leftOut_.empty() && ReadLeftOut().contains(key);
}

bool ProfileManagerBase::IsNameTaken(const std::wstring& name)
{
    const std::wstring key = MakeProfileNameKey(name);
    return byKey_.contains(key) || IsKeptAway(key);
}

bool ProfileManagerBase::IsKeptAway(const std::wstring& key)
{
    return deletions_.HoldsName(key) || IsLeftOut(key) || IsRenamedFrom(key);
}

// A rename whose save has not reached the disk leaves the old name in the
// player's file: a new player of that name would be a second file of it at
// the next start, and one of the two would be set aside.
bool ProfileManagerBase::IsRenamedFrom(const std::wstring& key) const
{
    const SaveQueue* saves = services_.saves;
    return saves != nullptr && std::any_of(renamedFrom_.begin(), renamedFrom_.end(), [&](const auto& renamed) {
               return renamed.first == key && saves->IsPending(renamed.second->GetPath());
           });
}

// A folder filled by a sync fault or a tool would hold the start and give a
// list no one could scroll through. What is left out is neither deleted nor
// written but to clear a score it keeps once the table holds it
// (ScoreLedger); only a second file of a listed player's name is moved
// aside, as one among the listed is, once the files beyond are read.
void ProfileManagerBase::TellLeftOut() const
{
    if (leftOut_.empty())
        return;
    services_.messages->LogWarning("Players beyond the first " + Halvard::UIntToString(kMostListedPlayers) +
                                   " of folder " + Halvard::QuotePath(GetProfilesFolder()) + " are not listed: " +
                                   Halvard::UIntToString(static_cast<u32>(leftOut_.size())) + ", from \"" +
                                   Halvard::GetFileName(leftOut_.front()) + "\" to \"" +
                                   Halvard::GetFileName(leftOut_.back()) +
                                   "\"; their files are written only to clear a score they keep once the high" +
                                   " scores hold it, and one of a listed player's name is set" +
                                   " aside as a second file of his");
    if (services_.trouble != nullptr)
        services_.trouble->Report(SaveTrouble::Kind::kLeftOut, GetProfilesFolder());
}

// A profiles folder that cannot be listed would greet every player as new,
// and the list saved over then would name a stranger. Both stay as they are
// for the run: told like a file that cannot be opened.
bool ProfileManagerBase::CanListProfiles()
{
    const std::string folder = GetProfilesFolder();
    if (!Halvard::FileExistsOnDisk(folder) || Halvard::CanListFolderOnDisk(folder))
        return true;
    services_.messages->LogError("Folder " + Halvard::QuotePath(folder) +
                                 " exists but cannot be opened; it is left as it is" +
                                 " and the profile list is not written over");
    saveFile_.LeaveAsItIs(GetPath(), "the profiles folder could not be read and the list is kept as it is");
    if (services_.trouble != nullptr)
        services_.trouble->Report(SaveTrouble::Kind::kNotRead, folder);
    return false;
}

bool ProfileManagerBase::IsAhead(const ProfileBase& profile, const ProfileBase& other)
{
    const LevelReference& furthest = profile.GetFurthestLevel();
    const LevelReference& otherFurthest = other.GetFurthestLevel();
    if (furthest.stage != otherFurthest.stage)
        return furthest.stage > otherFurthest.stage;
    if (furthest.level != otherFurthest.level)
        return furthest.level > otherFurthest.level;
    if (profile.IsFurthestLevelCompleted() != other.IsFurthestLevelCompleted())
        return profile.IsFurthestLevelCompleted();
    return Halvard::GetFileWriteTime(profile.GetPath()) > Halvard::GetFileWriteTime(other.GetPath());
}

// Left among the profiles, the second file would load as that player once
// the player's own file is deleted, with another file's progress and scores.
// Its bytes stay under a name no later start reads. Moving it changes the
// folder as a deletion does, so it goes through the saves: a run without the
// lock of its user folder moves it only once it has the lock, never when
// another copy may keep the folder, and a move that fails is made again at
// later saves, told as the file's save. The move may come after this object
// is gone, so it holds a save file of its own.
void ProfileManagerBase::SetAsideSecondFile(const ProfileBase& second, const ProfileBase& holder) const
{
    const std::string path = second.GetPath();
    auto setAside = [services = services_, format = saveFile_.GetFormat(), path,
                     line = "Player name in " + Halvard::QuotePath(path) + " file is the one of " +
                            Halvard::QuotePath(holder.GetPath()) + " file"]() -> std::optional<Halvard::FileError> {
        const SaveFile file(services, format);
        if (!file.Exists(path))
            return std::nullopt;
        std::optional<Halvard::FileError> failure;
        const std::string keptPath = file.SetAside(path, &failure);
        if (keptPath.empty())
            return failure;
        services.messages->LogError(line + SaveFile::KeptAs(keptPath));
        return std::nullopt;
    };
    if (services_.saves != nullptr)
        services_.saves->MakeMove(path, std::move(setAside));
    else if (const std::optional<Halvard::FileError> failure = setAside())
        services_.messages->LogError(failure->GetTextWithReason());
}

void ProfileManagerBase::LoadList()
{
    currentProfile_ = nullptr;
    records_.Clear();
    try {
        saveFile_.Read(GetPath(), [this](Halvard::FileBinary& file, u32) { Read(file); });
    } catch (const Halvard::FileError& error) {
        saveFile_.KeepBadFile(GetPath(), error);
        currentProfile_ = nullptr;
        listedCurrent_.clear();
        records_.Clear();
        Save();
    }
}

void ProfileManagerBase::Write(Halvard::FileBinary& file) const
{
    file.WriteWideString(currentProfile_ != nullptr ? currentProfile_->GetName() : std::wstring());
    records_.Write(file);
}

void ProfileManagerBase::Read(Halvard::FileBinary& file)
{
    file.ReadWideString(listedCurrent_);
    if (!listedCurrent_.empty())
        currentProfile_ = GetProfile(listedCurrent_);
    records_.Read(file);
}

void ProfileManagerBase::Save()
{
    saveFile_.Write(GetPath(), [this](Halvard::FileBinary& file) { Write(file); });
}

ProfileBase* ProfileManagerBase::GetProfile(const std::wstring& name) const
{
    const auto found = byKey_.find(MakeProfileNameKey(name));
    return found != byKey_.end() ? found->second : nullptr;
}

ProfileManagerBase::Profiles::iterator ProfileManagerBase::FindSlot(const ProfileBase* profile)
{
    return std::find_if(profiles_.begin(), profiles_.end(),
                        [profile](const std::unique_ptr<ProfileBase>& p) { return p.get() == profile; });
}

std::vector<std::string> ProfileManagerBase::GetFileNames() const
{
    std::vector<std::string> names = deletions_.GetFileNames();
    for (const std::unique_ptr<ProfileBase>& profile : profiles_)
        names.push_back(profile->GetFileName());
    return names;
}

void ProfileManagerBase::SetCurrentProfile(ProfileBase* profile, ListSaving saving)
{
    currentProfile_ = profile;
    ApplyProfileSettings();
    if (saving == ListSaving::kSaveFile)
        Save();
}

ProfileBase* ProfileManagerBase::AddProfile(const std::wstring& name)
{
    // An empty name could never be named current in the list's file, nor one
    // that shows nothing be told from it.
    const std::wstring fitted = MakeProfileName(name);
    const std::wstring key = MakeProfileNameKey(fitted);
    if (key.empty())
        return nullptr;
    if (const auto found = byKey_.find(key); found != byKey_.end())
        return found->second;
    if (IsKeptAway(key))
        return nullptr;
    std::unique_ptr<ProfileBase> profile;
    try {
        profile = CreateProfile(fitted);
    } catch (const Halvard::Error& error) {
        services_.messages->LogError(error.GetText());
        return nullptr;
    }
    profile->SetSettings(volumes_.GetUnowned());
    profile->Save();
    ProfileBase* added = profile.get();
    byKey_.emplace(key, added);
    profiles_.push_back(std::move(profile));
    SortProfiles();
    Save();
    return added;
}

void ProfileManagerBase::DeleteProfile(const std::wstring& name)
{
    const auto found = byKey_.find(MakeProfileNameKey(name));
    if (found == byKey_.end())
        return;
    if (!leftOut_.empty())
        ReadLeftOut();
    ProfileBase* profile = found->second;
    byKey_.erase(found);
    const auto slot = FindSlot(profile);
    std::unique_ptr<ProfileBase> removed = std::move(*slot);
    profiles_.erase(slot);
    const bool wasCurrent = currentProfile_ == removed.get();
    deletions_.Delete(std::move(removed));
    if (wasCurrent) {
        currentProfile_ = profiles_.empty() ? nullptr : profiles_.front().get();
        ApplyProfileSettings();
    }
    Save();
}

void ProfileManagerBase::RenameProfile(const std::wstring& oldName, const std::wstring& newName)
{
    const std::wstring fitted = MakeProfileName(newName);
    const std::wstring key = MakeProfileNameKey(fitted);
    const auto found = byKey_.find(MakeProfileNameKey(oldName));
    if (key.empty() || found == byKey_.end() || byKey_.contains(key) || IsKeptAway(key))
        return;
    ProfileBase* profile = found->second;
    renamedFrom_.emplace_back(found->first, profile);
    byKey_.erase(found);
    byKey_.emplace(key, profile);
    profile->SetName(fitted);
    SortProfiles();
    Save();
}

void ProfileManagerBase::SortProfiles()
{
    std::stable_sort(profiles_.begin(), profiles_.end(),
                     [](const std::unique_ptr<ProfileBase>& a, const std::unique_ptr<ProfileBase>& b) {
                         return Halvard::ToLowerW(a->GetName()) < Halvard::ToLowerW(b->GetName());
                     });
}

void ProfileManagerBase::ApplyProfileSettings() { volumes_.Play(currentProfile_); }

void ProfileManagerBase::StoreProfileSettings(ProfileBase& profile)
{
    volumes_.Take(profile, currentProfile_);
    profile.Save();
}

bool ProfileManagerBase::GetLevelRecord(const LevelReference& level, u32 gameMode, std::wstring& holder,
                                        float& time) const
{
    return records_.Get(level, gameMode, holder, time);
}

bool ProfileManagerBase::SubmitLevelTime(const LevelReference& level, const std::wstring& holder, u32 gameMode,
                                         float time)
{
    if (!records_.Submit(level, holder, gameMode, time))
        return false;
    Save();
    return true;
}

} // namespace GameFramework
