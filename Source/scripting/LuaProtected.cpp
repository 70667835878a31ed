#include "scripting/LuaProtected.h"

#include "scripting/LuaStack.h"

#include <exception>
#include <string>

namespace Engine::LuaProtected::Detail {

namespace {
// The C function the protected call runs: argument 1 is the work, the rest are its own.
int Enter(lua_State* L)
{
    const Work& work = *static_cast<const Work*>(lua_touserdata(L, 1));
    lua_remove(L, 1);
    std::string failure;
    try {
        work.invoke(work.callable, L);
        return lua_gettop(L);
    } catch (const std::exception& exception) {
        // Lua's own errors are not std::exceptions and pass through untouched.
        failure = exception.what();
    }
    return luaL_error(L, "%s", failure.c_str());
}
}  // namespace

LuaCallResult Run(lua_State* L, int arguments, const Work& work)
{
    const int below = lua_gettop(L) - arguments;
    // Growing the stack is itself protected inside lua_checkstack: it fails, never raises.
    if (lua_checkstack(L, 2) == 0) {
        lua_settop(L, below);
        return {LuaCallStatus::Failed, "stack overflow"};
    }
    // Neither push allocates: a light C function and a light userdata live in the slot itself.
    lua_pushcfunction(L, &Enter);
    lua_insert(L, below + 1);
    lua_pushlightuserdata(L, const_cast<Work*>(&work));
    lua_insert(L, below + 2);
    if (lua_pcall(L, arguments + 1, LUA_MULTRET, 0) == LUA_OK)
        return {};
    return {LuaCallStatus::Failed, LuaStack::PopErrorText(L)};
}

}  // namespace Engine::LuaProtected::Detail
