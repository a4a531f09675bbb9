/*
 * Maps each fault the platform writer reports to the engine fault of the same meaning. kOther, and
 * any value outside the listed cases, becomes FileFault::kOther.
 */
#include "engine/core/FileFault.h"

#include "platform/os/FileSystem.h"

namespace Halvard {

FileFault FaultOf(Platform::WriteFault fault)
{
    switch (fault) {
    case Platform::WriteFault::kNoRoom:
        return FileFault::kNoRoom;
    case Platform::WriteFault::kTooLarge:
        return FileFault::kTooLarge;
    case Platform::WriteFault::kNoRight:
        return FileFault::kNoRight;
    case Platform::WriteFault::kNoFolder:
        return FileFault::kNoFolder;
    case Platform::WriteFault::kOther:
        break;
    }
    return FileFault::kOther;
}

} // namespace Halvard
