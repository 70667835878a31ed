// Level loading: objects in byte order of their keys, components from the entries, the
// kill-zone effects, "Spawn HeatMap" on the player and the new trail; malformed files stop
// the load at the fault with one error line and keep what was read before it.
#include "DataTestSupport.h"

#include "TestSupport.h"
#include "core/Animation.h"
#include "core/Checkpoint.h"
#include "core/ComponentStore.h"
#include "core/Controller.h"
#include "core/EventSet.h"
#include "core/GameObjectTable.h"
#include "core/Log.h"
#include "core/Parallax.h"
#include "core/Range.h"
#include "core/RigidBody.h"
#include "core/Sprite.h"
#include "core/SystemManager.h"
#include "core/TimerDatabase.h"
#include "core/Transform.h"
#include "data/LevelManager.h"
#include "graphics/Camera.h"
#include "scripting/ScriptManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

using namespace Engine;
using DataTest::Fixture;
using DataTest::ObjectNames;

namespace {

using Names = std::vector<std::string>;

// Each test starts with fresh logging, a built system registry and the camera following object 0;
// Load registers a fixture under its own name and loads it through the level manager.
class LevelLoad : public testing::Test {
protected:
    void SetUp() override
    {
        InitializeLogging();
        // Building the registry here also creates the timer database and script manager that the
        // loads below fill and that ActiveTimers and the heat-map test read.
        SystemManager::Instance();  // start-up lines of the systems are not the loader's
        Camera::Instance()->followedObjectId = 0;
    }

    // Loads a fixture under its own name and returns the name.
    std::string Load(const std::string& fixture)
    {
        // LoadLevel finds a level by its listed name only, so the fixture must be listed first; an
        // unlisted name gives the "Could not find" error seen in
        // UnlistedOrUnreadableLevelChangesNothing.
        DataTest::ListLevel(fixture, Fixture(fixture));
        levels.LoadLevel(fixture);
        // Returning the name lets a test load the same level again by name, as
        // LoadingTwiceGivesTheSameIds does.
        return fixture;
    }

    // Counts only timers whose active flag is set, so entries in the timer list that are no longer
    // active are not counted.
    static std::size_t ActiveTimers()
    {
        const auto& timers = GetSystem<TimerDatabase>()->timers;
        return static_cast<std::size_t>(std::count_if(timers.begin(), timers.end(), [](const auto& t) { return t->active; }));
    }

    // Both are references to singletons, bound again in each fixture instance, so every test sees
    // the same shared store and manager state.
    LevelManager& levels = LevelManager::Instance();
    ComponentStore& store = ComponentStore::Instance();
};

}  // namespace

TEST_F(LevelLoad, EntriesBecomeObjectsInByteOrderOfTheirKeys)
{
    // ObjectNames lists objects by id, so the expected order shows which key became id 0, 1 and 2.
    Load("Ordered.json");

    EXPECT_EQ(ObjectNames(), (Names{"Player", "Background", "Enemy"}));
    const Transform* transform = store.GetComponent<Transform>(0);
    ASSERT_NE(transform, nullptr);
    EXPECT_FLOAT_EQ(transform->x_pos, 90.0f);
    EXPECT_FLOAT_EQ(transform->y_pos, 900.0f);  // an integer in a float field is converted
    EXPECT_FLOAT_EQ(transform->rot, 0.5f);
    const Controller* controller = store.GetComponent<Controller>(0);
    ASSERT_NE(controller, nullptr);  // "Controller": {} is enough
    // The entry is empty, so 450 can only come from the component's own default.
    EXPECT_FLOAT_EQ(controller->maxvelx, 450.0f);
    EXPECT_EQ(store.GetComponent<Transform>(1), nullptr);  // an entry with only "Handle"
    const Range* range = store.GetComponent<Range>(2);
    ASSERT_NE(range, nullptr);
    EXPECT_FLOAT_EQ(range->speed, 700.0f);
    // An integer field keeps the file's integer value, here 2000.
    EXPECT_EQ(range->fireInterval, 2000);
    EXPECT_EQ(levels.currentLevel, "Ordered.json");
}

