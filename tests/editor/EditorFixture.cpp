/*
 * Drives the editor's UI without a display for tests. SetUp prepares one shared UI context and the
 * editor's held-key hook, and each Frame wraps a draw call in NewFrame and Render. The input
 * helpers only write the UI's input state, so their effect shows on the next Frame; Click spends
 * one frame pressed and one released. Place and PlaceBody build objects in the global object table
 * and component store. The window lookups read the context's window list left by the last frame.
 */
#include "EditorFixture.h"

#include "core/ComponentStore.h"
#include "core/FrameTime.h"
#include "core/GameObjectTable.h"
#include "core/Log.h"
#include "core/RigidBody.h"
#include "core/Transform.h"

#include "TestSupport.h"

#include <imgui_internal.h>

#include <cstring>

namespace EditorTest {

void EditorFixture::SetUp()
{
    // TearDown does not destroy the context, so a later test reuses the windows and state of
    // earlier ones.
    if (ImGui::GetCurrentContext() == nullptr)
        ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout from an earlier run
    io.DisplaySize = ImVec2(1280, 720);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Building the font atlas here lets NewFrame run with no renderer back-end; the pixels
    // themselves go unused.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // The UI reads keys by these indices into its key-down table, as the SDL back-end fills it.
    io.KeyMap[ImGuiKey_Enter] = 0x0D;
    io.KeyMap[ImGuiKey_Backspace] = 0x08;
    io.KeyMap[ImGuiKey_Delete] = 0x2E;
    io.KeyMap[ImGuiKey_LeftArrow] = 0x25;
    io.KeyMap[ImGuiKey_RightArrow] = 0x27;
    io.KeyMap[ImGuiKey_UpArrow] = 0x26;
    io.KeyMap[ImGuiKey_DownArrow] = 0x28;
    io.KeyMap[ImGuiKey_Tab] = 0x09;
    io.KeyMap[ImGuiKey_Escape] = 0x1B;
    io.KeyMap[ImGuiKey_A] = 'A';
    InitializeLogging();
    FrameDeltaTime = 1.0f / 60.0f;
    // The editor asks this hook whether a key is held, so a test holds keys by filling heldKeys
    // rather than the UI's key table. The lambda keeps a pointer to this fixture, so it must not
    // be called after the fixture is gone.
    editor().keyHeld = [this](std::uint8_t key) { return heldKeys.count(key) != 0; };
}

void EditorFixture::TearDown() {}

Engine::Editor& EditorFixture::editor() { return Engine::Editor::Instance(); }

void EditorFixture::Frame(const std::function<void()>& draw)
{
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    draw();
    ImGui::Render();
    // Cleared after each frame, so a single Wheel call scrolls for one frame only.
    ImGui::GetIO().MouseWheel = 0.0f;
}

void EditorFixture::Frame()
{
    Frame([this] { editor().RunFrame(); });
}

void EditorFixture::MoveMouse(float x, float y) { ImGui::GetIO().MousePos = ImVec2(x, y); }
void EditorFixture::PressLeft(bool down) { ImGui::GetIO().MouseDown[0] = down; }
void EditorFixture::PressRight(bool down) { ImGui::GetIO().MouseDown[1] = down; }
void EditorFixture::PressKey(int key, bool down) { ImGui::GetIO().KeysDown[key] = down; }
void EditorFixture::Type(const char* text) { ImGui::GetIO().AddInputCharactersUTF8(text); }
void EditorFixture::Wheel(float steps) { ImGui::GetIO().MouseWheel = steps; }

void EditorFixture::Click(float x, float y, const std::function<void()>& draw)
{
    MoveMouse(x, y);
    PressLeft(true);
    // Press and release fall in separate frames, because the UI registers a click when it sees the
    // button state change between frames.
    Frame(draw);
    PressLeft(false);
    Frame(draw);
}

void EditorFixture::DoubleClick(float x, float y, const std::function<void()>& draw)
{
    // This makes four frames in all, with the two presses two frames (1/30 s) apart at one point,
    // which the UI counts as a double click.
    Click(x, y, draw);
    Click(x, y, draw);
}

std::uint32_t EditorFixture::Place(const std::string& name, float x, float y, float sx, float sy)
{
    const std::uint32_t id = Engine::GameObjectTable::Instance().CreateGameObject(name);
    Engine::ComponentStore& store = Engine::ComponentStore::Instance();
    store.AddComponent<Engine::Transform>(id);
    Engine::Transform* transform = store.GetComponent<Engine::Transform>(id);
    transform->x_pos = x;
    transform->y_pos = y;
    transform->x_sca = sx;
    transform->y_sca = sy;
    return id;
}

std::uint32_t EditorFixture::PlaceBody(const std::string& name, float x, float y, float sx, float sy)
{
    const std::uint32_t id = Place(name, x, y, sx, sy);
    Engine::ComponentStore& store = Engine::ComponentStore::Instance();
    store.AddComponent<Engine::RigidBody>(id);
    Engine::RigidBody* body = store.GetComponent<Engine::RigidBody>(id);
    // The body's box is centred on the position with the Transform's half-size. For example, sx 10
    // gives left -10 and right 10.
    body->left = -sx;
    body->right = sx;
    body->top = sy;
    body->bottom = -sy;
    return id;
}

void EditorFixture::OpenHeader(const char* windowName, const char* title)
{
    ImGuiWindow* window = Window(windowName);
    // The key is the title hashed with the window's ID as seed, matching an id made while the
    // window's id stack holds only the window. The value 1 marks the header open.
    window->StateStorage.SetInt(ImHashStr(title, 0, window->ID), 1);
}

ImGuiWindow* EditorFixture::OpenPopup()
{
    ImGuiContext& context = *ImGui::GetCurrentContext();
    // The back of the stack is the most recently opened, innermost popup.
    return context.OpenPopupStack.empty() ? nullptr : context.OpenPopupStack.back().Window;
}

ImGuiWindow* EditorFixture::Window(const char* name) { return ImGui::FindWindowByName(name); }

ImGuiWindow* EditorFixture::FirstChild(const char* name)
{
    ImGuiWindow* parent = Window(name);
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (window->ParentWindow == parent && (window->Flags & ImGuiWindowFlags_ChildWindow) != 0)
            return window;
    }
    return nullptr;
}

ImGuiWindow* ChildNamed(const char* windowName, const char* part)
{
    ImGuiWindow* parent = ImGui::FindWindowByName(windowName);
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        // Comparing RootWindow accepts children nested at any depth. The name test is a substring
        // search, not an exact match.
        if (window->RootWindow == parent && window != parent && std::strstr(window->Name, part) != nullptr)
            return window;
    }
    return nullptr;
}

Engine::ObjectRef Ref(std::uint32_t id) { return Engine::GameObjectTable::Instance().Ref(id); }

std::vector<std::uint32_t> Ids(const std::vector<Engine::ObjectRef>& objects)
{
    std::vector<std::uint32_t> ids;
    for (const Engine::ObjectRef& object : objects)
        ids.push_back(object.slot);
    return ids;
}

std::filesystem::path Fixture(const std::string& name) { return std::filesystem::path(VANTREL_TEST_DIR) / "editor" / "fixtures" / name; }

}  // namespace EditorTest
