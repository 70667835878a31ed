// Numbers that a level, an archetype or an animation file can hold but a field cannot take
// as a finite value, and finite ones at the ends of each field's range, read by the real game
// as it reads its own files: the first are refused with one line naming the field, the others
// load, play and are drawn, and no sanitizer report ends the run.
#include "NumberProbe.h"

#include "TestSupport.h"
#include "core/AnimationTable.h"
#include "core/ComponentFields.h"
#include "core/ComponentStore.h"
#include "core/GameObjectTable.h"
#include "data/LevelManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Engine;

// The animation that a marked entry's Animation plays.
constexpr const char* ProbeAnimation = "Probe Animation";

// A number field of a file entry: where it is, as the readers name it, and the marker that
// stands for its value in the entry's text.
struct NumberField {
    std::string where;  // "Transform" > "PosX"
    std::string marker;
    bool integer;
};

// The text of an object with the fields in `fields` (each number a marker of its own, every
// other field a plain value); Replaced() puts numbers in the markers' places.
class MarkedEntry {
public:
    template <typename... Components>
    MarkedEntry(ComponentList<Components...> components, const char* name, bool controlled)
    {
        nlohmann::json entry;
        entry["Handle"] = name;
        ForEachComponent(components, [&]<typename T>() {
            nlohmann::json& member = entry[ComponentFields<T>::member];
            member = nlohmann::json::object();
            ForEachStoredField<T>([&](const auto& field) {
                const std::string where = std::string("\"") + ComponentFields<T>::member + "\" > \"" + field.key + "\"";
                using Field = std::decay_t<decltype(field)>;
                if constexpr (Field::kind == FieldKind::Float || Field::kind == FieldKind::Int) {
                    member[field.key] = nlohmann::json::array({Mark(where, Field::kind == FieldKind::Int)});
                } else if constexpr (Field::kind == FieldKind::Color) {
                    for (const char* channel : ColorKeys)
                        member[field.key][channel] = Mark(where + " > \"" + channel + "\"", false);
                } else if constexpr (Field::kind == FieldKind::Bool) {
                    member[field.key] = nlohmann::json::array({false});
                } else if constexpr (std::is_same_v<T, Animation>) {
                    member[field.key] = nlohmann::json::array({ProbeAnimation});
                } else {
                    member[field.key] = nlohmann::json::array({"Empty.png"});
                }
            });
        });
        if (controlled)  // a controller is stored as being there, with no fields
            entry[ComponentFields<Controller>::member] = {{"Exists", {true}}};
        text = entry.dump(4);
    }

    const std::vector<NumberField>& Fields() const { return fields; }

    // The text with `chosen`'s marker replaced by `value` and every other float by `floats`,
    // every other int by `ints`.
    std::string Replaced(const NumberField* chosen, const std::string& value, const std::string& floats = "1",
                         const std::string& ints = "1") const
    {
        std::string result = text;
        for (const NumberField& field : fields) {
            const std::string& number = &field == chosen ? value : field.integer ? ints : floats;
            result.replace(result.find(field.marker), field.marker.size(), number);
        }
        return result;
    }

private:
    int Mark(const std::string& where, bool integer)
    {
        const int marker = 700001 + static_cast<int>(fields.size());
        fields.push_back({where, std::to_string(marker), integer});
        return marker;
    }

    std::vector<NumberField> fields;
    std::string text;
};

// In JSON a number is never NaN or infinite: these are the numbers a file can hold that a
// field cannot take as a finite value, floats and ints alike, and for an int those past its range.
std::vector<std::string> RefusedNumbers(bool integer)
{
    std::vector<std::string> numbers = {"1e39", "-1e39", "1e400"};
    if (integer)
        numbers.insert(numbers.end(), {"1e30", "2147483648", "-2147483649"});
    return numbers;
}