TEST_F(LevelLoad, EveryComponentIsReadWithItsFields)
{
    Load("EveryComponent.json");

    const std::uint32_t player = DataTest::IdOf("Player");
    const Sprite* sprite = store.GetComponent<Sprite>(player);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->Color[0], 0.5f);
    EXPECT_FLOAT_EQ(sprite->Color[2], 1.0f);
    EXPECT_FLOAT_EQ(sprite->Color[3], 0.75f);
    // The expected value 2 shows that the loader truncates a fractional number read into an
    // integer field rather than rounding it.
    EXPECT_EQ(sprite->MeshIndex, 2);  // 2.9 truncates toward zero
    EXPECT_EQ(sprite->Texture, "Player.png");
    const RigidBody* body = store.GetComponent<RigidBody>(player);
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->left, -25.0f);
    EXPECT_FLOAT_EQ(body->Weight, 3.0f);
    EXPECT_EQ(body->BodyType, 1);
    EXPECT_TRUE(body->Ghost);
    const Parallax* parallax = store.GetComponent<Parallax>(player);
    ASSERT_NE(parallax, nullptr);
    EXPECT_EQ(parallax->Level, 3);
    EXPECT_FLOAT_EQ(parallax->PosY, 20.0f);
    const Animation* animation = store.GetComponent<Animation>(player);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->Handle, "PlayerIdle");
    EXPECT_FALSE(animation->playing);
    const Checkpoint* checkpoint = store.GetComponent<Checkpoint>(player);
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_FLOAT_EQ(checkpoint->x, 120.0f);
    EXPECT_FLOAT_EQ(checkpoint->y, 640.0f);
    const EventSet* events = store.GetComponent<EventSet>(player);
    ASSERT_NE(events, nullptr);
    // Handler names keep the file's order and duplicates: "B" appears twice and is not merged.
    EXPECT_EQ(events->events.at("Top Collision"), (Names{"B", "A", "B"}));
    EXPECT_EQ(events->events.at("Bottom Collision"), (Names{"IsGrounded"}));
}

