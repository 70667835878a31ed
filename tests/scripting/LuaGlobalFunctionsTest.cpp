// The Lua interface as scripts meet it: fixture scripts run through the script manager's
// queue against the engine's own services (components, objects, timers, keys, events,
// sprites, sound, the level flow), wrong arguments, ids outside the table and reloads.
#include "GameWorld.h"

#include "TestSupport.h"

#include "core/Checkpoint.h"
#include "core/ComponentStore.h"
#include "core/Controller.h"
#include "core/EventManager.h"
#include "core/EventSet.h"
#include "core/Game.h"
#include "core/GameObjectTable.h"
#include "core/HeatMap.h"
#include "core/InputManager.h"
#include "core/RigidBody.h"
#include "core/SoundSystem.h"
#include "core/Sprite.h"
#include "core/SystemManager.h"
#include "core/Transform.h"
#include "data/LevelManager.h"
#include "game/GameState.h"
#include "gameplay/ParticleSystem.h"
#include "graphics/Camera.h"
#include "platform/KeyMap.h"
#include "platform/StudioEventInstance.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using Engine::ComponentStore;
using Engine::GameObjectTable;
using ScriptTest::GameWorld;
using ScriptTest::Reports;
using spdlog::level::debug;
using spdlog::level::err;
using spdlog::level::info;
using spdlog::level::warn;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// An object with every component the getters reach.
std::uint32_t FullObject(const std::string& name)
{
    // Takes whatever id the table hands out next and gives it all five components that the Getters
    // step reports on, so every getter finds userdata for it.
    const std::uint32_t id = GameObjectTable::Instance().CreateGameObject(name);
    ComponentStore& store = ComponentStore::Instance();
    store.AddComponent<Engine::Transform>(id);
    store.AddComponent<Engine::Sprite>(id);
    store.AddComponent<Engine::RigidBody>(id);
    store.AddComponent<Engine::Controller>(id);
    store.AddComponent<Engine::Checkpoint>(id);
    return id;
}

// A null result means the object lacks that component. Destroy and the sprite tests compare
// against nullptr for exactly that case.
template <typename T>
T* Get(std::uint32_t id)
{
    return ComponentStore::Instance().GetComponent<T>(id);
}

}  // namespace

// Each value is written from Lua by the Components step and then read back two ways: by the script
// into its report, and by the C++ side straight from the store. A write that stayed in a Lua-side
// copy would pass the report but fail the field checks.
TEST(LuaGlobalFunctions, ComponentWritesShowAtOnceInTheGameAndTheScript)
{
    GameWorld world({"interface"});
    const std::uint32_t id = FullObject("Player");
    world.Run("Components", id);

    EXPECT_THAT(Reports(), ElementsAre("5 -12.5 true 40 300 nil"));
    EXPECT_EQ(Get<Engine::Transform>(id)->x_pos, 5.0f);
    EXPECT_EQ(Get<Engine::Controller>(id)->x_vel, -12.5f);
    EXPECT_TRUE(Get<Engine::Controller>(id)->isDead);
    EXPECT_EQ(Get<Engine::RigidBody>(id)->top, 40.0f);
    EXPECT_EQ(Get<Engine::Checkpoint>(id)->x, 300.0f);
    // The timer field holds the handle that Delay gave: the slot of a live timer.
    const Engine::TimerHandle handle = Get<Engine::Controller>(id)->airSkillTimer;
    // Asserted first so the indexing below cannot read past the vector. The revision match then
    // shows the handle names this timer and not an older occupant of the same slot.
    ASSERT_LT(handle.id, world.timers.timers.size());
    EXPECT_TRUE(world.timers.timers[handle.id]->active);
    EXPECT_EQ(world.timers.timers[handle.id]->revision, handle.revision);
}