class NonFiniteNumbersInFiles : public EndToEnd::NumberProbe {
protected:
    // Reads an animation file holding only ProbeAnimation, with these four numbers, as the
    // game reads its own.
    static void ReadProbeAnimation(const std::string& frameCount, const std::string& rows, const std::string& columns,
                                   const std::string& frameDelay, bool looping)
    {
        const fs::path file = TestSupport::TemporaryHome() / "AnimationData.json";
        TestSupport::WriteFile(file, std::string("{\"Probe\": {\"Handle\": \"") + ProbeAnimation +
                                         "\", \"Frame Count\": [" + frameCount + "], \"Rows\": [" + rows +
                                         "], \"Columns\": [" + columns + "], \"Frame Delay\": [" + frameDelay +
                                         "], \"Looping\": [" + (looping ? "true" : "false") +
                                         "], \"Sprite Sheet\": \"Empty.png\"}}");
        LevelManager& manager = LevelManager::Instance();
        manager.animationDataPath = file;
        manager.animationHandles.clear();
        AnimationTable::Instance().definitions.clear();
        manager.LoadAnimationData();
    }

    // Loads a level of one entry from a file holding `text`, and runs a frame of it.
    void PlayLevel(const std::string& text)
    {
        static int levels = 0;
        const std::string name = "Probe Level " + std::to_string(levels++);
        const fs::path file = TestSupport::TemporaryHome() / (name + ".json");
        TestSupport::WriteFile(file, "{\"Probe\": " + text + "}");
        LevelManager& manager = LevelManager::Instance();
        manager.levelNames.push_back(name);
        manager.levelPaths.push_back(file.string());
        manager.LoadLevel(name);
        driver->QuietFrames(1);
    }
};

// Each number field of a level entry, given a number that it cannot hold as a finite value:
// one line names the field, and the load stops there.
TEST_F(NonFiniteNumbersInFiles, EachLevelFieldRefusesThemWithOneLine)
{
    // The player, whom the camera, the trail and the layers follow.
    const MarkedEntry entry(StoredComponents{}, "Player", true);
    for (const NumberField& field : entry.Fields()) {
        for (const std::string& value : RefusedNumbers(field.integer)) {
            SCOPED_TRACE(field.where + " = " + value);
            ClearLines();
            PlayLevel(entry.Replaced(&field, value));
            ASSERT_EQ(Lines().size(), 1u) << LinesText();
            if (value != "1e400") {  // no number of the whole file is read past that one
                EXPECT_NE(Lines()[0].find(field.where), std::string::npos) << Lines()[0];
            }
            EXPECT_FALSE(LevelManager::Instance().CurrentLevelLoadedWhole());
        }
    }
}

// Finite numbers at the ends of what each field holds all load, and the world draws them.
TEST_F(NonFiniteNumbersInFiles, LevelFieldsAtTheEndsOfTheirRangeLoadAndDraw)
{
    // The player, whom the camera, the trail and the layers follow, and a kill zone, whose
    // particles spread over its size a second after the load.
    const MarkedEntry entry(StoredComponents{}, "Player", true);
    for (const char* floats : {"1e30", "-1e30", "3.4e38", "-3.4e38", "1e-45"}) {
        for (const char* ints : {"2147483647", "-2147483648"}) {
            SCOPED_TRACE(std::string(floats) + ", " + ints);
            nlohmann::json player = nlohmann::json::parse(entry.Replaced(nullptr, "", floats, ints));
            player[ComponentFields<EventSet>::member] = {{"OnCollision", {{"KillZone"}}}};
            ClearLines();
            PlayLevel(player.dump());
            EXPECT_TRUE(LevelManager::Instance().CurrentLevelLoadedWhole());
            driver->QuietFrames(70);
            EXPECT_TRUE(Lines().empty()) << LinesText();
        }
    }
}

