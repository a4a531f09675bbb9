/*
 * Drives the menu and level flow each frame by reading the result codes of the windows named in
 * the window table. Dispatch calls the host's handler for each existing window of a pass, and the
 * host's handler reaches a Process…Window here. Each handler hides its window and shows the next
 * one with its own source as opener, or it starts, pauses, resumes or ends the game logic.
 * StartLevel queues the level's data for the logic loading window, whose handler then creates the
 * logic. A finished game parks its score in state_.finalScore until ShowFinalScore hands it to the
 * next window.
 */
#include "framework/windows/WindowFlow.h"

#include "engine/app/Engine.h"
#include "engine/core/Error.h"
#include "framework/cursor/GUIGameCursorBase.h"
#include "framework/levels/LevelManagerBase.h"
#include "framework/persistence/LevelResult.h"
#include "framework/persistence/ProfileManagerBase.h"
#include "framework/persistence/ScoreLedger.h"
#include "framework/windows/WindowFlowHost.h"
#include "framework/windows/WindowFlowState.h"
#include "framework/windows/WindowResult.h"
#include "framework/windows/WindowSource.h"
#include "framework/windows/WindowTable.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace GameFramework {

using Halvard::u32;
using Result = WindowResult;
using Source = WindowSource;

// Keeps references only. The host and the state are used by every call.
WindowFlow::WindowFlow(WindowFlowHost& host, WindowFlowState& state) : host_(host), state_(state) {}

void WindowFlow::ProcessWindows()
{
    // Menu windows are read before the level windows in the same frame.
    DispatchMenuWindows();
    DispatchLevelWindows();
}

// Each window is looked up again before its handler: an earlier handler may
// have made the windows.
void WindowFlow::Dispatch(WindowPass pass)
{
    // A row of another pass is skipped, and so is a window that reach finds missing, such as any
    // window before CreateWindows has run.
    for (const WindowRow& row : GetWindowTable()) {
        if (row.pass == pass && row.reach(state_.windows) != nullptr)
            (host_.*row.handler)();
    }
}

void WindowFlow::DispatchMenuWindows() { Dispatch(WindowPass::kMenu); }

void WindowFlow::DispatchLevelWindows()
{
    Dispatch(WindowPass::kLevel);
    // The state-changed flag stays set until ResetWindowResults clears it. The level-complete and
    // game-over hooks therefore run on the frame of the change, before the level-end pass reads
    // the windows they show.
    if (state_.gameLogic && state_.gameLogic->IsStateChanged()) {
        if (state_.gameLogic->GetState() == GameLogicBase::kLevelComplete)
            host_.OnLevelComplete();
        else if (state_.gameLogic->GetState() == GameLogicBase::kGameOver)
            host_.OnGameOver();
    }
    Dispatch(WindowPass::kLevelEnd);
}

void WindowFlow::ResetWindowResults()
{
    // Windows not yet created appear as null entries.
    for (GUIFrameworkWindow* window : state_.windows.All()) {
        if (window != nullptr)
            window->ResetResult();
    }
    if (state_.gameLogic)
        state_.gameLogic->ClearStateChanged();
}

// The windows shown over an ended level step after the logic; the others
// before it.
void WindowFlow::UpdateWindows()
{
    // Each row's updateOrder indexes this array. The table must give every value from 0 to kCount
    // - 1 exactly once, or an entry stays null and is dereferenced below.
    std::array<const WindowRow*, FrameworkWindows::kCount> order{};
    for (const WindowRow& row : GetWindowTable())
        order[row.updateOrder] = &row;
    bool logicUpdated = false;
    for (const WindowRow* row : order) {
        // The logic steps once, just before the first level-end row in update order.
        if (row->pass == WindowPass::kLevelEnd && !logicUpdated) {
            if (state_.gameLogic)
                state_.gameLogic->Update();
            logicUpdated = true;
        }
        if (GUIFrameworkWindow* window = row->reach(state_.windows))
            window->UpdateWindow();
    }
    // With no level-end row in the table, the logic steps after all the windows.
    if (!logicUpdated && state_.gameLogic)
        state_.gameLogic->Update();
}

