// The game on a real X server whose screen is larger than its window, as on an ordinary
// desktop, with no window manager: the picture read back from the X window itself shows the
// whole 1280 x 720 view, at start-up (the game covers the screen by itself), after a resize,
// and back in full screen; the options' full-screen box shows what the window does. scripts/test
// starts the X server (Xvfb, 1920 x 1080) and names it in VANTREL_TEST_X_DISPLAY; without it
// the tests are skipped.
#include "GameDriver.h"

#include "TestSupport.h"
#include "game/GameState.h"
#include "game/ScreenObjects.h"
#include "graphics/Camera.h"
#include "platform/UiLayer.h"

#include "XWindowPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Picture = EndToEnd::XPicture;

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
        // One game window at a time on the screen: full screen, each would cover the other's
        // pixels. The lock goes with the test's process.
        const std::string lockPath = "/tmp/vantrel-real-screen-" + std::string(display + (*display == ':' ? 1 : 0)) + ".lock";
        screenLock = open(lockPath.c_str(), O_CREAT | O_RDWR, 0666);
        ASSERT_GE(screenLock, 0) << lockPath;
        ASSERT_EQ(flock(screenLock, LOCK_EX), 0) << lockPath;
        setenv("DISPLAY", display, 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        driver = std::make_unique<EndToEnd::GameDriver>();
        ASSERT_TRUE(driver->FramesUntil([] { return GameStateIndex == 1; }, 400));
        driver->Frames(3);
    }

    void TearDown() override
    {
        driver.reset();
        if (screenLock >= 0)
            close(screenLock);
    }

    Picture Shown()
    {
        driver->Frames(2);
        std::optional<Picture> picture = EndToEnd::ReadXWindow(driver->game().window.Handle());
        EXPECT_TRUE(picture.has_value());
        return picture.value_or(Picture{});
    }

    std::unique_ptr<EndToEnd::GameDriver> driver;
    int screenLock = -1;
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
