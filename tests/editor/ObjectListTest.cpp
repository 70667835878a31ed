/*
 * Tests the editor's object list window: picking a row, the Add, Save-as-archetype and Remove
 * buttons, and the camera travel started with F. The fixture parks the mouse far outside the
 * window, at (1000, 700), and draws one list frame so that later frames have a window to measure.
 * `Row` finds row centres from the list's child window, and the buttons are clicked at fixed
 * screen points. Each test sets the selection, held keys or camera directly, then draws or clicks
 * and checks the object table, the component store, the archetype file or the camera.
 */
#include "EditorFixture.h"

#include "TestSupport.h"
#include "core/ComponentStore.h"
#include "core/GameObjectTable.h"
#include "core/RigidBody.h"
#include "core/Sprite.h"
#include "core/Transform.h"
#include "data/LevelManager.h"
#include "graphics/Camera.h"

#include <imgui_internal.h>

namespace EditorTest {

namespace {

using Engine::ComponentStore;
using Engine::GameObjectTable;

class ObjectList : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The mouse is kept away from every item, so the setup frame hovers and clicks nothing.
        MoveMouse(1000, 700);
        List();
    }

    void List()
    {
        Frame([this] { editor().ShowObjectListWindow(); });
    }

    // The middle of a row of the list (rows are a text line plus the item spacing apart).
    ImVec2 Row(int index)
    {
        // The child window exists only after a frame has drawn the list; for example, row 1 lies
        // at the child's top plus 27 pixels.
        const ImGuiWindow* rows = FirstChild("Object List");
        return {rows->Pos.x + 40, rows->Pos.y + static_cast<float>(index) * 21.0f + 6.0f};
    }

    void ClickAt(ImVec2 point)
    {
        Click(point.x, point.y, [this] { editor().ShowObjectListWindow(); });
    }

    // The three buttons, 30 and 60 pixels above the bottom of the 250 x 300 window at (0, 20).
    inline static const ImVec2 AddButton{65, 301};
    // The archetype button sits one row above the other two.
    inline static const ImVec2 ArchetypeButton{122, 271};
    inline static const ImVec2 RemoveButton{180, 301};
};

}  // namespace

TEST_F(ObjectList, ADoubleClickPicksARowAndASingleClickDoesNot)
{
    Place("Crate", 0, 0);
    Place("Player", 0, 0);
    // This redraw lists both new objects, so `Row` measures rows that are really drawn.
    List();
    DoubleClick(Row(1).x, Row(1).y, [this] { editor().ShowObjectListWindow(); });
    // Ids start at 0 here, so `Ref(1)` is "Player", the second row.
    EXPECT_EQ(editor().selectedObject, Ref(1));
    ClickAt(Row(0));
    EXPECT_EQ(editor().selectedObject, Ref(1));
}

TEST_F(ObjectList, AnEmptyLevelStillShowsTheButtons)
{
    ClickAt(AddButton);
    GameObjectTable& table = GameObjectTable::Instance();
    ASSERT_NE(table.Get(0), nullptr);
    // In an empty level the new object takes id 0 and is called "New Object 1"; the next test
    // shows ids 0 and 1 leading to id 2, "New Object 2".
    EXPECT_EQ(table.Get(0)->name, "New Object 1");
    // Adding an object leaves it unpicked.
    EXPECT_EQ(editor().selectedObject, Engine::ObjectRef{});
}

TEST_F(ObjectList, AddObjectMakesTheDefaultBoxNamedAfterTheHighestId)
{
    Place("Crate", 0, 0);
    Place("Player", 0, 0);
    ClickAt(AddButton);
    const std::uint32_t id = GameObjectTable::Instance().FindGameObject("New Object 2");
    ASSERT_EQ(id, 2u);
    ComponentStore& store = ComponentStore::Instance();
    const auto* transform = store.GetComponent<Engine::Transform>(id);
    const auto* sprite = store.GetComponent<Engine::Sprite>(id);
    const auto* body = store.GetComponent<Engine::RigidBody>(id);
    ASSERT_TRUE(transform && sprite && body);
    // The default box has a scale of 15 on both axes and body edges at plus or minus 15, so the
    // body matches the scale.
    EXPECT_FLOAT_EQ(transform->x_sca, 15.0f);
    EXPECT_FLOAT_EQ(transform->y_sca, 15.0f);
    EXPECT_EQ(sprite->Texture, "test.png");
    EXPECT_FLOAT_EQ(body->left, -15.0f);
    EXPECT_FLOAT_EQ(body->top, 15.0f);
    EXPECT_EQ(body->BodyType, 0);
}

TEST_F(ObjectList, RemoveObjectTakesThePickedObjectAndDoesNothingWithoutOne)
{
    Place("Crate", 0, 0);
    const std::uint32_t player = Place("Player", 0, 0);
    editor().selectedObject = {};
    // With nothing picked, the click removes nothing.
    ClickAt(RemoveButton);
    EXPECT_NE(GameObjectTable::Instance().Get(0), nullptr);

    editor().selectedObject = Ref(player);
    editor().selection = {Ref(player)};
    ClickAt(RemoveButton);
    EXPECT_EQ(GameObjectTable::Instance().Get(player), nullptr);
    EXPECT_EQ(editor().selectedObject, Engine::ObjectRef{});
    EXPECT_TRUE(editor().selection.empty());
}

TEST_F(ObjectList, SaveAsArchetypeStoresThePickedObject)
{
    Engine::LevelManager& levels = Engine::LevelManager::Instance();
    const std::filesystem::path file = TestSupport::TemporaryHome() / "Archetypes.json";
    // The fixture is copied so that saving writes to a temporary file only.
    std::filesystem::copy_file(Fixture("Archetypes.json"), file);
    levels.archetypePath = file;
    const std::uint32_t crate = Place("Crate", 0, 0, 7, 7);
    editor().selectedObject = {};
    ClickAt(ArchetypeButton);
    EXPECT_EQ(TestSupport::ReadFile(file).find("Crate"), std::string::npos);

    editor().selectedObject = Ref(crate);
    ClickAt(ArchetypeButton);
    // Searching for the quoted name matches only the object's name as a whole string.
    EXPECT_NE(TestSupport::ReadFile(file).find("\"Crate\""), std::string::npos);
    ASSERT_EQ(levels.archetypes.size(), 3u);
}

TEST_F(ObjectList, FTravelsTowardsThePickUnlessTheScriptEditorHasFocus)
{
    const std::uint32_t target = Place("Target", 100, 0);
    editor().selectedObject = Ref(target);
    Engine::Camera* camera = Engine::Camera::Instance();
    camera->eye[0] = 0;
    // 'F' counts as held for every frame drawn until `heldKeys` changes.
    heldKeys = {'F'};
    editor().scriptEditorFocused = true;
    List();
    // While the script editor has focus, F neither moves the camera nor starts the travel.
    EXPECT_FLOAT_EQ(camera->eye[0], 0);
    EXPECT_FALSE(editor().cameraMoving);

    editor().scriptEditorFocused = false;
    List();
    // Each frame moves the eye 15 units towards the target at x = 100: from 0 to 15, then to 30.
    EXPECT_FLOAT_EQ(camera->eye[0], 15);
    // Once started, the travel goes on without the key.
    heldKeys.clear();
    List();
    EXPECT_FLOAT_EQ(camera->eye[0], 30);
    // At 30 the eye is still short of 100, so the travel is still running.
    EXPECT_TRUE(editor().cameraMoving);
}

}  // namespace EditorTest
