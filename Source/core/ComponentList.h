// Engine::ComponentList: a list of component types as a type, with the place of a type in it,
// its length and a walk over it. The component store's rows and the components of a level
// entry (core/ComponentFields.h) are such lists.
#pragma once

#include <cstddef>
#include <type_traits>

namespace Engine {

template <typename... Components>
struct ComponentList {};

// The place of component T in a list; the list's length when T is not in it.
template <typename T, typename... Components>
constexpr std::size_t IndexIn(ComponentList<Components...>)
{
    std::size_t index = 0;
    const bool found = ((std::is_same_v<T, Components> || (++index, false)) || ...);
    return found ? index : sizeof...(Components);
}

template <typename... Components>
constexpr std::size_t LengthOf(ComponentList<Components...>)
{
    return sizeof...(Components);
}

// Calls visit.template operator()<T>() for each component of the list, in its order.
template <typename... Components, typename Visit>
constexpr void ForEachComponent(ComponentList<Components...>, Visit&& visit)
{
    (visit.template operator()<Components>(), ...);
}

}  // namespace Engine
