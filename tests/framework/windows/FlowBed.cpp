/*
 * Builds a test harness that plays the application's side of the window flow. It owns a fake
 * engine with a two-stage level list written into its folder, a sound set, a level manager, a
 * profile manager, a high-score table, a score ledger and game data, and wires raw pointers to all
 * of them into the WindowFlowState that the flow member reads. Windows come from the
 * FRAMEWORK_WINDOWS list as scripted wrappers that log each show, hide and update to a shared
 * journal. Their shown flag and result slots are kept by name, so tests can preset results.
 * StartUp, StartMenus and StartLevel build on one another, and each ends by emptying the journal.
 */
#include "tests/framework/windows/FlowBed.h"

#include "engine/core/Error.h"
#include "framework/windows/FrameworkWindowList.h"
#include "framework/windows/WindowSource.h"

#include <type_traits>

namespace Testing {

namespace {

// Format tag and version handed to every BedProfile through ProfileBase; the next line's tag goes
// to the profile list through ProfileManagerBase.
const GameFramework::SaveFormat kProfileFormat{"TSPRF", 1};
const GameFramework::SaveFormat kListFormat{"TSPMF", 1};

} // namespace

BedLevelManager::BedLevelManager(Halvard::Engine* engine) : LevelManagerBase(engine)
{
    // The records are read while the manager is built, so the level list file must already exist;
    // FlowBed's constructor writes it before making this manager.
    LoadLevels();
}

void BedLevelManager::GetLevelResources(const GameFramework::LevelReference& level,
                                        std::vector<std::string>& resources) const
{
    // Stage and level are 0-based in the reference but 1-based in the folder name, so stage 0,
    // level 1 gives "1_2" and the files data\levels\1_2\a.xml and data\levels\1_2\b.xml.
    const std::string name = std::to_string(level.stage + 1) + "_" + std::to_string(level.level + 1);
    resources.push_back("data\\levels\\" + name + "\\a.xml");
    resources.push_back("data\\levels\\" + name + "\\b.xml");
}

std::unique_ptr<GameFramework::StageRecordBase> BedLevelManager::CreateStage()
{
    return std::make_unique<GameFramework::StageRecordBase>();
}

std::unique_ptr<GameFramework::LevelRecordBase> BedLevelManager::CreateLevel()
{
    return std::make_unique<GameFramework::LevelRecordBase>();
}

BedProfile::BedProfile(GameFramework::FileServices services, const std::string& userFolder,
                       const std::string& fileName)
    : ProfileBase(services, userFolder, kProfileFormat)
{
    // Used when the manager rebuilds a profile from a file it already listed.
    Load(fileName);
}

BedProfile::BedProfile(GameFramework::FileServices services, const std::string& userFolder,
                       const std::wstring& name)
    : ProfileBase(services, userFolder, kProfileFormat)
{
    // Used for a new profile, which starts from its name alone.
    Create(name, {});
}

BedProfileManager::BedProfileManager(GameFramework::FileServices services, GameFramework::SoundVolumes* volumes,
                                     const std::string& userFolder)
    : ProfileManagerBase(services, volumes, userFolder, kListFormat)
{
    // The list is read from userFolder at construction, so a second manager on the same folder
    // sees whatever the first one saved; tests rely on this to reread the files.
    LoadProfiles();
}

std::unique_ptr<GameFramework::ProfileBase> BedProfileManager::CreateProfileFromFile(const std::string& fileName)
{
    // Both factories hand the manager's own services and folder to the profile, so profiles and
    // their list share one folder.
    return std::make_unique<BedProfile>(GetFileServices(), GetUserFolder(), fileName);
}

std::unique_ptr<GameFramework::ProfileBase> BedProfileManager::CreateProfile(const std::wstring& name)
{
    return std::make_unique<BedProfile>(GetFileServices(), GetUserFolder(), name);
}

BedGameLogic::BedGameLogic(Journal& journal, Halvard::Engine* engine, GameFramework::SoundSet* soundSet,
                           const GameFramework::StageRecordBase* stage, const GameFramework::LevelRecordBase* level,
                           Halvard::u32 lives)
    : GameLogicBase(engine, soundSet, stage, level, lives), journal_(journal)
{
}

void BedGameLogic::Update()
{
    // The logic's line lands in the journal at the point in the update order where the flow
    // updates it.
    journal_.push_back("update logic");
}

FlowBed::FlowBed()
{
    // Two stages of two levels each; written first so that BedLevelManager, made a few lines
    // below, finds it.
    engine.folder.WriteFile("data\\levels\\levels.xml",
                            "<levels><stage><level/><level/></stage><stage><level/><level/></stage></levels>");
    engine.Start();
    // The sound set is also the profile manager's SoundVolumes, so it must exist before the
    // profile manager. The ledger needs highScores and profiles first, and because the members are
    // destroyed in reverse order, it goes before them.
    soundSet = std::make_unique<GameFramework::SoundSet>(&engine.Get(), 1.0f, 1.0f);
    levels = std::make_unique<BedLevelManager>(&engine.Get());
    const auto services = GameFramework::FileServices::Of(engine.Get());
    profiles = std::make_unique<BedProfileManager>(services, soundSet.get(), engine.folder.Internal());
    highScores = std::make_unique<GameFramework::HighScoresTable>(services, 10, engine.folder.Internal());
    scoreLedger = std::make_unique<GameFramework::ScoreLedger>(highScores.get(), profiles.get());
    gameData = std::make_unique<GameTools::DataKeeper>(&engine.Get(), "en", true);
    // state only borrows these objects; the bed owns them, and state.windows is filled later by
    // MakeWindows.
    state.engine = &engine.Get();
    state.levelManager = levels.get();
    state.profileManager = profiles.get();
    state.scoreLedger = scoreLedger.get();
    state.gameData = gameData.get();
}

FlowBed::~FlowBed() = default;

template <class Base, class... Args>
std::unique_ptr<Base> FlowBed::Make(const std::string& name, Args&&... args)
{
    using Window = std::conditional_t<std::is_same_v<Base, GameFramework::GUILevelCompleteWindowBase>,
                                      ScriptedLevelCompleteWindow, ScriptedWindow<Base>>;
    // Picks ScriptedLevelCompleteWindow for the level complete base so tests can set timeBonus and
    // bonusToCount; every other base gets the plain ScriptedWindow. Pointers to the window, its
    // shown flag and its two result slots are stored under the name before ownership leaves, and
    // they stay valid while state.windows holds the window. A repeated name replaces the earlier
    // entries.
    auto window = std::make_unique<Window>(journal, name, std::forward<Args>(args)...);
    windows[name] = window.get();
    shownFlags[name] = &window->shown;
    onShow[name] = &window->resultOnShow;
    onUpdate[name] = &window->nextResult;
    return window;
}

template <class Base>
std::unique_ptr<Base> FlowBed::MakeWindow(const std::string& name)
{
    using GameFramework::HighScoresTable;
    using GameFramework::LevelManagerBase;
    using GameFramework::ProfileManagerBase;
    using GameFramework::SoundSet;
    using Halvard::Engine;
    // The argument lists are tried in a fixed order: none, engine, profile manager, engine with
    // profile manager, level manager, high-score table, and last engine, sound set and profile
    // manager. The first list the base accepts wins. A base that takes none of them stops the
    // build at the static_assert.
    Engine* e = &engine.Get();
    ProfileManagerBase* p = profiles.get();
    if constexpr (std::is_constructible_v<Base>)
        return Make<Base>(name);
    else if constexpr (std::is_constructible_v<Base, Engine*>)
        return Make<Base>(name, e);
    else if constexpr (std::is_constructible_v<Base, ProfileManagerBase*>)
        return Make<Base>(name, p);
    else if constexpr (std::is_constructible_v<Base, Engine*, ProfileManagerBase*>)
        return Make<Base>(name, e, p);
    else if constexpr (std::is_constructible_v<Base, LevelManagerBase*>)
        return Make<Base>(name, static_cast<LevelManagerBase*>(levels.get()));
    else if constexpr (std::is_constructible_v<Base, HighScoresTable*>)
        return Make<Base>(name, highScores.get());
    else {
        static_assert(std::is_constructible_v<Base, Engine*, SoundSet*, ProfileManagerBase*>,
                      "the bed has no argument list this window base takes");
        return Make<Base>(name, e, soundSet.get(), p);
    }
}

void FlowBed::MakeWindows(GameFramework::WindowCreation creation)
{
// Expands once per entry of FRAMEWORK_WINDOWS, making only the entries whose creation time equals
// the argument. Windows are therefore made, and registered in state.windows, in the list's order.
#define FLOW_BED_MAKE_WINDOW(Base, member, Stem, name, when, ...)                                                     \
    if (creation == GameFramework::WindowCreation::when)                                                              \
        state.windows.member = MakeWindow<GameFramework::Base>(name);
    FRAMEWORK_WINDOWS(FLOW_BED_MAKE_WINDOW)
#undef FLOW_BED_MAKE_WINDOW
}

void FlowBed::StartUp()
{
    MakeWindows(GameFramework::WindowCreation::kStartUp);
    // Logos is shown with kProgram as its opener; Take then drops the start-up lines so a test
    // begins with an empty journal.
    state.windows.logos->ShowWindow(GameFramework::WindowSource::kProgram);
    Take();
}

void FlowBed::CreateWindows()
{
    journal.push_back("create windows");
    MakeWindows(GameFramework::WindowCreation::kInterface);
}

std::unique_ptr<GameTools::DataKeeper> FlowBed::CreateGameLogicData(const GameFramework::StageRecordBase* stage,
                                                                    const GameFramework::LevelRecordBase* level)
{
    // Logs 1-based numbers from the stage record and the level reference; stage 1, level 1 in
    // 0-based terms logs "create level data 2-2".
    journal.push_back("create level data " + std::to_string(stage->stage + 1) + "-" +
                      std::to_string(level->reference.level + 1));
    return std::make_unique<GameTools::DataKeeper>(&engine.Get(), "en", true);
}

std::unique_ptr<GameFramework::GameLogicBase> FlowBed::CreateGameLogic(const GameFramework::StageRecordBase* stage,
                                                                       const GameFramework::LevelRecordBase* level,
                                                                       Halvard::u32 lives)
{
    journal.push_back("create logic " + std::to_string(stage->stage + 1) + "-" +
                      std::to_string(level->reference.level + 1) + " lives " + std::to_string(lives));
    // The logic shares the bed's journal, so its updates log next to the windows' lines.
    return std::make_unique<BedGameLogic>(journal, &engine.Get(), soundSet.get(), stage, level, lives);
}

void FlowBed::LoadAdditionalFonts()
{
    journal.push_back("load additional fonts");
}

void FlowBed::StartMenus()
{
    StartUp();
    CreateWindows();
    // The new profile is made current and the list is written to file. Reset then puts the profile
    // in its starting state before tests change its score, lives or level.
    GameFramework::ProfileBase* anna = profiles->AddProfile(L"Anna");
    profiles->SetCurrentProfile(anna, GameFramework::ProfileManagerBase::ListSaving::kSaveFile);
    anna->Reset();
    Take();
}

void FlowBed::StartLevel()
{
    StartMenus();
    // Profile() dereferences the current profile without a check, so a level can only start after
    // StartMenus has set one.
    const GameFramework::LevelReference current = Profile().GetCurrentLevel();
    // The logic is built straight through the bed's factory rather than through the loading
    // window, so no level data is created or logged here.
    state.gameLogic = CreateGameLogic(levels->GetStage(current.stage), levels->GetLevel(current), Profile().GetLives());
    state.windows.gameLogic->ShowGameLogic(GameFramework::WindowSource::kGameLogicLoading, state.gameLogic.get());
    state.gameLogic->SetState(GameFramework::GameLogicBase::kRunning);
    Take();
}

void FlowBed::Dispatch()
{
    // A result reported from inside a show is handled only in a later pass. Three passes let a
    // chain of up to three such reports settle in one frame, and the reset after each pass keeps
    // any handled result from acting twice.
    for (int pass = 0; pass < 3; ++pass) {
        ProcessWindows();
        ResetWindowResults();
    }
}

GameFramework::GUIFrameworkWindow& FlowBed::Window(const std::string& name) const
{
    auto found = windows.find(name);
    // Unknown names throw the engine's Error naming the window. IsShown below uses map::at
    // instead, so an unknown name there throws std::out_of_range.
    if (found == windows.end())
        throw Halvard::Error("No window " + name);
    return *found->second;
}

bool FlowBed::IsShown(const std::string& name) const
{
    return *shownFlags.at(name);
}

} // namespace Testing