TEST(LuaGlobalFunctions, GettersGiveNilForComponentsTheObjectLacks)
{
    GameWorld world({"interface"});
    const std::uint32_t full = FullObject("Full");
    const std::uint32_t placed = GameObjectTable::Instance().CreateGameObject("Placed");
    ComponentStore::Instance().AddComponent<Engine::Transform>(placed);
    // One expected report per id, listing the type Lua gives for each getter's result in the order
    // the types comment names them.
    struct Case {
        std::uint32_t id;
        const char* types;  // Controller, RigidBody, Sprite, Transform, Checkpoint
    };
    // placed + 1 relies on the table handing out consecutive ids, so the slot after the last
    // created object is still free. MaxGameObjects - 1 is the last id the table can hold, in range
    // but empty.
    const std::vector<Case> cases = {
        {full, "userdata userdata userdata userdata userdata"},
        {placed, "nil nil nil userdata nil"},
        {placed + 1, "nil nil nil nil nil"},  // a free slot
        {Engine::MaxGameObjects - 1, "nil nil nil nil nil"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.id);
        // Cleared each round so ElementsAre sees only the single line this run reported.
        Reports().clear();
        world.Run("Getters", test.id);
        EXPECT_THAT(Reports(), ElementsAre(test.types));
    }
}

TEST(LuaGlobalFunctions, IdsOutsideTheTableFindNothingAndChangeNothing)
{
    GameWorld world({"interface"});
    const std::uint32_t id = FullObject("Target");
    // Alpha, texture and an event handler are set away from their defaults so that any
    // out-of-range call landing on this object would show up below as a changed value.
    Get<Engine::Sprite>(id)->Color[3] = 0.5f;
    Get<Engine::Sprite>(id)->Texture = "Target.png";
    Engine::GetSystem<Engine::EventManager>()->AddEvent(id, "OnCollision", "Handler");

    world.Run("OutOfRange", id);

    // Each report pairs a bad id with how many objects it found, which is 0 in every case. The ids
    // span -1, both signs of 16384, a value above 32 bits and the 64-bit extremes.
    EXPECT_THAT(Reports(), ElementsAre("-1 found 0", "-16384 found 0", "16384 found 0", "4294967296 found 0",
                                       "-9223372036854775808 found 0", "9223372036854775807 found 0"));
    ASSERT_NE(GameObjectTable::Instance().Get(id), nullptr);
    EXPECT_NE(Get<Engine::Transform>(id), nullptr);
    EXPECT_EQ(Get<Engine::Sprite>(id)->Color[3], 0.5f);
    EXPECT_EQ(Get<Engine::Sprite>(id)->Texture, "Target.png");
    EXPECT_THAT(Get<Engine::EventSet>(id)->events.at("OnCollision"), ElementsAre("Handler"));
    // Only two of the logged warnings are checked: one negative id and one just above 32 bits.
    EXPECT_TRUE(world.folder.Logged(warn, "Destroy: no game object can have the id -1; nothing done"));
    EXPECT_TRUE(world.folder.Logged(warn, "MakeInvisible: no game object can have the id 4294967296; nothing done"));
}

TEST(LuaGlobalFunctions, GetGameObjectGivesTheLowestIdOrMinusOneAndGetPlayerIdTheFollowedObject)
{
    GameWorld world({"interface"});
    GameObjectTable& table = GameObjectTable::Instance();
    table.CreateGameObject("Floor");
    // The second "Twin" gets a higher id, so the expected report for the name is this first one,
    // the lowest.
    const std::uint32_t twin = table.CreateGameObject("Twin");
    table.CreateGameObject("Twin");
    // No object 7 is created. The third report shows that GetPlayerId passes on the camera's
    // followed id without checking it.
    Engine::Camera::Instance()->followedObjectId = 7;

    world.Run("Find");
    EXPECT_THAT(Reports(), ElementsAre(std::to_string(twin), "-1", "7"));
    // Exactly one error is expected, from the search for the name no object has, which also gives
    // the "-1" report.
    EXPECT_EQ(world.folder.Count(err, "Tried to find invalid object: Nobody"), 1);
}