bool WindowFlow::Follow(GUIFrameworkWindow& window, u32 source, std::initializer_list<Route> routes)
{
    // The first route whose result matches wins; source becomes the next window's opener.
    for (const Route& route : routes) {
        if (window.GetResult() == route.result) {
            window.HideWindow();
            route.next->ShowWindow(source);
            return true;
        }
    }
    return false;
}

void WindowFlow::ProcessLogosWindow()
{
    GUIFrameworkWindow& logos = *state_.windows.logos;
    if (logos.GetResult() != Result::kDone)
        return;
    logos.HideWindow();
    // The loading window is given the game data to load.
    state_.windows.gameLoading->ShowLoading(Source::kLogos, state_.gameData);
    host_.OnLogosEnded();
}

void WindowFlow::ProcessGameLoadingWindow()
{
    GUIFrameworkWindow& loading = *state_.windows.gameLoading;
    if (loading.GetResult() != Result::kDone)
        return;
    loading.HideWindow();
    host_.LoadAdditionalFonts();
    // The windows other than the logos and loading ones are made here, so their handlers dispatch
    // only from now on.
    host_.CreateWindows();
    FrameworkWindows& w = state_.windows;
    // A program with no profiles starts at the welcome window.
    if (state_.profileManager->GetProfileCount() == 0)
        w.welcome->ShowWindow(Source::kGameLoading);
    else
        w.mainMenu->ShowWindow(Source::kGameLoading);
    if (state_.gameCursor != nullptr)
        state_.gameCursor->SetVisible(true);
}

void WindowFlow::ProcessWelcomeWindow()
{
    FrameworkWindows& w = state_.windows;
    Follow(*w.welcome, Source::kWelcome, {{Result::kMainMenu, w.mainMenu.get()}, {Result::kExitQuestion, w.exit.get()}});
}

void WindowFlow::ProcessExitWindow()
{
    FrameworkWindows& w = state_.windows;
    GUIExitWindowBase& exit = *w.exit;
    if (Follow(exit, Source::kExit, {{Result::kWelcome, w.welcome.get()}, {Result::kMainMenu, w.mainMenu.get()}}))
        return;
    if (exit.GetResult() == Result::kNewProfile) {
        exit.HideWindow();
        w.newProfile->ShowFrom(Source::kExit, false);
    } else if (exit.GetResult() == Result::kExitProgram) {
        // The window stays shown while the program ends.
        state_.engine->RequestExit();
    }
}

void WindowFlow::ProcessMainMenuWindow()
{
    FrameworkWindows& w = state_.windows;
    GUIMainMenuWindowBase& menu = *w.mainMenu;
    if (Follow(menu, Source::kMainMenu,
               {{Result::kProfiles, w.profiles.get()},
                {Result::kOptions, w.options.get()},
                {Result::kHelp, w.help.get()},
                {Result::kExitQuestion, w.exit.get()}}))
        return;
    if (menu.GetResult() == Result::kHighScores) {
        menu.HideWindow();
        // A null entry here, unlike the one ShowFinalScore may pass.
        w.highScores->ShowNewScore(Source::kMainMenu, nullptr);
    } else if (menu.GetResult() == Result::kPlay) {
        menu.HideWindow();
        ProfileBase& profile = Profile();
        // A saved game in progress offers to continue. Otherwise the profile is reset before a new
        // game is chosen.
        if (profile.IsGameInProgress()) {
            w.continueGameLogic->ShowWindow(Source::kMainMenu);
        } else {
            profile.Reset();
            w.startGameLogic->ShowWindow(Source::kMainMenu);
        }
    }
}

