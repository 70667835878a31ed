// The routes game/Routes.cpp installs, each taken away again: a lower folder that calls up a
// route nobody installed stops the program, in every build, and names the route it used.
#include "core/AnimationTable.h"
#include "core/Log.h"
#include "core/LogSink.h"
#include "core/ScriptQueue.h"
#include "core/SystemManager.h"
#include "data/LevelLoadSteps.h"
#include "platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// One route to check: the name the death message must contain, and a function that takes that
// route away and then uses it.
struct RouteCase {
    std::string route;          // as the failed assertion names it
    void (*uninstallAndUse)();  // runs in the death test's child
};

// Gives Window::PumpMessages one key-down event (the A key) to hand on, so the key route is
// actually called.
void PumpOneKey()
{
    // SDL's event queue exists only once the events subsystem is started, so the pushed key can
    // reach the pump.
    SDL_Init(SDL_INIT_EVENTS);
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_a;
    event.key.keysym.scancode = SDL_SCANCODE_A;
    SDL_PushEvent(&event);
    // The caller has set the key route to null before this, so this pump is where the child
    // process should stop.
    Window::PumpMessages();
}

}  // namespace

TEST(Routes, UsingOneThatWasNeverInstalledStopsTheProgramNamingIt)
{
    // Each lambda runs alone in a death test's child process, so taking a route away there leaves
    // the parent's routes in place for the next case.
    const std::vector<RouteCase> cases = {
        {"ScriptQueue::Queue",
         [] {
             ScriptQueue::Install(nullptr, nullptr);
             ScriptQueue::Queue("Jump", 0);
         }},
        {"ScriptQueue::KeyBinding",
         [] {
             ScriptQueue::Install(nullptr, nullptr);
             ScriptQueue::KeyBinding("Jump");
         }},
        {"LevelLoadSteps::WorldCleared",
         [] {
             LevelLoadSteps::Install(nullptr, nullptr, nullptr);
             LevelLoadSteps::WorldCleared();
         }},
        {"LevelLoadSteps::LevelLoaded",
         [] {
             LevelLoadSteps::Install(nullptr, nullptr, nullptr);
             LevelLoadSteps::LevelLoaded();
         }},
        {"LevelLoadSteps::KillZoneDue",
         [] {
             LevelLoadSteps::Install(nullptr, nullptr, nullptr);
             LevelLoadSteps::KillZoneDue(0);
         }},
        {"AnimationTable::ReadFile",
         [] {
             AnimationTable::InstallFileReader(nullptr);
             AnimationTable::ReadFile();
         }},
        {"log_sink::log",
         [] {
             log_sink::SetLineHandler(nullptr);
             // Logging is set up after the line handler is cleared, and LogInfo then sends a line
             // along the cleared route.
             InitializeLogging();
             LogInfo("the first line");
         }},
        {"Window::PumpMessages",
         [] {
             Window::RouteKeysTo(nullptr);
             PumpOneKey();
         }},
        {"SystemManager::Instance",
         [] {
             SystemManager::UseSystemList(nullptr);
             SystemManager::Instance();
         }},
    };
    // The pattern needs the route's name, then "before its" and "was installed", with the dots and
    // parentheses of "(game/Routes.cpp)" escaped to match literally.
    for (const RouteCase& use : cases)
        EXPECT_DEATH(use.uninstallAndUse(), use.route + " .*before its .*was installed \\(game/Routes\\.cpp\\)")
            << use.route;
}
