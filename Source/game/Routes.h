// Engine::InstallRoutes: gives every route by which a lower folder calls up its higher end: the
// log lines, the script queue, the window's keys, a level load's steps, the animation file's
// reader and the registry's list of systems. Game::Init calls it before anything else, the test
// and benchmark mains before the first test or benchmark runs.
#pragma once

namespace Engine {

void InstallRoutes();

}  // namespace Engine
