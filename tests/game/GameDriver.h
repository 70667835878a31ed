// The real game started headless for the end-to-end tests and the screenshot and recording
// commands: Game on a simulated clock (every frame exactly 1/60 s, timers and enemy shots
// on the same clock), driven one frame at a time with key presses as SDL sends them, and
// frames read back from the renderer.
#pragma once

#include "core/Game.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>
#include <filesystem>
#include <memory>
#include <string>

namespace EndToEnd {

class GameDriver {
public:
    GameDriver();
    ~GameDriver();

    // Runs whole frames of the game's own loop.
    void Frames(int count = 1);
    // As Frames, but each loop is ended by its frame's sleep instead of a quit event, so
    // that the frames log only what the game itself logs.
    void QuietFrames(int count);
    // Key events, seen by the game at the start of the next frame, with the modifier bits
    // SDL gives them.
    void Down(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
    void Up(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
    // Down, one frame, up, one frame.
    void Tap(SDL_Keycode key);
    // A quick tap: down and up both before the next frame, then one frame.
    void QuickTap(SDL_Keycode key);

    // One key event of a sequence.
    struct KeyEvent {
        SDL_Keycode key;
        bool down;
        Uint16 modifiers;  // SDL's modifier bits after the event
    };
    // A quick tap of a key with a modifier key (Shift, Ctrl or Alt) held, as a fast hand sends
    // it: the modifier down, the key down, then both up, the modifier let go first or last.
    static std::vector<KeyEvent> ModifiedTap(SDL_Keycode key, SDL_Keycode modifierKey, bool modifierUpFirst);
    // Sends the events as a busy machine's frames find them: arrivals[0] of them, one frame,
    // arrivals[1], one frame, and so on round the list until all are sent, each frame running
    // on until what was queued before it is handled. SDL's own state says no key is down, as
    // after a real keyboard's quick taps.
    void Arrive(const std::vector<KeyEvent>& events, const std::vector<int>& arrivals);
    // Mouse events at a window pixel (the left or the right button), seen at the next frame.
    void MoveMouse(int x, int y);
    void MouseButton(bool left, bool down);
    // Mouse-wheel notches, positive away from the user.
    void Wheel(int notches);
    // The window's close button, seen at the next frame.
    void PressCloseButton();
    // Runs frames until the test holds or the count runs out; whether it held.
    bool FramesUntil(const std::function<bool()>& done, int most);

    // The last frame drawn, as a PNG.
    void Screenshot(const std::filesystem::path& path) const;
    // The world picture of the last frame (the renderer's target, without the UI), top row first.
    std::vector<std::array<std::uint8_t, 4>> WorldPixels(int& width, int& height) const;

    Game& game() { return *instance; }
    std::int64_t Now() const { return now; }  // the simulated steady clock
    std::int64_t frame = 0;  // frames run so far
    // How long the frame with this number takes to make, in nanoseconds, as on a machine that
    // slow: a frame that takes the budget or more is not followed by a sleep. Unset, or at most
    // the budget, every frame is the cap's 1/60 s.
    std::function<std::int64_t(std::int64_t frame)> frameLength;

private:
    int mouseX = 0;
    int mouseY = 0;
    std::int64_t now = 5'000'000'000;  // simulated steady-clock nanoseconds
    std::int64_t clockReads = 0;       // of the frame loop's clock: each frame reads it twice
    bool endBySleep = false;
    std::unique_ptr<Game> instance;
};

// The game's log file and its error lines.
std::string LogText();
std::vector<std::string> ErrorLines();

}  // namespace EndToEnd
