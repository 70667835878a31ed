/*
 * Owns the scripts' Lua state. The constructor opens it under a memory ceiling and installs a
 * panic handler that logs. OpenLibraries loads the allowed libraries in one protected call, and
 * GlobalTable and LogFailedSetup serve the header's SetFunction templates.
 */
#include "scripting/LuaState.h"

#include "core/Log.h"
#include "scripting/LuaLibraryLimits.h"

#include <cstdlib>

namespace Engine {

namespace {
// Reached only by an error outside every protected call, which the engine never makes: its
// own calls into the state run through LuaProtected. Lua aborts after this returns.
int Panic(lua_State* L)
{
    const char* message = lua_tostring(L, -1);
    LogError("Lua error outside a protected call: {}", message != nullptr ? message : "(no message)");
    // Flushed now, because Lua aborts as soon as Panic returns.
    FlushLog();
    return 0;
}
}  // namespace

LuaState::LuaState(std::size_t memoryCeiling) : state(OpenOwnedLuaState(memoryCeiling))
{
    // Null only when not even an empty state could be allocated; with nothing to fall back to, the
    // process ends.
    if (!state) {
        LogError("Could not create a Lua state (out of memory)");
        std::abort();
    }
    lua_atpanic(Raw(), &Panic);
}

void LuaState::OpenLibraries()
{
    static constexpr luaL_Reg libraries[] = {
        {"_G", luaopen_base},
        {LUA_MATHLIBNAME, luaopen_math},
        {LUA_LOADLIBNAME, luaopen_package},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table},
    };
    const LuaCallResult result = LuaProtected::Run(Raw(), [](lua_State* L) {
        for (const luaL_Reg& library : libraries) {
            // With glb set to 1, luaL_requiref also stores the library as a global and leaves the
            // module on the stack, hence the pop.
            luaL_requiref(L, library.name, library.func, 1);
            lua_pop(L, 1);
        }
        LimitLibrariesForScripts(L);
    });
    LogFailedSetup("the standard libraries", result);
}

void LuaState::LogFailedSetup(const char* what, const LuaCallResult& result)
{
    if (result.status != LuaCallStatus::Done)
        LogError("Could not set up {} for the scripts: {}", what, result.error);
}

void LuaState::GlobalTable(lua_State* L, const char* name)
{
    if (lua_getglobal(L, name) == LUA_TTABLE)
        return;
    // lua_getglobal pushed whatever value was there, so it is popped; a non-table global is then
    // replaced, and pushvalue leaves a copy for the caller.
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setglobal(L, name);
}

}  // namespace Engine
