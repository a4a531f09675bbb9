/*
 * Plays step lists against the real save objects on a simulated disk and checks each step against
 * a SaveModel. Generate draws a seeded list of steps, and Play feeds them to a Player, which owns
 * the folder, the disk, the model and the current Run. Each Do performs one step, hands the model
 * what the run's memory and notices show, then advances the disk. A start on a disk with no faults
 * left asks the model to Check what it read. The first failure comes back with its step's index.
 */
#include "tests/simulation/SaveSimulation.h"

#include "engine/core/Error.h"
#include "engine/core/PathUtils.h"
#include "engine/core/Random.h"
#include "engine/core/StringUtils.h"
#include "framework/persistence/HighScoresTable.h"
#include "framework/persistence/PlayerName.h"
#include "framework/persistence/SaveGate.h"
#include "framework/persistence/SaveQueue.h"
#include "framework/persistence/SaveTrouble.h"
#include "framework/persistence/ScoreLedger.h"
#include "framework/persistence/UserFolderLock.h"
#include "framework/windows/ProfileCreation.h"
#include "game/persistence/ProfileManager.h"
#include "tests/simulation/SaveModel.h"
#include "tests/simulation/SimulatedDisk.h"
#include "tests/support/FixedVolumes.h"
#include "tests/support/SaveFolder.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <algorithm>
#include <map>
#include <random>

namespace Simulation {

namespace {

namespace fs = std::filesystem;
using Action = Step::Action;
using GameFramework::LevelReference;
using GameFramework::ProfileBase;

// The real objects of one run, made in the order the game's start makes them
// and destroyed in the order its end does.
struct Run {
    // Members are built in declaration order: the lock, guarding the table, the profile list and
    // each profile file, then trouble, gate and saves, so trouble exists before the others take
    // its address. Start treats an error thrown here as a start with no run.
    Run(Testing::SaveFolder& folder, GameFramework::SoundVolumes& volumes)
        : lock("Tamrisk", folder.User(),
               {GameFramework::HighScoresTable::kFileName, GameFramework::ProfileManagerBase::kFileName,
                std::string("profiles\\*") + GameFramework::ProfileBase::kFileExtension}),
          gate(&trouble), saves(&trouble, &gate, folder.Log())
    {
        lock.SetLog(folder.Log());
        gate.SetUserFolderLock(&lock);
        // Manager, table and ledger share one set of services, so their saves go through the same
        // queue and report to the same trouble.
        const GameFramework::FileServices services{folder.Log(), folder.Files(), &trouble, &saves};
        manager = std::make_unique<Tamrisk::ProfileManager>(services, &volumes, folder.User());
        table = std::make_unique<GameFramework::HighScoresTable>(services, 10, folder.User());
        ledger = std::make_unique<GameFramework::ScoreLedger>(table.get(), manager.get(), &trouble);
        ledger->Settle();
    }
    // Destroys the ledger, then the table, then the manager, before the members declared earlier,
    // so the ledger never outlives what it was given.
    ~Run()
    {
        ledger.reset();
        table.reset();
        manager.reset();
    }

    GameFramework::UserFolderLock lock;
    GameFramework::SaveTrouble trouble;
    GameFramework::SaveGate gate;
    GameFramework::SaveQueue saves;
    std::unique_ptr<Tamrisk::ProfileManager> manager;
    std::unique_ptr<GameFramework::HighScoresTable> table;
    std::unique_ptr<GameFramework::ScoreLedger> ledger;
};

// Two stages of three levels, as the game ships them.
LevelReference NextLevel(LevelReference level)
{
    // Steps to the next level of the stage, then to the first level of the next stage. At the last
    // level of the last stage it returns the same level, which PlayerStep takes as the game's end.
    if (level.level < 2)
        return {level.stage, level.level + 1};
    return level.stage < 1 ? LevelReference{level.stage + 1, 0} : level;
}

LevelReference PreviousLevel(LevelReference level)
{
    // The reverse of NextLevel; the first level of the first stage stays put.
    if (level.level > 0)
        return {level.stage, level.level - 1};
    return level.stage > 0 ? LevelReference{level.stage - 1, 2} : level;
}

std::wstring Wide(const std::string& name) { return Halvard::Utf8ToWString(name); }

// One sequence played: the run, the disk and the model side by side.
class Player {
public:
    // The model is given the lock file's path in the user folder's form; the fixed random seed
    // makes runs repeat.
    Player() : model_(folder_.User() + "\\Tamrisk.lock") { Halvard::SetRandomSeed(1); }
    ~Player()
    {
        disk_.StopAll();
        run_.reset();
    }

