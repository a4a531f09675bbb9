#pragma once

#include "framework/persistence/SaveTrouble.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace GameFramework {
class HighScoresTable;
class ProfileBase;
class ProfileManagerBase;
}

namespace Simulation {

// What the player did and was told, and so what the disk must hold at a
// start with no trouble left: every finished game's score in the high scores
// once, or its game back where a notice said it would come back; no game both
// continuable and scored; no player, level reached or game in progress lost,
// and no deleted player back, unless a notice said so; and every notice true
// of the disk. Players are known by their files, which keep their names.
class SaveModel {
public:
    using Troubles = std::vector<GameFramework::SaveTrouble::Trouble>;

    // The user folder's lock file (system form).
    explicit SaveModel(std::string lockFile) : lockFile_(std::move(lockFile)) {}

    void StartRun();
    // What one step left in the run's memory; the games it ended; the
    // notices it gave, checked against the disk (the failure when one is
    // untrue). A step cut short by a kill keeps nothing sure and tells nothing.
    // A game ended: its player's file, its final score, and the scores it
    // was saved with while in progress, by which it is known if it comes
    // back from that file.
    struct Ended {
        std::string file;
        unsigned score = 0;
        std::vector<unsigned> progress;
    };
    struct StepSeen {
        const GameFramework::ProfileManagerBase* profiles = nullptr;
        std::vector<Ended> ended;
        // The scores each player's game not yet ended was saved with, by file.
        const std::map<std::string, std::vector<unsigned>>* progress = nullptr;
        Troubles told;
        bool killed = false;
    };
    std::optional<std::string> Saw(const StepSeen& seen);
    // Quit or killed: what was saved of each player is sure from now on.
    void EndRun();
    // The start's own notices and what it read, against the model; the
    // first failure, or none.
    std::optional<std::string> Check(const Troubles& told, const GameFramework::ProfileManagerBase& profiles,
                                     const GameFramework::HighScoresTable& table);
    // The file of the player listed by that name, or empty.
    std::string FileOf(const std::string& name) const;

private:
    // What a game's end promised about its score.
    enum class Fate : unsigned char { kScored, kScoredOrBack, kMayVanish };
    struct Game {
        std::string file;
        unsigned score = 0;
        std::vector<unsigned> progress;
        Fate fate = Fate::kScored;
        bool thisRun = true;
        // Found in the high scores at a check; or come back as a game to continue.
        bool settled = false;
        bool back = false;
    };
    struct Player {
        std::string name;
        bool listed = true;
        // Deleted, and he may come back: told so, or the deletion was cut short.
        bool mayReturn = false;
        bool mayBeAbsent = false;
        // A save of his file may not have reached the disk in this run.
        bool unsure = false;
        bool madeThisRun = false;
        bool deletedThisRun = false;
        bool inGame = false;
        // The scores his game not yet ended was saved with.
        std::vector<unsigned> current;
        // Whether his file holds a game in progress is not sure till a check.
        bool gameUnsure = false;
        // The furthest level his file must keep, and the one of the run.
        unsigned floor = 0;
        unsigned reached = 0;
    };

    void Take(const GameFramework::SaveTrouble::Trouble& trouble, std::optional<std::string>& failure);
    void LoseRun(bool deletionsToo);
    std::optional<std::string> CheckPlayers(const GameFramework::ProfileManagerBase& profiles);
    std::optional<std::string> CheckGame(const GameFramework::ProfileBase& profile, const Player& player,
                                         const std::multiset<unsigned>& table);
    std::optional<std::string> CheckScores(const std::multiset<unsigned>& table);
    void Settle(const std::multiset<unsigned>& table);

    std::string lockFile_;
    std::map<std::string, Player> players_;
    std::vector<Game> games_;
    // The players' files in the run's memory after the last step.
    std::set<std::string> present_;
    // Saves stopped, or never had the lock: nothing of the run is sure.
    bool runLost_ = false;
    bool deletionsLost_ = false;
    // A save of the table's file was told not made in this run.
    bool tableFailed_ = false;
};

} // namespace Simulation
