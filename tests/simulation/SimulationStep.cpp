/*
 * Turns steps into the one-line English words of a sequence file and reads such lines back.
 * Describe picks the words by action from the plain and named tables or from the numbered, rename
 * and fault forms. ParseStep tries the same forms in turn, and ParseAll keeps a parsed step only
 * if describing it gives back the very line, so each step has exactly one spelling.
 */
#include "tests/simulation/SimulationStep.h"

#include <cerrno>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace Simulation {

namespace {

using Action = Step::Action;
using Scope = Fault::Scope;

// Error numbers by the names the text uses; an error outside this table is written with no name,
// which the fault regex then cannot read back.
const std::pair<int, const char*> kErrors[] = {
    {EACCES, "EACCES"}, {EPERM, "EPERM"}, {ENOSPC, "ENOSPC"}, {EFBIG, "EFBIG"}, {EIO, "EIO"}};
// kChanges[i] names the bit 1u << i, the same bit SimulatedDisk::Allow tests for a change of that
// enum value, so index i must be the value of the change it names.
const char* const kChanges[] = {"make file", "write", "flush", "rename", "remove", "make folder"};
constexpr unsigned kChangeCount = sizeof(kChanges) / sizeof(kChanges[0]);

// The steps of a player, and their words around the name.
const std::pair<Action, std::pair<const char*, const char*>> kNamed[] = {
    {Action::kNewPlayer, {"new player ", ""}},       {Action::kChoose, {"choose ", ""}},
    {Action::kDelete, {"delete ", ""}},              {Action::kStartGame, {"start a game for ", ""}},
    {Action::kAbandon, {"abandon the game of ", ""}}, {Action::kLeaveLevel, {"", " leaves the level"}},
    {Action::kOwnFolderMade, {"disk: own folder of ", " made"}},
};
const std::pair<Action, const char*> kPlain[] = {
    {Action::kStart, "start"},
    {Action::kQuit, "quit"},
    {Action::kKill, "kill"},
    {Action::kTableFolder, "disk: table replaced by a folder, to the end of the run"},
    {Action::kLockRemoved, "disk: lock file removed"},
};

// The switch covers every Scope; the empty return is reached only by a value outside the enum.
std::string DescribeScope(const Fault& fault)
{
    switch (fault.scope) {
    case Scope::kEverything:
        return "of everything";
    case Scope::kFile:
        return "of file " + fault.where;
    case Scope::kPlayerFile:
        return "of the file of " + fault.where;
    case Scope::kUserFolder:
        return "in the user folder";
    case Scope::kFolder:
        return "in folder " + fault.where;
    case Scope::kPlayerFolder:
        return "in the own folder of " + fault.where;
    }
    return {};
}

std::string DescribeFault(const Fault& fault)
{
    // Bits 1 and 3 with EIO in the user folder for 2 steps give "fault: EIO on write/rename in the
    // user folder, for 2 steps"; changes are listed in bit order and joined by '/'.
    std::string words = "fault: ";
    for (const auto& [error, name] : kErrors)
        words += error == fault.error ? name : "";
    words += " on ";
    const char* separator = "";
    for (unsigned change = 0; change < kChangeCount; ++change) {
        if ((fault.changes & (1u << change)) != 0) {
            words += separator;
            words += kChanges[change];
            separator = "/";
        }
    }
    words += " " + DescribeScope(fault) + ", ";
    if (fault.steps == 0)
        return words + "to the end of the run";
    return words + "for " + std::to_string(fault.steps) + (fault.steps == 1 ? " step" : " steps");
}

std::optional<Fault> ParseFault(const std::string& line)
{
    // Groups: 1 the error name, 2 the change words, 3 the scope, 4 to 7 the scope's file, player
    // or folder, 8 the length and 9 its count; the lazy "[a-z /]+?" allows the space in "make
    // file" and stops at the first scope phrase.
    static const std::regex form(
        R"(fault: (\w+) on ([a-z /]+?) (of everything|of file (\S+)|of the file of (\S+)|in the user folder|in folder (\S+)|in the own folder of (\S+)), (to the end of the run|for (\d+) steps?))");
    std::smatch match;
    if (!std::regex_match(line, match, form))
        return std::nullopt;
    Fault fault;
    for (const auto& [error, name] : kErrors)
        fault.error = match[1] == name ? error : fault.error;
    std::stringstream changes(match[2]);
    // Every '/'-separated word must be a known change, and one unknown word rejects the whole
    // fault.
    for (std::string change; std::getline(changes, change, '/');) {
        unsigned known = kChangeCount;
        for (unsigned c = 0; c < kChangeCount; ++c)
            known = change == kChanges[c] ? c : known;
        if (known == kChangeCount)
            return std::nullopt;
        fault.changes |= 1u << known;
    }
    const std::pair<int, Scope> scopes[] = {
        {4, Scope::kFile}, {5, Scope::kPlayerFile}, {6, Scope::kFolder}, {7, Scope::kPlayerFolder}};
    // The scope starts as the user folder or everything and is replaced when one of the groups
    // that carry a name matched.
    fault.scope = match[3] == "in the user folder" ? Scope::kUserFolder : Scope::kEverything;
    for (const auto& [group, scope] : scopes) {
        if (match[group].matched) {
            fault.scope = scope;
            fault.where = match[group];
        }
    }
    fault.steps = match[9].matched ? static_cast<unsigned>(std::stoul(match[9])) : 0;
    // "for 0 steps" is refused because 0 stands for "to the end of the run" and would be written
    // that way.
    if (fault.error == 0 || (match[9].matched && fault.steps == 0))
        return std::nullopt;
    return fault;
}

} // namespace

