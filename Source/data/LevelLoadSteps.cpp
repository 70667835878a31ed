/*
 * Keeps the three load steps as function pointers that Install sets together; each forwarding call
 * asserts that its pointer is set and then calls it, so a step reached before game/Routes.cpp
 * installs them fails the assertion instead of calling null.
 */
#include "data/LevelLoadSteps.h"

#include "platform/AlwaysAssert.h"

namespace Engine {

namespace {

// Plain pointers, set before the first load: no start-up order between files can find them half made.
constinit LevelLoadSteps::Step worldClearedStep = nullptr;
constinit LevelLoadSteps::Step levelLoadedStep = nullptr;
constinit LevelLoadSteps::ObjectStep killZoneDueStep = nullptr;

}  // namespace

// A later Install replaces all three; passing null for one makes its forwarding call fail the
// assertion.
void LevelLoadSteps::Install(Step worldCleared, Step levelLoaded, ObjectStep killZoneDue)
{
    worldClearedStep = worldCleared;
    levelLoadedStep = levelLoaded;
    killZoneDueStep = killZoneDue;
}

void LevelLoadSteps::WorldCleared()
{
    ALWAYS_ASSERT(worldClearedStep != nullptr && "LevelLoadSteps::WorldCleared used before its route was installed (game/Routes.cpp)");
    worldClearedStep();
}

void LevelLoadSteps::LevelLoaded()
{
    ALWAYS_ASSERT(levelLoadedStep != nullptr && "LevelLoadSteps::LevelLoaded used before its route was installed (game/Routes.cpp)");
    levelLoadedStep();
}

void LevelLoadSteps::KillZoneDue(std::uint32_t objectId)
{
    ALWAYS_ASSERT(killZoneDueStep != nullptr && "LevelLoadSteps::KillZoneDue used before its route was installed (game/Routes.cpp)");
    killZoneDueStep(objectId);
}

}  // namespace Engine
