// The game on a real X server whose screen is larger than its window, as on an ordinary
// desktop, with no window manager: the picture read back from the X window itself shows the
// whole 1280 x 720 view, at start-up (the game covers the screen by itself), after a resize,
// and back in full screen; the options' full-screen box shows what the window does; the pause
// menu over the level-complete overview shows at its size in play; the score shows in front
// of the levels' tall blocks. scripts/test starts the X server (Xvfb, 1920 x 1080) and names
// it in VANTREL_TEST_X_DISPLAY; without it the tests are skipped.
#include "GameDriver.h"

#include "TestSupport.h"
#include "core/SystemManager.h"
#include "core/Transform.h"
#include "game/GameState.h"
#include "game/Scoreboard.h"
#include "game/ScreenObjects.h"
#include "graphics/Camera.h"
#include "platform/Letterbox.h"
#include "platform/UiLayer.h"

#include "XWindowPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Picture = EndToEnd::XPicture;
namespace Screen = Engine::ScreenObjects;

// The mean difference per channel between `shown` and the reference scaled into the
// letterbox of `shown`; the bars must be black.
double DifferenceFromLetterboxed(const Picture& shown, const Picture& reference, int& barPixelsNotBlack)
{
    const double scale = std::min(static_cast<double>(shown.width) / reference.width,
                                  static_cast<double>(shown.height) / reference.height);
    const int boxWidth = static_cast<int>(std::lround(reference.width * scale));
    const int boxHeight = static_cast<int>(std::lround(reference.height * scale));
    const int left = (shown.width - boxWidth) / 2;
    const int top = (shown.height - boxHeight) / 2;
    double sum = 0.0;
    long count = 0;
    barPixelsNotBlack = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const auto& pixel = shown.At(x, y);
            const bool inBox = x >= left && x < left + boxWidth && y >= top && y < top + boxHeight;
            if (!inBox) {
                barPixelsNotBlack += pixel[0] + pixel[1] + pixel[2] > 0 ? 1 : 0;
                continue;
            }
            const int rx = std::min(reference.width - 1, static_cast<int>((x - left + 0.5) / scale));
            const int ry = std::min(reference.height - 1, static_cast<int>((y - top + 0.5) / scale));
            const auto& expected = reference.At(rx, ry);
            for (int c = 0; c < 3; ++c)
                sum += std::abs(pixel[static_cast<std::size_t>(c)] - expected[static_cast<std::size_t>(c)]);
            count += 3;
        }
    return count > 0 ? sum / static_cast<double>(count) : 255.0;
}

// The green pixels of the check mark in the options' full-screen box, looked for where the
// box stands in the window's letterboxed view.
int CheckMarkPixels(const Picture& shown)
{
    const Engine::Camera& camera = *Engine::Camera::Instance();
    const Engine::Transform* box = Engine::ScreenObjects::TransformOf("FSBox");
    if (box == nullptr)
        return 0;
    const double scale = std::min(shown.width / static_cast<double>(camera.viewWidth),
                                  shown.height / static_cast<double>(camera.viewHeight));
    const double centreX = shown.width / 2.0 + (box->x_pos - camera.eye[0]) * scale;
    const double centreY = shown.height / 2.0 - (box->y_pos - camera.eye[1]) * scale;
    const double half = box->x_sca * scale;
    int green = 0;
    for (int y = static_cast<int>(centreY - half); y < static_cast<int>(centreY + half); ++y)
        for (int x = static_cast<int>(centreX - half); x < static_cast<int>(centreX + half); ++x) {
            if (x < 0 || y < 0 || x >= shown.width || y >= shown.height)
                continue;
            const auto& pixel = shown.At(x, y);
            green += pixel[1] > 90 && pixel[1] > pixel[0] + 40 && pixel[1] > pixel[2] + 40 ? 1 : 0;
        }
    return green;
}

