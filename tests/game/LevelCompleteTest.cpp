// The level-complete overview of "Level 1" as a player meets it: the real game through its own
// frame loop, keys and the close button as SDL events, frames read back from the renderer.
// The player walks into the gate; every dialog opened over the overview reads as it does in
// play and leaves the overview as it was, and the won level's enemies hold their fire.
#include "GameDriver.h"

#include "core/ComponentStore.h"
#include "core/EventSet.h"
#include "core/GameClock.h"
#include "core/GameObjectTable.h"
#include "core/Range.h"
#include "core/Transform.h"
#include "data/LevelOrder.h"
#include "game/GameState.h"
#include "game/ScreenObjects.h"
#include "graphics/Camera.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using EndToEnd::GameDriver;
namespace Screen = Engine::ScreenObjects;
using Pixels = std::vector<std::array<std::uint8_t, 4>>;

Engine::Transform* PlayerTransform() { return Screen::FollowedComponent<Engine::Transform>(); }

// The first object that runs `handler` on one of its events.
std::uint32_t ObjectHandling(const std::string& handler)
{
    const Engine::GameObjectTable& table = Engine::GameObjectTable::Instance();
    for (std::uint32_t id = 0; id <= table.highestUsed; ++id) {
        const auto* events = Engine::ComponentStore::Instance().GetComponent<Engine::EventSet>(id);
        if (events == nullptr)
            continue;
        for (const auto& event : events->events)
            if (std::find(event.second.begin(), event.second.end(), handler) != event.second.end())
                return id;
    }
    return Engine::InvalidObjectId;
}

void Taps(GameDriver& driver, SDL_Keycode key, int count)
{
    for (int i = 0; i < count; ++i)
        driver.Tap(key);
}

// A box of the world picture, in pixels, left and top inclusive.
struct PixelBox {
    int left, top, right, bottom;
};

// The middle of an object's quad (`share` of its half sizes) on the world picture, as the
// camera shows it now.
PixelBox BoxOf(const Engine::Transform& object, float share, int width, int height)
{
    const Engine::Camera& camera = *Engine::Camera::Instance();
    const auto column = [&](float x) {
        return static_cast<int>((x - camera.eye[0]) / camera.viewWidth * static_cast<float>(width) + static_cast<float>(width) / 2.0f);
    };
    const auto row = [&](float y) {
        return static_cast<int>(static_cast<float>(height) / 2.0f - (y - camera.eye[1]) / camera.viewHeight * static_cast<float>(height));
    };
    return {column(object.x_pos - object.x_sca * share), row(object.y_pos + object.y_sca * share),
            column(object.x_pos + object.x_sca * share), row(object.y_pos - object.y_sca * share)};
}

// The mean difference per channel of two pictures within a box.
double MeanDifference(const Pixels& a, const Pixels& b, int width, const PixelBox& box)
{
    double sum = 0.0;
    long count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * width + x);
            for (std::size_t channel = 0; channel < 3; ++channel)
                sum += std::abs(a[at][channel] - b[at][channel]);
            count += 3;
        }
    return count > 0 ? sum / static_cast<double>(count) : 255.0;
}

// A dialog opened with nothing else open and closed back to nothing open, by its keys.
struct Dialog {
    const char* name;
    const char* frame;  // its frame object, whose picture is the dialog's
    std::function<void(GameDriver&)> open;
    std::function<void(GameDriver&)> close;
};

const std::vector<Dialog>& Dialogs()
{
    static const std::vector<Dialog> dialogs = {
        {"pause menu", "Pause", [](GameDriver& d) { d.Tap(SDLK_ESCAPE); },
         [](GameDriver& d) { d.Tap(SDLK_RETURN); }},  // Resume, highlighted first
        {"how to play", "HowToPlayBG",
         [](GameDriver& d) {
             d.Tap(SDLK_ESCAPE);
             Taps(d, SDLK_DOWN, 2);
             d.Tap(SDLK_RETURN);
         },
         [](GameDriver& d) {
             d.Tap(SDLK_RETURN);  // the page closes
             Taps(d, SDLK_UP, 2);
             d.Tap(SDLK_RETURN);  // Resume
         }},
        {"options", "OptionsBG",
         [](GameDriver& d) {
             d.Tap(SDLK_ESCAPE);
             Taps(d, SDLK_DOWN, 3);
             d.Tap(SDLK_RETURN);
         },
         [](GameDriver& d) {
             Taps(d, SDLK_DOWN, 2);
             d.Tap(SDLK_RETURN);  // Leave
             Taps(d, SDLK_UP, 3);
             d.Tap(SDLK_RETURN);  // Resume
         }},
        {"confirmation of the close button", "Confirm",
         [](GameDriver& d) {
             d.PressCloseButton();
             d.Frames(2);
         },
         [](GameDriver& d) {
             d.Tap(SDLK_DOWN);
             d.Tap(SDLK_RETURN);  // No
         }},
    };
    return dialogs;
}

class LevelComplete : public testing::Test {
protected:
    void ToFirstLevel()
    {
        ASSERT_TRUE(driver.FramesUntil([] { return GameStateIndex == 1; }, 400));
        driver.Frames(2);
        driver.Tap(SDLK_RETURN);  // Start is highlighted first
        ASSERT_EQ(GameStateIndex, 3);
        driver.Frames(30);
    }