    std::optional<std::string> Do(const Step& step);

private:
    std::optional<std::string> Start();
    void Quit();
    void EndRun();
    void PlayerStep(const Step& step, ProfileBase& player);
    void EndGame(ProfileBase& player, Halvard::u32 total);
    void StartGame(ProfileBase& player);
    void Change(const Step& step);
    std::string Native(const std::string& relative) const
    {
        return Halvard::MakeNativePath(folder_.User()) + (relative.empty() ? "" : "/" + relative);
    }

    Testing::SaveFolder folder_;
    Testing::FixedVolumes volumes_;
    Testing::TempFolder stash_;
    SimulatedDisk disk_;
    SaveModel model_;
    std::unique_ptr<Run> run_;
    std::size_t told_ = 0;
    bool tableMoved_ = false;
    std::vector<SaveModel::Ended> ended_;
    // The scores each player's game in progress was saved with, by file.
    std::map<std::string, std::vector<unsigned>> progress_;
};

// Performs one step, then reports to the model. If the disk killed the program during the step,
// the model sees a killed step and the run ends. Otherwise the model sees only the notices
// reported since its last read. Start makes its own report, and Tick advances the disk after every
// step.
std::optional<std::string> Player::Do(const Step& step)
{
    ended_.clear();
    std::optional<std::string> failure;
    if (step.action == Action::kStart)
        failure = Start();
    else if (step.action == Action::kQuit && run_)
        Quit();
    else if (step.action == Action::kKill && run_) {
        disk_.StopAll();
        EndRun();
    } else
        Change(step);
    // A kill set for a counted change can fire in any step, not only in kKill.
    if (run_ && disk_.IsKilled()) {
        model_.Saw({run_->manager.get(), ended_, &progress_, {}, true});
        EndRun();
    } else if (run_ && step.action != Action::kStart) {
        const auto& reported = run_->trouble.GetReported();
        // told_ counts the notices already given to the model; only newer ones are passed on.
        SaveModel::Troubles told(reported.begin() + static_cast<std::ptrdiff_t>(told_), reported.end());
        told_ = reported.size();
        failure = model_.Saw({run_->manager.get(), ended_, &progress_, told, false});
    }
    disk_.Tick();
    return failure;
}

// A start that cannot lock the folder ends in the fatal box: no run.
std::optional<std::string> Player::Start()
{
    // A start while a run exists does nothing.
    if (run_)
        return std::nullopt;
    // Only with no faults left and the table in place must the disk match the model; otherwise
    // Check is skipped, and the start's notices go to Saw instead.
    const bool clean = !disk_.HasFaults() && !tableMoved_;
    model_.StartRun();
    try {
        run_ = std::make_unique<Run>(folder_, volumes_);
    } catch (const Halvard::Error&) {
        return std::nullopt;
    }
    // A kill during the start leaves the run for Do to report as killed.
    if (disk_.IsKilled())
        return std::nullopt;
    const SaveModel::Troubles told = run_->trouble.GetReported();
    told_ = told.size();
    std::optional<std::string> failure;
    if (clean)
        failure = model_.Check(told, *run_->manager, *run_->table);
    // A clean start passes no notices to Saw, since Check already required that there were none; a
    // failure from Check takes priority.
    const std::optional<std::string> seen = model_.Saw({run_->manager.get(), {}, &progress_, clean ? SaveModel::Troubles() : told, false});
    return failure ? failure : seen;
}

// Notices given as the program ends are never seen.
void Player::Quit()
{
    // Failed saves are made once more at quit; any notice they give is never read, so Saw is
    // passed none.
    run_->saves.MakeFailedSaves();
    if (!disk_.IsKilled())
        model_.Saw({run_->manager.get(), {}, &progress_, {}, false});
    EndRun();
}

void Player::EndRun()
{
    run_.reset();
    model_.EndRun();
    disk_.EndRun();
    // A table replaced by a folder is put back between runs: the folder is removed, and the
    // stashed file, if there was one, returns.
    if (tableMoved_) {
        fs::remove_all(Native(GameFramework::HighScoresTable::kFileName));
        if (fs::exists(stash_.Path() / "table"))
            fs::rename(stash_.Path() / "table", Native(GameFramework::HighScoresTable::kFileName));
        tableMoved_ = false;
    }
}

void Player::Change(const Step& step)
{
    if (step.action == Action::kFault) {
        const Fault& fault = step.fault;
        std::string path;
        // A player scope is found through the model's file for the named player, and an unknown
        // name gives an empty path. A folder scope drops the path's last four characters, giving
        // the folder named like the file.
        if (fault.scope == Fault::Scope::kPlayerFile || fault.scope == Fault::Scope::kPlayerFolder) {
            const std::string file = model_.FileOf(fault.where);
            path = file.empty() ? file : Halvard::MakeNativePath(file);
            if (fault.scope == Fault::Scope::kPlayerFolder && !path.empty())
                path.resize(path.size() - 4);
        } else if (fault.scope != Fault::Scope::kEverything)
            path = Native(fault.where);
        disk_.Add(fault, path);
        return;
    }
    if (!run_)
        return;
    Tamrisk::ProfileManager& manager = *run_->manager;
    const std::wstring name = Wide(step.name);
    switch (step.action) {
    // The step's number tells the disk where to kill.
    case Action::kKillAtChange:
        disk_.KillAt(step.number);
        return;
    case Action::kNewPlayer:
        GameFramework::ProfileCreation::AddAndMakeCurrent(manager, name);
        return;
    case Action::kChoose:
        // Choosing an unknown name does nothing.
        if (ProfileBase* player = manager.GetProfile(name))
            manager.SetCurrentProfile(player, GameFramework::ProfileManagerBase::ListSaving::kSaveFile);
        return;
    case Action::kRename:
        // Renames only to a name whose key differs from the old one and is not taken.
        if (GameFramework::MakeProfileNameKey(Wide(step.other)) != GameFramework::MakeProfileNameKey(name) &&
            !manager.IsNameTaken(Wide(step.other)))
            manager.RenameProfile(name, Wide(step.other));
        return;
    case Action::kDelete:
        manager.DeleteProfile(name);
        return;
    case Action::kTableFolder:
        // Puts a folder holding a subfolder where the table's file was, so the table cannot be
        // written there; the file waits in the stash until EndRun.
        if (!tableMoved_) {
            const std::string table = Native(GameFramework::HighScoresTable::kFileName);
            if (fs::exists(table))
                fs::rename(table, stash_.Path() / "table");
            fs::create_directories(table + "/in");
            tableMoved_ = true;
        }
        return;
    case Action::kLockRemoved:
        fs::remove(Native("Tamrisk.lock"));
        return;
    case Action::kOwnFolderMade:
        // Makes a folder named like the player's file, less its last four characters, and copies
        // an empty note into a subfolder, so the folder is not empty.
        if (const std::string file = model_.FileOf(step.name); !file.empty()) {
            const std::string own = Halvard::MakeNativePath(file.substr(0, file.size() - 4));
            fs::create_directories(own + "/kept");
            stash_.WriteFile("note", "");
            fs::copy_file(stash_.Path() / "note", own + "/kept/note", fs::copy_options::overwrite_existing);
        }
        return;
    default:
        break;
    }
    // Every other action acts only on the current player, and only when the step names him.
    ProfileBase* player = manager.GetCurrentProfile();
    if (player != nullptr && player->GetName() == name)
        PlayerStep(step, *player);
}

// As the game's windows and flow call the profile and the ledger.
void Player::PlayerStep(const Step& step, ProfileBase& player)
{
    // Any action not listed here is a completed level, handled after the switch.
    switch (step.action) {
    case Action::kStartGame:
        StartGame(player);
        return;
    case Action::kAbandon:
        // Abandoning ends the game with no score: the in-progress flag is cleared and saved, then
        // a fresh game is started.
        if (player.IsGameInProgress()) {
            player.SetGameInProgress(false);
            player.Save();
            StartGame(player);
        }
        return;
    case Action::kLeaveLevel:
        player.SetCurrentLevel(PreviousLevel(player.GetCurrentLevel()));
        player.Save();
        return;
    case Action::kGameOver:
        StartGame(player);
        // StartGame comes first, so a game over from the menu still plays a game; the total comes
        // from GetScoreWith with the step's number.
        EndGame(player, player.GetScoreWith(step.number));
        return;
    default:
        break;
    }
    StartGame(player);
    const LevelReference played = player.GetCurrentLevel();
    const LevelReference next = NextLevel(played);
    // The level time runs from 20 to 59, taken from the step's number.
    const float time = 20.0f + static_cast<float>(step.number % 40);
    player.SetCurrentLevel(next);
    player.KeepProgress(next, next == played);
    player.SetLives(ProfileBase::kStartingLives);
    player.AddScore(step.number);
    player.KeepLevelResult({player.GetGameMode(), played, time});
    // NextLevel returns the same level only at the last one, which ends the game; otherwise the
    // score the game is saved with is recorded for the model.
    if (next == played) {
        EndGame(player, player.GetScore());
    } else {
        player.SetGameInProgress(true);
        progress_[player.GetPath()].push_back(player.GetScore());
        player.Save();
    }
    run_->manager->SubmitLevelTime(played, player.GetName(), player.GetGameMode(), time);
}

void Player::EndGame(ProfileBase& player, Halvard::u32 total)
{
    // A zero total still reaches the ledger but is not recorded as an ended game, so the model
    // expects no score for it.
    run_->ledger->EndGame(player, total);
    if (total > 0)
        ended_.push_back({player.GetPath(), total, progress_[player.GetPath()]});
    progress_.erase(player.GetPath());
}

// A level is played only in a game: the main menu's Play starts a new one
// unless the player's game is in progress.
void Player::StartGame(ProfileBase& player)
{
    // A game played on from a start was saved with the score it has now.
    if (player.IsGameInProgress()) {
        // A game continued after a start was saved with its current score, so that score is added
        // if it is missing.
        std::vector<unsigned>& progress = progress_[player.GetPath()];
        if (std::find(progress.begin(), progress.end(), player.GetScore()) == progress.end())
            progress.push_back(player.GetScore());
        return;
    }
    player.Reset();
    progress_.erase(player.GetPath());
}

} // namespace

// Plays every step in order with a fresh Player; the first failure returns with its step's index.
std::optional<Failure> SaveSimulation::Play(const std::vector<Step>& steps)
{
    Player player;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (std::optional<std::string> failure = player.Do(steps[i]))
            return Failure{i, *failure};
    }
    return std::nullopt;
}

