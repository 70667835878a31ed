#include "scripting/LuaEnvironment.h"

#include "scripting/LuaBudget.h"
#include "scripting/LuaProtected.h"
#include "scripting/LuaStack.h"

namespace Engine {

LuaCallResult LuaEnvironment::Create(lua_State* L, LuaEnvironment& made)
{
    return LuaProtected::Run(L, [&made](lua_State* state) {
        lua_newtable(state);
        // Each environment has its own metatable, so a script that changes its metatable
        // changes nothing for the others.
        lua_newtable(state);
        lua_pushglobaltable(state);
        lua_setfield(state, -2, "__index");
        lua_setmetatable(state, -2);
        made = LuaEnvironment(LuaRef(state));
    });
}

LuaCallResult LuaEnvironment::RunFile(const std::string& path) const
{
    // Text only: a precompiled chunk can crash the virtual machine, and scripts are text.
    return RunLoaded([&path](lua_State* L) { return luaL_loadfilex(L, path.c_str(), "t"); });
}

LuaCallResult LuaEnvironment::RunString(const std::string& chunk, const std::string& chunkName) const
{
    return RunLoaded([&](lua_State* L) {
        return luaL_loadbufferx(L, chunk.data(), chunk.size(), chunkName.c_str(), "t");
    });
}

LuaCallResult LuaEnvironment::RunLoaded(const std::function<int(lua_State*)>& load) const
{
    lua_State* L = ref.State();
    int loadStatus = LUA_OK;
    // Loading pushes the chunk's name, and a failed load its message: both can run out of memory.
    const LuaCallResult loaded = LuaProtected::Run(L, [&](lua_State* state) { loadStatus = load(state); });
    if (loaded.status != LuaCallStatus::Done)
        return loaded;
    if (loadStatus != LUA_OK)
        return {LuaCallStatus::Failed, LuaStack::PopErrorText(L)};
    ref.Push();
    // The chunk's first upvalue is _ENV: the table its global names resolve in.
    lua_setupvalue(L, -2, 1);
    return LuaBudget::ProtectedCall(L);
}

LuaCallResult LuaEnvironment::SetInteger(const char* name, lua_Integer value) const
{
    ref.Push();
    return LuaProtected::Run(ref.State(), 1, [name, value](lua_State* L) {
        lua_pushinteger(L, value);
        lua_setfield(L, 1, name);  // the table has no __newindex, so this is a raw write
        lua_pop(L, 1);
    });
}

}  // namespace Engine
