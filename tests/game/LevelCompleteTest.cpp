// The level-complete overview of "Level 1" as a player meets it: the real game through its own
// frame loop, keys as SDL events. The player walks into the gate, and the won level's enemies
// hold their fire.
#include "GameDriver.h"

#include "core/ComponentStore.h"
#include "core/EventSet.h"
#include "core/GameClock.h"
#include "core/GameObjectTable.h"
#include "core/Range.h"
#include "core/Transform.h"
#include "game/GameState.h"
#include "game/ScreenObjects.h"
#include "graphics/Camera.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

namespace {

using EndToEnd::GameDriver;
namespace Screen = Engine::ScreenObjects;

Engine::Transform* PlayerTransform() { return Screen::FollowedComponent<Engine::Transform>(); }

// The first object that runs `handler` on one of its events.
std::uint32_t ObjectHandling(const std::string& handler)
{
    const Engine::GameObjectTable& table = Engine::GameObjectTable::Instance();
    for (std::uint32_t id = 0; id <= table.highestUsed; ++id) {
        const auto* events = Engine::ComponentStore::Instance().GetComponent<Engine::EventSet>(id);
        if (events == nullptr)
            continue;
        for (const auto& event : events->events)
            if (std::find(event.second.begin(), event.second.end(), handler) != event.second.end())
                return id;
    }
    return Engine::InvalidObjectId;
}

class LevelComplete : public testing::Test {
protected:
    void ToFirstLevel()
    {
        ASSERT_TRUE(driver.FramesUntil([] { return GameStateIndex == 1; }, 400));
        driver.Frames(2);
        driver.Tap(SDLK_RETURN);  // Start is highlighted first
        ASSERT_EQ(GameStateIndex, 3);
        driver.Frames(30);
    }

    // The player is set down on the gate, whose script ends the level; the overview shows.
    void WalkIntoTheGate()
    {
        const std::uint32_t gate = ObjectHandling("LevelGoal");
        ASSERT_NE(gate, Engine::InvalidObjectId);
        const Engine::Transform& at = *Engine::ComponentStore::Instance().GetComponent<Engine::Transform>(gate);
        PlayerTransform()->x_pos = at.x_pos;
        PlayerTransform()->y_pos = at.y_pos;
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.game().levelCompleteShown == 1; }, 30));
        driver.Frames(30);
    }

    GameDriver driver;
};

// An enemy set beside the player, its wait over, fires in play; once the player has walked
// into the gate it holds its fire however long the overview shows.
TEST_F(LevelComplete, TheWonLevelsEnemiesHoldTheirFire)
{
    ToFirstLevel();
    Engine::ComponentStore& store = Engine::ComponentStore::Instance();
    std::uint32_t enemy = 0;
    while (enemy <= Engine::GameObjectTable::Instance().highestUsed && store.GetComponent<Engine::Range>(enemy) == nullptr)
        ++enemy;
    ASSERT_NE(store.GetComponent<Engine::Range>(enemy), nullptr) << "Level 1 has an enemy";
    const auto besideThePlayerAndReady = [&] {
        Engine::Transform& at = *store.GetComponent<Engine::Transform>(enemy);
        at.x_pos = PlayerTransform()->x_pos;
        at.y_pos = PlayerTransform()->y_pos + 400.0f;
        Engine::Range& range = *store.GetComponent<Engine::Range>(enemy);
        ASSERT_GT(range.range, 400.0f);
        range.lastFire = Engine::GameClock::Now() - std::chrono::seconds(10);
    };
    const auto bulletFlies = [] { return Screen::Exists("bullet"); };

    besideThePlayerAndReady();
    ASSERT_TRUE(driver.FramesUntil(bulletFlies, 3)) << "in play the enemy fires";
    ASSERT_TRUE(driver.FramesUntil([&] { return !bulletFlies(); }, 240)) << "its bullet is gone after its flight";

    WalkIntoTheGate();
    besideThePlayerAndReady();
    int framesWithABullet = 0;
    for (int frame = 0; frame < 10 * 60; ++frame) {
        driver.Frames(1);
        framesWithABullet += bulletFlies() ? 1 : 0;
        if (frame % 60 == 0)
            besideThePlayerAndReady();  // wherever the player goes on the overview
    }
    EXPECT_EQ(framesWithABullet, 0);
    EXPECT_EQ(driver.game().levelCompleteShown, 1);
}

}  // namespace
