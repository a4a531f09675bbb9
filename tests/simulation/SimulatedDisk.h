#pragma once

#include "platform/os/FileChanges.h"
#include "tests/simulation/SimulationStep.h"

#include <string>
#include <vector>

namespace Simulation {

// The disk's answers to the saves' changes while a sequence plays: the
// faults given, each on its files, and a kill at a chosen change, from
// which every change is refused, so that the disk stays as it stands.
// Installed for its life. Main thread.
class SimulatedDisk : public Platform::FileChanges {
public:
    SimulatedDisk();
    ~SimulatedDisk() override;
    SimulatedDisk(const SimulatedDisk&) = delete;
    SimulatedDisk& operator=(const SimulatedDisk&) = delete;

    int Allow(Platform::FileChange change, const std::string& nativePath) override;

    // The fault on the file or folder (native; empty: it meets nothing).
    void Add(const Fault& fault, const std::string& nativePath);
    // A step has gone by: faults for some steps run down, not the newest.
    void Tick();
    // The change'th change from now is refused, and every one after it.
    void KillAt(unsigned change);
    bool IsKilled() const { return killed_; }
    // Every change refused, as the program is gone.
    void StopAll() { killed_ = true; }
    bool HasFaults() const { return !faults_.empty(); }
    // The run is over: its faults and its kill with it.
    void EndRun();

private:
    struct Active {
        Fault fault;
        std::string path;
        unsigned left = 0;
        bool fresh = true;
    };

    std::vector<Active> faults_;
    unsigned killAt_ = 0;
    unsigned counted_ = 0;
    bool killed_ = false;
};

} // namespace Simulation
