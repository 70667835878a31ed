// Engine::ComponentStore: owns every component, in one row per component type of its list
// (Components) of 16384 slots (one per game-object id). Lookups read the slot and yield nothing when it is
// empty or holds another type. Ids of 16384 or more find nothing and change nothing.
#pragma once

#include "core/Animation.h"
#include "core/Checkpoint.h"
#include "core/Component.h"
#include "core/ComponentList.h"
#include "core/Controller.h"
#include "core/EventSet.h"
#include "core/FamilyId.h"
#include "core/GameObjectTable.h"
#include "core/HeatMap.h"
#include "core/Log.h"
#include "core/Parallax.h"
#include "core/Range.h"
#include "core/RigidBody.h"
#include "core/Sprite.h"
#include "core/Transform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ComponentStore {
public:
    // Every component type, one row each; a type not listed here cannot be stored (the build
    // says so).
    using Components = ComponentList<Transform, Sprite, RigidBody, Controller, EventSet, Animation, Parallax, Checkpoint,
                                     Range, HeatMap>;
    static constexpr std::uint32_t RowCount = LengthOf(Components());
    using Row = std::vector<std::unique_ptr<Component>>;

    static ComponentStore& Instance();

    // Puts a new T with its defaults on the object, replacing (silently) any T it had.
    template <typename T>
    void AddComponent(std::uint32_t objectId)
    {
        if (objectId >= MaxGameObjects) {
            LogWarn(std::string("Cannot add ") + T::DisplayName + " component to gameobject " + std::to_string(objectId)
                    + ": no such slot");
            return;
        }
        auto component = std::make_unique<T>();
        component->owner = objectId;
        RowOf<T>()[objectId] = std::move(component);
        LogInfo(std::string("Added ") + T::DisplayName + " component to gameobject " + std::to_string(objectId));
    }

    template <typename T>
    void RemoveComponent(std::uint32_t objectId)
    {
        if (objectId >= MaxGameObjects) {
            LogWarn(std::string("Cannot remove ") + T::DisplayName + " component from gameobject "
                    + std::to_string(objectId) + ": no such slot");
            return;
        }
        RowOf<T>()[objectId].reset();
        LogInfo(std::string("Removed ") + T::DisplayName + " component from gameobject " + std::to_string(objectId));
    }

    template <typename T>
    T* GetComponent(std::uint32_t objectId)
    {
        if (objectId >= MaxGameObjects)
            return nullptr;
        Component* component = RowOf<T>()[objectId].get();
        if (component == nullptr || component->GetType() != T::Tag)
            return nullptr;
        return static_cast<T*>(component);
    }

    // Empties the object's slot in every row (used when the object is removed).
    void RemoveAllComponents(std::uint32_t objectId);

    std::array<Row, RowCount> rows;

    ComponentStore(const ComponentStore&) = delete;
    ComponentStore& operator=(const ComponentStore&) = delete;

private:
    ComponentStore();
    ~ComponentStore();

    // The row is the type's family id, handed out on first use. Only the listed types get one
    // here, so there are never more family ids than rows.
    template <typename T>
    Row& RowOf()
    {
        static_assert(IndexIn<T>(Components()) < RowCount, "a component type the store keeps is in ComponentStore::Components");
        return rows[FamilyId<ComponentStore>::Of<T>()];
    }
};

}  // namespace Engine
