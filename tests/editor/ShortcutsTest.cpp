/*
 * Tests the editor's keyboard shortcuts by feeding key presses and releases through the
 * InputManager's registered callbacks, as a window would. The Shortcuts fixture binds the editor's
 * keys once the EditorFixture setup has run. The fixture's heldKeys decides whether Ctrl counts as
 * held, and Frame runs one editor frame, which reads that set again and prunes stale selections.
 * The editor, object table, component store and level manager are shared singletons, so every test
 * sets the flags and levels it needs itself. ListLevels points the level list at fresh copies of
 * fixture files, so saves never touch the originals.
 */
#include "EditorFixture.h"

#include "TestSupport.h"
#include "core/ComponentStore.h"
#include "core/GameObjectTable.h"
#include "core/InputManager.h"
#include "core/Transform.h"
#include "data/LevelManager.h"
#include "editor/ViewMapping.h"
#include "platform/VirtualKeys.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace EditorTest {

namespace {

namespace Key = Platform::VirtualKey;
// Placed in heldKeys to make the shortcut handlers see Ctrl held; tapping it directly exercises
// Ctrl's own release handler.
constexpr std::uint8_t Ctrl = Key::Control;

class Shortcuts : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Binds after the base setup so every test starts with the shortcuts registered; a later
        // test shows that further BindKeys(true) calls add no callbacks.
        editor().BindKeys(true);
    }

    // One press and release of a key, as the window reports them.
    void Tap(std::uint8_t key)
    {
        // Press and release both go through the InputManager, so the callbacks the editor
        // registered run exactly as they would for real window events.
        Engine::InputManager::Instance().KeyPressed(key);
        Engine::InputManager::Instance().KeyReleased(key);
    }

    Engine::Transform& TransformOf(std::uint32_t id)
    {
        // Dereferences without a check, so callers must pass only ids that carry a Transform.
        return *Engine::ComponentStore::Instance().GetComponent<Engine::Transform>(id);
    }
};

// Copies of the two level fixtures in a folder of this test, listed as "Level 1" and "Level 2"
// beside a third level.
void ListLevels()
{
    Engine::LevelManager& levels = Engine::LevelManager::Instance();
    const std::filesystem::path folder = TestSupport::TemporaryHome() / "levels";
    std::filesystem::create_directories(folder);
    // Overwriting replaces any copy an earlier test left behind, including one it saved into, so
    // each test starts from the fixture content.
    for (const char* name : {"LevelOne.json", "LevelTwo.json", "LevelPartial.json"})
        std::filesystem::copy_file(Fixture(name), folder / name, std::filesystem::copy_options::overwrite_existing);
    // levelNames and levelPaths are matched by index; "Level 3" is the partial fixture used by the
    // refused-save test.
    levels.levelNames = {"Level 1", "Level 2", "Level 3"};
    levels.levelPaths = {(folder / "LevelOne.json").string(), (folder / "LevelTwo.json").string(),
                         (folder / "LevelPartial.json").string()};
}

}  // namespace

TEST_F(Shortcuts, CtrlLettersActOnlyWithCtrlHeld)
{
    // With Ctrl not held, none of the letter shortcuts may change a flag.
    for (std::uint8_t key : {'G', 'S', 'L', 'D'})
        Tap(key);
    EXPECT_FALSE(editor().snapToGrid);
    EXPECT_FALSE(editor().saveLevelRequested);
    EXPECT_FALSE(editor().switchLevelRequested);
    EXPECT_FALSE(editor().showOutlines);

    heldKeys = {Ctrl};
    for (std::uint8_t key : {'G', 'S', 'L', 'D'})
        Tap(key);
    // G and D toggle, S sets the level-save request because the script editor is not focused, and
    // L sets the switch request.
    EXPECT_TRUE(editor().snapToGrid);
    EXPECT_TRUE(editor().saveLevelRequested);
    EXPECT_FALSE(editor().saveScriptRequested);
    EXPECT_TRUE(editor().switchLevelRequested);
    EXPECT_TRUE(editor().showOutlines);

    // A second Ctrl+G and Ctrl+D turn the toggles back off; S and L only ever set their request
    // flags.
    Tap('G');
    Tap('D');
    EXPECT_FALSE(editor().snapToGrid);
    EXPECT_FALSE(editor().showOutlines);
}

