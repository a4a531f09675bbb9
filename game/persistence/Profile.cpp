/*
 * Loads a player profile from a file or creates a new one, letting the framework base handle the
 * common data and adding two flags. Each flag is saved as one byte after the base's data. Write
 * and Read must keep the same order: base data first, then the first-game flag, then the
 * first-completion flag.
 */
#include "game/persistence/Profile.h"

#include "engine/core/FileBinary.h"

namespace Tamrisk {

namespace {

// Built from the class's magic and version constants; both constructors pass it to the base.
const GameFramework::SaveFormat kFormat{Profile::kMagic, Profile::kVersion, Profile::kOldestVersion};

} // namespace

Profile::Profile(GameFramework::FileServices services, const std::string& fileName, const std::string& userFolder)
    : ProfileBase(services, userFolder, kFormat)
{
    Load(fileName);
}

Profile::Profile(GameFramework::FileServices services, const std::wstring& name, const std::string& userFolder,
                 const std::vector<std::string>& fileNamesInUse)
    : ProfileBase(services, userFolder, kFormat)
{
    Create(name, fileNamesInUse);
}

void Profile::Create(const std::wstring& name, const std::vector<std::string>& fileNamesInUse)
{
    // The flags are set before the base's Create runs, so anything the base writes during creation
    // already carries them.
    firstGame_ = true;
    firstCompletion_ = true;
    ProfileBase::Create(name, fileNamesInUse);
}

void Profile::Write(Halvard::FileBinary& file) const
{
    ProfileBase::Write(file);
    // One byte per flag, in the order Read consumes them.
    file.WriteByte(firstGame_ ? 1 : 0);
    file.WriteByte(firstCompletion_ ? 1 : 0);
}

void Profile::Read(Halvard::FileBinary& file, Halvard::u32 version)
{
    ProfileBase::Read(file, version);
    // Any nonzero byte reads as true.
    firstGame_ = file.ReadByte() != 0;
    firstCompletion_ = file.ReadByte() != 0;
}

} // namespace Tamrisk
