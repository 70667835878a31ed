// The same game at any frame rate: the real game's loop with each frame made as long as on a
// slower machine (25, 30, 40 and 60 frames a second, and 200 ms frames mixed in), keys pushed
// as SDL sends them. The player's moves cover the heights and distances they cover at 60, the
// heat trail drops its points at the same pace, and a dash or kick into a block never ends a
// frame inside it.
#include "GameDriver.h"

#include "core/ComponentStore.h"
#include "core/Controller.h"
#include "core/GameObjectTable.h"
#include "core/HeatMap.h"
#include "core/RigidBody.h"
#include "core/Transform.h"
#include "data/LevelOrder.h"
#include "game/ScreenChange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using EndToEnd::GameDriver;

constexpr std::int64_t Millisecond = 1'000'000;

// How long each frame takes to make.
struct Pace {
    const char* name;
    std::function<std::int64_t(std::int64_t frame)> length;
};

std::function<std::int64_t(std::int64_t)> Every(std::int64_t nanoseconds)
{
    return [nanoseconds](std::int64_t) { return nanoseconds; };
}

// Frames of 40 ms but one of 200 ms in every 21: any 21 frames in a row make a second.
std::int64_t StutteringFrame(std::int64_t frame) { return frame % 21 == 0 ? 200 * Millisecond : 40 * Millisecond; }

const std::vector<Pace>& Paces()
{
    static const std::vector<Pace> paces = {
        {"60 frames a second", Every(16'666'667)},
        {"40 frames a second", Every(25 * Millisecond)},
        {"30 frames a second", Every(33'333'334)},
        {"25 frames a second", Every(40 * Millisecond)},
        {"25 frames a second with a 200 ms frame in every 21", StutteringFrame},
    };
    return paces;
}

template <typename T>
T* OfPlayer()
{
    return Engine::ComponentStore::Instance().GetComponent<T>(Engine::GameObjectTable::Instance().FindGameObject("Player"));
}

// The game at a pace, in a level started afresh, the player standing at its start. One game
// serves every pace of a test: the engine's singletons, key bindings among them, outlive a
// game, so a second one in the same process would find the first one's.
class PacedGame {
public:
    PacedGame(GameDriver& game, const Pace& pace, int levelNumber) : driver(game)
    {
        driver.frameLength = pace.length;
        Engine::StartLevel(Engine::LevelOrder()[static_cast<std::size_t>(levelNumber - 1)]);
        Settle();
    }

    // Runs frames until they have covered `seconds` of the game's time from the call. A frame
    // runs the world over the time since the frame before began, keys read at its start
    // included: the time covered so far is from the start of the last frame run before the
    // call to the start of the last frame run.
    void Play(double seconds, const std::function<void()>& eachFrame = {})
    {
        const std::int64_t end = driver.game().frameStartTime + static_cast<std::int64_t>(seconds * 1e9);
        while (driver.game().frameStartTime < end) {
            driver.Frames(1);
            if (eachFrame)
                eachFrame();
        }
    }

    // Frames until the player stands still on the ground (at most five seconds).
    void Settle()
    {
        const std::int64_t end = driver.Now() + 5'000 * Millisecond;
        do
            driver.Frames(1);
        while (driver.Now() < end && !(player().isGrounded && player().x_vel == 0.0f && player().y_vel <= 0.0f));
    }

    Engine::Controller& player() { return *OfPlayer<Engine::Controller>(); }
    Engine::Transform& at() { return *OfPlayer<Engine::Transform>(); }

    // The highest the player gets, watched frame by frame until it falls again.
    float Apex()
    {
        float top = at().y_pos;
        const std::int64_t end = driver.Now() + 3'000 * Millisecond;
        do {
            driver.Frames(1);
            top = std::max(top, at().y_pos);
        } while (driver.Now() < end && player().y_vel >= 0.0f);
        return top;
    }

    GameDriver& driver;
};

struct Figures {
    float jumpRise = 0.0f;        // a full jump with the key held
    float runDistance = 0.0f;     // a second of running from standing
    float dashReach = 0.0f;       // from the dash to where the player stops again
    float kickRise = 0.0f;        // from the kick in mid-air to its top
    float trailPerSecond = 0.0f;  // heat points dropped a second while running to and fro
};