void WindowFlow::ProcessProfilesWindow()
{
    FrameworkWindows& w = state_.windows;
    GUIProfilesWindowBase& profiles = *w.profiles;
    if (Follow(profiles, Source::kProfiles, {{Result::kMainMenu, w.mainMenu.get()}}))
        return;
    const u32 result = profiles.GetResult();
    // Any other result is left alone and the window stays shown.
    if (result != Result::kNewProfile && result != Result::kRenameProfile && result != Result::kDeleteProfile)
        return;
    profiles.HideWindow();
    if (result == Result::kNewProfile)
        w.newProfile->ShowFrom(Source::kProfiles, true);
    else if (result == Result::kRenameProfile)
        w.renameProfile->ShowWithName(Source::kProfiles, true, profiles.GetSelectedName());
    else
        w.deleteProfile->ShowWithName(Source::kProfiles, profiles.GetSelectedName());
}

void WindowFlow::ProcessGameLogicLoadingWindow()
{
    GUILoadingWindowBase& loading = *state_.windows.gameLogicLoading;
    if (loading.GetResult() != Result::kDone)
        return;
    loading.HideWindow();
    if (state_.gameCursor != nullptr)
        state_.gameCursor->SetVisible(true);
    const StageRecordBase* stage = nullptr;
    const LevelRecordBase* level = nullptr;
    FindCurrentLevel(stage, level);
    // The logic starts with the lives the profile holds.
    state_.gameLogic = host_.CreateGameLogic(stage, level, Profile().GetLives());
    // The game window gets a raw pointer to the logic that state_.gameLogic owns.
    state_.windows.gameLogic->ShowGameLogic(Source::kGameLogicLoading, state_.gameLogic.get());
    host_.OnLevelEntered();
}

void WindowFlow::ProcessNewProfileWindow()
{
    FrameworkWindows& w = state_.windows;
    Follow(*w.newProfile, Source::kNewProfile,
           {{Result::kNameConflict, w.profileNameConflict.get()},
            {Result::kProfiles, w.profiles.get()},
            {Result::kExitQuestion, w.exit.get()}});
}

void WindowFlow::ProcessRenameProfileWindow()
{
    FrameworkWindows& w = state_.windows;
    Follow(*w.renameProfile, Source::kRenameProfile,
           {{Result::kNameConflict, w.profileNameConflict.get()}, {Result::kProfiles, w.profiles.get()}});
}

void WindowFlow::ProcessDeleteProfileWindow()
{
    FrameworkWindows& w = state_.windows;
    GUIDeleteProfileWindowBase& remove = *w.deleteProfile;
    if (Follow(remove, Source::kDeleteProfile, {{Result::kProfiles, w.profiles.get()}}))
        return;
    if (remove.GetResult() == Result::kNewProfile) {
        remove.HideWindow();
        w.newProfile->ShowFrom(Source::kDeleteProfile, true);
    }
}

void WindowFlow::ProcessProfileNameConflictWindow()
{
    FrameworkWindows& w = state_.windows;
    GUIProfileNameConflictWindowBase& conflict = *w.profileNameConflict;
    // Back to the window the name came from, with the name typed before.
    if (conflict.GetResult() == Result::kNewProfile) {
        conflict.HideWindow();
        w.newProfile->ShowFrom(Source::kProfileNameConflict, false);
    } else if (conflict.GetResult() == Result::kRenameProfile) {
        conflict.HideWindow();
        // keepName false with an empty name: the rename window keeps the name from its showing
        // from the profiles window, so the rename still targets that profile.
        w.renameProfile->ShowWithName(Source::kProfileNameConflict, false, std::wstring());
    }
}

void WindowFlow::ProcessStartGameLogicWindow()
{
    FrameworkWindows& w = state_.windows;
    if (Follow(*w.startGameLogic, Source::kStartGameLogic, {{Result::kMainMenu, w.mainMenu.get()}}))
        return;
    if (w.startGameLogic->GetResult() == Result::kPlay) {
        // The host hook runs before StartLevel reads the profile's current level.
        host_.OnLevelChosen();
        StartLevel();
    }
}