std::string Describe(const Step& step)
{
    for (const auto& [action, words] : kPlain) {
        if (action == step.action)
            return words;
    }
    for (const auto& [action, words] : kNamed) {
        if (action == step.action)
            return words.first + step.name + words.second;
    }
    const std::string points = " with " + std::to_string(step.number) + " points";
    // Every action not in the two tables and not numbered or a rename is kFault, which falls to
    // the default and is described from its fault.
    switch (step.action) {
    case Action::kKillAtChange:
        return "kill at file change " + std::to_string(step.number);
    case Action::kRename:
        return "rename " + step.name + " to " + step.other;
    case Action::kLevelCompleted:
        return "level completed by " + step.name + points;
    case Action::kGameOver:
        return "game over for " + step.name + points;
    default:
        return DescribeFault(step.fault);
    }
}

std::optional<Step> ParseStep(const std::string& line)
{
    for (const auto& [action, words] : kPlain) {
        if (line == words)
            return Step{action, {}, {}, 0, {}};
    }
    std::smatch match;
    // The regex leaves " points" optional, but the kill form takes none and the other two need it;
    // the Describe comparison below rejects "kill at file change 3 points" and "game over for a
    // with 5".
    static const std::regex numbered(R"((kill at file change|level completed by (\S+) with|game over for (\S+) with) (\d+)( points)?)");
    if (std::regex_match(line, match, numbered)) {
        const Action action = match[2].matched   ? Action::kLevelCompleted
                              : match[3].matched ? Action::kGameOver
                                                 : Action::kKillAtChange;
        Step step{action, match[2].matched ? match[2].str() : match[3].str(), {},
                  static_cast<unsigned>(std::stoul(match[4])), {}};
        if (Describe(step) == line)
            return step;
    }
    static const std::regex rename(R"(rename (\S+) to (\S+))");
    if (std::regex_match(line, match, rename))
        return Step{Action::kRename, match[1], match[2], 0, {}};
    if (std::optional<Fault> fault = ParseFault(line))
        return Step{Action::kFault, {}, {}, 0, *fault};
    // Named forms come last, and the name between the words must be non-empty and without spaces,
    // so "choose a b" is no step.
    for (const auto& [action, words] : kNamed) {
        const std::string before = words.first;
        const std::string after = words.second;
        if (line.size() > before.size() + after.size() && line.starts_with(before) && line.ends_with(after)) {
            Step step{action, line.substr(before.size(), line.size() - before.size() - after.size()), {}, 0, {}};
            if (step.name.find(' ') == std::string::npos)
                return step;
        }
    }
    return std::nullopt;
}

std::string DescribeAll(const std::vector<Step>& steps)
{
    std::string text;
    for (const Step& step : steps)
        text += Describe(step) + "\n";
    return text;
}

std::vector<Step> ParseAll(const std::string& text)
{
    std::vector<Step> steps;
    std::stringstream lines(text);
    unsigned number = 0;
    // Line numbers count every line, blank and '#' lines too, so the error names the line as it
    // stands in the text.
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::optional<Step> step = ParseStep(line);
        // The round trip rejects lines that parse but are spelled otherwise, such as "for 2 step"
        // in a fault, which would be written "for 2 steps".
        if (!step || Describe(*step) != line)
            throw std::runtime_error("line " + std::to_string(number) + " describes no step: " + line);
        steps.push_back(*step);
    }
    return steps;
}

} // namespace Simulation
