/*
 * Drives the stage map screen. The constructor reads the map once and makes one hidden point per
 * element, all sharing one double-click detector. ShowWindow either sets playPending_, so the next
 * update reports play without showing anything, or shows the map and selects the profile's current
 * level. SelectLevel clamps to the furthest level, sets each point's state and saves the profile.
 * Each visible update then follows the play title's fade, reads the buttons and lets one point
 * highlight or be chosen. It also runs the preview waves along the way past the furthest level.
 */
#include "game/windows/menus/GUIStartGameLogicWindow.h"

#include "engine/app/Engine.h"
#include "engine/core/MessageManager.h"
#include "engine/core/TimerManager.h"
#include "engine/gui/GUIButton.h"
#include "framework/persistence/ProfileBase.h"
#include "framework/persistence/ProfileManagerBase.h"
#include "framework/windows/WindowResult.h"
#include "framework/windows/WindowSource.h"
#include "game/data/GameData.h"
#include "game/windows/parts/GUIMapElement.h"
#include "game/windows/parts/GUIStageMap.h"
#include "game_tools/GUIDoubleClickDetecter.h"
#include "gui_tools/controls/GUITextControl.h"

#include <cmath>
#include <limits>

namespace Tamrisk {

using GameFramework::WindowResult;
using GameFramework::WindowSource;
using Halvard::u32;

namespace {

constexpr const char* kBackPath = "/window/button_0";
constexpr const char* kPlayPath = "/window/button_1";
constexpr const char* kPlayTitlePath = "/window/button_1/title";
constexpr const char* kStagePassedTitle = "start_game/title_stage_is_passed";
constexpr const char* kSelectLevelTitle = "start_game/title_select_level";
// FollowFade ignores a fade change no larger than this, and PreviewPass stops once its remaining
// time falls to it.
constexpr float kAlphaStep = 0.0001f;
// Returned by FindFurthestElement when no point matches; no real index reaches the largest size_t.
constexpr std::size_t kNoElement = std::numeric_limits<std::size_t>::max();

} // namespace

// detecter_ is declared before elements_, so it exists when each point is given it and is
// destroyed after them.
GUIStartGameLogicWindow::GUIStartGameLogicWindow(Halvard::Engine* engine, GameFramework::SoundSet* sounds,
                                                 GameFramework::LevelManagerBase* levels,
                                                 GameFramework::ProfileManagerBase* profiles, GameData* resources,
                                                 GUITools::GUIToolManager* tools, GUIMenuWindowManager* manager,
                                                 Halvard::GUIWindow* parent)
    : GUIMenuWindow(engine, sounds, resources, tools, manager, parent, kDescriptionName), profiles_(profiles),
      timers_(engine->GetTimerManager()), detecter_(std::make_unique<GameTools::GUIDoubleClickDetecter>(engine))
{
    back_ = GetButton(GetName() + kBackPath);
    play_ = GetButton(GetName() + kPlayPath);
    playTitle_ = GetTextControl(GetName() + kPlayTitlePath);
    // The map is read once here and lives only until the constructor ends.
    const GUIStageMap map(engine);
    // A list edited after the map was built still plays; the log says what
    // the map cannot show.
    const std::string unplaced = levels != nullptr ? map.DescribeLevelsWithoutPoint(*levels) : "";
    if (!unplaced.empty())
        engine->GetMessageManager()->LogWarning(unplaced);
    elements_.reserve(map.GetElements().size());
    for (const GUIStageMap::Element& element : map.GetElements()) {
        elements_.push_back(
            std::make_unique<GUIMapElement>(engine, resources, detecter_.get(), element, GetBaseWindow()));
        // Every point starts hidden; SelectLevel shows those up to the furthest level.
        elements_.back()->SetVisible(false);
    }
}

GUIStartGameLogicWindow::~GUIStartGameLogicWindow() = default;

void GUIStartGameLogicWindow::ShowWindow(u32 opener)
{
    GUIStartGameLogicWindowBase::ShowWindow(opener);
    // Cleared first so that a play pending from an earlier opening does not carry over.
    playPending_ = false;
    if (opener == WindowSource::kLevelComplete || opener == WindowSource::kGameLogicRestart) {
        playPending_ = true;
        return;
    }
    if (GetTitle() != nullptr)
        GetTitle()->SetText(opener == WindowSource::kStageComplete ? kStagePassedTitle : kSelectLevelTitle);
    GameFramework::ProfileBase* profile = profiles_->GetCurrentProfile();
    // Continue skips the map only when there is a profile with a game in progress; otherwise it
    // falls through to showing the map.
    if (opener == WindowSource::kContinueGameLogic && profile != nullptr && profile->IsGameInProgress()) {
        playPending_ = true;
        return;
    }
    GUIMenuWindow::Show(true);
    if (profile != nullptr)
        SelectLevel(profile->GetCurrentLevel().stage, profile->GetCurrentLevel().level);
    if (opener == WindowSource::kStageComplete) {
        for (const std::unique_ptr<GUIMapElement>& element : elements_)
            element->Lock();
    }
    // Each showing restarts the preview waves from zero.
    previewRunning_ = true;
    previewTimer_ = 0.0f;
}

void GUIStartGameLogicWindow::HideWindow()
{
    GUIStartGameLogicWindowBase::HideWindow();
    GUIMenuWindow::Show(false);
}

void GUIStartGameLogicWindow::SelectLevel(u32 stage, u32 level)
{
    GameFramework::ProfileBase* profile = profiles_->GetCurrentProfile();
    if (profile == nullptr)
        return;
    const GameFramework::LevelReference furthest = profile->GetFurthestLevel();
    // Example with furthest {2, 3}: a request for {3, 0} becomes {2, 3}, {2, 5} becomes {2, 3},
    // and {1, 9} is kept.
    if (stage > furthest.stage) {
        stage = furthest.stage;
        level = furthest.level;
    } else if (stage == furthest.stage && level > furthest.level) {
        level = furthest.level;
    }
    // Everything is hidden first, so points past the furthest that an earlier call showed
    // disappear again.
    for (const std::unique_ptr<GUIMapElement>& element : elements_)
        element->SetVisible(false);
    for (const std::unique_ptr<GUIMapElement>& element : elements_) {
        const u32 s = element->GetStage();
        const u32 l = element->GetLevel();
        // The map numbers its points in stage then level order, so every point before the chosen
        // one counts as passed.
        if (s < stage || (s == stage && l < level)) {
            element->SetState(GUIMapElement::kPassed);
        } else if (s == stage && l == level) {
            element->SetState(GUIMapElement::kChosen);
            // When no point matches, as for a level the map lacks, the profile is neither updated
            // nor saved.
            profile->SetCurrentLevel({stage, level});
            profile->Save();
        } else {
            element->SetState(GUIMapElement::kNotPassed);
        }
        element->SetVisible(true);
        // The loop stops after the furthest point, so the later points stay hidden.
        if (s == furthest.stage && l == furthest.level)
            break;
    }
}

void GUIStartGameLogicWindow::UpdateWindow()
{
    GUIStartGameLogicWindowBase::UpdateWindow();
    GUIMenuWindow::Update();
    // Checked before visibility, because in these cases the window was never shown but the play
    // must still be reported.
    if (playPending_) {
        SetResult(WindowResult::kPlay);
        playPending_ = false;
        return;
    }
    if (!GUIMenuWindow::IsVisible())
        return;
    FollowFade();
    if (!IsShown())
        return;
    ReadClicks();
    detecter_->Update();
    ChooseClickedElement();
    // The double-click check runs after a single click has already chosen and saved that point's
    // level.
    for (const std::unique_ptr<GUIMapElement>& element : elements_) {
        if (element->IsVisible() && element->IsDoubleClicked())
            SetResult(WindowResult::kPlay);
    }
    if (previewRunning_)
        RunPreview();
}

// The points follow the play button's title as the window fades.
void GUIStartGameLogicWindow::FollowFade()
{
    const float alpha = playTitle_ != nullptr && playTitle_->IsVisible() ? playTitle_->GetAlpha() : 0.0f;
    // Example: with lastAlpha_ at 0.5, a title at 0.50005 changes nothing, while a title at 0.6
    // sends 0.6 to every point. A hidden or missing title counts as 0.
    if (std::fabs(alpha - lastAlpha_) <= kAlphaStep)
        return;
    lastAlpha_ = alpha;
    for (const std::unique_ptr<GUIMapElement>& element : elements_)
        element->SetFade(alpha);
}

void GUIStartGameLogicWindow::ReadClicks()
{
    if (back_ != nullptr && back_->clicked)
        SetResult(WindowResult::kMainMenu);
    if (play_ != nullptr && play_->clicked)
        SetResult(WindowResult::kPlay);
}

// Only one point lights up under the cursor: one already highlighted keeps
// the next from highlighting too.
void GUIStartGameLogicWindow::ChooseClickedElement()
{
    bool previousHighlighted = false;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        GUIMapElement& element = *elements_[i];
        if (!element.IsVisible() || element.GetState() == GUIMapElement::kOutOfReach ||
            element.GetState() == GUIMapElement::kHighlighted)
            return;
        // The first point may always highlight; each later one may only when the one before it did
        // not.
        element.UpdateHighlight(i == 0 || !previousHighlighted);
        previousHighlighted = element.IsHighlighted();
        if (element.IsClicked()) {
            // A click chooses and saves the level, then ends the scan for this update.
            SelectLevel(element.GetStage(), element.GetLevel());
            return;
        }
    }
}

