#include "game/Routes.h"

#include "core/AnimationTable.h"
#include "core/EventManager.h"
#include "core/InputManager.h"
#include "core/LogSink.h"
#include "core/ScriptQueue.h"
#include "core/SystemManager.h"
#include "data/LevelLoadSteps.h"
#include "data/LevelManager.h"
#include "editor/Editor.h"
#include "game/GameSystems.h"
#include "game/Scoreboard.h"
#include "gameplay/ParticleSystem.h"
#include "graphics/Camera.h"
#include "platform/Window.h"
#include "scripting/ScriptCall.h"
#include "scripting/ScriptManager.h"

#include <cstdint>
#include <string>

namespace Engine {

namespace {

// Raised events queue their handlers on the registry's script manager.
void QueueOnRegistryScripts(const std::string& handle, std::uint32_t objectId)
{
    GetSystem<ScriptManager>()->Queue(handle, objectId);
}

// The player controller's keys: a ScriptCall, so that the script manager can find the binding
// again by its script.
InputManager::KeyFunction QueueForPlayer(const char* handle) { return ScriptCall{nullptr, handle}; }

// The window's pump hands every key it lets through to the input manager.
void KeyFromWindow(std::uint8_t key, bool down)
{
    InputManager& input = InputManager::Instance();
    if (down)
        input.KeyPressed(key);
    else
        input.KeyReleased(key);
}

void ClearLevelEffects()
{
    // Live particles fly on; only the emitters go, the trail with them.
    GetSystem<ParticleSystem>()->emitters.clear();
    GetSystem<Scoreboard>()->WorldCleared();
}

void StartLevelEffects()
{
    const std::int32_t followed = Camera::Instance()->followedObjectId;
    GetSystem<EventManager>()->TriggerEvent(static_cast<std::uint32_t>(followed), "Spawn HeatMap");
    GetSystem<ParticleSystem>()->CreatePlayerTrail(0.0f, 86.0f, 255.0f, 255.0f);
}

void ShowKillZone(std::uint32_t objectId)
{
    GetSystem<ParticleSystem>()->CreateKillZoneEmitter(static_cast<int>(objectId));
}

void ReadAnimationData() { LevelManager::Instance().LoadAnimationData(); }

}  // namespace

void InstallRoutes()
{
    log_sink::SetLineHandler(&KeepLogLine);
    ScriptQueue::Install(&QueueOnRegistryScripts, &QueueForPlayer);
    Window::RouteKeysTo(&KeyFromWindow);
    LevelLoadSteps::Install(&ClearLevelEffects, &StartLevelEffects, &ShowKillZone);
    AnimationTable::InstallFileReader(&ReadAnimationData);
    SystemManager::UseSystemList(&AddGameSystems);
}

}  // namespace Engine
