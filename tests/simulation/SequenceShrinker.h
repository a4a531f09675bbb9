#pragma once

#include "tests/simulation/SaveSimulation.h"

#include <vector>

namespace Simulation {

// Delta debugging of a failing sequence: steps are dropped, in runs that
// halve down to one, for as long as the sequence still fails in the same
// kind; the steps after the failure go first.
class SequenceShrinker {
public:
    struct Shrunk {
        std::vector<Step> steps;
        Failure failure;
        // How many sequences the shrinking played.
        unsigned played = 0;
    };

    static Shrunk Shrink(std::vector<Step> steps, Failure failure);
};

} // namespace Simulation