TEST(LuaGlobalFunctions, TimersFireStopAndRecogniseReusedSlots)
{
    GameWorld world({"interface"});
    world.Run("Timers", 1);
    // One update of 51 ms, enough for the first step's delay to fire within it.
    world.AdvanceTimers(51);
    EXPECT_THAT(Reports(), ElementsAre("first fired"));

    // The second delay takes the first one's slot with the next revision; the stale handle
    // stops nothing.
    Reports().clear();
    world.Run("Timers", 2);
    world.AdvanceTimers(51);
    EXPECT_THAT(Reports(), ElementsAre("true 1", "second fired"));

    Reports().clear();
    world.Run("Timers", 3);
    world.AdvanceTimers(51);
    EXPECT_THAT(Reports(), IsEmpty());

    // Step 4 hands StopTimer a handle outside the timer table. The error is logged, yet "went on"
    // shows the script carried on instead of ending.
    world.Run("Timers", 4);
    EXPECT_THAT(Reports(), ElementsAre("went on"));
    EXPECT_TRUE(world.folder.Logged(err, "Timer id is out of bounds! (Did you just throw me garbage values?! b-baka!)"));

    // 100 ms at 16 ms per update: remaining 84, 68, ..., 4, then -12 ends it.
    Reports().clear();
    world.Run("Timers", 5);
    // Ten updates even though the timer ends at the seventh (100 - 7 × 16 = -12). The last three
    // show it fires no more: seven reports, not ten.
    for (int update = 0; update < 10; ++update)
        world.AdvanceTimers(16);
    EXPECT_EQ(Reports().size(), 7u);

    Reports().clear();
    world.Run("Timers", 6);
    // After 16 ms the short timer still has time left, and one more millisecond fires it. Its time
    // lies above 16 ms and no higher than 17.
    world.AdvanceTimers(16);
    EXPECT_THAT(Reports(), IsEmpty());
    world.AdvanceTimers(1);
    EXPECT_THAT(Reports(), ElementsAre("short fired"));

    // The error stops the repeating timer, and the scripts' next update logs it under the
    // script's name.
    Reports().clear();
    world.Run("Timers", 7);
    world.AdvanceTimers(16);
    world.AdvanceTimers(16);
    // Without this update the failure from the RunFor function is not logged yet. Only "before
    // error" is reported across the two timer updates.
    world.scripts.Update();
    EXPECT_THAT(Reports(), ElementsAre("before error"));
    EXPECT_TRUE(world.folder.Logged(err, "Script Timers failed in a RunFor function: Resources/Scripts/Timers.lua:35: "
                                         "timer gives up (the timer is stopped)"));
    world.AdvanceTimers(50);  // its time runs out

    // A negative time has run out already; NaN counts as 0 ms; an endless one never fires.
    Reports().clear();
    world.Run("Timers", 8);
    EXPECT_TRUE(world.folder.Logged(warn, "Delay: the time is not a number; the timer runs out at its first update"));
    // A zero-length update is enough for the negative timer, whose time has already run out. The
    // NaN timer fires only at the next update, and the million-millisecond step leaves the endless
    // one silent.
    world.AdvanceTimers(0);
    EXPECT_THAT(Reports(), ElementsAre("negative fired"));
    world.AdvanceTimers(1);
    world.AdvanceTimers(1'000'000);
    EXPECT_THAT(Reports(), ElementsAre("negative fired", "nan fired"));
}

TEST(LuaGlobalFunctions, TimersOfAReplacedLuaStateCallNothing)
{
    GameWorld world({"interface"});
    world.Run("Reload");
    // Every script state is replaced while the first Reload step's timers are still pending. Five
    // updates of 16 ms then show none of them calls into the old state.
    world.ReloadAll();
    for (int update = 0; update < 5; ++update)
        world.AdvanceTimers(16);
    EXPECT_THAT(Reports(), IsEmpty());

    // The new state's own timers run as usual.
    world.Run("Reload");
    world.AdvanceTimers(16);
    EXPECT_THAT(Reports(), ElementsAre("delay ran", "repeat ran"));
}

TEST(LuaGlobalFunctions, TimerFunctionThatNeverEndsEndsAtTheBudget)
{
    GameWorld world({"interface"});
    world.Run("EndlessTimer");
    // The endless function is cut off at the budget within this 2 ms update, and the timer after
    // it still runs and reports.
    world.AdvanceTimers(2);
    EXPECT_THAT(Reports(), ElementsAre("next timer"));
}