namespace {

const char* const kNames[] = {"Anna", "Bea", "Cleo"};

// A fault as the system gives it: a closed folder, an immutable file, a
// full disk, a file-size limit, a failing disk.
Fault DrawFault(std::mt19937& random, const std::string& player)
{
    using Scope = Fault::Scope;
    using Platform::FileChange;
    // bit turns a change into its mask bit; pick draws from 0 to count - 1.
    const auto bit = [](FileChange change) { return 1u << static_cast<unsigned>(change); };
    const auto pick = [&random](unsigned count) { return static_cast<unsigned>(random() % count); };
    Fault fault;
    // Kind 0 denies folder changes on a folder. Kind 1 refuses renames and removals on a file.
    // Kinds 2 to 4 are a full disk, a size limit or an input/output error on writes, except that
    // kind 4 hits one random change; half of these apply to everything.
    const unsigned kind = pick(5);
    const std::pair<Scope, std::string> files[] = {
        {Scope::kPlayerFile, player}, {Scope::kFile, "high_scores.hsf"}, {Scope::kFile, "profiles.pmf"}};
    const std::pair<Scope, std::string> folders[] = {
        {Scope::kFolder, "profiles"}, {Scope::kUserFolder, ""}, {Scope::kPlayerFolder, player}};
    std::pair<Scope, std::string> where = files[pick(3)];
    if (kind == 0) {
        fault.error = EACCES;
        fault.changes = bit(FileChange::kMakeFile) | bit(FileChange::kRename) | bit(FileChange::kRemove) |
                        bit(FileChange::kMakeFolder);
        where = folders[pick(3)];
    } else if (kind == 1) {
        fault.error = EPERM;
        fault.changes = bit(FileChange::kRename) | bit(FileChange::kRemove);
    } else {
        fault.error = kind == 2 ? ENOSPC : kind == 3 ? EFBIG : EIO;
        fault.changes = kind == 4 ? bit(static_cast<FileChange>(pick(5))) : bit(FileChange::kWrite);
        if (pick(2) == 0)
            where = {Scope::kEverything, ""};
    }
    fault.scope = where.first;
    fault.where = where.second;
    // Two chances in five of 0 steps, otherwise from 1 to 4.
    fault.steps = pick(5) < 2 ? 0 : 1 + pick(4);
    return fault;
}

} // namespace

