// Numbers that are not finite, and finite ones at the ends of the float range, given to every
// Lua function and field that takes a number, by scripts that the real game runs while it
// draws its frames: a number that is not finite is refused with one line (or kept finite),
// nothing of it reaches the particles or the renderer, and no sanitizer report ends the run.
#include "NumberProbe.h"

#include "TestSupport.h"
#include "core/ComponentFields.h"
#include "core/ComponentStore.h"
#include "core/GameObjectTable.h"
#include "core/ParticleRecords.h"
#include "core/SystemManager.h"
#include "scripting/ScriptManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Engine;

// A call of a Lua function or a write of a field, with the number `v`, and a text that the
// line of its refusal holds.
struct LuaCase {
    std::string chunk;
    std::string named;
};

// The values the scripts give, chosen by GameObject: the first three are not finite.
constexpr const char* LuaValues = "{0 / 0, math.huge, -math.huge, 1e30, -1e30, 3.4e38, -3.4e38}";
constexpr int NotFinite = 3;
constexpr int ValueCount = 7;

std::vector<LuaCase> LuaCases()
{
    std::vector<LuaCase> cases = {
        {"Delay(v, function() end)", "Delay"},
        {"RunFor(v, function() end)", "RunFor"},
        {"ParticleBurst(v, 100)", "ParticleBurst"},
        {"ParticleBurst(100, v)", "ParticleBurst"},
        {"ParticleDeathBurst(v, 100)", "ParticleDeathBurst"},
        {"ParticleDeathBurst(100, v)", "ParticleDeathBurst"},
        {"PlayerTrail(v, 1, 1)", "PlayerTrail"},
        {"PlayerTrail(1, v, 1)", "PlayerTrail"},
        {"PlayerTrail(1, 1, v)", "PlayerTrail"},
        {"GetController(v)", "'GetController'"},
        {"GetRigidBody(v)", "'GetRigidBody'"},
        {"GetSprite(v)", "'GetSprite'"},
        {"GetTransform(v)", "'GetTransform'"},
        {"GetCheckpoint(v)", "'GetCheckpoint'"},
        {"Destroy(v)", "'Destroy'"},
        {"UnRegisterEvent('Contact', 'OnCollision', v)", "'UnRegisterEvent'"},
        {"ChangeSprite(v, 'Empty.png')", "'ChangeSprite'"},
        {"MakeInvisible(v)", "'MakeInvisible'"},
        {"ShowObject(v)", "'ShowObject'"},
        {"TimerHandle.new().id = v", "TimerHandle.id"},
        {"TimerHandle.new().revision = v", "TimerHandle.revision"},
    };
    // Every number field that scripts may write, from the components' tables.
    ForEachComponent(ComponentList<Controller, RigidBody, Transform, Checkpoint>{}, [&]<typename T>() {
        ForEachField<T>([&](const auto& field) {
            if constexpr (std::decay_t<decltype(field)>::kind == FieldKind::Float) {
                if (field.access == ScriptAccess::ReadWrite) {
                    const std::string type = ComponentFields<T>::luaType;
                    cases.push_back({"Get" + type + "(target)." + field.script + " = v", type + "." + field.script});
                }
            }
        });
    });
    return cases;
}

class NonFiniteNumbersFromScripts : public EndToEnd::NumberProbe {
protected:
    // A script per case, which gives the number chosen by GameObject.
    void PrepareFolder(const fs::path& folder) override
    {
        cases = LuaCases();
        for (std::size_t i = 0; i < cases.size(); ++i)
            TestSupport::WriteFile(folder / "Resources" / "Scripts" / (Handle(i) + ".lua"),
                                   "function main()\n"
                                   "    local v = (" + std::string(LuaValues) + ")[GameObject + 1]\n"
                                   "    local target = GetGameObject('Target')\n"
                                   "    " + cases[i].chunk + "\n"
                                   "end\n");
    }

    static std::string Handle(std::size_t index) { return "Case" + std::to_string(index); }

    // The object the field writes reach, with every component that scripts can hold: a body
    // that falls onto a floor, so that what scripts give goes through the physics as well.
    static void MakeTarget()
    {
        GameObjectTable& table = GameObjectTable::Instance();
        ComponentStore& store = ComponentStore::Instance();
        const auto body = [&](const char* name, std::int32_t type, float y, float halfWidth) {
            const std::uint32_t id = table.CreateGameObject(name);
            store.AddComponent<Transform>(id);
            store.GetComponent<Transform>(id)->y_pos = y;
            store.AddComponent<Sprite>(id);
            store.GetComponent<Sprite>(id)->Texture = "Empty.png";
            store.AddComponent<RigidBody>(id);
            RigidBody& edges = *store.GetComponent<RigidBody>(id);
            edges.BodyType = type;
            edges.left = -halfWidth;
            edges.right = halfWidth;
            edges.top = 10.0f;
            edges.bottom = -10.0f;
            return id;
        };
        body("Floor", 0, -100.0f, 500.0f);
        const std::uint32_t target = body("Target", 1, 0.0f, 10.0f);
        store.AddComponent<Controller>(target);
        store.AddComponent<Checkpoint>(target);
    }

    std::vector<LuaCase> cases;
};

// Every live particle is finite, whatever the scripts gave.
bool ParticlesAreFinite()
{
    const auto finite = [](float value) { return std::isfinite(value); };
    return std::all_of(ParticleRecords::Instance().particles.begin(), ParticleRecords::Instance().particles.end(),
                       [&](const Particle& particle) {
                           const float values[] = {particle.x,      particle.y,        particle.z,
                                                   particle.scaleX, particle.scaleY,   particle.rotation,
                                                   particle.color[0], particle.color[1], particle.color[2],
                                                   particle.color[3]};
                           return !particle.alive || std::all_of(std::begin(values), std::end(values), finite);
                       });
}

TEST_F(NonFiniteNumbersFromScripts, EachLuaFunctionAndFieldRefusesThemWithOneLine)
{
    ScriptManager* scripts = GetSystem<ScriptManager>();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (int value = 0; value < ValueCount; ++value) {
            SCOPED_TRACE(cases[i].chunk + " with value " + std::to_string(value + 1));
            if (GameObjectTable::Instance().FindGameObject("Target") == InvalidObjectId)
                MakeTarget();
            ClearLines();
            scripts->Queue(Handle(i), static_cast<std::uint32_t>(value));
            driver->QuietFrames(2);
            const std::string lines = LinesText();
            // One line for a number that is not finite; a finite one may be refused too.
            ASSERT_GE(Lines().size(), value < NotFinite ? 1u : 0u) << lines;
            ASSERT_LE(Lines().size(), 1u) << lines;
            for (const std::string& message : Lines()) {
                EXPECT_NE(message.find(cases[i].named), std::string::npos) << lines;
            }
            EXPECT_TRUE(ParticlesAreFinite());
        }
    }
}

}  // namespace