TEST(LuaGlobalFunctions, KeyBindingsQueueTheirScriptAndNeverReplaceABinding)
{
    GameWorld world({"interface"});
    Engine::InputManager& input = Engine::InputManager::Instance();
    world.Run("Keys", 1);
    // The empty-string binding is refused with a warning, and no key 0 entry is left behind.
    EXPECT_TRUE(world.folder.Logged(warn, "BindKeyPressed: an empty string names no key; nothing done"));
    EXPECT_FALSE(input.keyPressed.contains(0));

    // Both queues are emptied before each key event, so the returned copy of runList holds only
    // what that one event queued.
    const auto queuedBy = [&](auto press) {
        world.scripts.runList.clear();
        world.scripts.runObjects.clear();
        press();
        return world.scripts.runList;
    };
    // The player controller bound J to "Jump" when the systems started.
    EXPECT_THAT(queuedBy([&] { input.KeyPressed('J'); }), ElementsAre("Jump"));
    EXPECT_THAT(queuedBy([&] { input.KeyPressed('Q'); }), ElementsAre("Pressed"));
    EXPECT_THAT(world.scripts.runObjects, ElementsAre(std::nullopt));  // for no particular object
    // E's binding sits in keyDown: a press of E queues nothing, and only RunKeyDownFunctions
    // reaches it.
    EXPECT_THAT(queuedBy([&] { input.KeyPressed('E'); }), IsEmpty());
    EXPECT_THAT(queuedBy([&] { input.RunKeyDownFunctions(); }), ElementsAre("Held"));

    world.Run("Keys", 2);
    EXPECT_THAT(Reports(), ElementsAre("true false false"));
    EXPECT_THAT(queuedBy([&] { input.KeyReleased('R'); }), ElementsAre("Released"));

    // Step 3 unbinds Q, E and R, while J, bound by the player controller, stays.
    world.Run("Keys", 3);
    EXPECT_FALSE(input.keyPressed.contains('Q'));
    EXPECT_FALSE(input.keyDown.contains('E'));
    EXPECT_FALSE(input.keyUp.contains('R'));
    EXPECT_TRUE(input.keyPressed.contains('J'));
    input.KeyReleased('Q');
    // With Q's binding gone, a fresh press of Q queues nothing.
    EXPECT_THAT(queuedBy([&] { input.KeyPressed('Q'); }), IsEmpty());
}

TEST(LuaGlobalFunctions, LowerCaseLetterBindingFiresFromTheKeypad)
{
    GameWorld world({"interface"});
    world.Run("Keys", 4);
    world.scripts.runList.clear();
    world.scripts.runObjects.clear();
    // The key is translated from the SDL keypad code, the same way a real keypad press arrives.
    Engine::InputManager::Instance().KeyPressed(Platform::VirtualKeyFromSdl(SDLK_KP_1));
    EXPECT_THAT(world.scripts.runList, ElementsAre("Keypad"));
}

TEST(LuaGlobalFunctions, EveryFrameListTakesAHandleOnceAndLetsItGo)
{
    GameWorld world({"interface"});
    world.Run("EveryFrame", 1);
    // Step 1 puts Tick on the every-frame list.
    EXPECT_THAT(world.scripts.everyFrame, ElementsAre("Tick"));
    // The refill at the end of that update put it on the queue, once.
    EXPECT_THAT(world.scripts.runList, ElementsAre("Tick"));
    // This update runs the Tick that the refill queued, which produces the single "tick" report.
    world.scripts.Update();
    EXPECT_THAT(Reports(), ElementsAre("tick"));

    // Step 2 lets the handle go, leaving the list empty.
    world.Run("EveryFrame", 2);
    EXPECT_THAT(world.scripts.everyFrame, IsEmpty());
}

TEST(LuaGlobalFunctions, DestroyRemovesTheObjectWithItsComponents)
{
    GameWorld world({"interface"});
    const std::uint32_t id = FullObject("Doomed");
    const std::uint32_t other = FullObject("Other");
    world.Run("Destroy", id);
    EXPECT_EQ(GameObjectTable::Instance().Get(id), nullptr);
    EXPECT_EQ(Get<Engine::Transform>(id), nullptr);
    EXPECT_EQ(Get<Engine::Controller>(id), nullptr);
    // Destroy touches only the id it is given. The other full object keeps its table entry.
    EXPECT_NE(GameObjectTable::Instance().Get(other), nullptr);
}

