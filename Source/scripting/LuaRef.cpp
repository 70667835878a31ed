#include "scripting/LuaRef.h"

#include "scripting/LuaProtected.h"

#include <cstdlib>

namespace Engine {

namespace {
// Lives as long as the raw state; its pointer sits in the state's extra space and is the
// allocator's user data.
struct StateOwner {
    std::weak_ptr<lua_State> self;
    std::size_t used = 0;     // bytes the state holds
    std::size_t ceiling = 0;  // bytes it may hold
};

StateOwner*& OwnerSlot(lua_State* L) { return *static_cast<StateOwner**>(lua_getextraspace(L)); }

// Lua's allocator contract: free for size 0, and a shrink never fails. A growth past the
// ceiling gives null, which Lua raises as a memory error in the running call.
void* Allocate(void* userData, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto* owner = static_cast<StateOwner*>(userData);
    const std::size_t held = block != nullptr ? oldSize : 0;  // without a block, oldSize is a type tag
    if (newSize == 0) {
        std::free(block);
        owner->used -= held;
        return nullptr;
    }
    if (newSize > held && newSize - held > owner->ceiling - owner->used)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown == nullptr)
        return nullptr;
    owner->used = owner->used - held + newSize;
    return grown;
}
}  // namespace

std::shared_ptr<lua_State> OpenOwnedLuaState(std::size_t memoryCeiling)
{
    auto* owner = new StateOwner;
    owner->ceiling = memoryCeiling;
    lua_State* raw = lua_newstate(&Allocate, owner);
    if (raw == nullptr) {
        delete owner;
        return nullptr;
    }
    OwnerSlot(raw) = owner;
    std::shared_ptr<lua_State> state(raw, [](lua_State* L) {
        StateOwner* stateOwner = OwnerSlot(L);
        lua_close(L);
        delete stateOwner;
    });
    owner->self = state;
    return state;
}

LuaRef::LuaRef(lua_State* raw)
{
    const int ref = luaL_ref(raw, LUA_REGISTRYINDEX);
    if (ref != LUA_REFNIL)
        held = std::make_shared<const Held>(raw, ref);
}

LuaRef::Held::Held(lua_State* state, int slot) : owner(OwnerSlot(state)->self), L(state), ref(slot) {}

LuaRef::Held::~Held()
{
    if (owner.expired())
        return;
    // Giving the slot back can grow the registry's free list; at the memory ceiling that fails,
    // and the slot stays taken until the state closes.
    const int slot = ref;
    LuaProtected::Run(L, [slot](lua_State* state) { luaL_unref(state, LUA_REGISTRYINDEX, slot); });
}

void LuaRef::Push() const { lua_rawgeti(held->L, LUA_REGISTRYINDEX, held->ref); }

}  // namespace Engine
