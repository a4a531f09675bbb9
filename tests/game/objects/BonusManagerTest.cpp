/*
 * Tests the bonus manager on a started fake engine with a seeded random source. It covers the
 * countdown that decides which destroyed brick drops a bonus, and the weighted choice of kind,
 * where spare lives set the life bonus's weight. It also covers the two models cached per kind and
 * the copy a third bonus gets, how missed and caught bonuses end, and the end-level hammer. Run
 * moves the fake clock in sixteenth-second frames, calling the manager and then the particle
 * manager each frame, so every time in the cases is a whole number of frames.
 */
#include "game/objects/BonusManager.h"

#include "engine/core/Random.h"
#include "engine/render/Model.h"
#include "engine/render/ModelManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemManager.h"
#include "game/SoundTable.h"
#include "game/level/Effects.h"
#include "game/objects/Bonus.h"
#include "game_tools/DataKeeper.h"
#include "game_tools/RandomSelecter.h"
#include "tests/game/objects/LevelObjectsBed.h"
#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Tamrisk;
using Halvard::u32;
using Halvard::Vector3;

// Frames of a sixteenth of a second add up exactly in floats and stay below
// the timers' longest frame.
constexpr double kFrame = 0.0625;

// The bonus manager of a level on the fake engine and clock, its bonuses
// made of the data keeper's stand-in boxes, its creation sound counted.
class BonusManagerTest : public testing::Test {
protected:
    BonusManagerTest()
    {
        // Seeding before the manager is made fixes its first countdown, checked to lie between 6
        // and 9, on every run.
        Halvard::SetRandomSeed(7);
        sounds = std::make_unique<Testing::SoundCounter>(engine, std::vector<u32>{kSoundBonusCreation});
        manager = std::make_unique<BonusManager>(&engine.Get(), &effects, &data, sounds->set.get());
    }

    // Resetting in the destructor's body ends the manager while all the members it was given still
    // exist.
    ~BonusManagerTest() override { manager.reset(); }

    // Whole frames: the clock moves, the work runs, the particles move.
    void Run(double seconds, const std::function<void()>& work)
    {
        // lround turns seconds into whole frames, so 1.0 runs 16 frames and 0.5625 runs 9.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / kFrame)); ++frame) {
            engine.Step(kFrame);
            work();
            // Particles update after the work, so effects the manager starts in a frame already
            // move in that frame.
            engine->GetParticleSystemManager()->Update();
        }
    }

    void Fall(double seconds)
    {
        // With balls out of play the countdown stands still, so bonuses fall without new drops.
        Run(seconds, [this] { manager->Update(false, 3, 1.0f); });
    }

    int VisibleParticleSystems()
    {
        int visible = 0;
        for (const Halvard::ParticleSystem* system : engine.Get().GetParticleSystemManager()->GetSystems().GetObjects())
            visible += system != nullptr && system->IsVisible() ? 1 : 0;
        return visible;
    }

    u32 ModelCount() { return engine->GetModelManager()->GetModels().GetCount(); }

    Testing::StartedFakeEngine engine;
    GameTools::DataKeeper data{&engine.Get(), "en", false};
    Effects effects{&engine.Get(), nullptr};
    std::unique_ptr<Testing::SoundCounter> sounds;
    std::unique_ptr<BonusManager> manager;
};