TEST(LuaGlobalFunctions, TransformsKeptAcrossALevelLoadNoLongerExist)
{
    GameWorld world({"interface"});
    // A level of many crates: the load that replaces it hands the same ids, and much of
    // the same memory, to the new crates.
    constexpr int Crates = 64;
    std::string level = "{";
    // Crate 0 gets no leading comma and each later crate does. For example, crate 1 adds `,"Crate
    // 01": {...}`. Every crate gets the same transform with PosX 90.
    for (int crate = 0; crate < Crates; ++crate)
        level += fmt::format(R"({}"Crate {:02}": {{"Handle": "Crate", "Transform": {{"PosX": [90.0], "PosY": [0.0], )"
                             R"("PosZ": [0.0], "Rotation": [0.0], "ScaleX": [1.0], "ScaleY": [1.0]}}}})",
                             crate == 0 ? "" : ",", crate);
    TestSupport::WriteFile(world.folder.root / "Crates.json", level + "}");
    Engine::LevelManager& levels = Engine::LevelManager::Instance();
    // The two lists pair a level name with its file, by position.
    levels.levelNames = {"Crates"};
    levels.levelPaths = {"Crates.json"};

    // From the second pass on, the script holds a Transform taken before LoadLevel replaced the
    // crates. Empty reports and PosX still 90 on all 64 crates show that using it neither found
    // nor changed a new crate.
    for (int load = 0; load < 3; ++load) {
        levels.LoadLevel("Crates");
        world.Run("KeepTransform", Crates - 1);
    }
    EXPECT_THAT(Reports(), IsEmpty());
    for (std::uint32_t id = 0; id < Crates; ++id)
        EXPECT_EQ(Get<Engine::Transform>(id)->x_pos, 90.0f) << "crate " << id;
}

TEST(LuaGlobalFunctions, SpriteTextureAndVisibility)
{
    GameWorld world({"interface"});
    GameObjectTable& table = GameObjectTable::Instance();
    // Ids ending in 0, 1 and 2 pick the step of the script; 10 to 12 have no Sprite.
    for (int i = 0; i < 13; ++i)
        table.CreateGameObject("Sprite " + std::to_string(i));
    for (std::uint32_t id : {0u, 1u, 2u})
        ComponentStore::Instance().AddComponent<Engine::Sprite>(id);
    Get<Engine::Sprite>(0)->Texture = "Start.png";
    Get<Engine::Sprite>(2)->Color[3] = 0.0f;

    // Id 0 changes texture, 1 is hidden, 2 is shown, and 10 to 12 run the same steps on objects
    // without a Sprite.
    for (std::uint32_t id : {0u, 1u, 2u, 10u, 11u, 12u})
        world.Run("Sprites", id);
    EXPECT_EQ(Get<Engine::Sprite>(0)->Texture, "Changed.png");
    EXPECT_EQ(Get<Engine::Sprite>(1)->Color[3], 0.0f);
    // Hiding sets only alpha to 0; red keeps its value of 1.
    EXPECT_EQ(Get<Engine::Sprite>(1)->Color[0], 1.0f);
    EXPECT_EQ(Get<Engine::Sprite>(2)->Color[3], 1.0f);
    EXPECT_EQ(Get<Engine::Sprite>(10), nullptr);
    // No logged error names the Sprites script, so a missing Sprite is passed over quietly.
    EXPECT_FALSE(world.LoggedContaining(err, "Sprites"));
}

TEST(LuaGlobalFunctions, UnRegisterEventRemovesTheFirstEntryAndSurvivesAnUnknownEvent)
{
    GameWorld world({"interface"});
    const std::uint32_t id = GameObjectTable::Instance().CreateGameObject("Zone");
    Engine::EventManager& events = *Engine::GetSystem<Engine::EventManager>();
    // The duplicate handler A is registered twice, once before B and once after it.
    for (const char* handler : {"A", "B", "A"})
        events.AddEvent(id, "OnCollision", handler);

    world.Run("Unregister", id);
    // Only the first "A" is removed, so the later duplicate stays behind B.
    EXPECT_THAT(Get<Engine::EventSet>(id)->events.at("OnCollision"), ElementsAre("B", "A"));
    EXPECT_THAT(Reports(), ElementsAre("went on"));
    // The unknown event is logged as an error, yet "went on" shows the call did not end the
    // script.
    EXPECT_TRUE(world.LoggedContaining(err, "has no event \"No Such Event\""));
}

