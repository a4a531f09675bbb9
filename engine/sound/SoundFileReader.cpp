/*
 * Holds what every sound reader shares: opening the file, the load message, closing and throwing
 * on failure, and checking a rate against the device's bounds.
 */
#include "engine/sound/SoundFileReader.h"

#include "engine/core/DataBounds.h"
#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/PathUtils.h"

#include <string>

namespace Halvard {

SoundFileReader::SoundFileReader(MessageManager* messages, FileManager* files, const std::string& name)
    : messages_(messages), files_(files), name_(name), dataPath_(MakeDataPath(name)),
      file_(files->OpenFileBinary(dataPath_, FileAccess::kRead))
{
}

// The name and data path stay empty, and file_ stays null.
SoundFileReader::SoundFileReader(MessageManager* messages, FileManager* files) : messages_(messages), files_(files)
{
}

SoundFileReader::~SoundFileReader() = default;

std::string SoundFileReader::LoadMessage(const std::string& name, const std::string& ending)
{
    return "Failed to load \"" + name + "\"" + ending;
}

void SoundFileReader::Fail(const std::string& ending, std::string reason)
{
    file_.reset();
    // The message names the data path rather than the name given.
    throw FileError(LoadMessage(dataPath_, ending), FileFault::kOther, std::move(reason));
}

std::optional<std::string> SoundFileReader::UnplayableRate(u64 rate)
{
    // Both bounds are inclusive. A rate of 0 yields "a rate of 0 a second, outside" followed by
    // the two bounds.
    if (rate >= DataBounds::kLeastSoundRate && rate <= DataBounds::kMostSoundRate)
        return std::nullopt;
    return "a rate of " + std::to_string(rate) + " a second, outside " + std::to_string(DataBounds::kLeastSoundRate) +
           " to " + std::to_string(DataBounds::kMostSoundRate);
}

} // namespace Halvard