void WindowFlow::StartLevel()
{
    // The level just played keeps its resources until the next level's are
    // queued: at most two level data keepers exist.
    state_.previousGameLogicData = std::move(state_.gameLogicData);
    const StageRecordBase* stage = nullptr;
    const LevelRecordBase* level = nullptr;
    FindCurrentLevel(stage, level);
    // FindCurrentLevel throws before this when no level exists, so level is set here.
    state_.gameLogicData = host_.CreateGameLogicData(stage, level);
    std::vector<std::string> resources;
    state_.levelManager->GetLevelResources(level->reference, resources);
    for (const std::string& file : resources)
        state_.gameLogicData->AddResourcesFile(file, false);
    state_.windows.startGameLogic->HideWindow();
    state_.windows.gameLogicLoading->ShowLoading(Source::kStartGameLogic, state_.gameLogicData.get());
}

void WindowFlow::FindCurrentLevel(const StageRecordBase*& stage, const LevelRecordBase*& level) const
{
    const LevelManagerBase& levels = *state_.levelManager;
    ProfileBase& profile = Profile();
    LevelReference current = profile.GetCurrentLevel();
    if (levels.GetLevel(current) == nullptr) {
        // A profile file may name a level the list no longer has.
        u32 last = levels.GetStageCount();
        // Skips trailing empty stages. For example, level counts {3, 0}: last goes 2 to 1, and
        // current becomes {0, 2}.
        while (last > 0 && levels.GetLevelCount(last - 1) == 0)
            --last;
        if (last == 0)
            throw Halvard::Error("The level list holds no level to play");
        current = LevelReference{last - 1, levels.GetLevelCount(last - 1) - 1};
        // The clamped level is written back to the profile, so the next save keeps it.
        profile.SetCurrentLevel(current);
    }
    stage = levels.GetStage(current.stage);
    level = levels.GetLevel(current);
}

void WindowFlow::ProcessContinueGameLogicWindow()
{
    FrameworkWindows& w = state_.windows;
    GUIContinueGameLogicWindowBase& resume = *w.continueGameLogic;
    if (Follow(resume, Source::kContinueGameLogic,
               {{Result::kBack, w.startGameLogic.get()}, {Result::kMainMenu, w.mainMenu.get()}}))
        return;
    if (resume.GetResult() != Result::kEndLevel)
        return;
    resume.HideWindow();
    ProfileBase& profile = Profile();
    // Saved before Reset: the file records the ended game, and the reset state is saved later.
    profile.SetGameInProgress(false);
    profile.Save();
    profile.Reset();
    w.startGameLogic->ShowWindow(Source::kContinueGameLogic);
}

void WindowFlow::ProcessHighScoresWindow()
{
    FrameworkWindows& w = state_.windows;
    Follow(*w.highScores, Source::kHighScores, {{Result::kMainMenu, w.mainMenu.get()}});
}

void WindowFlow::ProcessOptionsWindow()
{
    FrameworkWindows& w = state_.windows;
    Follow(*w.options, Source::kOptions, {{Result::kMainMenu, w.mainMenu.get()}});
}

void WindowFlow::ProcessHelpWindow()
{
    FrameworkWindows& w = state_.windows;
    Follow(*w.help, Source::kHelp, {{Result::kMainMenu, w.mainMenu.get()}});
}

void WindowFlow::ProcessGameLogicWindow()
{
    FrameworkWindows& w = state_.windows;
    switch (w.gameLogic->GetResult()) {
    case Result::kGameLogicMenu: PauseGameLogic(*w.gameLogicMenu); break;
    // Every one of these routes pauses the logic under the next window.
    case Result::kPause: PauseGameLogic(*w.gameLogicPause); break;
    case Result::kExitQuestion: PauseGameLogic(*w.gameLogicGameExit); break;
    default: break;
    }
}

