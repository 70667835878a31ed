/*
 * Runs the whole game headless, one frame per Run call, on a simulated clock held in `now`. Input
 * reaches the game by pushing SDL events before a Frames call, which the game reads at the start
 * of that frame. Frames ends each Run with a queued quit event, and QuietFrames ends it at the
 * frame's sleep instead. WorldPixels and Screenshot read back the world framebuffer, and LogText
 * and ErrorLines read the game's log file. The constructor installs both clocks and the destructor
 * removes the game clock.
 */
#include "GameDriver.h"

#include "TestSupport.h"
#include "core/GameClock.h"
#include "core/Log.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <vector>

namespace EndToEnd {

GameDriver::GameDriver()
{
    // The enemies' shots are timed on the game clock: on the simulated one, a replay meets
    // the same bullets however fast the machine runs it.
    Engine::GameClock::Set([this] { return Engine::GameClock::TimePoint(std::chrono::nanoseconds(now)); });
    // The loop reads its clock at the top of a frame and again when the frame's work is done:
    // that second read is where a slow frame's work time passes.
    const auto read = [this] {
        // Every odd read after the first adds the pace's work time for this frame, but only when
        // it exceeds the budget; a shorter frame is left to the sleep. For example, a 40 ms frame
        // length moves `now` 40 ms here if the budget is shorter than that.
        if (++clockReads % 2 == 1 && clockReads > 1 && frameLength) {
            const std::int64_t work = frameLength(frame);
            if (work > Game::FrameBudgetNanoseconds)
                now += work;
        }
        return now;
    };
    // The sleep is the only other place where `now` moves. In QuietFrames it also stops the loop,
    // so the frame ends at its sleep rather than on an event.
    Engine::FrameClock clock{read, [this](std::int64_t nanoseconds) {
                                 now += nanoseconds;
                                 if (endBySleep)
                                     instance->running = 0;
                             }};
    // The game takes the clock at construction, so both clock functions must be set up before this
    // line.
    instance = std::make_unique<Game>(std::move(clock));
    if (ImGui::GetCurrentContext() != nullptr)
        ImGui::GetIO().IniFilename = nullptr;  // leave the working folder's imgui.ini alone
    // Whatever the window system queued while the window opened is not part of a test.
    SDL_PumpEvents();
    // Events the window queued while opening would otherwise be read in the first frame.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The game clock's function captures this driver, so it is cleared before the driver is gone.
GameDriver::~GameDriver() { Engine::GameClock::Set({}); }

void GameDriver::Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // A quit event ends the game's loop after one whole frame; the clock stands still
        // within the frame, so the loop sleeps the whole budget and every frame is 1/60 s.
        SDL_Event quit{};
        // The quit event is queued after any keys pushed since the last frame, so the frame reads
        // those keys before it stops.
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        // Run returns with running cleared, so it is set again for each frame.
        instance->running = 1;
        instance->Run();
        ++frame;
    }
}

void GameDriver::QuietFrames(int count)
{
    // No quit event is queued here, so the queue and the keys in it are left as they are.
    endBySleep = true;
    for (int i = 0; i < count; ++i) {
        instance->running = 1;
        instance->Run();
        ++frame;
    }
    endBySleep = false;
}

namespace {
void PushKey(Uint32 type, SDL_Keycode key, Uint16 modifiers)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    // The scancode comes from the keycode, so code that reads either one sees the same key.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

Uint16 ModifierBit(SDL_Keycode modifierKey)
{
    switch (modifierKey) {
    case SDLK_LSHIFT: return KMOD_LSHIFT;
    case SDLK_LCTRL: return KMOD_LCTRL;
    case SDLK_LALT: return KMOD_LALT;
    // Any other key fails the test and holds no modifier.
    default: ADD_FAILURE() << "not a modifier key: " << modifierKey; return KMOD_NONE;
    }
}
}  // namespace

void GameDriver::Down(SDL_Keycode key, Uint16 modifiers) { PushKey(SDL_KEYDOWN, key, modifiers); }
void GameDriver::Up(SDL_Keycode key, Uint16 modifiers) { PushKey(SDL_KEYUP, key, modifiers); }

void GameDriver::Tap(SDL_Keycode key)
{
    Down(key);
    Frames(1);
    Up(key);
    Frames(1);
}

void GameDriver::QuickTap(SDL_Keycode key)
{
    Down(key);
    Up(key);
    Frames(1);
}

