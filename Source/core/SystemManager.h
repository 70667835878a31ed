// Engine::SystemManager: the registry that creates the game's systems in their fixed order
// on first use, runs every Init after all of them exist, updates them once per running frame
// in id order, and at exit runs every Shutdown before deleting any of them. The list of the
// systems is handed over before the first use (game/GameSystems.cpp holds it, game/Routes.cpp
// hands it over).
#pragma once

#include "core/FamilyId.h"
#include "core/Log.h"
#include "core/System.h"
#include "platform/AlwaysAssert.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class SystemManager {
public:
    // Adds every system in registry order, one Add each; the registry holds as many systems
    // as the list adds.
    using SystemList = void (*)(SystemManager& registry);
    // Hands over the list that the first Instance() runs; later uses ignore a new one.
    static void UseSystemList(SystemList list);

    static SystemManager& Instance();

    void Update();

    template <typename T>
    T* GetSystem()
    {
        const std::uint32_t id = FamilyId<SystemManager>::Of<T>();
        ALWAYS_ASSERT(id < systems.size() && "GetSystem of a type that the system list (game/GameSystems.cpp) does not add");
        return static_cast<T*>(systems[id].get());
    }

    std::vector<std::unique_ptr<System>> systems;  // index = system family id

    // The order of the calls fixes the family ids 0, 1, 2, ... and so the order of every update.
    // A family id is handed out on a type's first use, so each system is added once, and before
    // anything else names its type.
    template <typename T>
    void Add(const char* name)
    {
        const std::uint32_t id = FamilyId<SystemManager>::Of<T>();
        ALWAYS_ASSERT(id == systems.size() && "a system added twice, or named before the system list added it");
        systems.push_back(std::make_unique<T>());
        LogInfo("Adding System: {}", name);
    }

    SystemManager(const SystemManager&) = delete;
    SystemManager& operator=(const SystemManager&) = delete;

private:
    SystemManager();
    ~SystemManager();

    void InitAll();

    bool initialised = false;
};

// The system of type T in the registry.
template <typename T>
T* GetSystem()
{
    return SystemManager::Instance().GetSystem<T>();
}

}  // namespace Engine