void WindowFlow::PauseGameLogic(GUIFrameworkWindow& next)
{
    // The menu windows take the menu cursor while the level is paused.
    host_.OnMenuCursorNeeded(WindowFlowHost::MenuCursor::kShapeAndTrail);
    // The game window stays visible, inactive, behind the next window.
    state_.windows.gameLogic->SetActive(false);
    next.ShowWindow(Source::kGameLogic);
    if (state_.gameLogic)
        state_.gameLogic->PauseLevel(true);
}

void WindowFlow::ResumeGameLogic()
{
    state_.windows.gameLogic->SetActive(true);
    if (state_.gameLogic)
        state_.gameLogic->PauseLevel(false);
    host_.OnLevelResumed();
}

void WindowFlow::ProcessGameLogicPauseWindow()
{
    GUIFrameworkWindow& pause = *state_.windows.gameLogicPause;
    if (pause.GetResult() != Result::kResume)
        return;
    pause.HideWindow();
    ResumeGameLogic();
}

void WindowFlow::ProcessGameLogicMenuWindow()
{
    FrameworkWindows& w = state_.windows;
    GUIFrameworkWindow& menu = *w.gameLogicMenu;
    if (Follow(menu, Source::kGameLogicMenu,
               {{Result::kMenuExitQuestion, w.gameLogicMenuExit.get()},
                {Result::kRestartQuestion, w.gameLogicRestart.get()}}))
        return;
    if (menu.GetResult() == Result::kResume) {
        menu.HideWindow();
        ResumeGameLogic();
    }
}

void WindowFlow::ProcessGameLogicMenuExitWindow()
{
    FrameworkWindows& w = state_.windows;
    GUIFrameworkWindow& menuExit = *w.gameLogicMenuExit;
    if (Follow(menuExit, Source::kGameLogicMenuExit, {{Result::kGameLogicMenu, w.gameLogicMenu.get()}}))
        return;
    if (menuExit.GetResult() == Result::kMainMenu) {
        menuExit.HideWindow();
        // No level result is recorded: the level is left as if never finished.
        EndGameLogic();
        w.mainMenu->ShowWindow(Source::kGameLogicMenuExit);
        host_.OnBackToMenus(WindowFlowHost::LevelMusic::kStop);
    }
}

void WindowFlow::ProcessGameLogicRestartWindow()
{
    FrameworkWindows& w = state_.windows;
    GUIFrameworkWindow& restart = *w.gameLogicRestart;
    const bool afterGameOver = restart.GetOpener() == Source::kGameOver;
    // Asked after a lost level, "back" returns to the game over window: the
    // in-game menu over a lost level would resume a game that is over.
    GUIFrameworkWindow* back =
        afterGameOver ? static_cast<GUIFrameworkWindow*>(w.gameOver.get()) : w.gameLogicMenu.get();
    // A running level given up for the game over window ends the game as a
    // lost level does, before that window shows.
    if (restart.GetResult() == Result::kGameOver && !afterGameOver)
        EndLostGame();
    if (Follow(restart, Source::kGameLogicRestart,
               {{Result::kGameLogicMenu, back}, {Result::kGameOver, w.gameOver.get()}}))
        return;
    if (restart.GetResult() == Result::kEndLevel) {
        restart.HideWindow();
        EndGameLogic();
        // The lost game's score is in the table already: what is played
        // next is a new game, which must not carry that score again.
        if (afterGameOver) {
            Profile().Reset();
            state_.finalScore = {};
        }
        w.startGameLogic->ShowWindow(Source::kGameLogicRestart);
        // The music pauses here, while leaving for the main menu stops it.
        host_.OnBackToMenus(WindowFlowHost::LevelMusic::kPause);
    }
}

void WindowFlow::ProcessGameLogicGameExitWindow()
{
    GUIFrameworkWindow& gameExit = *state_.windows.gameLogicGameExit;
    if (gameExit.GetResult() == Result::kResume) {
        gameExit.HideWindow();
        ResumeGameLogic();
    } else if (gameExit.GetResult() == Result::kExitProgram) {
        // The window stays shown while the program ends.
        state_.engine->RequestExit();
    }
}