TEST(LuaGlobalFunctions, ChangeLevelAsksTheRunningGameAndIsLoggedWithoutOne)
{
    GameWorld world({"interface"});
    world.Run("EndLevel");
    EXPECT_THAT(Reports(), ElementsAre("went on"));
    EXPECT_TRUE(world.folder.Logged(err, "ChangeLevel: there is no running game to end the level of"));

    Game game;
    Engine::Camera::Instance()->game = &game;
    // Before the script runs, no level change has been asked for.
    ASSERT_EQ(game.levelChangeRequested, 0);
    world.Run("EndLevel");
    EXPECT_EQ(game.levelChangeRequested, 1);
    // The camera outlives this local Game, so its pointer is cleared before the game goes out of
    // scope.
    Engine::Camera::Instance()->game = nullptr;
}

TEST(LuaGlobalFunctions, HeatMapDropsMarkersAtThePlayerAndShowsThem)
{
    GameWorld world({"interface"});
    const std::uint32_t player = FullObject("Player");
    Engine::Camera::Instance()->followedObjectId = static_cast<std::int32_t>(player);
    Get<Engine::Transform>(player)->x_pos = 120.0f;
    Get<Engine::Sprite>(player)->Texture = "Player.png";

    world.Run("HeatMap", 1);
    // Step 1 drops the marker at the followed object, copying its x of 120, but gives it no Sprite
    // yet.
    const std::uint32_t marker = GameObjectTable::Instance().FindGameObject("HeatMapObj");
    ASSERT_NE(marker, Engine::InvalidObjectId);
    EXPECT_NE(Get<Engine::HeatMap>(marker), nullptr);
    EXPECT_EQ(Get<Engine::Transform>(marker)->x_pos, 120.0f);
    EXPECT_EQ(Get<Engine::Sprite>(marker), nullptr);

    world.Run("HeatMap", 2);
    ASSERT_NE(Get<Engine::Sprite>(marker), nullptr);
    EXPECT_EQ(Get<Engine::Sprite>(marker)->Texture, "Player.png");
    // Step 2 gives the marker a Sprite with the player's texture and mesh index 2.
    EXPECT_EQ(Get<Engine::Sprite>(marker)->MeshIndex, 2);
}

TEST(LuaGlobalFunctions, PlayerTrailTakesTheColourWithFullAlpha)
{
    GameWorld world({"interface"});
    world.Run("Trail");
    world.Run("Trail");
    const Engine::ParticleSystem& particles = *Engine::GetSystem<Engine::ParticleSystem>();
    // The second trail replaces the first in its slot.
    ASSERT_EQ(particles.emitters.size(), 1u);
    EXPECT_TRUE(particles.emitters[0].active);
    // The script's colour keeps its red, green and blue, while alpha is forced to 1.
    EXPECT_THAT(particles.emitters[0].color, ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));
}

TEST(LuaGlobalFunctions, LogWritesTheMessageUnchangedAtDebugLevel)
{
    GameWorld world({"interface"});
    world.Run("LogLine");
    // The braces and the percent sign come through as written, so the message is never treated as
    // a format string.
    EXPECT_TRUE(world.folder.Logged(debug, "Plain {} text, 100%"));
}

TEST(LuaGlobalFunctions, SoundEventsAndTheWinStingerOfEachLevel)
{
    GameWorld world({"interface"}, {.sound = true});
    Engine::SoundSystem& sound = *Engine::GetSystem<Engine::SoundSystem>();
    using Platform::StudioPlaybackState;
    // A missing instance is recorded as a failure, and Stopped is returned so the remaining cases
    // still run.
    const auto stateOf = [&](const std::string& name) {
        const auto* instance = sound.FindInstance(name);
        EXPECT_NE(instance, nullptr) << name;
        return instance == nullptr ? StudioPlaybackState::Stopped : instance->PlaybackState();
    };

    world.Run("Sounds", 1);
    EXPECT_EQ(stateOf("Player_Jump"), StudioPlaybackState::Playing);
    EXPECT_TRUE(world.folder.Logged(info, "Playing sound event Player_Jump"));

    struct Case {
        std::int32_t state;
        const char* music;    // empty: nothing happens in this state
        const char* stinger;
    };
    // Game states 3 to 6 map to levels 1, 3, 4 and 5, so no state here uses a Level2 event. States
    // 1 and 7 play menu music and have no stinger.
    const std::vector<Case> cases = {
        {3, "Level1_LevelMusic", "Level1_WinStinger"}, {4, "Level3_LevelMusic", "Level3_WinStinger"},
        {5, "Level4_LevelMusic", "Level4_WinStinger"}, {6, "Level5_LevelMusic", "Level5_WinStinger"},
        {1, "Menu_Music", ""},                         {7, "Menu_Music", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.state);
        // The music is started first so step 2 has something to stop, or to leave playing.
        sound.PlayEvent(test.music);
        GameStateIndex = test.state;
        world.Run("Sounds", 2);
        if (*test.stinger == '\0') {
            EXPECT_EQ(stateOf(test.music), StudioPlaybackState::Playing);
            continue;
        }
        EXPECT_EQ(stateOf(test.music), StudioPlaybackState::Stopping);
        EXPECT_EQ(stateOf(test.stinger), StudioPlaybackState::Playing);
    }
    // GameStateIndex is global state, so it goes back to 0 once the cases are done.
    GameStateIndex = 0;
}

