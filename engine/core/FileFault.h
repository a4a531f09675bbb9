#pragma once

#include "engine/core/Types.h"

namespace Platform {
enum class WriteFault : unsigned char;
}

namespace Halvard {

// What kept a file from being made or written, as far as the system told:
// whoever tells the user can then say what to do about it.
enum class FileFault : u8 {
    kOther,
    // The disk, or the user's share of it, is full.
    kNoRoom,
    // The file would be larger than the program may write (a file-size
    // limit); the disk may have room.
    kTooLarge,
    // The folder or the disk may not be written to.
    kNoRight,
    // A folder on the way is missing and could not be made, or is no folder.
    kNoFolder,
};

// The fault the platform's writer found.
FileFault FaultOf(Platform::WriteFault fault);

} // namespace Halvard