void WindowFlow::EndGameLogic()
{
    state_.windows.gameLogic->HideWindow();
    // The game window is hidden before the logic it was handed is deleted.
    state_.gameLogic.reset();
}

void WindowFlow::OnLevelComplete()
{
    // Called only with a logic present, from the state-changed check or the host.
    GameLogicBase& logic = *state_.gameLogic;
    state_.windows.gameLogic->SetActive(false);
    const LevelReference played = logic.GetLevelReference();
    const LevelReference next = state_.levelManager->GetNextLevel(played);
    RecordLevelComplete(played, next);
    // The logic stays, paused behind the level complete window, until a
    // later handler ends it.
    state_.windows.levelComplete->ShowLevelResult(Source::kGameLogic, played, logic.GetTime());
    // Passes the bonus still to count, so the score shown over the level holds it back.
    state_.windows.gameLogic->HoldBackScore(state_.windows.levelComplete->GetBonusToCount());
    host_.OnMenuCursorNeeded(WindowFlowHost::MenuCursor::kShapeAndTrail);
}

void WindowFlow::RecordLevelComplete(const LevelReference& played, const LevelReference& next)
{
    GameLogicBase& logic = *state_.gameLogic;
    ProfileBase& profile = Profile();
    // The level counts as the game's last when the manager gives the played level as its own next
    // one.
    const bool gameComplete = next == played;
    const u32 bonus = state_.windows.levelComplete->GetTimeBonus(played, logic.GetTime());
    profile.SetCurrentLevel(next);
    profile.KeepProgress(next, gameComplete);
    profile.SetLives(logic.GetLives());
    // The level's points move into the profile. The logic's score is zeroed next, so later uses of
    // the logic's score, such as GetScoreWith, do not count them a second time.
    profile.AddScore(logic.GetScore());
    profile.AddScore(bonus);
    logic.SetScore(0);
    std::unique_ptr<LevelResult> result = host_.CreateLevelResult();
    host_.FillLevelResult(*result);
    profile.KeepLevelResult(*result);
    // The whole result in one save: a program ended at any moment leaves the
    // level either wholly kept, time bonus and all, or not kept at all.
    if (gameComplete) {
        // A finished game goes to the score ledger instead of staying in progress.
        EndGame(profile.GetScore());
    } else {
        profile.SetGameInProgress(true);
        profile.Save();
    }
    // The best-time table of all players is a file of its own, written once
    // the player's own result is safe.
    state_.profileManager->SubmitLevelTime(played, profile.GetName(), profile.GetGameMode(), logic.GetTime());
}

void WindowFlow::FillLevelResult(LevelResult& result) const
{
    result.gameMode = Profile().GetGameMode();
    // Without a logic, only the game mode is filled and level and time keep their defaults.
    if (state_.gameLogic) {
        result.level = state_.gameLogic->GetLevelReference();
        result.time = state_.gameLogic->GetTime();
    }
}

void WindowFlow::LeaveGameLogic()
{
    ProfileBase& profile = Profile();
    // Needs a running logic. The level before the one played becomes the current one, read before
    // EndGameLogic deletes the logic.
    profile.SetCurrentLevel(state_.levelManager->GetPreviousLevel(state_.gameLogic->GetLevelReference()));
    profile.Save();
    EndGameLogic();
    state_.windows.startGameLogic->ShowWindow(Source::kMainMenu);
    host_.OnMenuCursorNeeded(WindowFlowHost::MenuCursor::kTrail);
}

void WindowFlow::OnGameOver()
{
    state_.windows.gameLogic->SetActive(false);
    // Runs before the game over window shows, while the logic and its score still exist.
    EndLostGame();
    state_.windows.gameOver->ShowWindow(Source::kGameLogic);
    host_.OnMenuCursorNeeded(WindowFlowHost::MenuCursor::kTrail);
}