    // The player is set down on the gate, whose script ends the level; the overview shows.
    void WalkIntoTheGate()
    {
        const std::uint32_t gate = ObjectHandling("LevelGoal");
        ASSERT_NE(gate, Engine::InvalidObjectId);
        const Engine::Transform& at = *Engine::ComponentStore::Instance().GetComponent<Engine::Transform>(gate);
        PlayerTransform()->x_pos = at.x_pos;
        PlayerTransform()->y_pos = at.y_pos;
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.game().levelCompleteShown == 1; }, 30));
        driver.Frames(30);
    }

    GameDriver driver;
};

TEST_F(LevelComplete, EveryDialogOverTheOverviewReadsAsInPlayAndLeavesTheOverviewAsItWas)
{
    ToFirstLevel();
    int width = 0;
    int height = 0;
    std::vector<Pixels> inPlay;
    std::vector<PixelBox> frames;
    for (const Dialog& dialog : Dialogs()) {
        dialog.open(driver);
        driver.Frames(2);
        ASSERT_TRUE(Screen::Exists(dialog.frame)) << dialog.name;
        inPlay.push_back(driver.WorldPixels(width, height));
        // Within the frame's rounded corners the dialog hides whatever lies behind it.
        frames.push_back(BoxOf(*Screen::TransformOf(dialog.frame), 0.9f, width, height));
        dialog.close(driver);
        ASSERT_FALSE(Screen::Exists(dialog.frame)) << dialog.name;
        ASSERT_EQ(driver.game().paused, 0) << dialog.name;
    }

    WalkIntoTheGate();
    const Engine::LevelInfo& level = Engine::LevelOrder().front();
    const Engine::Camera& camera = *Engine::Camera::Instance();
    for (std::size_t index = 0; index < Dialogs().size(); ++index) {
        const Dialog& dialog = Dialogs()[index];
        SCOPED_TRACE(dialog.name);
        ASSERT_FLOAT_EQ(camera.viewWidth, level.overviewWidth);
        const Pixels overview = driver.WorldPixels(width, height);

        dialog.open(driver);
        driver.Frames(2);
        const Pixels over = driver.WorldPixels(width, height);
        EXPECT_LT(MeanDifference(over, inPlay[index], width, frames[index]), 2.0) << "the dialog looks as in play";
        EXPECT_GT(MeanDifference(over, overview, width, frames[index]), 20.0) << "the dialog shows";

        dialog.close(driver);
        driver.Frames(1);
        EXPECT_FALSE(Screen::Exists(dialog.frame));
        EXPECT_EQ(driver.game().levelCompleteShown, 1);
        EXPECT_FLOAT_EQ(camera.eye[0], level.overviewX);
        EXPECT_FLOAT_EQ(camera.eye[1], level.overviewY);
        EXPECT_FLOAT_EQ(camera.viewWidth, level.overviewWidth);
        EXPECT_FLOAT_EQ(camera.viewHeight, level.overviewHeight);
        EXPECT_LT(MeanDifference(driver.WorldPixels(width, height), overview, width, {0, 0, width, height}), 0.5)
            << "the overview is as it was";
    }
}

// An enemy set beside the player, its wait over, fires in play; once the player has walked
// into the gate it holds its fire however long the overview shows.
TEST_F(LevelComplete, TheWonLevelsEnemiesHoldTheirFire)
{
    ToFirstLevel();
    Engine::ComponentStore& store = Engine::ComponentStore::Instance();
    std::uint32_t enemy = 0;
    while (enemy <= Engine::GameObjectTable::Instance().highestUsed && store.GetComponent<Engine::Range>(enemy) == nullptr)
        ++enemy;
    ASSERT_NE(store.GetComponent<Engine::Range>(enemy), nullptr) << "Level 1 has an enemy";
    const auto besideThePlayerAndReady = [&] {
        Engine::Transform& at = *store.GetComponent<Engine::Transform>(enemy);
        at.x_pos = PlayerTransform()->x_pos;
        at.y_pos = PlayerTransform()->y_pos + 400.0f;
        Engine::Range& range = *store.GetComponent<Engine::Range>(enemy);
        ASSERT_GT(range.range, 400.0f);
        range.lastFire = Engine::GameClock::Now() - std::chrono::seconds(10);
    };
    const auto bulletFlies = [] { return Screen::Exists("bullet"); };

    besideThePlayerAndReady();
    ASSERT_TRUE(driver.FramesUntil(bulletFlies, 3)) << "in play the enemy fires";
    ASSERT_TRUE(driver.FramesUntil([&] { return !bulletFlies(); }, 240)) << "its bullet is gone after its flight";

    WalkIntoTheGate();
    besideThePlayerAndReady();
    int framesWithABullet = 0;
    for (int frame = 0; frame < 10 * 60; ++frame) {
        driver.Frames(1);
        framesWithABullet += bulletFlies() ? 1 : 0;
        if (frame % 60 == 0)
            besideThePlayerAndReady();  // wherever the player goes on the overview
    }
    EXPECT_EQ(framesWithABullet, 0);
    EXPECT_EQ(driver.game().levelCompleteShown, 1);
}

}  // namespace
