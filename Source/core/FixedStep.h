// Engine::FixedStep: the world's own pace. Whatever the frame rate, the world advances in
// steps of exactly 1/60 s, as many a frame as the time since the last frame holds, so that a
// jump, a dash or a timer covers the same ground on a slow machine as on a fast one. Game
// keeps one; its update asks how many steps a frame runs and runs them here.
#pragma once

#include "core/GameClock.h"

#include <cstdint>

namespace Engine {

class FixedStep {
public:
    static constexpr float StepSeconds = 1.0f / 60.0f;
    // A frame longer than this many steps (a quarter of a second) runs only these: the rest of
    // its time is dropped and the world slows down, rather than a slow frame making the next
    // one slower still.
    static constexpr int MostStepsPerFrame = 15;

    // Takes a frame's time in seconds; the number of steps to run now.
    int Advance(float frameSeconds);
    // The world stands still this frame (paused, a dialog, the editor): the time that passes
    // meanwhile is not the world's to catch up on.
    void Hold();

    // Runs `count` steps of the world: each with FrameDeltaTime at one step and the game clock
    // held at the time the step stands for, 1/60 s after the step before it and, for the
    // frame's last step, the frame's own time less what is still owed to the next frame. Both
    // are put back afterwards.
    void Run(int count, void (*update)());

private:
    // Time is counted in sixtieths of a nanosecond, so a step is exactly a whole number of them.
    static constexpr std::int64_t StepUnits = 1'000'000'000;
    // A frame this close to a whole number of steps runs that number: the frame cap ends a
    // frame at 16,666,666 ns, a sixtieth of a nanosecond short of a step.
    static constexpr std::int64_t Slack = StepUnits / 8;

    std::int64_t owed = StepUnits;  // the first frame runs one step
    GameClock::TimePoint lastStep{};
};

}  // namespace Engine
