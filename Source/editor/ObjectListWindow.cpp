// The "Object List" window: every live object of the level, picked by a double click, the
// buttons that add, store as archetype and remove the picked object, and the F key's camera
// travel to it. Also the black outline with which the editor marks an object.
#include "editor/Editor.h"

#include "core/ComponentStore.h"
#include "core/GameObjectTable.h"
#include "core/RigidBody.h"
#include "core/Sprite.h"
#include "core/Transform.h"
#include "data/LevelManager.h"
#include "editor/EditorLayout.h"
#include "editor/ViewMapping.h"

#include <imgui.h>

#include <string>

namespace Engine {

void Editor::ShowObjectListWindow()
{
    PlaceEditorWindow("Object List");
    ImGui::SetNextWindowSize(ImVec2(250, 300));
    if (!ImGui::Begin("Object List", nullptr, windowFlags)) {
        ImGui::End();
        return;
    }
    ImGui::Text("Level Name: %s", LevelManager::Instance().currentLevel.c_str());

    const float windowWidth = ImGui::GetWindowWidth();
    const float windowHeight = ImGui::GetWindowHeight();
    ImGui::BeginGroup();
    ImGui::SetCursorPosX(5);
    // The list fills 97% of the width and leaves 85 pixels at the bottom for the three buttons
    // placed below it.
    ImGui::BeginChild(static_cast<ImGuiID>(25), ImVec2(windowWidth * 0.97f, windowHeight - 85), true);
    GameObjectTable& table = GameObjectTable::Instance();
    // Every slot is visited and empty ones are skipped, so the numbers shown are slot indices and
    // may have gaps.
    for (std::uint32_t id = 0; id < table.slots.size(); ++id) {
        const GameObject* object = table.slots[id].get();
        if (object == nullptr)
            continue;
        const std::string label = "Object " + std::to_string(id) + " " + object->name;
        const ObjectRef listed = table.Ref(id);
        // Selectable reports single clicks too, so only a double click changes the selection. The
        // id in the label also keeps ImGui's item ids distinct when names repeat.
        if (ImGui::Selectable(label.c_str(), listed == selectedObject, ImGuiSelectableFlags_AllowDoubleClick)
            && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left))
            selectedObject = listed;
    }
    ImGui::EndChild();
    ImGui::EndGroup();

    ImGui::SetCursorPos(ImVec2(15, windowHeight - 30));
    if (ImGui::Button("Add Object", ImVec2(100, 22)))
        AddObject();
    ImGui::SetCursorPos(ImVec2(22, windowHeight - 60));
    // Save and Remove do nothing unless the picked reference is still live.
    if (ImGui::Button("Save As Archetype", ImVec2(200, 22)) && selectedObject.IsLive())
        LevelManager::Instance().SaveArchetype(selectedObject.slot);
    ImGui::SetCursorPos(ImVec2(130, windowHeight - 30));
    // The level forgets the slot, the table removes the object, and then any selection entries
    // that point at it are dropped.
    if (ImGui::Button("Remove Object", ImVec2(100, 22)) && selectedObject.IsLive()) {
        LevelManager::Instance().DropFromLevel(selectedObject.slot);
        table.RemoveGameObject(selectedObject.slot);
        DropRemovedFromSelection();
    }

    // cameraMoving keeps the travel running after F is let go. The key is ignored while the script
    // editor has focus, so typing an F there does not move the camera.
    if ((keyHeld('F') || cameraMoving) && !scriptEditorFocused && selectedObject.slot < MaxEditableId) {
        cameraMoving = true;
        StepCameraToObject(selectedObject.slot);
    }
    // The picked object's outline and name are drawn every frame the list window is open.
    DrawObjectOutline(selectedObject.slot, true);
    ImGui::End();
}

void Editor::AddObject()
{
    GameObjectTable& table = GameObjectTable::Instance();
    // The label number is highestUsed + 1, for example "New Object 8" when highestUsed is 7, and
    // need not match the slot returned.
    const std::uint32_t id = table.CreateGameObject("New Object " + std::to_string(table.highestUsed + 1));
    // InvalidObjectId means no object was made, so nothing is added.
    if (id == InvalidObjectId)
        return;
    ComponentStore& store = ComponentStore::Instance();
    store.AddComponent<Transform>(id);
    Transform* transform = store.GetComponent<Transform>(id);
    // The scales are half-sizes, and the edges below are set to ±15 so the collider matches the
    // 30-by-30 square the outline shows.
    transform->x_sca = 15.0f;
    transform->y_sca = 15.0f;
    store.AddComponent<Sprite>(id);
    Sprite* sprite = store.GetComponent<Sprite>(id);
    sprite->MeshIndex = 0;
    sprite->Texture = "test.png";
    store.AddComponent<RigidBody>(id);
    RigidBody* body = store.GetComponent<RigidBody>(id);
    body->left = -15.0f;
    body->top = 15.0f;
    body->right = 15.0f;
    body->bottom = -15.0f;
    LevelManager::Instance().KeepInLevel(id);
}

void Editor::DrawObjectOutline(std::uint32_t objectId, bool withName)
{
    if (objectId > MaxEditableId)
        return;
    const Transform* transform = ComponentStore::Instance().GetComponent<Transform>(objectId);
    const GameObject* object = GameObjectTable::Instance().Get(objectId);
    if (transform == nullptr || object == nullptr)
        return;

    const ViewMapping view = ViewMapping::Current();
    // The rectangle spans the position ± scale on each axis. For example, x_pos 100 with x_sca 15
    // gives world x 85 to 115, which is then mapped to the screen.
    const float left = view.ScreenX(transform->x_pos - transform->x_sca);
    const float right = view.ScreenX(transform->x_pos + transform->x_sca);
    const float top = view.ScreenY(transform->y_pos + transform->y_sca);
    const float bottom = view.ScreenY(transform->y_pos - transform->y_sca);

    ImDrawList* drawList = ImGui::GetWindowDrawList();
    // The full-screen clip lets this window's draw list mark objects outside the window's bounds.
    drawList->PushClipRectFullScreen();
    const ImU32 black = IM_COL32(0, 0, 0, 255);
    drawList->AddRect(ImVec2(left, bottom), ImVec2(right, top), black, 0.0f, 0, 2.0f);
    if (withName) {
        // The name is centred by about 3.2 pixels per character, so a 10-character name starts 32
        // pixels left of centre, 20 pixels off the top edge.
        const float x = (left + right) * 0.5f - 3.2f * static_cast<float>(object->name.size());
        drawList->AddText(ImVec2(x, top - 20.0f), black, object->name.c_str());
    }
    drawList->PopClipRect();
}

}  // namespace Engine
