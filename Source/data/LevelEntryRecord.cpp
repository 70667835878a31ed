/*
 * Turns one level entry's record into components on an object: AddComponentsTo walks the entry's
 * component types, adding a Controller or an EventSet from their flags and every other type only
 * when its stored fields are present, filled one by one through Fill. Each loaded event handler is
 * registered with the EventManager, and a "KillZone" handler also schedules a delayed step that
 * runs only if the same object still lives.
 */
#include "data/LevelEntryRecord.h"

#include "core/ComponentStore.h"
#include "core/EventManager.h"
#include "core/GameObjectTable.h"
#include "core/SystemManager.h"
#include "core/TimerDatabase.h"
#include "data/LevelLoadSteps.h"

#include <algorithm>
#include <type_traits>

namespace Engine {

namespace {

// The kill zone's delay in milliseconds, as handed to AddTimer.
constexpr std::int64_t KillZoneDelayMs = 1000;

// Copies the values of a present component member into the fields of its component.
template <typename T>
void Fill(T& component, const LevelEntryRecord::Fields& values)
{
    LevelEntryRecord::SlotCounter slots;
    ForEachStoredField<T>([&](const auto& field) {
        constexpr FieldKind kind = std::decay_t<decltype(field)>::kind;
        const std::size_t slot = slots.Next(kind);
        auto& value = field.Of(component);
        // Bool and String fields ignore the slot: each record holds a single flag and a single
        // text.
        if constexpr (kind == FieldKind::Float)
            value = values.floats[slot];
        else if constexpr (kind == FieldKind::Color)
            std::copy_n(values.floats.begin() + static_cast<std::ptrdiff_t>(slot), 4, value);
        else if constexpr (kind == FieldKind::Int)
            value = values.ints[slot];
        else if constexpr (kind == FieldKind::Bool)
            value = values.flag;
        else if constexpr (kind == FieldKind::String)
            value = values.text;
    });
}

}  // namespace

void LevelEntryRecord::AddLoadedHandler(std::uint32_t id, const std::string& eventName, const std::string& handlerName)
{
    GetSystem<EventManager>()->AddEvent(id, eventName, handlerName);
    if (handlerName == "KillZone") {
        // The effect shows a moment after the level appears, at this object only: a load in
        // between removes it, and whatever takes its id then is another object.
        AddTimer<DelayCallTimer>(KillZoneDelayMs, [zone = GameObjectTable::Instance().Ref(id)] {
            // IsLive needs both a filled slot and the generation taken at load time, so a removed
            // object is skipped.
            if (zone.IsLive())
                LevelLoadSteps::KillZoneDue(zone.slot);
        });
    }
}

void LevelEntryRecord::AddComponentsTo(std::uint32_t id) const
{
    ComponentStore& store = ComponentStore::Instance();
    ForEachComponent(EntryComponents(), [&]<typename T>() {
        if constexpr (std::is_same_v<T, Controller>) {
            if (hasController)
                store.AddComponent<Controller>(id);  // no field is read
        } else if constexpr (std::is_same_v<T, EventSet>) {
            if (hasEvents) {
                store.AddComponent<EventSet>(id);
                for (const auto& [eventName, handlers] : events)
                    for (const std::string& handler : handlers)
                        AddLoadedHandler(id, eventName, handler);
            }
        } else {
            // IndexOf<T> picks this type's field set; the Controller and EventSet branches never
            // read components.
            const Fields& values = components[IndexOf<T>];
            if (values.present) {
                store.AddComponent<T>(id);
                Fill(*store.GetComponent<T>(id), values);
            }
        }
    });
}

}  // namespace Engine