// Each field of this entry has a value of its own, so a field read into another member shows,
// by the scanner's road and by the general reader's (a repeated "Handle" is left to it).
TEST_F(LevelLoad, EveryStoredFieldReachesItsOwnMember)
{
    // Each case names the field, its unique value in the fixture, and an accessor that reads the
    // matching member back as a double.
    struct Case {
        const char* field;
        double expected;
        std::function<double(std::uint32_t)> member;
    };
    const auto transform = [this](std::uint32_t id) { return store.GetComponent<Transform>(id); };
    const auto sprite = [this](std::uint32_t id) { return store.GetComponent<Sprite>(id); };
    const auto body = [this](std::uint32_t id) { return store.GetComponent<RigidBody>(id); };
    const auto parallax = [this](std::uint32_t id) { return store.GetComponent<Parallax>(id); };
    const auto checkpoint = [this](std::uint32_t id) { return store.GetComponent<Checkpoint>(id); };
    const auto range = [this](std::uint32_t id) { return store.GetComponent<Range>(id); };
    const std::vector<Case> cases = {
        {"Transform PosX", 1, [&](std::uint32_t id) { return transform(id)->x_pos; }},
        {"Transform PosY", 2, [&](std::uint32_t id) { return transform(id)->y_pos; }},
        {"Transform PosZ", 3, [&](std::uint32_t id) { return transform(id)->z_pos; }},
        {"Transform ScaleX", 4, [&](std::uint32_t id) { return transform(id)->x_sca; }},
        {"Transform ScaleY", 5, [&](std::uint32_t id) { return transform(id)->y_sca; }},
        {"Transform Rotation", 6, [&](std::uint32_t id) { return transform(id)->rot; }},
        {"Sprite Color X", 0.125, [&](std::uint32_t id) { return sprite(id)->Color[0]; }},
        {"Sprite Color Y", 0.25, [&](std::uint32_t id) { return sprite(id)->Color[1]; }},
        {"Sprite Color Z", 0.375, [&](std::uint32_t id) { return sprite(id)->Color[2]; }},
        {"Sprite Color W", 0.5, [&](std::uint32_t id) { return sprite(id)->Color[3]; }},
        {"Sprite MeshIndex", 7, [&](std::uint32_t id) { return sprite(id)->MeshIndex; }},
        {"RigidBody Left", -8, [&](std::uint32_t id) { return body(id)->left; }},
        {"RigidBody Top", 9, [&](std::uint32_t id) { return body(id)->top; }},
        {"RigidBody Right", 10, [&](std::uint32_t id) { return body(id)->right; }},
        {"RigidBody Bottom", -11, [&](std::uint32_t id) { return body(id)->bottom; }},
        {"RigidBody Weight", 12, [&](std::uint32_t id) { return body(id)->Weight; }},
        {"RigidBody BodyType", 2, [&](std::uint32_t id) { return body(id)->BodyType; }},
        {"RigidBody ColliderType", 1, [&](std::uint32_t id) { return body(id)->ColliderType; }},
        {"RigidBody Ghost", 1, [&](std::uint32_t id) { return body(id)->Ghost ? 1 : 0; }},
        {"Parallax PosX", 13, [&](std::uint32_t id) { return parallax(id)->PosX; }},
        {"Parallax PosY", 14, [&](std::uint32_t id) { return parallax(id)->PosY; }},
        {"Parallax Level", 4, [&](std::uint32_t id) { return parallax(id)->Level; }},
        {"Checkpoint PosX", 15, [&](std::uint32_t id) { return checkpoint(id)->x; }},
        {"Checkpoint PosY", 16, [&](std::uint32_t id) { return checkpoint(id)->y; }},
        {"Range Range", 17, [&](std::uint32_t id) { return range(id)->range; }},
        {"Range BulletSpeed", 18, [&](std::uint32_t id) { return range(id)->speed; }},
    };
    // The camera follows no object here, so the loads queue no "Spawn HeatMap" scripts.
    Camera::Instance()->followedObjectId = static_cast<std::int32_t>(MaxGameObjects) - 1;
    // The second level is the same text with its "Handle" pair written twice, for example
    // "Handle": "Thing", "Handle": "Thing"; std::string::replace throws std::out_of_range if the
    // fixture lacks that exact pair.
    const std::string text = TestSupport::ReadFile(Fixture("DistinctFields.json"));
    const std::string repeated = "\"Handle\": \"Thing\"";
    std::string general = text;
    general.replace(general.find(repeated), repeated.size(), repeated + ", " + repeated);
    const std::filesystem::path generalFile = DataTest::Scratch() / "DistinctFieldsGeneral.json";
    // Binary mode writes the bytes unchanged, so both levels differ only by the repeated pair.
    std::ofstream(generalFile, std::ios::binary) << general;
    DataTest::ListLevel("DistinctFieldsGeneral", generalFile);

    // Building the list calls Load, which already loads DistinctFields.json once; the body then
    // loads each level again by name.
    for (const std::string& level : {Load("DistinctFields.json"), std::string("DistinctFieldsGeneral")}) {
        SCOPED_TRACE(level);
        levels.LoadLevel(level);
        // The id is looked up after every load because each load assigns ids afresh.
        const std::uint32_t id = DataTest::IdOf("Thing");
        for (const Case& c : cases)
            EXPECT_DOUBLE_EQ(c.member(id), c.expected) << c.field;
        EXPECT_EQ(sprite(id)->Texture, "Thing.png");
        EXPECT_EQ(store.GetComponent<Animation>(id)->Handle, "ThingWalk");
    }
}

TEST_F(LevelLoad, LoadingTwiceGivesTheSameIds)
{
    // The object created at run time takes id 3, after the level's three objects.
    const std::string level = Load("Ordered.json");
    GameObjectTable::Instance().CreateGameObject("Made at run time");
    // Reloading removes it, so nextFree goes back to 3, the count of the level's own objects.
    levels.LoadLevel(level);

    EXPECT_EQ(ObjectNames(), (Names{"Player", "Background", "Enemy"}));
    EXPECT_EQ(GameObjectTable::Instance().nextFree, 3u);
}