void WindowFlow::EndLostGame()
{
    // GetScoreWith adds the logic's unbanked score, or 0 with no logic, to the profile's score.
    EndGame(Profile().GetScoreWith(state_.gameLogic ? state_.gameLogic->GetScore() : 0));
}

void WindowFlow::EndGame(u32 total)
{
    // The entry starts empty and is filled only when the ledger returns one. It is copied into the
    // optional.
    state_.finalScore = {total, std::nullopt};
    if (const HighScoresTable::Entry* entry = state_.scoreLedger->EndGame(Profile(), total))
        state_.finalScore.entry = *entry;
}

void WindowFlow::ShowFinalScore(u32 source)
{
    // std::exchange clears the kept score, so it is shown only once. A total of 0 goes to the main
    // menu even if an entry was kept.
    const WindowFlowState::FinalScore shown = std::exchange(state_.finalScore, {});
    if (shown.total == 0)
        state_.windows.mainMenu->ShowWindow(source);
    else
        state_.windows.highScores->ShowNewScore(source, shown.entry ? &*shown.entry : nullptr);
}

void WindowFlow::ProcessLevelCompleteWindow()
{
    FrameworkWindows& w = state_.windows;
    GUILevelCompleteWindowBase& complete = *w.levelComplete;
    // The score over the level rises as the window counts the bonus.
    w.gameLogic->HoldBackScore(complete.GetBonusToCount());
    if (complete.GetResult() == Result::kEndLevel) {
        host_.OnBackToMenus(WindowFlowHost::LevelMusic::kPause);
        complete.HideWindow();
        EndGameLogic();
        w.startGameLogic->ShowWindow(Source::kLevelComplete);
    } else if (complete.GetResult() == Result::kStageComplete) {
        complete.HideWindow();
        // The logic stays alive here, paused, for the stage window's level reference.
        w.stageComplete->ShowStage(Source::kLevelComplete, state_.gameLogic->GetLevelReference());
    }
}

void WindowFlow::ProcessStageCompleteWindow()
{
    FrameworkWindows& w = state_.windows;
    GUIFrameworkWindow& complete = *w.stageComplete;
    GUIFrameworkWindow* next = nullptr;
    if (complete.GetResult() == Result::kEndLevel)
        next = w.startGameLogic.get();
    else if (complete.GetResult() == Result::kGameComplete)
        next = w.gameComplete.get();
    if (next == nullptr)
        return;
    // Both results stop the music and end the logic before the next window shows.
    host_.OnBackToMenus(WindowFlowHost::LevelMusic::kStop);
    complete.HideWindow();
    EndGameLogic();
    next->ShowWindow(Source::kStageComplete);
}

void WindowFlow::ProcessGameCompleteWindow()
{
    GUIFrameworkWindow& complete = *state_.windows.gameComplete;
    if (complete.GetResult() != Result::kDone)
        return;
    complete.HideWindow();
    // The score shown here was kept by EndGame when RecordLevelComplete found the game complete.
    ShowFinalScore(Source::kGameComplete);
}

void WindowFlow::ProcessGameOverWindow()
{
    FrameworkWindows& w = state_.windows;
    GUIFrameworkWindow& over = *w.gameOver;
    if (Follow(over, Source::kGameOver, {{Result::kRestartQuestion, w.gameLogicRestart.get()}}))
        return;
    if (over.GetResult() != Result::kDone)
        return;
    over.HideWindow();
    // The score was kept by OnGameOver, or by the restart window's give-up. It is shown before the
    // logic is deleted.
    ShowFinalScore(Source::kGameOver);
    EndGameLogic();
    host_.OnBackToMenus(WindowFlowHost::LevelMusic::kStop);
}

ProfileBase& WindowFlow::Profile() const
{
    ProfileBase* profile = state_.profileManager->GetCurrentProfile();
    // Every handler that touches the profile needs one selected and throws otherwise.
    if (profile == nullptr)
        throw Halvard::Error("The window flow needs a current profile");
    return *profile;
}

} // namespace GameFramework
