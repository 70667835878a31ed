// Engine::LuaProtected: runs the engine's own work on a Lua state (making tables, pushing
// strings, setting fields, taking and dropping registry references) as a protected call, so
// that an error it raises, above all running out of the scripts' memory, ends that work only
// and comes back as text instead of reaching the panic handler, which ends the game. Every
// part of the scripting layer that calls the Lua API outside a running script goes through it.
#pragma once

#include "scripting/LuaEnvironment.h"

#include <lua.hpp>

#include <type_traits>

namespace Engine::LuaProtected {

namespace Detail {
struct Work {
    void* callable;
    void (*invoke)(void* callable, lua_State* L);
};
LuaCallResult Run(lua_State* L, int arguments, const Work& work);
}  // namespace Detail

// Runs work(L) in a protected call. The top `arguments` values of the stack are taken off and
// are all the work sees (at 1 .. arguments). Done: the values the work left on its stack are
// pushed in their place. Failed: nothing is left, and the error says why. A C++ exception
// leaving the work fails it as well. Never raises, so it may run anywhere, a destructor too.
template <typename F>
LuaCallResult Run(lua_State* L, int arguments, F&& work)
{
    using Callable = std::remove_reference_t<F>;
    const Detail::Work erased{const_cast<void*>(static_cast<const void*>(&work)), [](void* callable, lua_State* state) {
                                  (*static_cast<Callable*>(callable))(state);
                              }};
    return Detail::Run(L, arguments, erased);
}

template <typename F>
LuaCallResult Run(lua_State* L, F&& work)
{
    return Run(L, 0, std::forward<F>(work));
}

}  // namespace Engine::LuaProtected
