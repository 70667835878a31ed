// The particle effects of a level load: every emitter of the old level goes, a new player
// trail comes, and each "KillZone" handler shows its effect once its delay has run out.
#include "DataTestSupport.h"

#include "core/GameObjectTable.h"
#include "core/Log.h"
#include "core/SystemManager.h"
#include "core/TimerDatabase.h"
#include "data/LevelManager.h"
#include "gameplay/ParticleSystem.h"
#include "graphics/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

class LevelEffects : public testing::Test {
protected:
    void SetUp() override
    {
        InitializeLogging();
        SystemManager::Instance();  // start-up lines of the systems are not the loader's
        Camera::Instance()->followedObjectId = 0;
    }

    void Load(const std::string& fixture)
    {
        DataTest::ListLevel(fixture, DataTest::Fixture(fixture));
        LevelManager::Instance().LoadLevel(fixture);
    }

    // Moves the timer database's clock on and lets it update, as a running frame does.
    void AdvanceTimers(std::int64_t milliseconds)
    {
        TimerDatabase* timers = GetSystem<TimerDatabase>();
        if (!clockSet) {
            timers->clock = [this] { return nowNs; };
            timers->lastTime = nowNs;
            clockSet = true;
        }
        nowNs += milliseconds * 1'000'000;
        timers->Update();
    }

    static std::size_t ActiveEmitters()
    {
        const auto& emitters = GetSystem<ParticleSystem>()->emitters;
        return static_cast<std::size_t>(std::count_if(emitters.begin(), emitters.end(), [](const auto& e) { return e.active; }));
    }

    std::int64_t nowNs = 0;
    bool clockSet = false;
};

}  // namespace

TEST_F(LevelEffects, EveryLoadLeavesExactlyOneTrailInSlotZero)
{
    GetSystem<ParticleSystem>()->AddEmitter(ParticleEmitter{});  // an effect of the previous level
    for (const std::string fixture : {"Ordered.json", "Ordered.json", "Null.json", "EmptyObject.json"}) {
        SCOPED_TRACE(fixture);
        Load(fixture);
        EXPECT_EQ(ActiveEmitters(), 1u);
        ASSERT_FALSE(GetSystem<ParticleSystem>()->emitters.empty());
        EXPECT_TRUE(GetSystem<ParticleSystem>()->emitters[0].active);
    }
}

TEST_F(LevelEffects, KillZoneEffectAppearsAtTheObjectWhenTheDelayRunsOut)
{
    Load("KillZones.json");
    const std::size_t emittersAfterLoad = ActiveEmitters();

    // Run the delayed calls as the timer database would once a second has passed.
    for (const auto& timer : GetSystem<TimerDatabase>()->timers)
        timer->Update(1001);

    // Only "Pit" has a Transform; "Spikes" has none, so its call makes nothing.
    EXPECT_EQ(ActiveEmitters(), emittersAfterLoad + 2);
}

// The effect belongs to the object of the load that started it. A level loaded before the
// second is out removes that object, and the object given its id by the new level (a crate of
// another level, or the same pit loaded again) must not show the old level's effect.
TEST_F(LevelEffects, KillZoneEffectOfALevelLeftWithinItsDelayNeverReachesTheNextLevel)
{
    struct Case {
        const char* next;              // the level loaded half a second after "KillZones.json"
        std::size_t effectsWithinOld;  // new emitters when the old load's delay runs out
        std::size_t effectsAfterNext;  // ... and once the next load's own delay has run out
    };
    const Case cases[] = {
        {"Crates.json", 0, 0},    // "BCrate" takes the pit's id, with a Transform of its own
        {"KillZones.json", 0, 2}, // the same level again: only its own two handlers show
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.next);
        Load("KillZones.json");
        const std::uint32_t pit = DataTest::IdOf("Pit");
        AdvanceTimers(500);
        Load(test.next);
        ASSERT_NE(GameObjectTable::Instance().Get(pit), nullptr) << "the pit's id is taken again";
        const std::size_t trailOnly = ActiveEmitters();
        ASSERT_EQ(trailOnly, 1u);

        AdvanceTimers(501);  // the first load's delayed calls run out
        EXPECT_EQ(ActiveEmitters(), trailOnly + test.effectsWithinOld);
        AdvanceTimers(500);  // and now the second load's
        EXPECT_EQ(ActiveEmitters(), trailOnly + test.effectsAfterNext);
    }
}
