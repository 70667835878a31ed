/*
 * Builds the usertype descriptions for the timer handle and the components, and registers each in
 * its own protected call, so one failure leaves the others registered. Each description is built
 * once into a function-local static, because RegisterUsertype needs it to outlive the state.
 */
#include "scripting/LuaTypes.h"

#include "core/ComponentFields.h"
#include "scripting/LuaProtected.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

namespace {

template <typename T, std::size_t Index>
void AddScriptField(std::vector<LuaField>& fields)
{
    constexpr const auto& field = FieldAt<T, Index>;
    // A field whose access is neither ReadOnly nor ReadWrite is skipped at compile time.
    if constexpr (field.access == ScriptAccess::ReadOnly)
        fields.push_back(ReadOnlyField<field.member>(field.script));
    else if constexpr (field.access == ScriptAccess::ReadWrite)
        fields.push_back(Field<field.member>(field.script));
}

// The usertype of component T: the fields of its table that have a Lua name, in table order.
template <typename T>
LuaUsertype ComponentType()
{
    std::vector<LuaField> fields;
    // Expands to one AddScriptField call per index from 0 to FieldCount minus 1, in order. For
    // three fields that is 0, 1, 2, so the fields keep table order.
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        (AddScriptField<T, Index>(fields), ...);
    }(std::make_index_sequence<FieldCount<T>>());
    return {LuaTypeKey<T>::Name, LuaTypeKey<T>::Key, &ResolveComponentObject<T>, std::move(fields)};
}

const LuaUsertype& TimerHandleType()
{
    static const LuaUsertype type{LuaTypeKey<TimerHandle>::Name, LuaTypeKey<TimerHandle>::Key, &ResolveValueObject,
                                  {Field<&TimerHandle::id>("id"), Field<&TimerHandle::revision>("revision")}};
    return type;
}

template <typename T>
const LuaUsertype& ComponentUsertype()
{
    static const LuaUsertype type = ComponentType<T>();
    return type;
}

}  // namespace

void RegisterEngineTypes(LuaState& lua)
{
    const auto add = [&lua](const LuaUsertype& type) {
        const LuaCallResult result = LuaProtected::Run(lua.Raw(), [&type](lua_State* L) { RegisterUsertype(L, type); });
        LuaState::LogFailedSetup(type.name, result);
    };
    add(TimerHandleType());
    // SetFunctionIn finds the TimerHandle global table made by the registration above and adds
    // new, which returns a default-constructed handle.
    lua.SetFunctionIn("TimerHandle", "new", [] { return TimerHandle{}; });
    add(ComponentUsertype<Controller>());
    add(ComponentUsertype<RigidBody>());
    add(ComponentUsertype<Sprite>());  // no fields: scripts can only hold one
    add(ComponentUsertype<Transform>());
    add(ComponentUsertype<Checkpoint>());
}

}  // namespace Engine
