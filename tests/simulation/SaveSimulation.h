#pragma once

#include "tests/simulation/SimulationStep.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Simulation {

struct Failure {
    // The step after which the model found it (0-based).
    std::size_t step = 0;
    // "<kind>: <what>", the kind a fixed phrase.
    std::string what;

    std::string Kind() const { return what.substr(0, what.find(':')); }
};

// Plays sequences of steps on the game's real save classes over a real user
// folder of its own, the disk's answers given through the file changes
// (Platform::SetFileChanges), and checks them against the model at every
// start with no trouble left. One seed decides a whole sequence. Main thread;
// one sequence at a time in a process.
class SaveSimulation {
public:
    // The first failure of the steps, or none.
    static std::optional<Failure> Play(const std::vector<Step>& steps);
    // A sequence of steps drawn from the seed, from a start to a last start.
    static std::vector<Step> Generate(std::uint32_t seed);
};

} // namespace Simulation
