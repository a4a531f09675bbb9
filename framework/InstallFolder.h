#pragma once

#include <string>

namespace GameFramework {

// Where the game's data lies: the program's own folder when the pack lies
// beside it; else the folder that the registry's "InstallPath" names, when
// that folder holds a data folder; else the program's folder again. The
// value may be spelt as the disk spells paths ("/usr/share/tamrisk", with a
// trailing '/' or without) or in the system's form; a relative one is taken
// from the program's folder, ".." by whole names. A value passed over (an
// empty one too) is told through GetWarning, for the log that does not exist
// yet when the folder is chosen.
class InstallFolder {
public:
    explicit InstallFolder(const std::string& registryPath);

    // In the system's form, without a trailing separator.
    const std::string& GetFolder() const { return folder_; }
    // Which value of which hive was passed over, and why; empty when none was.
    const std::string& GetWarning() const { return warning_; }

private:
    std::string folder_;
    std::string warning_;
};

} // namespace GameFramework
