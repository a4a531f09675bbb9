/*
 * Keeps one installed FileChanges, or else a built-in one that allows every change. MayChange
 * routes each question to whichever is current and turns a refusal into errno.
 */
#include "platform/os/FileChanges.h"

#include <cerrno>

namespace Platform {

namespace {

class SystemFileChanges : public FileChanges {
public:
    int Allow(FileChange, const std::string&) override { return 0; }
};

SystemFileChanges systemChanges;
// Only the main thread saves, so a plain pointer does.
FileChanges* installedChanges = nullptr;

} // namespace

FileChanges& GetFileChanges() { return installedChanges != nullptr ? *installedChanges : systemChanges; }

void SetFileChanges(FileChanges* changes) { installedChanges = changes; }

bool MayChange(FileChange change, const std::string& nativePath)
{
    const int refusal = GetFileChanges().Allow(change, nativePath);
    // On approval errno keeps whatever value it already had.
    if (refusal != 0)
        errno = refusal;
    return refusal == 0;
}

} // namespace Platform