TEST(LuaGlobalFunctions, ControllerConstantsAreReadOnlyAndTheWriteEndsTheCall)
{
    GameWorld world({"interface"});
    FullObject("Player");
    const Engine::Controller defaults;
    // The expected values come from a default-constructed Controller, so they follow any change to
    // its defaults.
    const std::vector<std::pair<const char*, float>> constants = {
        {"x_acc", defaults.x_acc},     {"y_acc", defaults.y_acc},     {"maxvelx", defaults.maxvelx},
        {"maxvely", defaults.maxvely}, {"jumpvel", defaults.jumpvel}, {"fric", defaults.fric},
    };
    for (std::size_t i = 0; i < constants.size(); ++i)
        world.Run("ReadOnly", static_cast<std::uint32_t>(i + 1));
    world.Run("ReadOnly", 7);  // x_vel may be written

    // Only step 7 reports. Each refused write ended its call before the script's report line.
    EXPECT_THAT(Reports(), ElementsAre("wrote x_vel"));
    // The Player is id 0 because it is the first object created in this world.
    const Engine::Controller& controller = *Get<Engine::Controller>(0);
    EXPECT_EQ(controller.x_vel, 1.0f);
    for (const auto& [name, value] : constants) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(world.LoggedContaining(err, std::string("Controller.") + name + " is read-only"));
    }
    EXPECT_EQ(controller.x_acc, defaults.x_acc);
    EXPECT_EQ(controller.y_acc, defaults.y_acc);
    EXPECT_EQ(controller.maxvelx, defaults.maxvelx);
    EXPECT_EQ(controller.maxvely, defaults.maxvely);
    EXPECT_EQ(controller.jumpvel, defaults.jumpvel);
    EXPECT_EQ(controller.fric, defaults.fric);
}

TEST(LuaGlobalFunctions, WrongArgumentTypesAreRefusedByNameAndEndTheCall)
{
    GameWorld world({"interface"});
    FullObject("Player");
    const std::vector<const char*> refusals = {
        "bad argument #1 to 'GetTransform' (integer expected, got string)",
        "bad argument #1 to 'GetTransform' (integer expected, got number)",
        "bad argument #1 to 'Delay' (number expected, got string)",
        "bad argument #2 to 'Delay' (function expected, got no value)",
        "bad argument #2 to 'RunFor' (function expected, got string)",
        "bad argument #1 to 'StopTimer' (TimerHandle expected, got number)",
        "bad argument #2 to 'ParticleBurst' (number expected, got no value)",
        "bad argument #1 to 'BindKeyPressed' (string expected, got number)",
        "bad argument #1 to 'PlaySoundEvent' (string expected, got no value)",
        "bad argument #3 to 'UnRegisterEvent' (integer expected, got string)",
        "bad argument #2 to 'ChangeSprite' (string expected, got nil)",
        "bad argument #3 to 'PlayerTrail' (number expected, got Controller)",
    };
    for (std::size_t i = 0; i < refusals.size(); ++i) {
        SCOPED_TRACE(refusals[i]);
        // Step i + 1 makes the call with the i-th wrong argument. The check looks for Lua's own
        // refusal message naming the function and argument.
        world.Run("WrongTypes", static_cast<std::uint32_t>(i + 1));
        EXPECT_TRUE(world.LoggedContaining(err, refusals[i]));
    }
    EXPECT_THAT(Reports(), IsEmpty());
    // No report and no timer exist after all the steps, so each refusal ended its call before
    // anything after it ran.
    EXPECT_TRUE(world.timers.timers.empty());
}