// The player named in a step is the one made or chosen last, so that most
// steps of a game find him current.
std::vector<Step> SaveSimulation::Generate(std::uint32_t seed)
{
    // Seeded, so the same seed always gives the same steps: one start, then 12 to 41 drawn steps,
    // then a quit and a start so the last state meets a start.
    std::mt19937 random(seed);
    const auto pick = [&random](unsigned count) { return static_cast<unsigned>(random() % count); };
    std::vector<Step> steps{Step{Action::kStart, {}, {}, 0, {}}};
    std::string current = kNames[0];
    const unsigned length = 12 + pick(30);
    for (unsigned i = 0; i < length; ++i) {
        const std::string name = kNames[pick(3)];
        // Points run from 10 to 500 in tens.
        const unsigned points = 10 * (1 + pick(50));
        // Out of 100, the roll gives 10 new player, 5 choose, 3 rename, 8 delete, 7 start game, 13
        // level completed, 8 game over, 2 abandon or leave, 14 fault, 2 table folder, 1 lock
        // removed, 3 own folder, 10 quit or kill then start, 6 kill at change and 8 start.
        const unsigned roll = pick(100);
        if (roll < 10) {
            steps.push_back({Action::kNewPlayer, name, {}, 0, {}});
            current = name;
        } else if (roll < 15) {
            steps.push_back({Action::kChoose, name, {}, 0, {}});
            current = name;
        } else if (roll < 18) {
            // Renames the current player to the drawn name, which may be the same one; Change
            // ignores such a rename.
            steps.push_back({Action::kRename, current, name, 0, {}});
            current = name;
        } else if (roll < 26)
            steps.push_back({Action::kDelete, pick(2) == 0 ? current : name, {}, 0, {}});
        else if (roll < 33)
            steps.push_back({Action::kStartGame, current, {}, 0, {}});
        else if (roll < 46)
            steps.push_back({Action::kLevelCompleted, current, {}, points, {}});
        else if (roll < 54)
            steps.push_back({Action::kGameOver, current, {}, points, {}});
        else if (roll < 56)
            steps.push_back({pick(2) == 0 ? Action::kAbandon : Action::kLeaveLevel, current, {}, 0, {}});
        else if (roll < 70)
            steps.push_back({Action::kFault, {}, {}, 0, DrawFault(random, pick(2) == 0 ? current : name)});
        else if (roll < 72)
            steps.push_back({Action::kTableFolder, {}, {}, 0, {}});
        else if (roll < 73)
            steps.push_back({Action::kLockRemoved, {}, {}, 0, {}});
        else if (roll < 76)
            steps.push_back({Action::kOwnFolderMade, current, {}, 0, {}});
        else if (roll < 86) {
            // One time in three the run ends by a kill, otherwise by a quit, and a start always
            // follows.
            steps.push_back({pick(3) == 0 ? Action::kKill : Action::kQuit, {}, {}, 0, {}});
            steps.push_back({Action::kStart, {}, {}, 0, {}});
        } else if (roll < 92)
            steps.push_back({Action::kKillAtChange, {}, {}, 1 + pick(12), {}});
        else
            steps.push_back({Action::kStart, {}, {}, 0, {}});
    }
    steps.push_back({Action::kQuit, {}, {}, 0, {}});
    steps.push_back({Action::kStart, {}, {}, 0, {}});
    return steps;
}

} // namespace Simulation
