#include "core/ScriptQueue.h"

#include "platform/AlwaysAssert.h"

namespace Engine {

namespace {

// Plain pointers, null until game/Routes.cpp sets them: no start-up order between files can
// find them half made.
constinit ScriptQueue::QueueRoute queueRoute = nullptr;
constinit ScriptQueue::KeyRoute keyRoute = nullptr;

}  // namespace

void ScriptQueue::Install(QueueRoute queue, KeyRoute key)
{
    queueRoute = queue;
    keyRoute = key;
}

void ScriptQueue::Queue(const std::string& handle, std::uint32_t objectId)
{
    ALWAYS_ASSERT(queueRoute != nullptr && "ScriptQueue::Queue used before its route was installed (game/Routes.cpp)");
    queueRoute(handle, objectId);
}

InputManager::KeyFunction ScriptQueue::KeyBinding(const char* handle)
{
    ALWAYS_ASSERT(keyRoute != nullptr && "ScriptQueue::KeyBinding used before its route was installed (game/Routes.cpp)");
    return keyRoute(handle);
}

}  // namespace Engine
