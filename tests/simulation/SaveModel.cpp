/*
 * Keeps a model of what the disk must hold after each run, fed step by step and checked at a clean
 * start. Saw records each step's profiles, ended games and notices; Take reads each notice, and
 * LoseRun widens the doubt when the run's saves are lost. EndRun turns one run's doubt into
 * lasting per-player flags. Check then compares a fresh start's profiles and high scores with the
 * model through CheckPlayers, CheckGame and CheckScores, in that order, and Settle prunes the
 * games once all of them pass. Players are keyed by file path in players_, and games_ holds each
 * ended game that has not been dropped.
 */
#include "tests/simulation/SaveModel.h"

#include "engine/core/PathUtils.h"
#include "engine/core/StringUtils.h"
#include "framework/persistence/HighScoresTable.h"
#include "framework/persistence/ProfileManagerBase.h"

#include <algorithm>

namespace Simulation {

namespace {

using GameFramework::ProfileBase;
using Kind = GameFramework::SaveTrouble::Kind;

// Orders levels as one number: a stage weighs 6, a level 2, and a completed furthest level adds 1,
// so with levels 0 to 2 no level of a stage reaches the next stage. Stage 1, level 2, completed
// gives 6 + 4 + 1 = 11.
unsigned Furthest(const ProfileBase& profile)
{
    const auto& level = profile.GetFurthestLevel();
    return level.stage * 6 + level.level * 2 + (profile.IsFurthestLevelCompleted() ? 1 : 0);
}

std::string NameOf(const ProfileBase& profile) { return Halvard::WStringToUtf8(profile.GetName()); }

// These kinds mean a save of the named file did not happen; Take treats them as leaving that file
// unsure.
bool IsSaveFailure(Kind kind)
{
    return kind == Kind::kNotSaved || kind == Kind::kNoRoom || kind == Kind::kTooLarge ||
           kind == Kind::kFolderClosed || kind == Kind::kNoFolder;
}

// Formats a notice for failure texts: its kind's text, picked by the kind's underlying value, in
// quotes, then the path it names. The texts' order must follow the enum's.
std::string Words(const GameFramework::SaveTrouble::Trouble& trouble)
{
    static const char* const kinds[] = {"Not saved",       "Disk full",        "File too large",   "Folder closed",
                                        "No folder",       "Not opened",       "Saves stopped",    "Players left out",
                                        "Saves stopped",   "Score waits",      "Score kept",       "Not deleted",
                                        "Deletion waits",  "Score not kept"};
    return std::string("\"") + kinds[static_cast<unsigned>(trouble.kind)] + "\" naming " + trouble.path;
}

} // namespace

void SaveModel::StartRun() { present_.clear(); }

// Records one step. A profile seen for the first time, or absent after the last step, is listed
// afresh; one made while the run is lost, or in a killed step, may never reach the disk. Levels
// and game state are taken only from steps that were not killed; a killed step that changed them
// just marks the player unsure.
std::optional<std::string> SaveModel::Saw(const StepSeen& seen)
{
    std::set<std::string> now;
    for (const auto& profile : seen.profiles->GetProfiles()) {
        const std::string file = profile->GetPath();
        now.insert(file);
        auto [found, made] = players_.try_emplace(file);
        Player& player = found->second;
        if (made || !present_.contains(file)) {
            player.listed = true;
            player.madeThisRun = made;
            player.mayBeAbsent = made && (runLost_ || seen.killed);
            player.unsure = player.unsure || player.mayBeAbsent;
        }
        player.name = NameOf(*profile);
        if (seen.progress != nullptr) {
            const auto progress = seen.progress->find(file);
            // A file with no progress entry has no game saved in progress, so its list is emptied.
            player.current = progress != seen.progress->end() ? progress->second : std::vector<unsigned>();
        }
        const bool changed = Furthest(*profile) != player.reached || profile->IsGameInProgress() != player.inGame;
        if (seen.killed && changed)
            player.unsure = true;
        else if (!seen.killed) {
            player.reached = Furthest(*profile);
            player.inGame = profile->IsGameInProgress();
        }
    }
    // Files that were in memory after the last step and are gone now were deleted in this step; if
    // the step was killed or deletions are lost, the file may come back.
    for (const std::string& file : present_) {
        if (now.contains(file))
            continue;
        Player& player = players_[file];
        player.listed = false;
        player.deletedThisRun = true;
        player.mayReturn = player.mayReturn || seen.killed || deletionsLost_;
    }
    present_ = std::move(now);
    // Each ended game expects its score in the table, unless the run is lost or the step was
    // killed, when the score may vanish.
    for (const Ended& ended : seen.ended)
        games_.push_back(
            Game{ended.file, ended.score, ended.progress, runLost_ || seen.killed ? Fate::kMayVanish : Fate::kScored});
    std::optional<std::string> failure;
    // A killed step tells nothing, so only the notices of steps that were not killed are read.
    if (!seen.killed) {
        for (const auto& trouble : seen.told)
            Take(trouble, failure);
    }
    return failure;
}

// The notices' promises, per kind: see the texts of <save_trouble>.
void SaveModel::Take(const GameFramework::SaveTrouble::Trouble& told, std::optional<std::string>& failure)
{
    // A notice naming no known player, such as one for the lock or the table, still acts on the
    // run before the return below.
    const auto found = players_.find(told.path);
    Player* player = found != players_.end() ? &found->second : nullptr;
    const auto gamesOf = [&](bool thisRunOnly, Fate from, Fate to) {
        for (Game& game : games_) {
            if (game.file == told.path && (game.thisRun || !thisRunOnly) && game.fate == from && !game.settled)
                game.fate = to;
        }
    };
    // A lost lock or saves made elsewhere mean that nothing of the run is sure, deletions
    // included; a failed save of the lock file loses the saves, but the deletions stand.
    if (told.kind == Kind::kLockLost || told.kind == Kind::kSavedElsewhere)
        LoseRun(true);
    else if (IsSaveFailure(told.kind) && told.path == lockFile_)
        LoseRun(false);
    // Matched by the table's file name at the end of the path, whatever folder comes before it.
    if (IsSaveFailure(told.kind) && told.path.ends_with(GameFramework::HighScoresTable::kFileName))
        tableFailed_ = true;
    if (player == nullptr)
        return;
    // A failed save, or a score that waits or is not kept, leaves this file unsure; a file made in
    // this run may then not exist at all.
    if (IsSaveFailure(told.kind) || told.kind == Kind::kScoreWaits || told.kind == Kind::kScoreNotKept) {
        player->unsure = true;
        player->mayBeAbsent = player->mayBeAbsent || player->madeThisRun;
    }
    // A waiting score may end in the table, or with the game back to continue; only this run's
    // games still expected in the table are widened.
    if (told.kind == Kind::kScoreWaits)
        gamesOf(true, Fate::kScored, Fate::kScoredOrBack);
    if (told.kind == Kind::kScoreNotKept) {
        gamesOf(true, Fate::kScored, Fate::kMayVanish);
        gamesOf(true, Fate::kScoredOrBack, Fate::kMayVanish);
    }
    // A deletion that waits is made once the table's file holds the score,
    // which may be at once: only a file not deleted is sure to be there.
    if (told.kind == Kind::kNotDeleted || told.kind == Kind::kDeletionWaits) {
        player->mayReturn = true;
        gamesOf(false, Fate::kScored, Fate::kScoredOrBack);
        // Only the first failure is kept. A notice saying the file was not deleted is untrue if
        // the file is already gone from the disk.
        if (!failure && told.kind == Kind::kNotDeleted && !Halvard::FileExistsOnDisk(told.path))
            failure = "notice untrue: " + Words(told) + " says the file is kept, and it is gone";
    }
}

// What the run did not save is lost at quit, as its notice says.
void SaveModel::LoseRun(bool deletionsToo)
{
    // Every player with a file listed, or deleted in this run, becomes unsure, and every game of
    // this run may vanish, because the run's saves are lost at quit.
    runLost_ = true;
    deletionsLost_ = deletionsLost_ || deletionsToo;
    for (auto& [file, player] : players_) {
        player.unsure = player.unsure || player.listed || player.deletedThisRun;
        player.mayBeAbsent = player.mayBeAbsent || player.madeThisRun;
        player.mayReturn = player.mayReturn || (deletionsToo && player.deletedThisRun);
    }
    for (Game& game : games_) {
        if (game.thisRun)
            game.fate = Fate::kMayVanish;
    }
}

// A score whose player's file and the table's file were both told not
// saved is in neither, and each notice says what its file could not keep is
// lost at quit.
void SaveModel::EndRun()
{
    // This must run before the flags are cleared below, since it reads this run's unsure flag.
    for (Game& game : games_) {
        if (game.thisRun && tableFailed_ && players_[game.file].unsure && game.fate != Fate::kMayVanish)
            game.fate = Fate::kMayVanish;
    }
    tableFailed_ = false;
    // A run's doubt becomes doubt about the game in progress until the next check; for a sure,
    // listed player, the furthest level becomes a floor that his file must keep.
    for (auto& [file, player] : players_) {
        if (player.unsure)
            player.gameUnsure = true;
        else if (player.listed)
            player.floor = std::max(player.floor, player.reached);
        player.unsure = player.madeThisRun = player.deletedThisRun = false;
    }
    for (Game& game : games_)
        game.thisRun = false;
    runLost_ = deletionsLost_ = false;
    present_.clear();
}

std::optional<std::string> SaveModel::Check(const Troubles& told, const GameFramework::ProfileManagerBase& profiles,
                                            const GameFramework::HighScoresTable& table)
{
    // Called only at a clean start, so any notice at all is a failure.
    if (!told.empty())
        return "notice at a clean start: " + Words(told.front());
    std::multiset<unsigned> scores;
    // Only the table's first list, index 0, is read; it is a multiset because scores can repeat.
    for (unsigned n = 0; n < table.GetEntryCount(0); ++n)
        scores.insert(table.GetEntry(0, n)->score);
    std::optional<std::string> failure = CheckPlayers(profiles);
    for (const auto& profile : profiles.GetProfiles()) {
        // Each loaded player is checked only while no failure has been found yet.
        if (!failure && players_.contains(profile->GetPath()))
            failure = CheckGame(*profile, players_[profile->GetPath()], scores);
    }
    if (!failure)
        failure = CheckScores(scores);
    if (failure)
        return failure;
    // Reached only when every check passed: games are settled, and each loaded player's floor,
    // level and doubt are reset to what was read.
    Settle(scores);
    for (const auto& profile : profiles.GetProfiles()) {
        Player& player = players_[profile->GetPath()];
        // CheckPlayers has shown the level read is not below the floor, so this sets both values
        // to the level read.
        player.floor = player.reached = std::max(player.floor, Furthest(*profile));
        player.inGame = profile->IsGameInProgress();
        player.gameUnsure = player.mayBeAbsent = player.mayReturn = false;
    }
    return std::nullopt;
}

// First finds listed players gone from the disk, erasing those allowed to be absent; then looks at
// loaded files for unknown ones, deleted players back with no notice, and furthest levels below
// the floor.
std::optional<std::string> SaveModel::CheckPlayers(const GameFramework::ProfileManagerBase& profiles)
{
    std::map<std::string, const ProfileBase*> loaded;
    for (const auto& profile : profiles.GetProfiles())
        loaded[profile->GetPath()] = profile.get();
    for (auto it = players_.begin(); it != players_.end();) {
        Player& player = it->second;
        if (!player.listed || loaded.contains(it->first)) {
            ++it;
            continue;
        }
        if (!player.mayBeAbsent)
            return "player lost: " + player.name + "; no notice said his file " + it->first + " was not saved";
        // erase returns the next iterator, so the loop advances only in the branch that keeps the
        // player.
        it = players_.erase(it);
    }
    for (const auto& [file, profile] : loaded) {
        const auto found = players_.find(file);
        if (found == players_.end())
            return "stranger: " + NameOf(*profile) + " in " + file;
        Player& player = found->second;
        if (!player.listed && !player.mayReturn)
            return "deleted player back: " + player.name + " (" + file + "), and no notice said he would be";
        // A deleted player allowed back is listed again, and his floor still applies.
        player.listed = true;
        if (Furthest(*profile) < player.floor)
            return "level lost: " + player.name + "'s furthest level went back from " + std::to_string(player.floor) + " to " +
                   std::to_string(Furthest(*profile)) + " with no notice naming " + file;
    }
    return std::nullopt;
}

// A game the player ended that is there to continue again must be one a
// notice said would come back, and its score not in the high scores. It is
// known by the score it was saved with: the player may have started
// another game since, which his file may or may not hold.
std::optional<std::string> SaveModel::CheckGame(const ProfileBase& profile, const Player& player,
                                                const std::multiset<unsigned>& table)
{
    const std::string& file = profile.GetPath();
    const bool inGame = profile.IsGameInProgress();
    // Tells whether the profile's current score is among the given saved scores.
    const auto savedWith = [&profile](const std::vector<unsigned>& progress) {
        return std::find(progress.begin(), progress.end(), profile.GetScore()) != progress.end();
    };
    // A game not ended that was saved with that score is taken for the one
    // there: the two cannot be told apart.
    const bool current = inGame && savedWith(player.current);
    // Searches newest first for an unsettled ended game of this file, not yet back, whose saved
    // scores include the current score. It finds none when the file holds no game in progress, or
    // when that game matches the live one.
    const auto back = std::find_if(games_.rbegin(), games_.rend(), [&](const Game& game) {
        return inGame && !current && game.file == file && !game.settled && !game.back && savedWith(game.progress);
    });
    if (back != games_.rend()) {
        // Other games with the same score can explain copies of it in the table. If the table
        // holds more copies than those games, this game was also scored: a table with 200 twice
        // and one other game of 200 gives 2 > 1, a failure.
        const auto others = std::count_if(games_.begin(), games_.end(), [&](const Game& game) {
            return &game != &*back && !game.back && game.score == back->score;
        });
        if (static_cast<long>(table.count(back->score)) > others)
            return "game continuable and scored: " + player.name + "'s game of " + std::to_string(back->score) +
                   " points is both there to continue and in the high scores";
        // A game may come back only after a notice widened or voided its fate; a game still
        // kScored falls through to the doubt test.
        if (back->fate != Fate::kScored) {
            back->back = true;
            return std::nullopt;
        }
    } else if (inGame == player.inGame) {
        return std::nullopt;
    }
    if (player.gameUnsure)
        return std::nullopt;
    if (!inGame)
        return "game in progress lost: " + player.name + ", and no notice named " + file;
    return "ended game back: " + player.name + "'s game that ended is there to continue, and no notice said it would come back";
}

std::optional<std::string> SaveModel::CheckScores(const std::multiset<unsigned>& table)
{
    // The table holds at most 10 entries, as Run creates it; when it is full, a score at or below
    // its lowest may not have fit.
    const bool full = table.size() >= 10;
    const unsigned lowest = table.empty() ? 0 : *table.begin();
    std::map<unsigned, unsigned> needed;
    std::map<unsigned, unsigned> allowed;
    for (const Game& game : games_) {
        if (game.back)
            continue;
        // Each game that is not back allows one copy of its score, and only games not free to
        // vanish need a copy. Two games of 120, one of them kMayVanish, give allowed 2 and needed
        // 1.
        ++allowed[game.score];
        needed[game.score] += game.fate == Fate::kMayVanish ? 0 : 1;
    }
    // More copies of a score than games ended with it means a score was recorded twice.
    for (const unsigned score : table) {
        if (table.count(score) > allowed[score])
            return "score twice: the high scores hold " + std::to_string(score) + " points " + std::to_string(table.count(score)) +
                   " times, and " + std::to_string(allowed[score]) + " games ended with them";
    }
    for (const auto& [score, count] : needed) {
        if (table.count(score) >= count || (full && score <= lowest))
            continue;
        // Finds a game that needed the score, to name its file in the failure.
        const auto game = std::find_if(games_.begin(), games_.end(), [score = score](const Game& g) {
            return g.score == score && !g.back && g.fate != Fate::kMayVanish;
        });
        return "score lost: " + std::to_string(score) + " points of a game of " + game->file +
               " is not in the high scores, and no notice said it would be lost";
    }
    return std::nullopt;
}

// The games found in the high scores are settled there; the others that
// could vanish, or came back to continue, are gone.
void SaveModel::Settle(const std::multiset<unsigned>& table)
{
    std::map<unsigned, unsigned> found;
    // Games sure to be scored go first, in their order, so they take the table's copies of their
    // score before games free to vanish.
    std::stable_partition(games_.begin(), games_.end(), [](const Game& game) { return game.fate != Fate::kMayVanish; });
    // Drops games that came back. A game matched to a copy in the table, or not free to vanish, is
    // kept and settled. A game free to vanish with no copy left is dropped: with a sure game and a
    // vanishable game of 80 and one copy in the table, the sure game takes the copy and the other
    // is dropped.
    std::erase_if(games_, [&](Game& game) {
        if (game.back)
            return true;
        if (found[game.score] < table.count(game.score) || game.fate != Fate::kMayVanish) {
            ++found[game.score];
            game.settled = true;
            game.fate = Fate::kScored;
            return false;
        }
        return true;
    });
}

std::string SaveModel::FileOf(const std::string& name) const
{
    // A linear search; the first listed match in path order wins, and the result is empty when
    // there is none.
    for (const auto& [file, player] : players_) {
        if (player.listed && player.name == name)
            return file;
    }
    return {};
}

} // namespace Simulation
