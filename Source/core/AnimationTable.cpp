/*
 * Holds the single animation table and the route that fills it from file. ReadFile calls the
 * installed reader, so InstallFileReader must run first or the assert stops. Add keeps the first
 * definition under a name, Find answers unknown handles without changing the map, and Definition
 * inserts them.
 */
#include "core/AnimationTable.h"

#include "core/Log.h"
#include "platform/AlwaysAssert.h"

#include <utility>

namespace Engine {

namespace {

// A plain pointer, set before the first frame: no start-up order between files can find it half made.
constinit AnimationTable::FileReader fileReader = nullptr;

}  // namespace

AnimationTable& AnimationTable::Instance()
{
    static AnimationTable table;
    return table;
}

void AnimationTable::InstallFileReader(FileReader reader) { fileReader = reader; }

void AnimationTable::ReadFile()
{
    ALWAYS_ASSERT(fileReader != nullptr && "AnimationTable::ReadFile used before its route was installed (game/Routes.cpp)");
    fileReader();
}

void AnimationTable::Add(const std::string& name, AnimationData data)
{
    definitions.try_emplace(name, std::move(data));
    LogInfo("Registered Animation: {}", name);
}

const AnimationData& AnimationTable::Find(const std::string& handle) const
{
    // Static, so the reference returned for a missing handle stays valid after the call.
    static const AnimationData noCells;
    const auto found = definitions.find(handle);
    return found != definitions.end() ? found->second : noCells;
}

const AnimationData& AnimationTable::Definition(const std::string& handle)
{
    // A default definition is inserted only when the handle is missing; std::map references stay
    // valid across later inserts.
    return definitions.try_emplace(handle).first->second;
}

}  // namespace Engine