class RealScreen : public testing::Test {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("VANTREL_TEST_X_DISPLAY");
        if (display == nullptr || *display == '\0')
            GTEST_SKIP() << "no X server named in VANTREL_TEST_X_DISPLAY (scripts/test starts one)";
        setenv("DISPLAY", display, 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        driver = std::make_unique<EndToEnd::GameDriver>();
        ASSERT_TRUE(driver->FramesUntil([] { return GameStateIndex == 1; }, 400));
        driver->Frames(3);
    }

    Picture Shown()
    {
        driver->Frames(2);
        std::optional<Picture> picture = EndToEnd::ReadXWindow(driver->game().window.Handle());
        EXPECT_TRUE(picture.has_value());
        return picture.value_or(Picture{});
    }

    // Where the view lands in the window's picture.
    Platform::Letterbox Letterbox(const Picture& shown) const
    {
        const Graphics& graphics = driver->game().graphics;
        return Platform::Letterbox::Fit(shown.width, shown.height, graphics.device.targetWidth, graphics.device.targetHeight);
    }

    // Where a world point shows in the window's picture: the view fills the letterbox.
    std::array<int, 2> WindowPixel(const Picture& shown, float x, float y) const
    {
        const Engine::Camera& camera = *Engine::Camera::Instance();
        const Platform::Letterbox box = Letterbox(shown);
        return {box.left + static_cast<int>((0.5f + (x - camera.eye[0]) / camera.viewWidth) * static_cast<float>(box.width)),
                box.top + static_cast<int>((0.5f - (y - camera.eye[1]) / camera.viewHeight) * static_cast<float>(box.height))};
    }

    // The width in the window of the pause menu's frame, from its yellow border to the other,
    // along the row through its middle (between two buttons).
    int PauseFrameWidth()
    {
        const Picture shown = Shown();
        const Engine::Transform* frame = Screen::TransformOf("Pause");
        if (frame == nullptr)
            return 0;
        const std::array<int, 2> middle = WindowPixel(shown, frame->x_pos, frame->y_pos);
        const auto yellow = [&](int x) {
            const auto& pixel = shown.At(x, middle[1]);
            return pixel[0] > 200 && pixel[1] > 150 && pixel[2] < 120;
        };
        int left = middle[0];
        while (left > 0 && !yellow(left))
            --left;
        int right = middle[0];
        while (right < shown.width - 1 && !yellow(right))
            ++right;
        return right - left;
    }

    // For each of the score's digits, the share of its box in the window that changes when
    // the digit is hidden: nothing where something in front of it covers it. The world must
    // stand still (paused).
    std::vector<double> ScoreDigitsSeen()
    {
        const std::array<const char*, 3> digits = {"ScoreDigit0", "ScoreDigit1", "ScoreDigit2"};
        const Picture with = Shown();
        for (const char* digit : digits)
            if (Engine::Sprite* sprite = Screen::SpriteOf(digit))
                sprite->Color[3] = 0.0f;  // the renderer draws nothing of it
        const Picture without = Shown();
        std::vector<double> seen;
        for (const char* digit : digits) {
            Engine::Sprite* sprite = Screen::SpriteOf(digit);
            const Engine::Transform* place = Screen::TransformOf(digit);
            if (sprite == nullptr || place == nullptr) {
                seen.push_back(0.0);
                continue;
            }
            sprite->Color[3] = 1.0f;
            const std::array<int, 2> topLeft = WindowPixel(with, place->x_pos - place->x_sca, place->y_pos + place->y_sca);
            const std::array<int, 2> bottomRight = WindowPixel(with, place->x_pos + place->x_sca, place->y_pos - place->y_sca);
            int changed = 0;
            int all = 0;
            for (int y = std::max(0, topLeft[1]); y < std::min(with.height, bottomRight[1]); ++y)
                for (int x = std::max(0, topLeft[0]); x < std::min(with.width, bottomRight[0]); ++x) {
                    ++all;
                    const auto& a = with.At(x, y);
                    const auto& b = without.At(x, y);
                    changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60 ? 1 : 0;
                }
            seen.push_back(all == 0 ? 0.0 : static_cast<double>(changed) / all);
        }
        return seen;
    }

