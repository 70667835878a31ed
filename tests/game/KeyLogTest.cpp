// The log names keys in print: a start-up and a press of every bound key, through the real
// game and its message pump, leave a log.txt that is printable UTF-8 text.
#include "GameDriver.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeyLog, StartUpAndEveryBoundKeyLeaveAValidUtf8Log)
{
    EndToEnd::GameDriver driver;
    driver.Frames(2);
    const SDL_Keycode keys[] = {SDLK_a, SDLK_LEFT, SDLK_d, SDLK_RIGHT, SDLK_j, SDLK_w, SDLK_SPACE, SDLK_z,
                                SDLK_k, SDLK_x, SDLK_l, SDLK_c, SDLK_UP, SDLK_DOWN, SDLK_BACKQUOTE,
                                SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F7, SDLK_F11, SDLK_ESCAPE, SDLK_RETURN};
    for (const SDL_Keycode key : keys)
        driver.Tap(key);

    const std::string log = EndToEnd::LogText();
    const std::size_t fault = TestSupport::FirstUnprintable(log);
    EXPECT_EQ(fault, std::string::npos) << "first bad byte at " << fault << ": ..." << log.substr(fault > 80 ? fault - 80 : 0, 100);
    for (const char* line : {"Registered Key Pressed Function to `", "Registered Key Pressed Function to Return",
                             "Registered Key Down Function to Left", "Running Key Pressed Function Space",
                             "Running Key Up Function Return", "Running Key Pressed Function F11"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

}  // namespace