TEST_F(LevelLoad, SpawnHeatMapIsRaisedOnTheFollowedObject)
{
    Camera::Instance()->followedObjectId = 0;  // "APlayer" sorts first, so the player is id 0
    Load("Ordered.json");

    const ScriptManager* scripts = GetSystem<ScriptManager>();
    // runList and runObjects are read as parallel lists, so their sizes must match before both are
    // indexed by the same i.
    ASSERT_EQ(scripts->runList.size(), scripts->runObjects.size());
    std::size_t queued = 0;
    for (std::size_t i = 0; i < scripts->runList.size(); ++i) {
        if (scripts->runList[i] == "SpawnHeatMap") {
            EXPECT_EQ(scripts->runObjects[i], GameObjectTable::Instance().Ref(0));
            ++queued;
        }
    }
    EXPECT_EQ(queued, 1u);
}

TEST_F(LevelLoad, NullAndEmptyFilesRemoveEveryObjectAndCreateNone)
{
    for (const std::string fixture : {"Null.json", "EmptyObject.json"}) {
        SCOPED_TRACE(fixture);
        // The leftover object is created before each load, so an empty world afterwards shows that
        // the load removed it.
        GameObjectTable::Instance().CreateGameObject("Leftover");
        const std::size_t errorsBefore = DataTest::ErrorLines().size();
        Camera::Instance()->followedObjectId = 0;
        Load(fixture);

        EXPECT_TRUE(ObjectNames().empty());
        // An empty or null file is not an error: no new error line is logged, yet the level still
        // becomes current.
        EXPECT_EQ(DataTest::ErrorLines().size(), errorsBefore);
        EXPECT_EQ(levels.currentLevel, fixture);
    }
}

TEST_F(LevelLoad, EveryKillZoneHandlerStartsOneDelayedEffect)
{
    Load("KillZones.json");

    // "Pit" holds the handler twice and "Spikes" once; an event named "KillZone" starts none.
    EXPECT_EQ(ActiveTimers(), 3u);
    // The loop checks every entry, active or not, so it expects the list to hold only this load's
    // three delayed calls.
    for (const auto& timer : GetSystem<TimerDatabase>()->timers) {
        EXPECT_NE(dynamic_cast<const DelayCallTimer*>(timer.get()), nullptr);
        // 1000 ms is the delay that LevelEffectsTest runs out with 1001 ms.
        EXPECT_EQ(timer->remainingMs, 1000);
    }
    const EventSet* empty = store.GetComponent<EventSet>(DataTest::IdOf("Empty"));
    ASSERT_NE(empty, nullptr);  // "Events": {} still gives the object an event set
    EXPECT_TRUE(empty->events.empty());
    // Two "KillZone" handlers on Pit plus one on Spikes give the three timers counted above.
    EXPECT_EQ(store.GetComponent<EventSet>(DataTest::IdOf("Pit"))->events.at("Top Collision"), (Names{"KillZone", "KillZone"}));
}

TEST_F(LevelLoad, UnlistedOrUnreadableLevelChangesNothing)
{
    Load("Ordered.json");
    DataTest::ListLevel("Gone", DataTest::Scratch() / "Gone.json");
    // "ordered.json" differs from the listed name only in case, "Gone" is listed but its file does
    // not exist, and "Nowhere" is never listed; each gives the same error.
    for (const std::string name : {"ordered.json", "Gone", "Nowhere"}) {
        SCOPED_TRACE(name);
        levels.LoadLevel(name);
        // The offset of 8 skips the "[error] " prefix, so the error text itself is compared.
        EXPECT_EQ(DataTest::ErrorLines().back().substr(DataTest::ErrorLines().back().find("[error] ") + 8),
                  "Could not find the loaded level's Json file in Resources Levels");
        EXPECT_EQ(ObjectNames(), (Names{"Player", "Background", "Enemy"}));
        EXPECT_EQ(levels.currentLevel, "Ordered.json");
    }
    // The debug line shows that the attempt is logged before the lookup fails.
    const std::vector<std::string> lines = DataTest::LogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("[debug] Attempting to load level: Nowhere") != std::string::npos;
    }));
}

