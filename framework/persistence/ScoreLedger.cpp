#include "framework/persistence/ScoreLedger.h"

#include "framework/persistence/ProfileManagerBase.h"
#include "framework/persistence/SaveQueue.h"
#include "framework/persistence/SaveTrouble.h"

#include <algorithm>
#include <map>
#include <set>

namespace GameFramework {

using Halvard::u32;

ScoreLedger::ScoreLedger(HighScoresTable* table, ProfileManagerBase* profiles, SaveTrouble* trouble)
    : table_(table), profiles_(profiles), trouble_(trouble)
{
    profiles_->GetDeletions().SetFileKeeping([this](const ProfileBase& profile) { return KeepsGame(profile); });
    if (SaveQueue* saves = profiles_->GetFileServices().saves)
        saves->SetWhenMade([this](const std::string& path) { LetGo(path); });
}

ScoreLedger::~ScoreLedger()
{
    profiles_->GetDeletions().SetFileKeeping(nullptr);
    if (SaveQueue* saves = profiles_->GetFileServices().saves)
        saves->SetWhenMade(nullptr);
}

// A player's file on disk, or gone, no longer holds the game whose entries
// wait for it: the table's save that waited for it takes them. Once the
// table's file is on disk, the files of deleted players that it now
// accounts for may go.
void ScoreLedger::LetGo(const std::string& path) const
{
    if (table_->Awaits(path))
        table_->Release(path);
    if (path == table_->GetPath())
        profiles_->GetDeletions().DeleteWhatIsNoLongerKept();
}

// A game its player's file on disk does not hold in progress (it never
// held it, the save that would have put it there failed, or the file holds
// an earlier game) cannot come back from it: its score need not wait for
// that file. The scores of games before it that still wait for the file
// wait on. Entries let go of on the way may drop the new one below them: it
// is looked for again once the saves are made.
const HighScoresTable::Entry* ScoreLedger::EndGame(ProfileBase& profile, u32 score)
{
    const bool holdsGame = profile.HoldsGameOnDisk();
    std::vector<PendingScore> kept = profile.GetPendingScores();
    const std::size_t keptBefore = kept.size();
    const HighScoresTable::Entry* entry = score == 0 ? nullptr : Enter(profile, profile.GetGameMode(), score, kept);
    const u32 number = entry != nullptr ? entry->sequenceNumber : 0;
    if (entry != nullptr && !holdsGame)
        table_->Release(profile.GetGameMode(), score, number);
    const bool recorded = kept.size() > keptBefore;
    KeepBest(kept);
    profile.SetPendingScores(std::move(kept));
    profile.SetGameInProgress(false);
    if (recorded)
        SaveInOrder(profile, holdsGame);
    else
        profile.Save();
    return entry != nullptr ? table_->Find(profile.GetGameMode(), score, number) : nullptr;
}

const HighScoresTable::Entry* ScoreLedger::Enter(const ProfileBase& profile, u32 category, u32 score,
                                                 std::vector<PendingScore>& kept) const
{
    const HighScoresTable::Entry* entry = table_->AddScore(profile.GetName(), category, score, profile.GetPath());
    // A table that was never read holds numbers of its own: the score must
    // be entered again at a start that reads the table's file.
    if (table_->IsUnread())
        kept.push_back(PendingScore{category, score, 0, false});
    else if (entry != nullptr)
        kept.push_back(PendingScore{category, score, entry->sequenceNumber, true});
    return entry;
}

// A table's file that held a score its player's file does not keep would
// have it entered again once the game that is over, or the score kept
// before, comes back from that file. Once saves have stopped for good,
// neither file takes anything more: the next start finds the player's file
// as it was last saved.
void ScoreLedger::SaveInOrder(ProfileBase& profile, bool entriesWait) const
{
    const bool profileSaved = profile.Save();
    if (!profileSaved && AreSavesStopped()) {
        // The window that shows the score next must not show it kept.
        table_->Withdraw(profile.GetPath());
        Tell(SaveTrouble::Kind::kScoreNotKept, profile.GetPath());
        return;
    }
    if (!profileSaved && entriesWait)
        Tell(SaveTrouble::Kind::kScoreWaits, profile.GetPath());
    if (profileSaved)
        table_->Release(profile.GetPath());
    // Scores the file keeps once the table holds them would be entered again
    // at a start whose table no longer shows them by their numbers (one
    // renumbered, or set aside as damaged).
    if (table_->SaveAfter(profile.GetPath())) {
        if (ClearSaved(profile))
            profile.Save();
    } else if (profileSaved) {
        Tell(SaveTrouble::Kind::kScoreKept, table_->GetPath());
    }
}

bool ScoreLedger::AreSavesStopped() const
{
    const SaveQueue* saves = profiles_->GetFileServices().saves;
    return saves != nullptr && saves->IsStopped();
}

void ScoreLedger::Tell(SaveTrouble::Kind kind, const std::string& path) const
{
    if (trouble_ != nullptr)
        trouble_->Report(kind, path);
}

// A file's list may be damaged or long: no score of 0 is ever kept, no
// entry's number twice, and of a category no more than the table shows, the
// best, since those below them could never stand in it. Whether any went.
bool ScoreLedger::KeepBest(std::vector<PendingScore>& scores) const
{
    const std::size_t before = scores.size();
    std::stable_sort(scores.begin(), scores.end(),
                     [](const PendingScore& a, const PendingScore& b) { return a.score > b.score; });
    std::map<u32, u32> inCategory;
    std::set<std::pair<u32, u32>> numbers;
    std::erase_if(scores, [&](const PendingScore& score) {
        return score.score == 0 || (score.numbered && !numbers.emplace(score.category, score.sequenceNumber).second) ||
               ++inCategory[score.category] > table_->GetMaximumPerCategory();
    });
    return scores.size() != before;
}

bool ScoreLedger::ClearSaved(ProfileBase& profile) const
{
    std::vector<PendingScore> scores = profile.GetPendingScores();
    if (std::erase_if(scores, [this](const PendingScore& score) { return IsReleased(score); }) == 0)
        return false;
    profile.SetPendingScores(std::move(scores));
    return true;
}

bool ScoreLedger::IsReleased(const PendingScore& score) const
{
    return score.numbered && table_->IsReleased(score.category, score.score, score.sequenceNumber);
}

// A score the table's file may not hold yet would be lost with the file on
// disk that keeps it. So would a game whose entry waits for the file: the
// file holds it in progress until it is saved. A file that holds neither
// keeps nothing from the table.
bool ScoreLedger::KeepsGame(const ProfileBase& profile) const
{
    if (table_->Awaits(profile.GetPath()))
        return true;
    const std::vector<PendingScore>& scores = profile.GetPendingScoresOnDisk();
    return table_->IsBehind() && std::any_of(scores.begin(), scores.end(), [this](const PendingScore& score) {
               return !score.numbered || IsReleased(score);
           });
}

// Every profile's scores are looked for before any is entered: an entry made
// now could bear the number of one the table's file never got. Those of the
// players left out beyond the bound are entered too: their files are read
// at every start, and a score kept there would wait for ever.
void ScoreLedger::Settle()
{
    if (table_->IsUnread())
        return;
    std::vector<ProfileBase*> keeping;
    for (const auto* list : {&profiles_->GetProfiles(), &profiles_->GetLeftOutWithScores()}) {
        for (const std::unique_ptr<ProfileBase>& profile : *list)
            keeping.push_back(profile.get());
    }
    std::vector<bool> cleared;
    for (ProfileBase* profile : keeping) {
        std::vector<PendingScore> scores = profile->GetPendingScores();
        const bool healed = KeepBest(scores);
        profile->SetPendingScores(std::move(scores));
        cleared.push_back(ClearSaved(*profile) || healed);
    }
    for (std::size_t i = 0; i < keeping.size(); ++i) {
        if (!keeping[i]->GetPendingScores().empty())
            EnterAgain(*keeping[i]);
        else if (cleared[i])
            keeping[i]->Save();
    }
}

void ScoreLedger::EnterAgain(ProfileBase& profile) const
{
    std::vector<PendingScore> kept;
    for (const PendingScore& score : profile.GetPendingScores())
        Enter(profile, score.category, score.score, kept);
    profile.SetPendingScores(std::move(kept));
    SaveInOrder(profile, true);
}

} // namespace GameFramework