void GUIStartGameLogicWindow::RunPreview()
{
    // The timer keeps growing until a fading pass resets it in PreviewPass.
    previewTimer_ += timers_->GetFrameTime();
    // A map that lacks the furthest level has no way ahead to show.
    const std::size_t anchor = FindFurthestElement();
    if (anchor == kNoElement)
        return;
    PreviewPass(anchor, previewTimer_, false);
    // The fade-out wave runs kPreviewLag behind, so at a previewTimer_ of 0.75 it is at 0.15.
    const float behind = previewTimer_ - kPreviewLag;
    if (behind >= 0.0f)
        PreviewPass(anchor, behind, true);
}

// One wave along the way from the anchor to the next check point or the
// finish, each point kPreviewStep later than the one before.
void GUIStartGameLogicWindow::PreviewPass(std::size_t anchor, float t, bool fadingOut)
{
    // Starts after the anchor, so only the way past the furthest level is previewed. Points that
    // SelectLevel left hidden are shown as out of reach.
    for (std::size_t i = anchor + 1; i < elements_.size(); ++i) {
        GUIMapElement& element = *elements_[i];
        if (!element.IsVisible()) {
            element.SetVisible(true);
            element.SetState(GUIMapElement::kOutOfReach);
        }
        // Example with t = 0.4: the first point gets 1 (past kPreviewFade) and t becomes 0.25. The
        // second gets about 0.83 and t becomes 0.1. The third gets about 0.33, then t falls to
        // -0.05 and the pass stops.
        const float share = t <= kPreviewFade ? t / kPreviewFade : 1.0f;
        element.SetAlpha(fadingOut ? 1.0f - share : share);
        t -= kPreviewStep;
        if (t <= kAlphaStep)
            return;
        // A check point or the finish ends the wave. When the fade-out wave reaches it with at
        // least a second left over, the preview starts again from zero.
        if (element.GetKind() != GUIStageMap::kPathPoint) {
            if (fadingOut && t >= 1.0f)
                previewTimer_ = 0.0f;
            return;
        }
    }
}

std::size_t GUIStartGameLogicWindow::FindFurthestElement() const
{
    const GameFramework::ProfileBase* profile = profiles_->GetCurrentProfile();
    // Without a profile, or when no point holds the furthest level, RunPreview shows nothing.
    if (profile == nullptr)
        return kNoElement;
    const GameFramework::LevelReference& furthest = profile->GetFurthestLevel();
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i]->GetStage() == furthest.stage && elements_[i]->GetLevel() == furthest.level)
            return i;
    }
    return kNoElement;
}

} // namespace Tamrisk
