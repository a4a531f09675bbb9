/*
 * Shrinks a failing sequence by cutting it after the failing step, then repeatedly deleting
 * windows of steps and replaying with SaveSimulation::Play. A deletion is kept only when the same
 * kind of failure comes back, and the window halves after a pass with no deletion.
 */
#include "tests/simulation/SequenceShrinker.h"

#include <algorithm>

namespace Simulation {

SequenceShrinker::Shrunk SequenceShrinker::Shrink(std::vector<Step> steps, Failure failure)
{
    Shrunk shrunk{std::move(steps), std::move(failure), 0};
    shrunk.steps.resize(shrunk.failure.step + 1);
    for (std::size_t chunk = std::max<std::size_t>(1, shrunk.steps.size() / 2);;) {
        bool dropped = false;
        // After a kept deletion, at stays where it is, because the later steps have moved into the
        // window.
        for (std::size_t at = 0; at + chunk <= shrunk.steps.size();) {
            std::vector<Step> trial = shrunk.steps;
            trial.erase(trial.begin() + static_cast<std::ptrdiff_t>(at),
                        trial.begin() + static_cast<std::ptrdiff_t>(at + chunk));
            ++shrunk.played;
            const std::optional<Failure> found = SaveSimulation::Play(trial);
            if (!found || found->Kind() != shrunk.failure.Kind()) {
                at += chunk;
                continue;
            }
            trial.resize(found->step + 1);
            shrunk.steps = std::move(trial);
            shrunk.failure = *found;
            dropped = true;
        }
        if (!dropped && chunk == 1)
            return shrunk;
        if (!dropped)
            chunk /= 2;
    }
}

} // namespace Simulation