std::vector<GameDriver::KeyEvent> GameDriver::ModifiedTap(SDL_Keycode key, SDL_Keycode modifierKey, bool modifierUpFirst)
{
    const Uint16 held = ModifierBit(modifierKey);
    // When the modifier comes up first, the key's release carries no modifier; otherwise the key
    // is released while the modifier is still held.
    if (modifierUpFirst)
        return {{modifierKey, true, held}, {key, true, held}, {modifierKey, false, KMOD_NONE}, {key, false, KMOD_NONE}};
    return {{modifierKey, true, held}, {key, true, held}, {key, false, held}, {modifierKey, false, KMOD_NONE}};
}

void GameDriver::Arrive(const std::vector<KeyEvent>& events, const std::vector<int>& arrivals)
{
    // Clears the modifier state left by earlier events, so only these events set it.
    SDL_SetModState(KMOD_NONE);
    std::size_t sent = 0;
    // Arrival counts repeat in turn, one frame per turn. For example, 5 events with {2, 1} arrive
    // as 2, 1 and 2 over three frames, and a 0 gives a frame with no events.
    for (std::size_t turn = 0; sent < events.size(); ++turn) {
        const int count = arrivals[turn % arrivals.size()];
        for (int i = 0; i < count && sent < events.size(); ++i, ++sent)
            PushKey(events[sent].down ? SDL_KEYDOWN : SDL_KEYUP, events[sent].key, events[sent].modifiers);
        Frames(1);
    }
}

// Checks `done` before each frame and once after the last, so it runs at most `most` frames.
bool GameDriver::FramesUntil(const std::function<bool()>& done, int most)
{
    for (int i = 0; i < most; ++i) {
        if (done())
            return true;
        Frames(1);
    }
    return done();
}

std::vector<std::array<std::uint8_t, 4>> GameDriver::WorldPixels(int& width, int& height) const
{
    const Graphics& graphics = instance->graphics;
    width = graphics.device.targetWidth;
    height = graphics.device.targetHeight;
    std::vector<std::array<std::uint8_t, 4>> bottomUp(static_cast<std::size_t>(width * height));
    // Waits until all drawing is finished before reading.
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, graphics.device.WorldFramebuffer());
    // Packs rows with no padding, so each row is exactly `width` pixels in the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::array<std::uint8_t, 4>> topDown(bottomUp.size());
    // GL returns rows bottom first, so they are flipped to go top first as a PNG expects.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * width), width,
                    topDown.begin() + static_cast<std::ptrdiff_t>(y * width));
    // Alpha is set opaque so the picture does not come out see-through.
    for (auto& pixel : topDown)
        pixel[3] = 255;
    return topDown;
}

void GameDriver::Screenshot(const std::filesystem::path& path) const
{
    int width = 0;
    int height = 0;
    const std::vector<std::array<std::uint8_t, 4>> pixels = WorldPixels(width, height);
    std::filesystem::create_directories(path.parent_path());
    EXPECT_NE(stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4), 0) << path;
}

void GameDriver::MoveMouse(int x, int y)
{
    mouseX = x;
    mouseY = y;
    SDL_Event motion{};
    motion.motion.type = SDL_MOUSEMOTION;
    // The window's ID is set so the event is taken as meant for the game's window.
    motion.motion.windowID = SDL_GetWindowID(instance->window.Handle());
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
}

void GameDriver::Wheel(int notches)
{
    SDL_Event wheel{};
    wheel.wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(instance->window.Handle());
    wheel.wheel.y = notches;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
}

void GameDriver::PressCloseButton()
{
    SDL_Event close{};
    close.window.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(instance->window.Handle());
    ASSERT_EQ(SDL_PushEvent(&close), 1) << SDL_GetError();
}

void GameDriver::MouseButton(bool left, bool down)
{
    SDL_Event button{};
    button.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = SDL_GetWindowID(instance->window.Handle());
    button.button.button = left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    // Buttons go down at the last position given to MoveMouse.
    button.button.x = mouseX;
    button.button.y = mouseY;
    SDL_PushEvent(&button);
}

std::string LogText()
{
    // Flushes the log first, so lines still buffered are in the file before it is read.
    FlushLog();
    return TestSupport::ReadFile(TestSupport::TemporaryHome() / "Documents" / "logs" / "log.txt");
}

std::vector<std::string> ErrorLines()
{
    std::vector<std::string> lines;
    std::istringstream text(LogText());
    // Error lines are picked out by their level tag.
    for (std::string line; std::getline(text, line);)
        if (line.find("] [error] ") != std::string::npos)
            lines.push_back(line);
    return lines;
}

}  // namespace EndToEnd
