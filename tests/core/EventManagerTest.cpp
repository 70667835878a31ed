/*
 * Exercises the EventManager through the two places it writes. One is the owner's EventSet
 * component, whose map holds a list of handler names for each event name. The other is the
 * ScriptManager's run queue, which TriggerEvent fills with handler names in runList and matching
 * object references in runObjects. SetUp empties the queue and makes two objects, so each test
 * starts with no queued calls and no event sets; TakeQueue reads the queue and clears it.
 */
#include "LogCapture.h"

#include "core/ComponentStore.h"
#include "core/EventManager.h"
#include "core/EventSet.h"
#include "core/GameObjectTable.h"
#include "core/SystemManager.h"
#include "scripting/ScriptManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using Engine::ComponentStore;
using Engine::EventSet;

namespace {

using QueuedCall = std::pair<std::string, std::uint32_t>;

class EventManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitializeLogging();
        events = Engine::GetSystem<Engine::EventManager>();
        scripts = Engine::GetSystem<Engine::ScriptManager>();
        // Cleared so that only the calls this test queues are seen; clearing both lists together
        // keeps them the same length.
        scripts->runList.clear();
        scripts->runObjects.clear();
        player = Engine::GameObjectTable::Instance().CreateGameObject("Player");
        enemy = Engine::GameObjectTable::Instance().CreateGameObject("Enemy");
    }

    // Takes what was queued since the last call, as (handle, object id) pairs.
    std::vector<QueuedCall> TakeQueue()
    {
        EXPECT_EQ(scripts->runList.size(), scripts->runObjects.size());
        std::vector<QueuedCall> calls;
        // runList and runObjects are parallel, so entry i pairs a handler with its object.
        // Bounding the loop by both sizes stops a length mismatch, already reported above, from
        // reading past the shorter list.
        for (std::size_t i = 0; i < scripts->runList.size() && i < scripts->runObjects.size(); ++i)
            calls.emplace_back(scripts->runList[i], scripts->runObjects[i].value().slot);
        scripts->runList.clear();
        scripts->runObjects.clear();
        return calls;
    }

    // Requires the object to have an EventSet; at throws std::out_of_range when the event name has
    // no list.
    std::vector<std::string> Handlers(std::uint32_t id, const std::string& eventName)
    {
        return ComponentStore::Instance().GetComponent<EventSet>(id)->events.at(eventName);
    }

    Engine::EventManager* events = nullptr;
    Engine::ScriptManager* scripts = nullptr;
    std::uint32_t player = 0;
    std::uint32_t enemy = 0;
};

}  // namespace

// Each trigger appends the whole list, so the three triggers give 3 + 1 + 3 = 7 calls in trigger
// order.
TEST_F(EventManagerTest, TriggerQueuesEveryHandlerInListOrderDuplicatesIncluded)
{
    events->AddEvent(player, "OnCollision", "A");
    events->AddEvent(player, "OnCollision", "B");
    events->AddEvent(player, "OnCollision", "A");
    events->AddEvent(enemy, "OnCollision", "Shoot");

    events->TriggerEvent(player, "OnCollision");
    events->TriggerEvent(enemy, "OnCollision");
    events->TriggerEvent(player, "OnCollision");
    const std::vector<QueuedCall> expected = {
        {"A", player}, {"B", player}, {"A", player}, {"Shoot", enemy}, {"A", player}, {"B", player}, {"A", player},
    };
    EXPECT_EQ(TakeQueue(), expected);
    // Triggering leaves the lists as they were.
    EXPECT_EQ(Handlers(player, "OnCollision"), (std::vector<std::string>{"A", "B", "A"}));
}