TEST_F(Shortcuts, CtrlSInTheScriptEditorAsksOnlyForTheScriptSave)
{
    heldKeys = {Ctrl};
    // With the script editor focused, Ctrl+S is routed to the script save instead of the level
    // save.
    editor().scriptEditorFocused = true;
    Tap('S');
    EXPECT_TRUE(editor().saveScriptRequested);
    EXPECT_FALSE(editor().saveLevelRequested);
}

TEST_F(Shortcuts, BindingIsMadeOnceAndReleasingCtrlClearsItsFlag)
{
    Engine::InputManager& input = Engine::InputManager::Instance();
    // The size of the keyPressed callback list is counted before and after the extra binds to
    // prove that binding twice registers nothing new.
    const std::size_t pressed = input.keyPressed.size();
    editor().BindKeys(true);
    editor().BindKeys(true);
    EXPECT_EQ(input.keyPressed.size(), pressed);

    // Set by hand, so the check below proves that Ctrl's release handler clears it.
    editor().ctrlHeld = true;
    input.KeyPressed(Ctrl);
    input.KeyReleased(Ctrl);
    EXPECT_FALSE(editor().ctrlHeld);

    // The next editor frame reads Ctrl from the held keys again.
    heldKeys = {Ctrl};
    Frame();
    EXPECT_TRUE(editor().ctrlHeld);
}

TEST_F(Shortcuts, ArrowsMoveTheSelectionAndSkipObjectsWithoutTransform)
{
    // The selection mixes two placed objects with one that has no Transform, so the arrow handler
    // must skip that one rather than dereference a missing component.
    const std::uint32_t a = Place("A", 0, 0);
    const std::uint32_t bare = Engine::GameObjectTable::Instance().CreateGameObject("Bare");
    const std::uint32_t b = Place("B", 100, 50);
    editor().selection = {Ref(a), Ref(bare), Ref(b)};

    // Each arrow moves by 5: Right, Right, Left nets +5, so 0 becomes 5 and 100 becomes 105. Up
    // adds 5 to y and Down subtracts 5, so Up, Down, Down nets -5: 0 becomes -5 and 50 becomes 45.
    Tap(Key::Right);
    Tap(Key::Right);
    Tap(Key::Left);
    EXPECT_FLOAT_EQ(TransformOf(a).x_pos, 5.0f);
    EXPECT_FLOAT_EQ(TransformOf(b).x_pos, 105.0f);
    Tap(Key::Up);
    Tap(Key::Down);
    Tap(Key::Down);
    EXPECT_FLOAT_EQ(TransformOf(a).y_pos, -5.0f);
    EXPECT_FLOAT_EQ(TransformOf(b).y_pos, 45.0f);
}

// A plain test with no fixture: the game registers Up before the editor binds, and the check shows
// Up still runs the game's handler once and leaves the selected object's y at 0.
TEST(ShortcutBinding, KeysTheGameBoundFirstKeepTheGameAction)
{
    // The game's menu keys are bound at start-up, before the editor's first frame.
    int menuMoves = 0;
    Engine::InputManager& input = Engine::InputManager::Instance();
    input.RegisterKeyPressedFunction(Key::Up, [&menuMoves] { ++menuMoves; });
    InitializeLogging();
    Engine::Editor& editor = Engine::Editor::Instance();
    editor.BindKeys(true);

    const std::uint32_t id = Engine::GameObjectTable::Instance().CreateGameObject("A");
    Engine::ComponentStore::Instance().AddComponent<Engine::Transform>(id);
    editor.selection = {Ref(id)};
    input.KeyPressed(Key::Up);
    input.KeyReleased(Key::Up);
    EXPECT_EQ(menuMoves, 1);
    EXPECT_FLOAT_EQ(Engine::ComponentStore::Instance().GetComponent<Engine::Transform>(id)->y_pos, 0.0f);
}

