/*
 * Runs one engine per process whose data folder mirrors the shipped data through symbolic links,
 * so that a target can swap a single file for its input. Put replaces one link with a real file
 * and records its path. Reset removes each recorded file, links the shipped original back where
 * one exists and clears the log. A read must therefore fall between a Put and the next Reset,
 * which BedInput's destructor provides. ShippedResources keeps one loaded resource list per folder
 * for the whole process.
 */
#include "tests/fuzz/EngineBed.h"

#include "engine/core/MessageManager.h"
#include "game_tools/DataKeeper.h"

#include <fstream>
#include <map>
#include <memory>

namespace Fuzzing {

namespace fs = std::filesystem;

fs::path GameFolder() { return TAMRISK_GAME_FOLDER; }

EngineBed::EngineBed()
{
    // Thousands of refused inputs would otherwise fill the log file.
    fake_.settings.logEnabled = 0;
    const fs::path shipped = GameFolder() / "data";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(shipped)) {
        const fs::path mirror = fake_.folder.Path() / "data" / fs::relative(entry.path(), shipped);
        if (entry.is_directory())
            fs::create_directories(mirror);
        else
            Link(entry.path(), mirror);
    }
    // The engine starts only after every folder and link of the mirror is in place.
    fake_.Start();
}

void EngineBed::Link(const fs::path& shipped, const fs::path& mirror) const
{
    // The parent folder is made here because Reset relinks files without going through the
    // directory walk.
    fs::create_directories(mirror.parent_path());
    fs::create_symlink(shipped, mirror);
}

void EngineBed::Put(const std::string& path, std::string_view bytes)
{
    const fs::path file = fake_.folder.Native(path);
    fs::create_directories(file.parent_path());
    // Never through the link: that would write into the shipped data.
    fs::remove(file);
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    put_.push_back(path);
}

void EngineBed::Reset()
{
    const fs::path shipped = GameFolder();
    for (const std::string& path : put_) {
        const fs::path file = fake_.folder.Native(path);
        fs::remove(file);
        const fs::path original = shipped / fs::relative(file, fake_.folder.Path());
        if (fs::exists(original))
            Link(original, file);
    }
    put_.clear();
    fake_->GetMessageManager()->ClearMessages();
}

EngineBed& SharedEngineBed()
{
    // A function-local static, so it is built at the first call and shared by every target in the
    // process.
    static EngineBed bed;
    return bed;
}

GameTools::DataKeeper& ShippedResources(EngineBed& bed, const std::string& folder)
{
    static std::map<std::string, std::unique_ptr<GameTools::DataKeeper>> loaded;
    // operator[] inserts an empty pointer the first time a folder is asked for, so a null entry
    // means that folder is not loaded yet.
    std::unique_ptr<GameTools::DataKeeper>& resources = loaded[folder];
    if (resources == nullptr) {
        resources = std::make_unique<GameTools::DataKeeper>(&bed.Get(), "en", false);
        resources->AddResourcesFile(folder + "\\resources_basic.xml", true);
        resources->AddResourcesFile(folder + "\\resources_additional.xml", true);
    }
    return *resources;
}

} // namespace Fuzzing

#if defined(TAMRISK_LIBFUZZER_SUPPORT)
// libFuzzer calls this once before the first input, so that starting the
// engine and linking the data folder count against no input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzzing::SharedEngineBed();
    return 0;
}
#endif
