#include "framework/persistence/SaveQueue.h"

#include "engine/core/MessageManager.h"
#include "engine/core/PathUtils.h"
#include "framework/persistence/SaveGate.h"
#include "framework/persistence/SaveTrouble.h"

#include <algorithm>

namespace GameFramework {

SaveQueue::SaveQueue(SaveTrouble* trouble, SaveGate* gate, Halvard::MessageManager* messages)
    : trouble_(trouble), gate_(gate), messages_(messages)
{
}

bool SaveQueue::MakeSave(const std::string& path, Save save)
{
    return Make({path, std::string(), std::move(save), std::string(), Change::kSave});
}

bool SaveQueue::MakeSaveAfter(const std::string& first, const std::string& path, Save save)
{
    return Make({path, first, std::move(save), std::string(), Change::kSave});
}

void SaveQueue::MakeDeletion(const std::string& path, Save remove)
{
    Make({path, std::string(), std::move(remove), std::string(), Change::kDeletion});
}

void SaveQueue::MakeMove(const std::string& path, Save move)
{
    Make({path, std::string(), std::move(move), std::string(), Change::kMove});
}

bool SaveQueue::Make(Pending change)
{
    if (making_) {
        Keep(std::move(change));
        return false;
    }
    const SaveGate::Answer answer = Ask();
    if (answer == SaveGate::Answer::kShut) {
        if (messages_ != nullptr && change.change == Change::kSave)
            messages_->LogError("Failed to save " + Halvard::QuotePath(change.path) +
                                " file: another copy of the game may have saved in its folder");
        return false;
    }
    const std::string path = change.path;
    const std::string after = change.after;
    Keep(std::move(change));
    if (answer == SaveGate::Answer::kWaiting)
        HoldQueued(Logging::kNewLines);
    else
        MakeQueued(Logging::kNewLines);
    return !IsQueued(path, after) && (after.empty() || !IsQueued(path, std::string()));
}

void SaveQueue::MakeFailedSaves()
{
    if (pending_.empty())
        return;
    const SaveGate::Answer answer = Ask();
    if (answer == SaveGate::Answer::kWaiting)
        HoldQueued(Logging::kEveryLine);
    else if (answer == SaveGate::Answer::kOpen)
        MakeQueued(Logging::kEveryLine);
}

// The gate's no is for good: nothing queued is made again.
SaveGate::Answer SaveQueue::Ask()
{
    const SaveGate::Answer answer = gate_ != nullptr ? gate_->Ask() : SaveGate::Answer::kOpen;
    if (answer == SaveGate::Answer::kShut)
        pending_.clear();
    return answer;
}

void SaveQueue::Forget(const std::string& path)
{
    std::erase_if(pending_,
                  [&path](const Pending& pending) { return pending.path == path && pending.change == Change::kSave; });
}

bool SaveQueue::IsStopped() const { return gate_ != nullptr && gate_->IsShut(); }

// A file that failed before keeps its place, and its newest save. A
// deletion goes before the saves that wait for its file, which are made
// after it in the same pass once the file is gone; during a pass, at the
// end, where that pass still comes to it.
void SaveQueue::Keep(Pending change)
{
    const auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& pending) {
        return pending.path == change.path && pending.after == change.after && pending.change == change.change;
    });
    if (found != pending_.end()) {
        found->save = std::move(change.save);
        return;
    }
    const auto waiting = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& pending) {
        return !making_ && change.change != Change::kSave && pending.after == change.path;
    });
    pending_.insert(waiting, std::move(change));
}

void SaveQueue::Remove(std::size_t& index)
{
    const Pending made = std::move(pending_[index]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
    if (made.change == Change::kSave)
        return;
    for (std::size_t i = 0; i < pending_.size();) {
        if (pending_[i].path != made.path) {
            ++i;
            continue;
        }
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < index)
            --index;
    }
}

// A save that waits comes after the one it waits for, which is made first
// in the same pass.
void SaveQueue::MakeQueued(Logging logging)
{
    making_ = true;
    for (std::size_t i = 0; i < pending_.size();) {
        Pending& pending = pending_[i];
        if (const Pending* awaited = pending.after.empty() ? nullptr : FindAwaited(pending.after)) {
            Log(pending, MakeWaitError(pending, *awaited), logging);
            ++i;
            continue;
        }
        const std::optional<Halvard::FileError> error = pending.save();
        if (!error) {
            const std::string made = pending.path;
            Remove(i);
            if (whenMade_)
                whenMade_(made);
            continue;
        }
        Report(pending, *error);
        Log(pending, *error, logging);
        if (KeepsFailed(i))
            ++i;
    }
    making_ = false;
}

Halvard::FileError SaveQueue::MakeWaitError(const Pending& pending, const Pending& awaited)
{
    const std::string what = awaited.change == Change::kDeletion ? " file, whose deletion could not be made before it"
                                                                 : " file, which could not be saved before it";
    return Halvard::FileError("Failed to save " + Halvard::QuotePath(pending.path) +
                              " file in full: a part of it waits for " + Halvard::QuotePath(awaited.path) + what);
}

// A file not deleted is told as such: what it holds, a game in progress
// too, comes back at the next start.
void SaveQueue::Report(const Pending& pending, const Halvard::FileError& error)
{
    if (pending.change == Change::kDeletion)
        trouble_->Report(SaveTrouble::Kind::kNotDeleted, pending.path);
    else
        trouble_->Report(SaveTrouble::KindOfSave(error.GetFault()),
                         error.GetFaultFile().empty() ? pending.path : error.GetFaultFile());
}

// The trouble told is the lock file's, whose folder is the one to open.
void SaveQueue::HoldQueued(Logging logging)
{
    for (Pending& pending : pending_) {
        const Halvard::FileError error = gate_->GetWaitError(pending.path);
        trouble_->Report(SaveTrouble::KindOfSave(error.GetFault()), error.GetFaultFile());
        if (pending.change == Change::kSave)
            Log(pending, error, logging);
    }
}

// A save that waited is, once made, as any other of its file: one of those
// still to make takes its place.
bool SaveQueue::KeepsFailed(std::size_t index)
{
    Pending& pending = pending_[index];
    if (pending.after.empty())
        return true;
    if (IsQueued(pending.path, std::string())) {
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
        return false;
    }
    pending.after.clear();
    return true;
}

// A file that can never be saved would repeat its line at every save of any
// file.
void SaveQueue::Log(Pending& pending, const Halvard::FileError& error, Logging logging)
{
    const std::string line = error.GetTextWithReason();
    if (messages_ != nullptr && (logging == Logging::kEveryLine || line != pending.logged))
        messages_->LogError(line);
    pending.logged = line;
}

bool SaveQueue::IsPending(const std::string& path) const
{
    return std::any_of(pending_.begin(), pending_.end(),
                       [&path](const Pending& pending) { return pending.path == path; });
}

bool SaveQueue::IsQueued(const std::string& path, const std::string& after) const
{
    return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& pending) {
        return pending.path == path && pending.after == after;
    });
}

const SaveQueue::Pending* SaveQueue::FindAwaited(const std::string& path) const
{
    const auto found = std::find_if(pending_.begin(), pending_.end(), [&path](const Pending& pending) {
        return pending.path == path && pending.after.empty();
    });
    return found != pending_.end() ? &*found : nullptr;
}

} // namespace GameFramework