TEST_F(Shortcuts, DeleteRemovesTheSelectionAndClearsThePick)
{
    const std::uint32_t a = Place("A", 0, 0);
    const std::uint32_t b = Place("B", 0, 0);
    const std::uint32_t kept = Place("C", 0, 0);
    // selectedObject, the pick, is set apart from the selection so the test shows Delete clears it
    // even when the picked object is not one it removes.
    editor().selectedObject = Ref(kept);
    editor().selection = {Ref(a), Ref(b)};
    Tap(Key::Delete);
    Engine::GameObjectTable& table = Engine::GameObjectTable::Instance();
    EXPECT_EQ(table.Get(a), nullptr);
    EXPECT_EQ(table.Get(b), nullptr);
    EXPECT_NE(table.Get(kept), nullptr);
    EXPECT_TRUE(editor().selection.empty());
    EXPECT_EQ(editor().selectedObject, Engine::ObjectRef{});

    // With nothing selected it removes nothing and still clears the pick.
    editor().selectedObject = Ref(kept);
    Tap(Key::Delete);
    EXPECT_NE(table.Get(kept), nullptr);
    EXPECT_EQ(editor().selectedObject, Engine::ObjectRef{});
}

TEST_F(Shortcuts, ASelectionDropsObjectsRemovedElsewhere)
{
    const std::uint32_t a = PlaceBody("A", 0, 0);
    const std::uint32_t b = PlaceBody("B", 0, 0);
    editor().selection = {Ref(a), Ref(b)};
    // Per-object drag state keyed by ObjectRef; one frame after the removal must drop the dead
    // object's entries from both maps and from the selection.
    editor().dragAnchors[Ref(a)] = {0, 0, 0};
    editor().ghostBeforeDrag[Ref(a)] = true;
    // Kept from before the removal so it is the same reference the maps were filled with.
    const Engine::ObjectRef removed = Ref(a);
    Engine::GameObjectTable::Instance().RemoveGameObject(a);
    Frame();
    EXPECT_EQ(Ids(editor().selection), std::vector<std::uint32_t>{b});
    EXPECT_EQ(editor().dragAnchors.count(removed), 0u);
    EXPECT_EQ(editor().ghostBeforeDrag.count(removed), 0u);
}

// The shortcuts stay bound while the game plays with the editor closed, and play removes
// objects and gives their ids to new ones (a bullet's to a heat-map marker). A pick whose object
// died leaves the newcomer alone, both before the editor opens again and at its first frame.
TEST_F(Shortcuts, APickWhoseObjectDiedNeverReachesTheObjectThatTookItsId)
{
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // Each case is one way a stale pick could reach an object: an arrow nudge, a Delete, or an
    // editor frame.
    const Case cases[] = {
        {"arrow", [this] { Tap(Key::Right); }},
        {"Delete", [this] { Tap(Key::Delete); }},
        {"editor frame", [this] { Frame(); }},
    };
    Engine::GameObjectTable& table = Engine::GameObjectTable::Instance();
    // The frame shows the game window, so ViewMapping::Current afterwards maps world coordinates
    // to where that window sits on screen.
    MoveMouse(1, 1);
    Frame([this] { editor().ShowGameWindow(); });
    const Engine::ViewMapping view = Engine::ViewMapping::Current();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::uint32_t bullet = PlaceBody("bullet", 0, 0);
        // Clicking at world (0, 0) picks the bullet, filling the selection, the pick and one
        // ghostBeforeDrag entry.
        Click(view.ScreenX(0.0f), view.ScreenY(0.0f), [this] { editor().ShowGameWindow(); });
        ASSERT_EQ(Ids(editor().selection), std::vector<std::uint32_t>{bullet});
        ASSERT_EQ(editor().selectedObject, Ref(bullet));
        ASSERT_EQ(editor().ghostBeforeDrag.size(), 1u);

        table.RemoveGameObject(bullet);
        const std::uint32_t marker = PlaceBody("HeatMapObj", 0, 0);
        // The premise of the test: the marker reuses the freed id, so only the ObjectRef can tell
        // it apart from the dead bullet.
        ASSERT_EQ(marker, bullet);

        // After the action the marker must still exist under its own name, and an arrow must not
        // have moved it off x = 0.
        test.act();
        ASSERT_NE(table.Get(marker), nullptr);
        EXPECT_EQ(table.Get(marker)->name, "HeatMapObj");
        EXPECT_FLOAT_EQ(TransformOf(marker).x_pos, 0.0f);
        // One more frame must clear all stale selection state whichever action ran.
        Frame();
        EXPECT_TRUE(editor().selection.empty());
        EXPECT_EQ(editor().selectedObject, Engine::ObjectRef{});
        EXPECT_TRUE(editor().dragAnchors.empty());
        EXPECT_TRUE(editor().ghostBeforeDrag.empty());
        // Frees the id again so the next case's bullet takes it as well.
        table.RemoveGameObject(marker);
    }
}