std::size_t HeatPoints()
{
    std::size_t count = 0;
    const Engine::GameObjectTable& table = Engine::GameObjectTable::Instance();
    for (std::uint32_t id = 0; id <= table.highestUsed; ++id)
        count += Engine::ComponentStore::Instance().GetComponent<Engine::HeatMap>(id) != nullptr ? 1 : 0;
    return count;
}

Figures Measure(GameDriver& driver, const Pace& pace)
{
    Figures figures;
    PacedGame game(driver, pace, 1);

    const float ground = game.at().y_pos;
    driver.Down(SDLK_SPACE);
    figures.jumpRise = game.Apex() - ground;
    driver.Up(SDLK_SPACE);
    game.Settle();

    // Running right from the start of "Level 1", three seconds that stay short of its first
    // step, and back: six seconds of heat trail.
    const std::size_t pointsBefore = HeatPoints();
    const float startX = game.at().x_pos;
    driver.Down(SDLK_RIGHT);
    game.Play(1.0);
    figures.runDistance = game.at().x_pos - startX;
    game.Play(2.0);
    driver.Up(SDLK_RIGHT);
    driver.Down(SDLK_LEFT);
    game.Play(3.0);
    figures.trailPerSecond = static_cast<float>(HeatPoints() - pointsBefore) / 6.0f;
    driver.Up(SDLK_LEFT);
    driver.Tap(SDLK_RIGHT);  // facing right again
    game.Settle();

    // Back to the start, for room ahead: a jump, then the air dash near its top.
    game.at().x_pos = game.player().next_x_pos = startX;
    game.Settle();
    driver.Down(SDLK_SPACE);
    game.Play(0.3);
    const float dashX = game.at().x_pos;
    driver.Down(SDLK_x);
    game.Play(0.1);
    driver.Up(SDLK_x);
    driver.Up(SDLK_SPACE);
    game.Settle();
    figures.dashReach = game.at().x_pos - dashX;

    // A jump, then the water kick on the way down.
    driver.Down(SDLK_SPACE);
    game.Play(0.6);
    const float kickY = game.at().y_pos;
    driver.Down(SDLK_c);
    figures.kickRise = game.Apex() - kickY;
    driver.Up(SDLK_c);
    driver.Up(SDLK_SPACE);
    driver.Frames(1);
    return figures;
}

}  // namespace

// Each move's figure at every pace within 5 % of the one at 60 frames a second.
TEST(FrameRate, MovesAndTheHeatTrailCoverTheSameGroundAtEveryFrameRate)
{
    GameDriver driver;
    std::vector<Figures> all;
    for (const Pace& pace : Paces())
        all.push_back(Measure(driver, pace));

    const Figures& at60 = all.front();
    ASSERT_GT(at60.jumpRise, 100.0f);
    ASSERT_GT(at60.runDistance, 300.0f);
    ASSERT_GT(at60.dashReach, 200.0f);
    ASSERT_GT(at60.kickRise, 50.0f);
    ASSERT_GT(at60.trailPerSecond, 5.0f);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Figures& f = all[i];
        SCOPED_TRACE(Paces()[i].name);
        std::cout << Paces()[i].name << ": jump " << f.jumpRise << ", run " << f.runDistance << ", dash "
                  << f.dashReach << ", kick " << f.kickRise << ", trail " << f.trailPerSecond << "/s\n";
        EXPECT_NEAR(f.jumpRise, at60.jumpRise, 0.05f * at60.jumpRise);
        EXPECT_NEAR(f.runDistance, at60.runDistance, 0.05f * at60.runDistance);
        EXPECT_NEAR(f.dashReach, at60.dashReach, 0.05f * at60.dashReach);
        EXPECT_NEAR(f.kickRise, at60.kickRise, 0.05f * at60.kickRise);
        EXPECT_NEAR(f.trailPerSecond, at60.trailPerSecond, 0.05f * at60.trailPerSecond);
    }
}

