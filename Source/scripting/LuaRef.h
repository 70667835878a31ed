// Engine::LuaRef: one value of a Lua state held from C++ through the state's registry.
// Environments and protected functions are built on it. A reference that outlives its
// state is dead: it releases nothing, and callers check Alive() before pushing it.
#pragma once

#include <lua.hpp>

#include <cstddef>
#include <memory>

namespace Engine {

// Opens a new Lua state whose registry references can find their owner through the raw
// state (kept in the state's extra space), holding at most memoryCeiling bytes. Null when
// there is no memory for it.
std::shared_ptr<lua_State> OpenOwnedLuaState(std::size_t memoryCeiling);

class LuaRef {
public:
    LuaRef() = default;
    // Takes the value on top of the stack (popping it) into the registry. L must come from
    // OpenOwnedLuaState. Taking the reference can run out of the state's memory: call it
    // inside a protected call (a script's call, LuaProtected::Run).
    explicit LuaRef(lua_State* L);

    // Copies share the one registry reference, so copying never calls into Lua.
    LuaRef(const LuaRef&) = default;
    LuaRef& operator=(const LuaRef&) = default;
    LuaRef(LuaRef&&) noexcept = default;
    LuaRef& operator=(LuaRef&&) noexcept = default;

    // True while the reference names a value and its state is still open.
    bool Alive() const { return held && !held->owner.expired(); }

    // Pushes the value; only for a reference that is Alive(). Never allocates.
    void Push() const;

    // The raw state; only meaningful while Alive().
    lua_State* State() const { return held ? held->L : nullptr; }

    // Keeps the state open while a caller runs code in it (null for a dead reference), so a
    // replacement of the state during that run cannot close it under the caller.
    std::shared_ptr<lua_State> Lock() const { return held ? held->owner.lock() : nullptr; }

private:
    // One registry slot; the last copy to go gives it back, unless the state is closed.
    struct Held {
        Held(lua_State* state, int slot);
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

        std::weak_ptr<lua_State> owner;
        lua_State* L;
        int ref;
    };

    std::shared_ptr<const Held> held;  // null for an empty reference
};

}  // namespace Engine
