// The "Inspector" window: the picked object's name, one panel per component it has, and the
// "Add Component" button with its popup. Every edit writes straight into the component.
#include "editor/Editor.h"

#include "core/ComponentFields.h"
#include "core/ComponentStore.h"
#include "core/GameObjectTable.h"
#include "editor/EditorLayout.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// Objects from here up are the game's own screens and never inspected.
constexpr std::uint32_t MaxInspectedId = 10000;

// An item named as the component's panel.
template <typename T>
void AddComponentItem(std::uint32_t objectId, bool& open)
{
    // A click adds a T to the object and clears the open flag, so the inspector stops calling the
    // popup back on the next frame.
    if (ImGui::MenuItem(ComponentFields<T>::title)) {
        ComponentStore::Instance().AddComponent<T>(objectId);
        open = false;
        ImGui::CloseCurrentPopup();
    }
}

}  // namespace

void Editor::ShowInspectorWindow()
{
    PlaceEditorWindow("Inspector");
    ImGui::Begin("Inspector", nullptr, windowFlags);
    ImGui::Text("Inspector");
    const std::uint32_t id = selectedObject.slot;
    // Only a live reference below MaxInspectedId gets the name field, panels and button; otherwise
    // the window shows just its title.
    if (id < MaxInspectedId && selectedObject.IsLive()) {
        ShowNameField(id);
        ImGui::Text("%s", GameObjectTable::Instance().Get(id)->name.c_str());
        ShowTransformPanel(id);
        ShowSpritePanel(id);
        ShowControllerPanel(id);
        ShowRigidBodyPanel(id);
        ShowParallaxPanel(id);
        ShowAnimationPanel(id);
        ShowEventsPanel(id);
        ShowCheckpointPanel(id);
        ShowRangePanel(id);

        ImGui::SetCursorPos(ImVec2(15, ImGui::GetWindowHeight() - 30));
        // Button returns true only on the frame of the click, so the flag keeps the popup drawn on
        // later frames until an item clears it.
        if (ImGui::Button("Add Component", ImVec2(100, 22)) || addComponentOpen) {
            addComponentOpen = true;
            ShowAddComponentPopup(id);
        }
    }
    ImGui::End();
}

void Editor::ShowNameField(std::uint32_t objectId)
{
    GameObject* object = GameObjectTable::Instance().Get(objectId);
    ImGui::SameLine(0, 40);
    ImGui::PushItemWidth(140);
    // The buffer is reloaded only when the object's name differs from the last one loaded, so text
    // being typed is not overwritten every frame. A name too long for the buffer is cut to
    // BufferSize - 1 bytes plus the terminator, but loadedName keeps the full name, so it does not
    // reload every frame.
    if (object->name != inspector.loadedName) {
        const std::size_t length = std::min(object->name.size(), InspectorState::BufferSize - 1);
        std::memcpy(inspector.nameBuffer.data(), object->name.data(), length);
        inspector.nameBuffer[length] = '\0';
        inspector.loadedName = object->name;
    }
    // With EnterReturnsTrue the name changes only on Enter. Setting loadedName too keeps the next
    // frame from copying the name back into the buffer.
    if (ImGui::InputText("##Name", inspector.nameBuffer.data(), inspector.nameBuffer.size(), ImGuiInputTextFlags_EnterReturnsTrue)) {
        object->name = inspector.nameBuffer.data();
        inspector.loadedName = object->name;
    }
    ImGui::PopItemWidth();
}

void Editor::ShowAddComponentPopup(std::uint32_t objectId)
{
    // OpenPopup is called on every frame the flag is set, before BeginPopup checks whether it is
    // open.
    ImGui::OpenPopup("AddComponent");
    ImGui::PushItemWidth(150);
    if (ImGui::BeginPopup("AddComponent")) {
        ImGui::PushItemWidth(70);
        AddComponentItem<Transform>(objectId, addComponentOpen);
        AddComponentItem<Sprite>(objectId, addComponentOpen);
        AddComponentItem<Controller>(objectId, addComponentOpen);
        AddComponentItem<RigidBody>(objectId, addComponentOpen);
        AddComponentItem<Parallax>(objectId, addComponentOpen);
        AddComponentItem<Animation>(objectId, addComponentOpen);
        AddComponentItem<EventSet>(objectId, addComponentOpen);
        AddComponentItem<Range>(objectId, addComponentOpen);
        ImGui::PopItemWidth();
        ImGui::EndPopup();
    }
    ImGui::PopItemWidth();
}

}  // namespace Engine
