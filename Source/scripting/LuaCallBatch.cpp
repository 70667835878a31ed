#include "scripting/LuaCallBatch.h"

#include "scripting/LuaBudget.h"
#include "scripting/LuaProtected.h"
#include "scripting/LuaStack.h"

namespace Engine {

namespace {
// The stack slots a call uses above the batch's base: the two names, the environment, and
// at most four values on top of them.
constexpr int StackSlots = 8;
}  // namespace

LuaCallBatch::LuaCallBatch(lua_State* state, const char* functionName, const char* integerName)
    : L(state), base(lua_gettop(state))
{
    if (lua_checkstack(L, StackSlots) == 0) {
        failure = {LuaCallStatus::Failed, "stack overflow"};
        return;
    }
    // A name the state does not hold yet is a new string.
    failure = LuaProtected::Run(L, [functionName, integerName](lua_State* S) {
        lua_pushstring(S, functionName);
        lua_pushstring(S, integerName);
    });
}

LuaCallBatch::~LuaCallBatch() { lua_settop(L, base); }

LuaCallResult LuaCallBatch::Call(const LuaEnvironment& environment, lua_Integer value)
{
    if (failure.status != LuaCallStatus::Done)
        return failure;
    const int functionKey = base + 1;
    const int integerKey = base + 2;
    const int table = base + 3;
    if (&environment != current) {
        lua_settop(L, base + 2);
        environment.Push();
        current = &environment;
    }
    // Raw reads: no metamethod (a script may give the global table one) runs outside the
    // protected call, and neither read allocates.
    lua_pushvalue(L, functionKey);
    if (lua_rawget(L, table) == LUA_TNIL) {
        lua_pop(L, 1);
        return {LuaCallStatus::Missing, {}};
    }
    // An environment that holds the integer already takes the new value in place, which
    // cannot allocate; a new key can, so it is written through a protected call, which at
    // the memory ceiling fails this call alone.
    lua_pushvalue(L, integerKey);
    const bool held = lua_rawget(L, table) != LUA_TNIL;
    lua_pop(L, 1);
    lua_pushvalue(L, integerKey);
    lua_pushinteger(L, value);
    if (held) {
        lua_rawset(L, table);
    } else {
        lua_pushvalue(L, table);
        lua_insert(L, -3);
        const LuaCallResult written = LuaProtected::Run(L, 3, [](lua_State* S) {
            lua_rawset(S, 1);
            lua_pop(S, 1);
        });
        if (written.status != LuaCallStatus::Done) {
            lua_pop(L, 1);  // the function
            return written;
        }
    }
    return LuaBudget::ProtectedCall(L);
}

}  // namespace Engine
