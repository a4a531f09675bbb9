/*
 * Test support for the save-file tests, which wires each save owner to one shared record of save
 * trouble. Keeping builds a SaveTrouble, a SaveGate over it and a SaveQueue over both, and hands
 * out FileServices that carry them with a folder's log and files. Run and SavingFiles build
 * profile managers, high-score tables, a ledger or a config on those services. SaveFilesBed is a
 * fixture that opens such owners on one SaveFolder, so all their trouble lands in one place.
 * Fields are built in declaration order, and later fields take the addresses or results of earlier
 * ones.
 */
#pragma once

#include "engine/core/Config.h"
#include "engine/core/PathUtils.h"
#include "framework/persistence/FileServices.h"
#include "framework/persistence/HighScoresTable.h"
#include "framework/persistence/SaveGate.h"
#include "framework/persistence/SaveQueue.h"
#include "framework/persistence/SaveTrouble.h"
#include "framework/persistence/ScoreLedger.h"
#include "framework/persistence/UserFolderLock.h"
#include "framework/sound/SoundVolumes.h"
#include "game/persistence/ProfileManager.h"
#include "tests/support/FilePermissionsHonoured.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FixedVolumes.h"
#include "tests/support/SaveFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

// Matches by substring, so an empty part matches any line; an empty list always gives false.
inline bool AnyLineHas(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&part](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Keeps the order of reporting, so tests can compare the result with an expected sequence.
inline std::vector<GameFramework::SaveTrouble::Kind> KindsOf(const GameFramework::SaveTrouble& trouble)
{
    std::vector<GameFramework::SaveTrouble::Kind> kinds;
    for (const GameFramework::SaveTrouble::Trouble& reported : trouble.GetReported())
        kinds.push_back(reported.kind);
    return kinds;
}

// The trouble and the saves of one run, as the application object makes them.
struct Keeping {
    // The gate and the queue take the trouble's address, and the queue takes the gate's, so the
    // fields must stay declared in this order; config may be null.
    explicit Keeping(Halvard::MessageManager* log, const Halvard::Config* config = nullptr)
        : trouble(config), gate(&trouble), saves(&trouble, &gate, log)
    {
    }
    GameFramework::FileServices Services(SaveFolder& folder)
    {
        return {folder.Log(), folder.Files(), &trouble, &saves};
    }
    GameFramework::SaveTrouble trouble;
    GameFramework::SaveGate gate;
    GameFramework::SaveQueue saves;
};

// One run's players, table and the ledger between them, on a folder.
struct Run {
    // The keeping field comes first so its services exist when the manager and table are built;
    // the ledger comes last because it takes the addresses of both and the trouble.
    Run(SaveFolder& folder, GameFramework::SoundVolumes& volumes)
        : keeping(folder.Log()),
          manager(keeping.Services(folder), &volumes, folder.User()),
          table(keeping.Services(folder), 10, folder.User()),
          ledger(&table, &manager, &keeping.trouble)
    {
    }
    Keeping keeping;
    Tamrisk::ProfileManager manager;
    GameFramework::HighScoresTable table;
    GameFramework::ScoreLedger ledger;
};

// Every save file of a run in a folder of its own, saving through its saves.
struct SavingFiles {
    // The folder field is declared first because the keeping and config initialisers call
    // folder.Log(). The config's saves are routed through the queue only once construction is
    // done.
    explicit SavingFiles(GameFramework::SoundVolumes& volumes)
        : keeping(folder.Log()),
          services(keeping.Services(folder)),
          config(folder.Log(), folder.Files(), {.folder = folder.User(), .name = "Tamrisk"}),
          manager(services, &volumes, folder.User()),
          table(services, 10, folder.User())
    {
        config.SetSaveKeeper(&keeping.saves);
    }
    SaveFolder folder;
    Keeping keeping;
    GameFramework::FileServices services;
    Halvard::Config config;
    Tamrisk::ProfileManager manager;
    GameFramework::HighScoresTable table;
};

// A new player whose file holds a game under way.
inline GameFramework::ProfileBase* AddPlayerInAGame(Tamrisk::ProfileManager& manager, const std::wstring& name)
{
    GameFramework::ProfileBase* player = manager.AddProfile(name);
    player->SetGameInProgress(true);
    // The save puts the in-progress flag on disk, so a later read sees a game under way.
    player->Save();
    return player;
}

// Makes the folder closed to writing, or to everything with mode 000.
inline void CloseFolder(const std::filesystem::path& folder,
                        std::filesystem::perms perms = std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_exec)
{
    // The default mode still lets the folder be listed and entered, but not written. Callers
    // restore it with owner_all.
    std::filesystem::permissions(folder, perms);
}

// The save files of one user folder, reporting their trouble as the game's.
class SaveFilesBed : public testing::Test {
protected:
    // Each call makes a new manager on the fixture's shared keeping, so several managers report
    // into one trouble record.
    std::unique_ptr<Tamrisk::ProfileManager> OpenProfiles(const std::string& folder)
    {
        return std::make_unique<Tamrisk::ProfileManager>(keeping.Services(save), &volumes, folder);
    }
    std::unique_ptr<Tamrisk::ProfileManager> OpenProfiles() { return OpenProfiles(save.User()); }
    std::unique_ptr<GameFramework::HighScoresTable> OpenScores(const std::string& folder)
    {
        return std::make_unique<GameFramework::HighScoresTable>(keeping.Services(save), 10, folder);
    }
    std::unique_ptr<GameFramework::HighScoresTable> OpenScores() { return OpenScores(save.User()); }

    std::filesystem::path Native(const std::string& relative) const
    {
        // Native("") gives the user folder itself.
        return std::filesystem::path(Halvard::MakeNativePath(save.User())) / relative;
    }

    SaveFolder save;
    // This relies on save being declared above it, and the trouble reference on keeping being
    // built first.
    Keeping keeping{save.Log()};
    GameFramework::SaveTrouble& trouble = keeping.trouble;
    FixedVolumes volumes;
};

} // namespace Testing