// The single Added log line shows that the second AddEvent reused the EventSet the first one made.
TEST_F(EventManagerTest, AddEventGivesAnObjectWithoutComponentsAnEventSetOnce)
{
    ASSERT_EQ(ComponentStore::Instance().GetComponent<EventSet>(player), nullptr);
    events->AddEvent(player, "Bottom Collision", "IsGrounded");
    events->AddEvent(player, "Top Collision", "Bonk");

    const EventSet* set = ComponentStore::Instance().GetComponent<EventSet>(player);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->owner, player);
    EXPECT_EQ(set->events.size(), 2u);
    EXPECT_EQ(Handlers(player, "Bottom Collision"), std::vector<std::string>{"IsGrounded"});
    EXPECT_EQ(CoreTest::CountLogged("Added struct Engine::EventSet component to gameobject " + std::to_string(player)), 1u);
}

TEST_F(EventManagerTest, UnregisterRemovesOnlyTheFirstMatchingHandler)
{
    for (const char* handler : {"A", "B", "A"})
        events->AddEvent(player, "OnCollision", handler);

    struct Case {
        std::string remove;
        std::vector<std::string> left;
    };
    // Traced from A B A: removing A takes only the first A, leaving B A; A then leaves B; B
    // empties the list; removing B again from the empty list changes nothing and does not throw.
    const std::vector<Case> cases = {
        {"A", {"B", "A"}},
        {"C", {"B", "A"}},  // not in the list: nothing changes
        {"A", {"B"}},
        {"B", {}},
        {"B", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("remove " + c.remove);
        events->UnRegisterEvent(player, "OnCollision", c.remove);
        EXPECT_EQ(Handlers(player, "OnCollision"), c.left);
    }

    // The emptied list stays in the map and triggers nothing.
    EXPECT_EQ(ComponentStore::Instance().GetComponent<EventSet>(player)->events.count("OnCollision"), 1u);
    events->TriggerEvent(player, "OnCollision");
    EXPECT_TRUE(TakeQueue().empty());
}

// A missing event name throws instead of being added, and the other lists stay as they were.
TEST_F(EventManagerTest, UnregisteringAnUnknownEventThrowsOutOfRange)
{
    events->AddEvent(player, "OnCollision", "A");
    EXPECT_THROW(events->UnRegisterEvent(player, "InRange", "A"), std::out_of_range);
    EXPECT_EQ(Handlers(player, "OnCollision"), std::vector<std::string>{"A"});
    EXPECT_EQ(ComponentStore::Instance().GetComponent<EventSet>(player)->events.count("InRange"), 0u);

    // Without an event set there is nothing to look up, and nothing happens.
    EXPECT_NO_THROW(events->UnRegisterEvent(enemy, "OnCollision", "A"));
    EXPECT_EQ(ComponentStore::Instance().GetComponent<EventSet>(enemy), nullptr);
}

TEST_F(EventManagerTest, TriggersThatFindNoHandlersQueueNothing)
{
    events->AddEvent(player, "OnCollision", "A");
    events->TriggerEvent(player, "oncollision");  // names compare byte-wise
    events->TriggerEvent(player, "InRange");
    events->TriggerEvent(enemy, "OnCollision");  // no event set
    EXPECT_TRUE(TakeQueue().empty());
    EXPECT_EQ(ComponentStore::Instance().GetComponent<EventSet>(enemy), nullptr);
}

// MaxGameObjects and every id past it, up to the largest uint32, lie outside the table: each call
// neither throws nor makes a component, and the valid object's list is left untouched.
TEST_F(EventManagerTest, IdsOutsideTheTableChangeAndQueueNothing)
{
    events->AddEvent(player, "OnCollision", "A");
    for (const std::uint32_t id :
         {Engine::MaxGameObjects, Engine::MaxGameObjects + 1, std::numeric_limits<std::uint32_t>::max()}) {
        SCOPED_TRACE(id);
        EXPECT_NO_THROW(events->AddEvent(id, "OnCollision", "A"));
        EXPECT_NO_THROW(events->TriggerEvent(id, "OnCollision"));
        EXPECT_NO_THROW(events->UnRegisterEvent(id, "OnCollision", "A"));
        EXPECT_EQ(ComponentStore::Instance().GetComponent<EventSet>(id), nullptr);
    }
    EXPECT_TRUE(TakeQueue().empty());
    EXPECT_EQ(Handlers(player, "OnCollision"), std::vector<std::string>{"A"});
}
