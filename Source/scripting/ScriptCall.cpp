/*
 * Queues its script handle on its own manager, or on the system's ScriptManager when none is set.
 */
#include "scripting/ScriptCall.h"

#include "core/SystemManager.h"
#include "scripting/ScriptManager.h"

namespace Engine {

void ScriptCall::operator()() const
{
    ScriptManager* manager = scripts != nullptr ? scripts : GetSystem<ScriptManager>();
    manager->Queue(handle);
}

}  // namespace Engine