namespace {

struct Box {
    float left, right, bottom, top;
};

Box BoxOf(std::uint32_t id)
{
    const auto* at = Engine::ComponentStore::Instance().GetComponent<Engine::Transform>(id);
    const auto* body = Engine::ComponentStore::Instance().GetComponent<Engine::RigidBody>(id);
    return {at->x_pos + body->left, at->x_pos + body->right, at->y_pos + body->bottom, at->y_pos + body->top};
}

// The level's solid colliders: not ghosts, not moving.
std::vector<Box> SolidBlocks()
{
    std::vector<Box> blocks;
    const Engine::GameObjectTable& table = Engine::GameObjectTable::Instance();
    for (std::uint32_t id = 0; id <= table.highestUsed; ++id) {
        const auto* body = Engine::ComponentStore::Instance().GetComponent<Engine::RigidBody>(id);
        if (body != nullptr && !body->Ghost && body->BodyType == 0 &&
            Engine::ComponentStore::Instance().GetComponent<Engine::Transform>(id) != nullptr)
            blocks.push_back(BoxOf(id));
    }
    return blocks;
}

// How deep the player's box is in a block, on the shallower axis: a body resting on a block
// or against it is a tenth of a unit in at most.
float DeepestInside(const std::vector<Box>& blocks)
{
    const Box player = BoxOf(Engine::GameObjectTable::Instance().FindGameObject("Player"));
    float deepest = 0.0f;
    for (const Box& block : blocks) {
        const float x = std::min(player.right, block.right) - std::max(player.left, block.left);
        const float y = std::min(player.top, block.top) - std::max(player.bottom, block.bottom);
        deepest = std::max(deepest, std::min(x, y));
    }
    return deepest;
}

}  // namespace

// From the right end of the ledge before "Level 3"'s lava pit, with the run key held: a jump,
// the air dash (level or diagonal) and the water kick in either order and at several
// moments, over the pit and on into the tall block beyond the lower floor.
TEST(FrameRate, DashAndKickIntoTheTallBlockNeverEndAFrameInsideIt)
{
    struct Flight {
        const char* what;
        double dashAt;  // seconds after the jump; negative: no jump, the dash from the ground
        bool diagonal;
        double kickAt;
    };
    const std::vector<Flight> flights = {
        {"level dash early, kick late", 0.15, false, 0.45},
        {"diagonal dash at the top, kick after", 0.3, true, 0.6},
        {"kick first, diagonal dash after", 0.55, true, 0.4},
        {"dash from the ground, kick over the pit", -1.0, false, 0.25},
    };
    GameDriver driver;
    for (const Pace& pace : Paces()) {
        SCOPED_TRACE(pace.name);
        PacedGame game(driver, pace, 3);
        const std::vector<Box> blocks = SolidBlocks();
        for (const Flight& flight : flights) {
            SCOPED_TRACE(flight.what);
            Engine::Controller& player = game.player();
            game.at().x_pos = player.next_x_pos = 2536.0f;
            game.at().y_pos = player.next_y_pos = 150.1f;
            player.isDead = false;
            game.Settle();

            float deepest = 0.0f;
            const auto watch = [&](double seconds) {
                game.Play(seconds, [&] { deepest = std::max(deepest, DeepestInside(blocks)); });
            };
            driver.Down(SDLK_RIGHT);
            if (flight.dashAt >= 0.0)
                driver.Down(SDLK_SPACE);
            const double first = std::max(0.0, std::min(flight.dashAt, flight.kickAt));
            const double second = std::max(flight.dashAt, flight.kickAt);
            watch(first);
            const auto press = [&](bool dash) {
                if (dash && flight.diagonal)
                    driver.Down(SDLK_UP);
                driver.Down(dash ? SDLK_x : SDLK_c);
            };
            press(flight.dashAt <= flight.kickAt);
            watch(second - first);
            press(flight.dashAt > flight.kickAt);
            watch(3.0);
            for (const SDL_Keycode key : {SDLK_RIGHT, SDLK_SPACE, SDLK_UP, SDLK_x, SDLK_c})
                driver.Up(key);
            watch(0.5);
            EXPECT_LT(deepest, 1.0f) << "the player ended a frame this deep inside a block";
            EXPECT_GT(game.at().x_pos, 3000.0f) << "over the pit, or back at a flag after the lava";
        }
    }
}