// The same for the numbers of an animation definition, which the animation file alone holds.
TEST_F(NonFiniteNumbersInFiles, EachAnimationFieldRefusesThemWithOneLine)
{
    for (const char* key : {"Frame Count", "Rows", "Columns", "Frame Delay"}) {
        for (const std::string& value : RefusedNumbers(std::string(key) != "Frame Delay")) {
            SCOPED_TRACE(std::string(key) + " = " + value);
            const auto number = [&](const char* field, const char* good) { return field == std::string(key) ? value : good; };
            ClearLines();
            ReadProbeAnimation(number("Frame Count", "2"), number("Rows", "1"), number("Columns", "2"),
                               number("Frame Delay", "0.1"), true);
            ASSERT_EQ(Lines().size(), 1u) << LinesText();
            if (value != "1e400") {
                EXPECT_NE(Lines()[0].find(std::string("\"") + key + "\""), std::string::npos) << Lines()[0];
            }
            EXPECT_TRUE(AnimationTable::Instance().definitions.empty());
        }
    }
}

// Animations at the ends of what their numbers hold play, and are drawn, without end or fault.
TEST_F(NonFiniteNumbersInFiles, AnimationsAtTheEndsOfTheirRangePlayAndDraw)
{
    struct Case {
        const char* frameCount;
        const char* rows;
        const char* columns;
        const char* frameDelay;
        bool looping;
    };
    const Case animations[] = {
        {"2147483647", "1", "2", "1e-45", true},  // a delay too short to move the timer
        {"2147483647", "1", "2", "1e-45", false},
        {"-2147483648", "1", "2", "1e-45", false},
        {"-2147483648", "1", "2", "0.01", true},
        {"0", "2147483647", "2147483647", "3.4e38", true},
        {"3", "-2147483648", "-2147483648", "-3.4e38", false},
        {"2", "-1", "0", "1e30", true},
    };
    const MarkedEntry entry(ComponentList<Transform, Sprite, Animation>{}, "Player", false);
    for (const Case& c : animations) {
        SCOPED_TRACE(std::string(c.frameCount) + " frames, " + c.rows + " x " + c.columns + ", delay " + c.frameDelay +
                     (c.looping ? ", looping" : ""));
        ClearLines();
        ReadProbeAnimation(c.frameCount, c.rows, c.columns, c.frameDelay, c.looping);
        PlayLevel(entry.Replaced(nullptr, "", "20"));
        // Played from its first cell, as a choice of the animation in the inspector starts it.
        ComponentStore::Instance().GetComponent<Animation>(GameObjectTable::Instance().FindGameObject("Player"))->restart = true;
        driver->QuietFrames(30);
        EXPECT_TRUE(Lines().empty()) << LinesText();
    }
}

// And for every number field of an archetype, read as the game reads the archetype list: the
// fault's line is followed by the one that skips the archetype, as for any fault there.
TEST_F(NonFiniteNumbersInFiles, EachArchetypeFieldRefusesThemAndSkipsTheArchetype)
{
    const MarkedEntry entry(ComponentList<Transform, Sprite, RigidBody, Parallax, Animation, Range>{}, "Probe", false);
    LevelManager& manager = LevelManager::Instance();
    manager.archetypePath = TestSupport::TemporaryHome() / "ArchetypeList.json";
    for (const NumberField& field : entry.Fields()) {
        for (const std::string& value : RefusedNumbers(field.integer)) {
            SCOPED_TRACE(field.where + " = " + value);
            TestSupport::WriteFile(manager.archetypePath, "{\"Probe\": " + entry.Replaced(&field, value) + "}");
            ClearLines();
            manager.LoadArchetypes();
            // The fault, and the archetype skipped for it; a file that cannot be parsed at all
            // has the one line.
            if (value == "1e400") {
                ASSERT_EQ(Lines().size(), 1u) << LinesText();
            } else {
                ASSERT_EQ(Lines().size(), 2u) << LinesText();
                EXPECT_NE(Lines()[0].find(field.where), std::string::npos) << Lines()[0];
                EXPECT_NE(Lines()[1].find("The archetype \"Probe\""), std::string::npos) << Lines()[1];
            }
            EXPECT_TRUE(manager.archetypes.empty());
        }
    }
}

}  // namespace