TEST_F(BonusManagerTest, TheCountdownRunsByFrameTimeTimesScaleOnlyWhileBallsAreInPlay)
{
    struct Case {
        bool ballsInPlay;
        float scale;
        float perSecond;
    };
    // With balls in play the countdown loses scale seconds per second of clock; without them it
    // loses nothing.
    for (const Case& c : {Case{true, 1.0f, 1.0f}, Case{true, 0.5f, 0.5f}, Case{false, 1.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.ballsInPlay << " " << c.scale);
        const float before = manager->GetCountdown();
        Run(1.0, [&] { manager->Update(c.ballsInPlay, 3, c.scale); });
        EXPECT_NEAR(before - manager->GetCountdown(), c.perSecond, 1e-5f);
    }
}

TEST_F(BonusManagerTest, APositiveCountdownOnlyShrinksByFourPercentPerBrickAndOnceRunOutTheNextBrickDropsOne)
{
    const float start = manager->GetCountdown();
    EXPECT_GE(start, 6.0f);
    EXPECT_LE(start, 9.0f);
    for (int brick = 0; brick < 150; ++brick)
        manager->OnBrickDestroyed(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(manager->GetBonuses().empty());
    // Each brick multiplies a positive countdown by 0.96 and drops nothing, so 150 bricks leave
    // about 0.0022 of the start, under 0.02 even for a start of 9.
    EXPECT_NEAR(manager->GetCountdown(), start * std::pow(0.96f, 150.0f), start * 1e-4f);

    // One full-speed frame of 0.0625 s is more than what is left, so the countdown goes negative.
    Run(kFrame, [this] { manager->Update(true, 3, 1.0f); });
    ASSERT_LT(manager->GetCountdown(), 0.0f);
    // The next brick drops a bonus where it broke and draws a new countdown between 8 and 12, so
    // the brick after it drops nothing.
    manager->OnBrickDestroyed(Vector3(12.0f, 34.0f, 5.0f));
    ASSERT_EQ(manager->GetBonuses().size(), 1u);
    EXPECT_FLOAT_EQ(manager->GetBonuses()[0]->GetPosition().x, 12.0f);
    EXPECT_FLOAT_EQ(manager->GetBonuses()[0]->GetPosition().y, 34.0f);
    EXPECT_GE(manager->GetCountdown(), 8.0f);
    EXPECT_LE(manager->GetCountdown(), 12.0f);
    EXPECT_EQ(sounds->Plays(kSoundBonusCreation), 1);

    manager->OnBrickDestroyed(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(manager->GetBonuses().size(), 1u);
}

TEST_F(BonusManagerTest, TheChanceOfLifeFollowsTheSpareLivesAndTheOtherKindsKeepTheirWeights)
{
    struct Case {
        u32 lives;
        u32 lifeWeight;
        u32 total;
    };
    const u32 otherWeights[] = {7, 6, 9, 8, 16, 10, 13, 18, 11, 12};
    // The ten other weights sum to 110, so the totals are 28+110=138, 16+110=126 and 4+110=114;
    // the life weight loses 12 for each spare life and stops at 4 from two lives on.
    for (const Case& c : {Case{0, 28, 138}, Case{1, 16, 126}, Case{2, 4, 114}, Case{9, 4, 114}}) {
        SCOPED_TRACE(c.lives);
        // A fresh manager with no sound set; one Update sets the life weight from the lives
        // passed.
        manager = std::make_unique<BonusManager>(&engine.Get(), &effects, &data, nullptr);
        manager->Update(false, c.lives, 1.0f);
        GameTools::RandomSelecter expected;
        expected.Add(BonusManager::kLife, c.lifeWeight);
        for (u32 kind = 1; kind < BonusManager::kKindCount; ++kind)
            expected.Add(kind, otherWeights[kind - 1]);
        // Reseeding before the drop and again before the expected selecter draws makes both
        // consume the same random numbers, so matching kinds over 40 seeds shows the manager uses
        // these weights the same way.
        for (u32 seed = 1; seed <= 40; ++seed) {
            Halvard::SetRandomSeed(seed);
            manager->DropBonus(Vector3(0.0f, 0.0f, 0.0f), BonusManager::kRandom);
            Halvard::SetRandomSeed(seed);
            ASSERT_EQ(manager->GetBonuses().back()->GetKind(), expected.Select()) << "seed " << seed;
        }
        EXPECT_EQ(manager->GetSelecter().GetWeight(BonusManager::kLife), c.lifeWeight);
        EXPECT_EQ(manager->GetSelecter().GetTotal(), c.total);
    }
}

TEST_F(BonusManagerTest, TwoModelsAKindAreCachedAThirdBonusCopiesItsOwnWhichGoesWhenItEnds)
{
    const u32 kind = BonusManager::kBallsSlowDown;
    // Cached models sit two per kind, at 2·kind and 2·kind+1.
    Halvard::Model* cached[2] = {manager->GetCachedModel(2 * kind), manager->GetCachedModel(2 * kind + 1)};
    ASSERT_NE(cached[0], nullptr);
    ASSERT_NE(cached[1], nullptr);
    const u32 models = ModelCount();
    for (int i = 0; i < 3; ++i)
        manager->DropBonus(Vector3(10.0f * i, 0.0f, 0.0f), kind);
    const auto& bonuses = manager->GetBonuses();
    EXPECT_EQ(bonuses[0]->GetModel(), cached[0]);
    EXPECT_EQ(bonuses[1]->GetModel(), cached[1]);
    // Handing a cached model to a bonus empties its slot, so the third bonus gets a copy of its
    // own.
    EXPECT_EQ(manager->GetCachedModel(2 * kind), nullptr);
    EXPECT_NE(bonuses[2]->GetModel(), cached[0]);
    EXPECT_NE(bonuses[2]->GetModel(), cached[1]);
    EXPECT_NE((cached[0]->GetFlags() & Halvard::Model::kVisible), 0u);

    // Eight seconds of falling ends all three bonuses; the cached models return to their slots
    // hidden, and the copy leaves the engine's models.
    Fall(8.0);
    EXPECT_TRUE(bonuses.empty());
    EXPECT_EQ(manager->GetCachedModel(2 * kind), cached[0]);
    EXPECT_EQ(manager->GetCachedModel(2 * kind + 1), cached[1]);
    EXPECT_EQ(ModelCount(), models) << "the third bonus's own model went with it";
    EXPECT_EQ((cached[0]->GetFlags() & Halvard::Model::kVisible), 0u);
}

TEST_F(BonusManagerTest, AMissedBonusEndsBelowTheLineQuietlyACaughtOneWhenItsParticlesAreDone)
{
    struct Case {
        bool caught;
        // Seconds the bonus is still listed after the drop, and when it is
        // gone.
        double stillThere;
        double gone;
        int visibleEffects;
    };
    // A missed bonus falls 18 units a second from -100, reaching -109 after 0.5 s, and is gone one
    // frame later; a caught one stays listed while its single particle effect runs and is gone by
    // 5 s.
    for (const Case& c : {Case{false, 0.5, 0.5625, 0}, Case{true, 1.0, 5.0, 1}}) {
        SCOPED_TRACE(c.caught);
        manager->DropBonus(Vector3(0.0f, -100.0f, 0.0f), BonusManager::kBarrier);
        if (c.caught)
            manager->CatchBonus(0);
        int mostVisible = 0;
        Run(c.stillThere, [&] {
            manager->Update(false, 3, 1.0f);
            mostVisible = std::max(mostVisible, VisibleParticleSystems());
        });
        ASSERT_EQ(manager->GetBonuses().size(), 1u);
        if (!c.caught) {
            EXPECT_FLOAT_EQ(manager->GetBonuses()[0]->GetPosition().y, -109.0f) << "18 units a second";
        }
        Fall(c.gone - c.stillThere);
        EXPECT_TRUE(manager->GetBonuses().empty());
        EXPECT_EQ(mostVisible, c.visibleEffects);
        EXPECT_TRUE(effects.GetEffects().empty());
    }
    EXPECT_EQ(sounds->Plays(kSoundBonusCreation), 2) << "the drops alone sound";
}

TEST_F(BonusManagerTest, TheEndLevelHammerFallsEveryEightAndAHalfSecondsOfFullSpeedPlayOnceArmed)
{
    struct Case {
        const char* name;
        bool armed;
        float scale;
        std::vector<double> drops;
    };
    // At half scale, 20 s of clock still makes 10 s of scaled time, more than 8.5, yet nothing
    // falls, so the hammer's timer runs only at full speed.
    const Case cases[] = {{"FullSpeed", true, 1.0f, {8.5, 17.0}},
                          {"SlowMotion", true, 0.5f, {}},
                          {"NeverFewBricks", false, 1.0f, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<BonusManager>(&engine.Get(), &effects, &data, nullptr);
        std::vector<double> drops;
        const std::size_t effectsBefore = effects.GetEffects().size();
        double time = 0.0;
        Run(20.0, [&] {
            time += kFrame;
            // Arming on every frame does not restart the timer, since drops still come at 8.5 and
            // 17 s.
            if (c.armed)
                manager->ArmEndLevelBonus();
            const std::size_t before = manager->GetBonuses().size();
            manager->Update(false, 3, c.scale);
            // A longer list marks the frame of a drop; 8.5 and 17 s are 136 and 272 frames of
            // 0.0625, summed exactly in doubles, so exact equality holds.
            if (manager->GetBonuses().size() > before) {
                drops.push_back(time);
                EXPECT_EQ(manager->GetBonuses().back()->GetKind(), u32{BonusManager::kHammer});
                EXPECT_FLOAT_EQ(manager->GetBonuses().back()->GetPosition().x, 0.0f);
            }
        });
        EXPECT_EQ(drops, c.drops);
        EXPECT_EQ(effects.GetEffects().size() - effectsBefore, c.drops.size())
            << "each hammer comes with its creation effect";
    }
}

} // namespace
