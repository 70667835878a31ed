/*
 * Looks objects up by name in the object table and reaches their Transform and Sprite through the
 * component store; a name with no object gives null, false or no change. Create and CreateInView
 * build a dialog's objects from rows of Part, each getting a fresh Transform and Sprite. Highlight
 * works only through SpriteOf and Show, so a menu's buttons must already exist under their names
 * when it runs each frame.
 */
#include "game/ScreenObjects.h"

#include "core/ComponentStore.h"
#include "core/GameObjectTable.h"
#include "graphics/Camera.h"

namespace Engine::ScreenObjects {

namespace {

template <typename T>
T* ComponentOf(std::uint32_t id)
{
    // Ids at or past MaxGameObjects never reach the store; they give null instead.
    return id < MaxGameObjects ? ComponentStore::Instance().GetComponent<T>(id) : nullptr;
}

std::uint32_t Find(const std::string& name) { return GameObjectTable::Instance().FindGameObject(name); }

}  // namespace

Sprite* SpriteOf(const std::string& name) { return ComponentOf<Sprite>(Find(name)); }

Transform* TransformOf(const std::string& name) { return ComponentOf<Transform>(Find(name)); }

bool Exists(const std::string& name) { return Find(name) != InvalidObjectId; }

bool Shows(const std::string& name, const std::string& image)
{
    const Sprite* sprite = SpriteOf(name);
    // False as well when no object has that name or it carries no Sprite.
    return sprite != nullptr && sprite->Texture == image;
}

void Show(const std::string& name, const std::string& image)
{
    if (Sprite* sprite = SpriteOf(name))
        sprite->Texture = image;
}

void Remove(std::span<const char* const> names)
{
    GameObjectTable& table = GameObjectTable::Instance();
    for (const char* name : names) {
        const std::uint32_t id = table.FindGameObject(name);
        // A name without an object is skipped, so removing a page that is only partly built still
        // removes the rest.
        if (id != InvalidObjectId)
            table.RemoveGameObject(id);
    }
}

void Create(std::span<const Part> parts, float x, float y, float scale)
{
    GameObjectTable& table = GameObjectTable::Instance();
    ComponentStore& store = ComponentStore::Instance();
    for (const Part& part : parts) {
        const std::uint32_t id = table.CreateGameObject(part.name);
        if (id == InvalidObjectId)
            continue;  // a full table: the dialog works with the parts that exist
        store.AddComponent<Transform>(id);
        store.AddComponent<Sprite>(id);
        Transform* transform = store.GetComponent<Transform>(id);
        // Offsets scale about the origin: a part with dy 27.5 at origin (100, 50) and scale 2
        // lands at (100, 105). Depth z is taken as it stands and is not scaled.
        transform->x_pos = x + part.dx * scale;
        transform->y_pos = y + part.dy * scale;
        transform->z_pos = part.z;
        transform->x_sca = part.xScale * scale;
        transform->y_sca = part.yScale * scale;
        Sprite* sprite = store.GetComponent<Sprite>(id);
        sprite->Texture = part.image;
        // All four channels are copied; a Part that names no colour gets opaque white from its
        // default.
        for (std::size_t channel = 0; channel < part.colour.size(); ++channel)
            sprite->Color[channel] = part.colour[channel];
    }
}

void CreateInView(std::span<const Part> parts, float lift)
{
    const Camera& camera = *Camera::Instance();
    // The views keep the screen's shape, so their widths give the one scale.
    const float scale = camera.viewWidth / PlayViewWidth;
    Create(parts, camera.eye[0], camera.eye[1] + lift * scale, scale);
}

void Highlight(std::span<const Button> buttons, std::int32_t selection)
{
    // A negative selection, or one past the last button, leaves every button as it is.
    if (selection < 0 || static_cast<std::size_t>(selection) >= buttons.size())
        return;
    const Button& selected = buttons[static_cast<std::size_t>(selection)];
    const Sprite* sprite = SpriteOf(selected.name);
    // The early return stops the loop from rewriting every button's texture each frame once the
    // highlight is in place. A selected button without a Sprite also changes nothing.
    if (sprite == nullptr || sprite->Texture == selected.highlighted)
        return;
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const Button& button = buttons[index];
        Show(button.name, index == static_cast<std::size_t>(selection) ? button.highlighted : button.image);
    }
}

}  // namespace Engine::ScreenObjects