TEST_F(Shortcuts, LevelSwitchGoesBetweenTheFirstTwoLevels)
{
    ListLevels();
    Engine::LevelManager& levels = Engine::LevelManager::Instance();
    struct SwitchCase {
        const char* from;
        const char* to;
    };
    // Level 1 and Level 2 swap; any other current level, listed or not, goes to Level 1.
    const std::vector<SwitchCase> cases = {{"Level 1", "Level 2"}, {"Level 2", "Level 1"}, {"Level 3", "Level 1"},
                                           {"Splash Screen", "Level 1"}};
    for (const SwitchCase& switchCase : cases) {
        levels.currentLevel = switchCase.from;
        editor().switchLevelRequested = true;
        // Called directly, without a frame; it must also clear the switch flag.
        editor().HandleLevelRequests();
        EXPECT_EQ(levels.currentLevel, switchCase.to) << "from " << switchCase.from;
        EXPECT_FALSE(editor().switchLevelRequested);
    }
}

TEST_F(Shortcuts, SaveAndSwitchInOneFrameSaveTheOldLevelFirst)
{
    ListLevels();
    Engine::LevelManager& levels = Engine::LevelManager::Instance();
    levels.LoadLevel("Level 1");
    const std::uint32_t crate = Engine::GameObjectTable::Instance().FindGameObject("Crate");
    // The x of 123 marks the change, so finding "123" in the first level file proves the save ran
    // before the switch.
    TransformOf(crate).x_pos = 123.0f;
    editor().selection = {Ref(crate)};

    editor().saveLevelRequested = true;
    editor().switchLevelRequested = true;
    editor().HandleLevelRequests();
    EXPECT_EQ(levels.currentLevel, "Level 2");
    // The save resets the banner timer to 0, and the switch then clears the selection.
    EXPECT_FLOAT_EQ(editor().savingBannerTimer, 0.0f);
    EXPECT_FALSE(editor().saveLevelRequested);
    EXPECT_TRUE(editor().selection.empty());
    EXPECT_NE(TestSupport::ReadFile(levels.levelPaths[0]).find("123"), std::string::npos);
}

TEST_F(Shortcuts, ASaveOfALevelLoadedInPartIsRefusedAndTheBannerSaysSo)
{
    ListLevels();
    Engine::LevelManager& levels = Engine::LevelManager::Instance();
    // The faulty second entry leaves the level loaded only in part, which makes the save refuse
    // and leave the file byte-for-byte unchanged.
    levels.LoadLevel("Level 3");  // its second entry is faulty
    ASSERT_FALSE(levels.CurrentLevelLoadedWhole());
    const std::string before = TestSupport::ReadFile(levels.levelPaths[2]);
    editor().saveLevelRequested = true;
    editor().HandleLevelRequests();
    EXPECT_EQ(TestSupport::ReadFile(levels.levelPaths[2]), before);
    EXPECT_EQ(editor().bannerText, "Not saved: the level loaded only in part");
    EXPECT_FLOAT_EQ(editor().savingBannerTimer, 0.0f);

    // After a whole level loads, the same request saves and names the level in the banner.
    levels.LoadLevel("Level 1");
    editor().saveLevelRequested = true;
    editor().HandleLevelRequests();
    EXPECT_EQ(editor().bannerText, "Saved Level 1");
}

