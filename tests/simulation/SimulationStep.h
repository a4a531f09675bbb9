#pragma once

#include "platform/os/FileChanges.h"

#include <optional>
#include <string>
#include <vector>

namespace Simulation {

// What the saves are asked to bear: the system's answer to some of the
// changes they make, for some steps or to the end of the run.
struct Fault {
    enum class Scope : unsigned char { kEverything, kFile, kPlayerFile, kUserFolder, kFolder, kPlayerFolder };

    int error = 0;
    // One bit per Platform::FileChange.
    unsigned changes = 0;
    Scope scope = Scope::kEverything;
    // The file or folder below the user folder ('/'), or the player's name.
    std::string where;
    // 0: to the end of the run.
    unsigned steps = 0;
};

// One thing a player, the system or the disk does, in words a person can
// follow and the parser reads back exactly.
struct Step {
    enum class Action : unsigned char {
        kStart,
        kQuit,
        kKill,
        kKillAtChange,
        kNewPlayer,
        kChoose,
        kRename,
        kDelete,
        kStartGame,
        kAbandon,
        kLevelCompleted,
        kGameOver,
        kLeaveLevel,
        kFault,
        kTableFolder,
        kLockRemoved,
        kOwnFolderMade,
    };

    Action action = Action::kStart;
    std::string name;
    // The new name of a rename.
    std::string other;
    // The points, or the file change a kill comes at.
    unsigned number = 0;
    Fault fault;
};

std::string Describe(const Step& step);
// The step those words describe; none when they describe none.
std::optional<Step> ParseStep(const std::string& line);

std::string DescribeAll(const std::vector<Step>& steps);
// The steps of a sequence's text, one a line; blank lines and lines that
// begin with '#' are passed over. Throws std::runtime_error naming the line
// that describes no step.
std::vector<Step> ParseAll(const std::string& text);

} // namespace Simulation
