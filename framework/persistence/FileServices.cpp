/*
 * Fills the services from the engine's log and file manager, passing the notice and queue through.
 */
#include "framework/persistence/FileServices.h"

#include "engine/app/Engine.h"

namespace GameFramework {

FileServices FileServices::Of(const Halvard::Engine& engine, SaveTrouble* trouble, SaveQueue* saves)
{
    return FileServices{engine.GetMessageManager(), engine.GetFileManager(), trouble, saves};
}

} // namespace GameFramework