// Whatever the save did reaches the banner: saved, refused for a level the list does not
// name, refused for a file that cannot be written.
TEST_F(Shortcuts, TheBannerSaysWhatEachSaveDid)
{
    ListLevels();
    Engine::LevelManager& levels = Engine::LevelManager::Instance();
    levels.LoadLevel("Level 1");
    const std::filesystem::path file = levels.levelPaths[0];
    struct Case {
        const char* what;
        std::function<void()> before;
        const char* banner;
    };
    // The cases run in order and each before() builds on the previous one: "not listed" sets an
    // unknown level, then "read-only file" restores Level 1 and removes every write bit.
    const std::vector<Case> cases = {
        {"saved", [] {}, "Saved Level 1"},
        {"not listed", [&] { levels.currentLevel = "Level 9"; }, "Not saved: the level is not in the level list"},
        {"read-only file",
         [&] {
             levels.currentLevel = "Level 1";
             std::filesystem::permissions(file, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                    std::filesystem::perms::others_write,
                                          std::filesystem::perm_options::remove);
         },
         "Not saved: the level file could not be written"},
    };
    for (const Case& save : cases) {
        save.before();
        // Starting from -1000 means a timer of 0 afterwards proves that this save reset it,
        // whether the save succeeded or was refused.
        editor().savingBannerTimer = -1000.0f;
        editor().saveLevelRequested = true;
        editor().HandleLevelRequests();
        EXPECT_EQ(editor().bannerText, save.banner) << save.what;
        EXPECT_FLOAT_EQ(editor().savingBannerTimer, 0.0f) << save.what;
    }
    // Gives write permission back to the copy, which later ListLevels calls overwrite.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

}  // namespace EditorTest

namespace EditorTest {

// The level file gets what the editor adds and copies, and loses what it deletes; an object
// that play made (here a bullet) is not the level's and is not saved.
TEST_F(Shortcuts, ASaveHoldsWhatTheEditorMadeAndNotWhatItDeletedOrPlayMade)
{
    ListLevels();
    Engine::LevelManager& levels = Engine::LevelManager::Instance();
    levels.LoadLevel("Level 1");
    Engine::GameObjectTable& table = Engine::GameObjectTable::Instance();
    const std::uint32_t crate = table.FindGameObject("Crate");
    // The bullet is made outside the editor, as play would make it, and the editor's AddObject
    // then adds its own object.
    const std::uint32_t bullet = table.CreateGameObject("Bullet");
    Engine::ComponentStore::Instance().AddComponent<Engine::Transform>(bullet);
    editor().AddObject();

    // Ctrl and a click on the crate in the game view copies it; Delete then takes the crate.
    MoveMouse(1, 1);
    Frame([this] { editor().ShowGameWindow(); });
    const Engine::ViewMapping view = Engine::ViewMapping::Current();
    // With Ctrl held and the crate selected, a click at world (10, 20) places a copy there named
    // "Crate(0)", which becomes the selection.
    editor().selection = {Ref(crate)};
    editor().ctrlHeld = true;
    Click(view.ScreenX(10.0f), view.ScreenY(20.0f), [this] { editor().ShowGameWindow(); });
    editor().ctrlHeld = false;
    ASSERT_EQ(editor().selection.size(), 1u);
    EXPECT_EQ(table.Get(editor().selection[0].slot)->name, "Crate(0)");
    // The original crate is selected again so that Delete removes it and leaves its copy.
    editor().selection = {Ref(crate)};
    Tap(Key::Delete);
    ASSERT_EQ(table.Get(crate), nullptr);

    editor().saveLevelRequested = true;
    editor().HandleLevelRequests();
    const auto saved = nlohmann::json::parse(TestSupport::ReadFile(levels.levelPaths[0]));
    std::vector<std::string> keys;
    for (const auto& [key, entry] : saved.items())
        keys.push_back(key);
    // nlohmann::json keeps keys sorted, so the order is fixed; the bullet and the deleted crate
    // are absent, and AddObject's object is named after the id that follows the bullet's (bullet 7
    // gives "New Object 8").
    EXPECT_EQ(keys, (std::vector<std::string>{"Crate(0)", "New Object " + std::to_string(bullet + 1)}));
    // PosX is saved as an array, and its first element holds the x of the click.
    EXPECT_EQ(saved["Crate(0)"]["Transform"]["PosX"][0], 10.0);
}

}  // namespace EditorTest
