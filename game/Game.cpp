/*
 * Game specializes the framework's GameBase for this game. It fills the engine settings, registers
 * the sounds listed in the game's tables, and supplies the game data, cursor, level manager and
 * profile manager. It also builds every framework window as the game's own window class. Almost
 * every window is built from the same collaborators, with the background's upper window as parent.
 * CreateGameLoadingWindow creates background_ and menuWindowManager_, and the later window
 * factories dereference background_ without a check, so that factory has to run before them. The
 * music and background hooks move sound between a menu slot and a level slot: leaving a level
 * either stops the level track or pauses it, and StartLevelMusic resumes a paused track. A save
 * trouble notice is created after the framework's windows and is processed, reset and updated
 * along with them.
 */
#include "game/Game.h"

#include "engine/app/Engine.h"
#include "engine/app/EngineSettings.h"
#include "engine/core/FileManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUISoundManager.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/sound/SoundUtils.h"
#include "framework/LanguageManager.h"
#include "framework/cursor/GUIGameCursorBase.h"
#include "framework/logic/GameLogicBase.h"
#include "framework/persistence/FileServices.h"
#include "framework/sound/SoundSet.h"
#include "framework/windows/WindowResult.h"
#include "framework/windows/WindowSource.h"
#include "game/GameLogic.h"
#include "game/LevelManager.h"
#include "game/LevelRecord.h"
#include "game/SoundTable.h"
#include "game/StageRecord.h"
#include "game/data/GameData.h"
#include "game/data/GameLogicData.h"
#include "game/persistence/Profile.h"
#include "game/persistence/ProfileManager.h"
#include "game/windows/parts/GUIBackground.h"
#include "game/windows/menus/GUIDeleteProfileWindow.h"
#include "game/windows/menus/GUIContinueGameLogicWindow.h"
#include "game/windows/menus/GUIExitWindow.h"
#include "game/windows/level/GUIGameCompleteWindow.h"
#include "game/windows/level/GUIGameLogicGameExitWindow.h"
#include "game/windows/level/GUIGameLogicMenuExitWindow.h"
#include "game/windows/level/GUIGameLogicPauseWindow.h"
#include "game/windows/level/GUIGameLogicRestartWindow.h"
#include "game/windows/level/GUIGameOverWindow.h"
#include "game/windows/menus/GUIHelpWindow.h"
#include "game/windows/menus/GUIHighScoresWindow.h"
#include "game/windows/level/GUILevelCompleteWindow.h"
#include "game/windows/parts/GUIGameCursor.h"
#include "game/windows/menus/GUIGameLoadingWindow.h"
#include "game/windows/level/GUIGameLogicLoadingWindow.h"
#include "game/windows/level/GUIGameLogicMenuWindow.h"
#include "game/windows/level/GUIGameLogicWindow.h"
#include "game/windows/menus/GUILogosWindow.h"
#include "game/windows/menus/GUIMainMenuWindow.h"
#include "game/windows/parts/GUIMenuWindowManager.h"
#include "game/windows/menus/GUINewProfileWindow.h"
#include "game/SaveTroubleNotice.h"
#include "game/windows/menus/GUIProfileNameConflictWindow.h"
#include "game/windows/menus/GUIProfilesWindow.h"
#include "game/windows/menus/GUIRenameProfileWindow.h"
#include "game/windows/menus/GUISaveTroubleWindow.h"
#include "game/windows/menus/GUIWelcomeWindow.h"
#include "game/windows/menus/GUIOptionsWindow.h"
#include "game/windows/level/GUIStageCompleteWindow.h"
#include "game/windows/menus/GUIStartGameLogicWindow.h"
#include "game_tools/DataKeeper.h"
#include "game_tools/XMLQuery.h"
#include "gui_tools/GUIToolManager.h"

