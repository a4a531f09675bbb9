/*
 * Holds one level's shared play state: the level's own timer, made through the engine's timer
 * manager and paused at 0, a score keeper starting at 0, and the state whose changes pause or
 * resume that timer.
 */
#include "framework/logic/GameLogicBase.h"

#include "engine/app/Engine.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Timer.h"
#include "engine/core/TimerManager.h"
#include "framework/levels/LevelRecordBase.h"
#include "framework/logic/ScoreKeeper.h"

#include <string>

namespace GameFramework {

GameLogicBase::GameLogicBase(Halvard::Engine* engine, SoundSet* soundSet, const StageRecordBase* stage,
                             const LevelRecordBase* level, Halvard::u32 lives)
    : engine_(engine),
      log_(engine->GetMessageManager()),
      timers_(engine->GetTimerManager()),
      models_(engine->GetModelManager()),
      controls_(engine->GetControls()),
      soundSet_(soundSet),
      stage_(stage),
      level_(level),
      lives_(lives)
{
    log_->LogMessage("");
    // The level record is dereferenced here, so it must not be null.
    log_->LogMessage("Loading level " + std::to_string(level->reference.stage + 1) + "-" +
                     std::to_string(level->reference.level + 1) + "...");
    timer_ = timers_->CreateTimer(0.0f, false);
    scoreKeeper_ = std::make_unique<ScoreKeeper>(0);
    timer_->SetTime(0.0f);
    timer_->Pause(true);
}

GameLogicBase::~GameLogicBase()
{
    scoreKeeper_.reset();
    // The timer belongs to the timer manager and goes back through it.
    timers_->DeleteTimer(timer_);
}

void GameLogicBase::SetState(Halvard::u32 state)
{
    if (state != state_) {
        timer_->Pause(state != kRunning);
        stateChanged_ = true;
    }
    // The state is stored either way; an ended state stops the score keeper on every call, which
    // only sets its stopped flag again.
    state_ = state;
    if (HasEnded())
        scoreKeeper_->Stop();
}

void GameLogicBase::PauseLevel(bool pause)
{
    if (HasEnded())
        return;
    // Pausing gives kPaused and resuming gives kRunning, both through SetState, so the timer and
    // the flag follow.
    SetState(pause ? kPaused : kRunning);
}

void GameLogicBase::PauseTimer(bool pause)
{
    timer_->Pause(pause);
}

bool GameLogicBase::IsTimerPaused() const
{
    return timer_->IsPaused();
}

float GameLogicBase::GetTime() const
{
    return timer_->GetTime();
}

Halvard::u32 GameLogicBase::GetScore() const
{
    return scoreKeeper_->GetTotal();
}

void GameLogicBase::SetScore(Halvard::u32 score)
{
    scoreKeeper_->SetTotal(score);
}

const LevelReference& GameLogicBase::GetLevelReference() const
{
    return level_->reference;
}

} // namespace GameFramework
