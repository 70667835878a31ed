#include "core/FixedStep.h"

#include "core/FrameTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Engine {

int FixedStep::Advance(float frameSeconds)
{
    // Not finite or below zero (a clock that went back) counts as no time at all.
    const double seconds = std::isfinite(frameSeconds) ? std::max(0.0, static_cast<double>(frameSeconds)) : 0.0;
    const double units = std::min(seconds * 60.0 * 1e9, static_cast<double>(StepUnits) * MostStepsPerFrame * 2);
    owed += static_cast<std::int64_t>(std::llround(units));
    const std::int64_t steps = std::max<std::int64_t>(0, (owed + Slack) / StepUnits);
    if (steps > MostStepsPerFrame) {
        owed = 0;
        return MostStepsPerFrame;
    }
    owed -= steps * StepUnits;
    return static_cast<int>(steps);
}

void FixedStep::Hold() { owed = 0; }

void FixedStep::Run(int count, void (*update)())
{
    if (count <= 0)
        return;
    using std::chrono::nanoseconds;
    const float frameSeconds = FrameDeltaTime;
    // The frame's last step stands at the frame's time less what is owed to the next frame;
    // the steps before it 1/60 s apart. Never before a step already run.
    const GameClock::TimePoint frameTime = GameClock::Now();
    for (int index = 0; index < count; ++index) {
        const std::int64_t behind = (owed + static_cast<std::int64_t>(count - 1 - index) * StepUnits) / 60;
        lastStep = std::max(lastStep, frameTime - nanoseconds(behind));
        GameClock::Hold(lastStep);
        FrameDeltaTime = StepSeconds;
        update();
    }
    GameClock::Release();
    FrameDeltaTime = frameSeconds;
}

}  // namespace Engine