    std::unique_ptr<EndToEnd::GameDriver> driver;
};

TEST_F(RealScreen, TheWholeViewShowsAtStartAfterAResizeAndInFullScreen)
{
    const Picture atStart = Shown();  // full screen, made by the game itself
    ASSERT_EQ(atStart.width, 1920);
    ASSERT_EQ(atStart.height, 1080);
    // The mouse maps through the same real size: the window's middle is the view's.
    float viewX = 0.0f;
    float viewY = 0.0f;
    Platform::UiLayer::Active()->WindowToView(atStart.width / 2, atStart.height / 2, viewX, viewY);
    EXPECT_NEAR(viewX, 640.0f, 1.0f);
    EXPECT_NEAR(viewY, 360.0f, 1.0f);

    // The reference: the window and its drawable at exactly the view's size.
    driver->game().fullscreen = 0;
    driver->game().graphics.SetFullScreen(false);
    SDL_SetWindowSize(driver->game().window.Handle(), 1280, 720);
    const Picture reference = Shown();
    ASSERT_EQ(reference.width, 1280);
    ASSERT_EQ(reference.height, 720);

    int bars = 0;
    EXPECT_LT(DifferenceFromLetterboxed(atStart, reference, bars), 12.0);
    EXPECT_EQ(bars, 0);

    SDL_SetWindowSize(driver->game().window.Handle(), 900, 700);  // bars above and below
    const Picture resized = Shown();
    ASSERT_EQ(resized.width, 900);
    EXPECT_LT(DifferenceFromLetterboxed(resized, reference, bars), 12.0);
    EXPECT_EQ(bars, 0);

    driver->game().fullscreen = 1;
    driver->game().graphics.SetFullScreen(true);
    const Picture full = Shown();
    EXPECT_LT(DifferenceFromLetterboxed(full, reference, bars), 12.0) << full.width << " x " << full.height;
    EXPECT_EQ(bars, 0);
}

// In play the frame spans 650 of the view's 1920 units, a third of the window's picture; over
// "Level 1"'s overview, 16,524 units wide, it spans the same pixels.
TEST_F(RealScreen, EscapeOnTheLevelCompleteOverviewShowsThePauseMenuAtItsSizeInPlay)
{
    driver->Tap(SDLK_RETURN);  // Start
    ASSERT_EQ(GameStateIndex, 3);
    driver->Frames(30);
    driver->Tap(SDLK_ESCAPE);
    const int inPlay = PauseFrameWidth();
    EXPECT_GT(inPlay, Letterbox(Shown()).width / 4);
    driver->Tap(SDLK_RETURN);  // Resume
    ASSERT_EQ(driver->game().paused, 0);

    driver->game().levelChangeRequested = 1;  // as the gate's script does
    driver->Frames(30);
    ASSERT_EQ(driver->game().levelCompleteShown, 1);
    ASSERT_GT(Engine::Camera::Instance()->viewWidth, 16000.0f);
    driver->Tap(SDLK_ESCAPE);
    ASSERT_EQ(driver->game().paused, 1);
    EXPECT_NEAR(PauseFrameWidth(), inPlay, 4.0);
}

