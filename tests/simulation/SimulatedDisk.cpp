/*
 * Answers each file change the saves make while a simulated sequence plays, installed as the
 * platform's file-change hook for its lifetime. It refuses changes with EIO once the kill count is
 * reached, or with the error of the first added fault whose change bits and scope meet the path,
 * and otherwise allows them with 0.
 */
#include "tests/simulation/SimulatedDisk.h"

#include <cerrno>
#include <utility>

namespace Simulation {

namespace {

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool Meets(const Fault& fault, const std::string& at, const std::string& path)
{
    using Scope = Fault::Scope;
    switch (fault.scope) {
    case Scope::kEverything:
        return true;
    case Scope::kFile:
    case Scope::kPlayerFile:
        return !at.empty() && path == at;
    default:
        // Folder scopes compare the immediate parent, so a fault in folder a meets a/f but not
        // a/b/f.
        return !at.empty() && FolderOf(path) == at;
    }
}

} // namespace

SimulatedDisk::SimulatedDisk() { Platform::SetFileChanges(this); }

SimulatedDisk::~SimulatedDisk() { Platform::SetFileChanges(nullptr); }

int SimulatedDisk::Allow(Platform::FileChange change, const std::string& nativePath)
{
    if (!killed_ && killAt_ != 0 && ++counted_ >= killAt_)
        killed_ = true;
    if (killed_)
        return EIO;
    for (const Active& active : faults_) {
        if ((active.fault.changes & (1u << static_cast<unsigned>(change))) != 0 &&
            Meets(active.fault, active.path, nativePath))
            return active.fault.error;
    }
    return 0;
}

void SimulatedDisk::Add(const Fault& fault, const std::string& nativePath)
{
    faults_.push_back(Active{fault, nativePath, fault.steps, true});
}

void SimulatedDisk::Tick()
{
    std::erase_if(faults_, [](Active& active) {
        // A fault skips the Tick of the step that added it: with steps 2 it is erased at the third
        // Tick, and steps 0 never runs down.
        const bool runsDown = !std::exchange(active.fresh, false) && active.left != 0;
        return runsDown && --active.left == 0;
    });
}

void SimulatedDisk::KillAt(unsigned change)
{
    killAt_ = change;
    counted_ = 0;
}

void SimulatedDisk::EndRun()
{
    faults_.clear();
    killAt_ = counted_ = 0;
    killed_ = false;
}

} // namespace Simulation
