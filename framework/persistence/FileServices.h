#pragma once

namespace Halvard {
class Engine;
class FileManager;
class MessageManager;
}

namespace GameFramework {

class SaveQueue;
class SaveTrouble;

// What the save files take of the engine: the log their failures go to and
// the file manager they open files through; where the player's notice of a
// failure is kept and the saves go through (none: the log alone hears of a
// failure, and each save is made once). All must outlive the user.
struct FileServices {
    Halvard::MessageManager* messages = nullptr;
    Halvard::FileManager* files = nullptr;
    SaveTrouble* trouble = nullptr;
    SaveQueue* saves = nullptr;

    static FileServices Of(const Halvard::Engine& engine, SaveTrouble* trouble = nullptr, SaveQueue* saves = nullptr);
};

} // namespace GameFramework