// "Level 3" reached as a player does, through each level's score entry and leaderboard; the
// player stands on the ground just left of the step up at x 4200, where the camera shows
// the tall block beyond it (top y 600, from x 5000) behind the score's tens and ones. Then
// F6 into "Level 4".
TEST_F(RealScreen, TheScoreShowsInFrontOfLevelThreesTallBlocksAndInLevelFourAfterF6)
{
    driver->Tap(SDLK_RETURN);  // Start
    for (std::int32_t level = 4; level <= 5; ++level) {
        driver->Tap(SDLK_F1);      // on to the score entry
        driver->Tap(SDLK_RETURN);  // the leaderboard
        driver->Tap(SDLK_RETURN);  // the next level
        ASSERT_EQ(GameStateIndex, level);
    }
    Engine::Transform* player = Screen::FollowedComponent<Engine::Transform>();
    ASSERT_NE(player, nullptr);
    player->x_pos = 4150.0f;
    player->y_pos = 60.0f;
    driver->Frames(60);
    ASSERT_NEAR(Engine::Camera::Instance()->eye[1], 50.0f, 1.0f) << "the player stands on the ground";
    driver->Tap(SDLK_ESCAPE);  // the world stands still

    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "in full screen" : "in a window");
        driver->game().fullscreen = fullScreen ? 1 : 0;
        driver->game().graphics.SetFullScreen(fullScreen);
        for (double seen : ScoreDigitsSeen())
            EXPECT_GT(seen, 0.1);
    }

    driver->Tap(SDLK_RETURN);  // Resume
    driver->Frames(70);
    const std::uint32_t score = Engine::GetSystem<Engine::Scoreboard>()->score;
    driver->Tap(SDLK_F6);
    ASSERT_EQ(GameStateIndex, 6);
    driver->Frames(5);
    EXPECT_LE(Engine::GetSystem<Engine::Scoreboard>()->score, score) << "the skip is no level start";
    driver->Tap(SDLK_ESCAPE);
    for (double seen : ScoreDigitsSeen())
        EXPECT_GT(seen, 0.1) << "in Level 4";
}

TEST_F(RealScreen, TheOptionsBoxShowsWhetherTheWindowCoversTheScreenAndOnePressChangesIt)
{
    Game& game = driver->game();
    for (int press = 0; press < 3; ++press)
        driver->Tap(SDLK_DOWN);
    driver->Tap(SDLK_RETURN);
    ASSERT_EQ(game.optionsOpen, 1);

    struct Case {
        const char* step;
        SDL_Keycode key;  // 0: none
        bool full;
    };
    const std::vector<Case> cases = {
        {"at start", 0, true},           {"Enter", SDLK_RETURN, false}, {"Enter again", SDLK_RETURN, true},
        {"F11", SDLK_F11, false},        {"F11 again", SDLK_F11, true},
    };
    const auto expectShows = [&](const char* step, bool full) {
        const Picture shown = Shown();
        EXPECT_EQ(shown.width, full ? 1920 : 1280) << step;
        EXPECT_EQ(shown.height, full ? 1080 : 720) << step;
        EXPECT_EQ(game.graphics.IsFullScreen(), full) << step;
        const int checkMark = CheckMarkPixels(shown);
        if (full)
            EXPECT_GT(checkMark, 400) << step;
        else
            EXPECT_EQ(checkMark, 0) << step;
    };
    for (const Case& c : cases) {
        if (c.key != 0)
            driver->Tap(c.key);
        expectShows(c.step, c.full);
        EXPECT_EQ(game.fullscreen, c.full ? 1 : 0) << c.step;
    }

    // Full screen taken away behind the game's back while another window is in front: the
    // box says so while the option still asks for full screen, and one Enter brings it back.
    ASSERT_TRUE(TestSupport::PushFocus(game.window.Handle(), false));
    EndToEnd::MoveXWindow(game.window.Handle(), 320, 180, 1280, 720);
    expectShows("taken away", false);
    EXPECT_EQ(game.fullscreen, 1);
    driver->Tap(SDLK_RETURN);
    expectShows("Enter after it was taken away", true);

    // In front again, the game update brings back what the option asks for.
    EndToEnd::MoveXWindow(game.window.Handle(), 320, 180, 1280, 720);
    ASSERT_TRUE(TestSupport::PushFocus(game.window.Handle(), true));
    expectShows("in front again", true);
}

}  // namespace