namespace Tamrisk {

namespace GF = GameFramework;
using GF::MusicFade;
using GF::WindowResult;

namespace {

// Resource lists for the game data. CreateGameData reads the basic background list at once and
// leaves the other two for the game loading window.
constexpr const char* kBackgroundBasicResources = "data\\ui\\background\\resources_basic.xml";
constexpr const char* kBackgroundAdditionalResources = "data\\ui\\background\\resources_additional.xml";
constexpr const char* kGameObjectResources = "data\\game_objects\\resources.xml";
// Durations passed to MusicFade::Over: the menu track fades in, the level track fades in, and
// every stopped or paused track fades out.
constexpr float kMenuMusicFadeIn = 0.5f;
constexpr float kLevelMusicFadeIn = 0.1f;
constexpr float kMusicFadeOut = 1.0f;
// Speed handed to the background's StartFade each time the background is shown or hidden.
constexpr float kBackgroundFadeSpeed = 1.0f;

} // namespace

// The default mip mapping is set before Init runs, so it is already in place for everything Init
// starts.
Game::Game() : GameBase(kMaker, kTitle, kVersion)
{
    Halvard::SetDefaultMipMapping(1);
    Init();
}

// The notice goes first because the window factory it holds uses both menuWindowManager_ and
// background_. All three are released here, in the derived destructor, before GameBase's own
// teardown.
Game::~Game()
{
    saveTroubleNotice_.reset();
    background_.reset();
    menuWindowManager_.reset();
}

void Game::FillEngineSettings(Halvard::EngineSettings& settings)
{
    // The base fills the defaults first, and the game then overrides the video mode, stencil
    // request and icon.
    GameBase::FillEngineSettings(settings);
    settings.defaultVideoMode = kVideoMode;
    settings.stencilRequest = 1;
    settings.iconId = kIconId;
}

// GUI sounds, then music, then effects, each file named just before it is
// registered; the volume is applied once all effects exist.
void Game::LoadSounds()
{
    // Without a GUI sound manager the GUI sounds are skipped, but music and effects are still
    // registered.
    Halvard::GUISoundManager* guiSounds = gui_->GetSoundManager();
    if (guiSounds != nullptr) {
        for (const GuiSoundEntry& entry : GetGuiSoundTable())
            guiSounds->AddSound(entry.id, GetSoundFileName(entry.file.group, entry.file.name));
    }
    GF::SoundSet* sounds = GetSoundSet();
    for (const MusicEntry& entry : GetMusicTable())
        sounds->AddMusic(entry.trackId, GetSoundFileName(entry.file.group, entry.file.name), entry.looped);
    for (const EffectEntry& entry : GetEffectTable())
        sounds->AddSound(entry.id, GetSoundFileName(entry.file.group, entry.file.name), entry.looped,
                         entry.instances);
    // One volume refresh covers every effect registered above.
    sounds->RefreshSoundVolume();
}

float Game::GetDefaultMusicVolume() const { return 0.285f; }

float Game::GetDefaultSoundVolume() const { return 0.315f; }

std::string Game::GetLanguage() const { return GetLanguageManager()->GetCurrentLanguage()->code; }

// The cast holds because CreateGameData makes a GameData.
GameData* Game::GetInterfaceData() const { return static_cast<GameData*>(GetGameData()); }

// The cursor's effects and the background's additional layers both come from the game data, which
// the game loading window has loaded by this point. They are set up before the framework builds
// its windows.
void Game::CreateWindows()
{
    // GetCursor is null for the plain system cursor, and then no effects are made.
    if (GUIGameCursor* cursor = GetCursor())
        cursor->CreateEffects(GetGameData());
    if (background_ != nullptr)
        background_->LoadAdditionalLayers();
    GameBase::CreateWindows();
    // The notice gets a factory instead of a window. Each window it makes receives the same
    // collaborators and parent as the menu windows, so it needs background_ and menuWindowManager_
    // to still exist when called.
    saveTroubleNotice_ = std::make_unique<SaveTroubleNotice>(GetSaveTrouble(), GetLockFile(), [this] {
        return std::make_unique<GUISaveTroubleWindow>(GetEngine(), GetSoundSet(), GetInterfaceData(),
                                                      GetGUIToolManager(), menuWindowManager_.get(),
                                                      background_->GetUpperWindow());
    });
}

void Game::ProcessWindows()
{
    // The framework's windows are processed first. The notice is then told whether a level is
    // running, which is true when a game logic object exists.
    GameBase::ProcessWindows();
    if (saveTroubleNotice_ != nullptr)
        saveTroubleNotice_->Process(GetWindows(), GetGameLogic() != nullptr);
}

void Game::ResetWindowResults()
{
    // The notice's result is cleared together with the framework's window results.
    GameBase::ResetWindowResults();
    if (saveTroubleNotice_ != nullptr)
        saveTroubleNotice_->ResetResult();
}

void Game::UpdateWindows()
{
    // The background and the menu manager's pre-update run before any window updates. The notice
    // updates after the framework's windows, and the menu manager's main update comes last.
    if (background_ != nullptr)
        background_->Update();
    if (menuWindowManager_ != nullptr)
        menuWindowManager_->PreUpdate();
    GameBase::UpdateWindows();
    if (saveTroubleNotice_ != nullptr)
        saveTroubleNotice_->Update();
    if (menuWindowManager_ != nullptr)
        menuWindowManager_->Update();
}

void Game::OnLogosEnded()
{
    // The menu track starts on the menu slot once the logos are done.
    GetSoundSet()->PlayMusic(kMenuMusicSlot, kMusicMenu, MusicFade::Over(kMenuMusicFadeIn));
}

// The cursor stays hidden until the level is shown.
void Game::OnLevelChosen() { GetGameCursor()->SetVisible(false); }

void Game::OnLevelEntered()
{
    // A first argument of false fades the menu background away. OnBackToMenus passes true to bring
    // it back.
    if (background_ != nullptr)
        background_->StartFade(false, true, kBackgroundFadeSpeed);
    StartLevelMusic();
    EnableCursorTrain(false);
}

// The level's track plays from the start after a path that stopped it, and
// goes on where it was paused otherwise.
void Game::StartLevelMusic()
{
    GF::SoundSet* sounds = GetSoundSet();
    // The menu track fades out while the level track fades in. StartLevelMusic uses kSoundStopped
    // to tell whether the level track has been stopped or only paused.
    sounds->StopMusic(kMenuMusicSlot, MusicFade::Over(kMusicFadeOut));
    // The track played is gameMusicIndex_ + 1, so an index of 2 starts track 3. Resetting the
    // index to 0 makes the next fresh start use track 1, unless the index is set again before
    // then.
    if (sounds->GetMusicState(kLevelMusicSlot) == Halvard::kSoundStopped)
        sounds->PlayMusic(kLevelMusicSlot, gameMusicIndex_ + 1, MusicFade::Over(kLevelMusicFadeIn));
    else
        sounds->PauseMusic(kLevelMusicSlot, false, MusicFade::Over(kLevelMusicFadeIn));
    gameMusicIndex_ = 0;
}

// The cursor's trail stays off while a level is running.
void Game::OnLevelResumed() { EnableCursorTrain(false); }

void Game::OnMenuCursorNeeded(MenuCursor cursor)
{
    // Only kShapeAndTrail changes the cursor's shape, but the trail is switched on for every menu
    // cursor request.
    if (cursor == MenuCursor::kShapeAndTrail)
        GetGameCursor()->SetCursor(GUIGameCursor::kCursorId);
    EnableCursorTrain(true);
}

// The framework's way out of a level opens the level choice as the main
// menu's; the game opens it as a return from a level.
void Game::LeaveGameLogic()
{
    // The base does the leaving. The level choice window is then shown again as coming from a
    // completed level.
    GameBase::LeaveGameLogic();
    GetWindows().startGameLogic->ShowWindow(GF::WindowSource::kLevelComplete);
}

// The cast yields null when CreateGameCursor fell back to the base cursor, and every caller checks
// for that.
GUIGameCursor* Game::GetCursor() const { return dynamic_cast<GUIGameCursor*>(GetGameCursor()); }

void Game::EnableCursorTrain(bool enable)
{
    if (GUIGameCursor* cursor = GetCursor())
        cursor->EnableTrain(enable);
}

// The game complete window is told whether this is the profile's first
// completion of the game.
void Game::ProcessStageCompleteWindow()
{
    // The flag is set before the base handles the result, so the game complete window already
    // knows it when it opens. The static_cast holds because CreateGameCompleteWindow builds a
    // GUIGameCompleteWindow.
    if (GetWindows().stageComplete->GetResult() == WindowResult::kGameComplete) {
        const Profile* profile = GetCurrentGameProfile();
        // Without a current profile the completion is treated as not being the first one.
        static_cast<GUIGameCompleteWindow&>(*GetWindows().gameComplete)
            .SetFirstCompletion(profile != nullptr && profile->IsFirstCompletion());
    }
    GameBase::ProcessStageCompleteWindow();
}

// The result is null when no profile is current or when the current profile is not the game's
// Profile type.
Profile* Game::GetCurrentGameProfile() const
{
    return dynamic_cast<Profile*>(GetProfileManager()->GetCurrentProfile());
}

// Only the first completion of the game with a profile is marked.
void Game::ProcessGameCompleteWindow()
{
    // The base handles the result first. The profile is updated only when the window finished with
    // kDone.
    GameBase::ProcessGameCompleteWindow();
    if (GetWindows().gameComplete->GetResult() != WindowResult::kDone)
        return;
    Profile* profile = GetCurrentGameProfile();
    // Clearing the flag and saving at once means the next completion, even after a restart,
    // reports that it is not the first.
    if (profile != nullptr && profile->IsFirstCompletion()) {
        profile->SetFirstCompletion(false);
        profile->Save();
    }
}

void Game::OnBackToMenus(LevelMusic music)
{
    GF::SoundSet* sounds = GetSoundSet();
    // With kStop every track stops. Otherwise every track is paused, so a later StartLevelMusic
    // finds the level track paused and resumes it instead of starting over.
    if (music == LevelMusic::kStop)
        sounds->StopAllMusic(MusicFade::Over(kMusicFadeOut));
    else
        sounds->PauseAllMusic(true, MusicFade::Over(kMusicFadeOut));
    // The menu track starts whichever way the level music was left, and the background fades back
    // in.
    sounds->PlayMusic(kMenuMusicSlot, kMusicMenu, MusicFade::Over(kMenuMusicFadeIn));
    if (background_ != nullptr)
        background_->StartFade(true, true, kBackgroundFadeSpeed);
}

// The factories: every window from its description in the data set.

std::unique_ptr<GF::LevelManagerBase> Game::CreateLevelManager() { return std::make_unique<LevelManager>(GetEngine()); }

// Profiles read and write through the file services under the user folder.
std::unique_ptr<GF::ProfileManagerBase> Game::CreateProfileManager()
{
    return std::make_unique<ProfileManager>(GetFileServices(), GetSoundSet(), GetUserFolder());
}

// The background's basic list is read at once; its additional list and the
// objects' list wait for the game loading window.
std::unique_ptr<GameTools::DataKeeper> Game::CreateGameData()
{
    auto data = std::make_unique<GameData>(GetEngine(), GetLanguage());
    // The second argument tells whether the list is loaded right away.
    data->AddResourcesFile(kBackgroundBasicResources, true);
    data->AddResourcesFile(kBackgroundAdditionalResources, false);
    data->AddResourcesFile(kGameObjectResources, false);
    return data;
}

// A data folder without the cursor's pictures plays with the system's
// cursor alone.
std::unique_ptr<GF::GUIGameCursorBase> Game::CreateGameCursor()
{
    Halvard::FileManager& files = *GetEngine()->GetFileManager();
    // The cursor needs both its picture and its alpha picture. If either one is missing the base
    // cursor is used, and GetCursor then returns null.
    if (!files.FileExists(std::string("data\\") + GUIGameCursor::kPicture) ||
        !files.FileExists(std::string("data\\") + GUIGameCursor::kPictureAlpha))
        return std::make_unique<GF::GUIGameCursorBase>(GetEngine());
    return std::make_unique<GUIGameCursor>(GetEngine());
}

std::unique_ptr<GF::GUILogosWindowBase> Game::CreateLogosWindow() { return std::make_unique<GUILogosWindow>(GetEngine()); }

// The background comes first and is shown at once: its upper window is the
// parent of every menu window.
std::unique_ptr<GF::GUILoadingWindowBase> Game::CreateGameLoadingWindow()
{
    // background_ and menuWindowManager_ are created here and nowhere else. Every later factory
    // that passes background_->GetUpperWindow() depends on this call having run first.
    background_ = std::make_unique<GUIBackground>(GetEngine(), GetGameData());
    // The fade starts here, so the background is already showing while the game loading window
    // works.
    background_->StartFade(true, false, kBackgroundFadeSpeed);
    menuWindowManager_ = std::make_unique<GUIMenuWindowManager>(GetInterfaceData());
    return std::make_unique<GUIGameLoadingWindow>(GetEngine(), GetSoundSet(), GetInterfaceData(),
                                                  GetGUIToolManager(), menuWindowManager_.get(),
                                                  background_->GetUpperWindow());
}

// The remaining factories follow one pattern: engine, the collaborators the window needs,
// interface data, GUI tool manager, the shared menu window manager, and the background's upper
// window as parent.
std::unique_ptr<GF::GUILoadingWindowBase> Game::CreateGameLogicLoadingWindow()
{
    return std::make_unique<GUIGameLogicLoadingWindow>(GetEngine(), GetLevelManager(), GetSoundSet(),
                                                       GetInterfaceData(), GetGUIToolManager(),
                                                       menuWindowManager_.get(), background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIWelcomeWindowBase> Game::CreateWelcomeWindow()
{
    return std::make_unique<GUIWelcomeWindow>(GetEngine(), GetProfileManager(), GetSoundSet(), GetInterfaceData(),
                                              GetGUIToolManager(), menuWindowManager_.get(),
                                              background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIExitWindowBase> Game::CreateExitWindow()
{
    return std::make_unique<GUIExitWindow>(GetEngine(), GetSoundSet(), GetInterfaceData(), GetGUIToolManager(),
                                           menuWindowManager_.get(), background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIMainMenuWindowBase> Game::CreateMainMenuWindow()
{
    return std::make_unique<GUIMainMenuWindow>(GetEngine(), GetProfileManager(), GetSoundSet(), GetInterfaceData(),
                                               GetGUIToolManager(), menuWindowManager_.get(),
                                               background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIProfilesWindowBase> Game::CreateProfilesWindow()
{
    return std::make_unique<GUIProfilesWindow>(GetEngine(), GetSoundSet(), GetProfileManager(), GetInterfaceData(),
                                               GetGUIToolManager(), menuWindowManager_.get(),
                                               background_->GetUpperWindow());
}

std::unique_ptr<GF::GUINewProfileWindowBase> Game::CreateNewProfileWindow()
{
    return std::make_unique<GUINewProfileWindow>(GetEngine(), GetProfileManager(), GetSoundSet(), GetInterfaceData(),
                                                 GetGUIToolManager(), menuWindowManager_.get(),
                                                 background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIRenameProfileWindowBase> Game::CreateRenameProfileWindow()
{
    return std::make_unique<GUIRenameProfileWindow>(GetEngine(), GetProfileManager(), GetSoundSet(),
                                                    GetInterfaceData(), GetGUIToolManager(),
                                                    menuWindowManager_.get(), background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIDeleteProfileWindowBase> Game::CreateDeleteProfileWindow()
{
    return std::make_unique<GUIDeleteProfileWindow>(GetEngine(), GetProfileManager(), GetSoundSet(),
                                                    GetInterfaceData(), GetGUIToolManager(),
                                                    menuWindowManager_.get(), background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIProfileNameConflictWindowBase> Game::CreateProfileNameConflictWindow()
{
    return std::make_unique<GUIProfileNameConflictWindow>(GetEngine(), GetSoundSet(), GetInterfaceData(),
                                                          GetGUIToolManager(), menuWindowManager_.get(),
                                                          background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIStartGameLogicWindowBase> Game::CreateStartGameLogicWindow()
{
    return std::make_unique<GUIStartGameLogicWindow>(GetEngine(), GetSoundSet(), GetLevelManager(),
                                                     GetProfileManager(), GetInterfaceData(), GetGUIToolManager(),
                                                     menuWindowManager_.get(), background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIContinueGameLogicWindowBase> Game::CreateContinueGameLogicWindow()
{
    return std::make_unique<GUIContinueGameLogicWindow>(GetEngine(), GetSoundSet(), GetProfileManager(),
                                                        GetInterfaceData(), GetGUIToolManager(),
                                                        menuWindowManager_.get(), background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIHighScoresWindowBase> Game::CreateHighScoresWindow()
{
    return std::make_unique<GUIHighScoresWindow>(GetEngine(), GetSoundSet(), GetHighScores(), GetInterfaceData(),
                                                 GetGUIToolManager(), menuWindowManager_.get(),
                                                 background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIOptionsWindowBase> Game::CreateOptionsWindow()
{
    return std::make_unique<GUIOptionsWindow>(GetEngine(), GetSoundSet(), GetProfileManager(), GetInterfaceData(),
                                              GetGUIToolManager(), menuWindowManager_.get(),
                                              background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIHelpWindowBase> Game::CreateHelpWindow()
{
    return std::make_unique<GUIHelpWindow>(GetEngine(), GetSoundSet(), GetInterfaceData(), GetGUIToolManager(),
                                           menuWindowManager_.get(), background_->GetUpperWindow());
}

// The last of the menu set: the display over the field hands the screen back
// through the menu window manager.
std::unique_ptr<GF::GUIGameLogicWindowBase> Game::CreateGameLogicWindow()
{
    return std::make_unique<GUIGameLogicWindow>(GetEngine(), GetProfileManager(), GetInterfaceData(),
                                                GetGUIToolManager(), menuWindowManager_.get(),
                                                background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIGameLogicPauseWindowBase> Game::CreateGameLogicPauseWindow()
{
    return std::make_unique<GUIGameLogicPauseWindow>(GetEngine(), GetSoundSet(), GetInterfaceData(),
                                                     GetGUIToolManager(), menuWindowManager_.get(),
                                                     background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIGameLogicMenuWindowBase> Game::CreateGameLogicMenuWindow()
{
    return std::make_unique<GUIGameLogicMenuWindow>(GetEngine(), GetSoundSet(), GetProfileManager(),
                                                    GetInterfaceData(), GetGUIToolManager(),
                                                    menuWindowManager_.get(), background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIGameLogicMenuExitWindowBase> Game::CreateGameLogicMenuExitWindow()
{
    return std::make_unique<GUIGameLogicMenuExitWindow>(GetEngine(), GetSoundSet(), GetInterfaceData(),
                                                        GetGUIToolManager(), menuWindowManager_.get(),
                                                        background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIGameLogicRestartWindowBase> Game::CreateGameLogicRestartWindow()
{
    return std::make_unique<GUIGameLogicRestartWindow>(GetEngine(), GetSoundSet(), GetInterfaceData(),
                                                       GetGUIToolManager(), menuWindowManager_.get(),
                                                       background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIGameLogicGameExitWindowBase> Game::CreateGameLogicGameExitWindow()
{
    return std::make_unique<GUIGameLogicGameExitWindow>(GetEngine(), GetSoundSet(), GetInterfaceData(),
                                                        GetGUIToolManager(), menuWindowManager_.get(),
                                                        background_->GetUpperWindow());
}

std::unique_ptr<GF::GUILevelCompleteWindowBase> Game::CreateLevelCompleteWindow()
{
    // The static_cast holds because CreateLevelManager makes the game's LevelManager.
    auto* levels = static_cast<LevelManager*>(GetLevelManager());
    return std::make_unique<GUILevelCompleteWindow>(GetEngine(), GetSoundSet(), levels, GetProfileManager(),
                                                    GetInterfaceData(), GetGUIToolManager(), menuWindowManager_.get(),
                                                    background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIStageCompleteWindowBase> Game::CreateStageCompleteWindow()
{
    // Unlike every other window here, this one is built from the level manager alone, with no GUI
    // collaborators and no parent window.
    return std::make_unique<GUIStageCompleteWindow>(GetLevelManager());
}

std::unique_ptr<GF::GUIGameCompleteWindowBase> Game::CreateGameCompleteWindow()
{
    return std::make_unique<GUIGameCompleteWindow>(GetEngine(), GetSoundSet(), GetInterfaceData(), GetGUIToolManager(),
                                                   menuWindowManager_.get(), background_->GetUpperWindow());
}

std::unique_ptr<GF::GUIGameOverWindowBase> Game::CreateGameOverWindow()
{
    return std::make_unique<GUIGameOverWindow>(GetEngine(), GetSoundSet(), GetInterfaceData(), GetGUIToolManager(),
                                               menuWindowManager_.get(), background_->GetUpperWindow());
}

std::unique_ptr<GameTools::DataKeeper> Game::CreateGameLogicData(const GF::StageRecordBase* stage,
                                                                 const GF::LevelRecordBase* level)
{
    // The casts assume the framework passes the game's StageRecord and LevelRecord types.
    return std::make_unique<GameLogicData>(GetEngine(), GetLanguage(), static_cast<const StageRecord*>(stage),
                                           static_cast<const LevelRecord*>(level));
}

// GetGameLogicData must already hold the level's data, created through CreateGameLogicData, before
// this runs. The lives passed in are clamped to kMaxLives by GameLogic's constructor.
std::unique_ptr<GF::GameLogicBase> Game::CreateGameLogic(const GF::StageRecordBase* stage,
                                                         const GF::LevelRecordBase* level, Halvard::u32 lives)
{
    GameLogicSettings settings;
    settings.cursor = GetGameCursor();
    settings.profiles = GetProfileManager();
    settings.sounds = GetSoundSet();
    settings.interfaceData = static_cast<GameData*>(GetGameData());
    settings.levelData = static_cast<GameLogicData*>(GetGameLogicData());
    settings.tools = GetGUIToolManager();
    settings.stage = static_cast<const StageRecord*>(stage);
    settings.level = static_cast<const LevelRecord*>(level);
    settings.lives = lives;
    return std::make_unique<GameLogic>(GetEngine(), settings);
}

} // namespace Tamrisk