TEST_F(LevelLoad, MalformedFilesStopAtTheFaultAndKeepWhatCameBefore)
{
    struct Case {
        std::string fixture;
        std::string error;  // the error line ends with this, after the file's path
        Names objects;      // the world after the load
    };
    const Names before{"Old"};
    const Names upToEnemy{"Player", "Enemy"};
    // The quoted names after "at" are the chain of keys down to the fault. In the upToEnemy cases,
    // Enemy's object already exists when its fault is found. In NoHandle, Enemy fails before its
    // object is made.
    const std::vector<Case> cases = {
        {"NotJson.json", ": not well-formed JSON", before},
        {"TopLevelArray.json", ": expected an object at the top level", before},
        {"Unwrapped.json", ": expected a value wrapped in an array at \"Enemy\" > \"Transform\" > \"PosX\"", upToEnemy},
        {"EmptyArray.json", ": the array is empty at \"Enemy\" > \"Transform\" > \"PosY\"", upToEnemy},
        {"WrappedColor.json", ": expected a plain number at \"Enemy\" > \"Sprite\" > \"Color\" > \"X\"", upToEnemy},
        {"NoRotation.json", ": a required member is missing at \"Enemy\" > \"Transform\" > \"Rotation\"", upToEnemy},
        {"EventsNotArrays.json", ": expected an array at \"Enemy\" > \"Events\" > \"OnCollision\"", upToEnemy},
        {"EventsHandlerUnwrapped.json", ": expected a value wrapped in an array at \"Enemy\" > \"Events\" > \"OnCollision\" > \"item 0\"", upToEnemy},
        {"NoHandle.json", ": a required member is missing at \"Enemy\" > \"Handle\"", {"Player"}},
        {"GhostNotBool.json", ": expected true or false at \"Enemy\" > \"RigidBody\" > \"Ghost\"", upToEnemy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Every possible id is cleared so that "Old" starts alone in the world for each case.
        for (std::uint32_t id = 0; id < MaxGameObjects; ++id) {
            if (GameObjectTable::Instance().Get(id) != nullptr)
                GameObjectTable::Instance().RemoveGameObject(id);
        }
        GameObjectTable::Instance().CreateGameObject("Old");
        levels.currentLevel = "Old Level";
        // Counting errors first lets the test require exactly one new error line per malformed
        // file.
        const std::size_t errorsBefore = DataTest::ErrorLines().size();
        const std::filesystem::path file = Fixture("malformed/" + c.fixture);
        DataTest::ListLevel(c.fixture, file);
        levels.LoadLevel(c.fixture);

        const std::vector<std::string> errors = DataTest::ErrorLines();
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        const std::string expected = "[error] Could not read " + file.string() + c.error;
        EXPECT_NE(errors.back().find(expected), std::string::npos) << errors.back();
        // For the JSON syntax case only, the line must contain the text but need not end with it,
        // which allows parser detail after it.
        if (c.error.find("well-formed") == std::string::npos) {
            EXPECT_TRUE(errors.back().ends_with(c.error)) << errors.back();
        }
        EXPECT_EQ(ObjectNames(), c.objects);
        // A file that could not be read leaves the old level current and whole; one read in
        // part is current, marked as not whole.
        const bool oldWorldStays = c.objects == before;
        EXPECT_EQ(levels.currentLevel, oldWorldStays ? "Old Level" : c.fixture);
        EXPECT_EQ(levels.CurrentLevelLoadedWhole(), oldWorldStays);
    }
    // The last case: the fields read before the fault stay on the faulty entry's component.
    const RigidBody* body = store.GetComponent<RigidBody>(DataTest::IdOf("Enemy"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->BodyType, 1);

    // The program goes on: a good level loads afterwards.
    Load("Ordered.json");
    EXPECT_EQ(ObjectNames(), (Names{"Player", "Background", "Enemy"}));
    // A full load after partial ones marks the current level whole again.
    EXPECT_TRUE(levels.CurrentLevelLoadedWhole());
}
