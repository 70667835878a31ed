#include "core/FixedStep.h"

#include "core/FrameTime.h"
#include "core/GameClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using Engine::FixedStep;
using Engine::GameClock;

// Steps over many frames of one length: how many each frame ran, summed, and the fewest and
// most in one frame.
struct Tally {
    int total = 0;
    int fewest = std::numeric_limits<int>::max();
    int most = 0;
};

Tally Frames(FixedStep& step, int count, float seconds)
{
    Tally tally;
    for (int i = 0; i < count; ++i) {
        const int steps = step.Advance(seconds);
        tally.total += steps;
        tally.fewest = std::min(tally.fewest, steps);
        tally.most = std::max(tally.most, steps);
    }
    return tally;
}

}  // namespace

TEST(FixedStep, FramesOfAnyLengthRunTheStepsTheirTimeHolds)
{
    struct Case {
        const char* what;
        int frames;
        float seconds;  // each frame's
        int total, fewest, most;
    };
    const std::vector<Case> cases = {
        // The frame cap ends a frame at 16,666,666 ns: a hair short of a step, never a frame without one.
        {"an hour at the frame cap", 216'000, 0.016666666f, 216'000, 1, 1},
        {"40 frames a second", 400, 0.025f, 600, 1, 2},
        {"30 frames a second", 300, 1.0f / 30.0f, 600, 2, 2},
        {"25 frames a second", 250, 0.04f, 600, 2, 3},
        {"a 200 ms frame", 1, 0.2f, 12, 12, 12},
        {"a frame faster than the cap", 4, 0.008f, 2, 0, 1},
        {"no time at all", 3, 0.0f, 0, 0, 0},
        {"a clock that went back", 1, -0.5f, 0, 0, 0},
        {"no number", 1, std::nanf(""), 0, 0, 0},
        {"a two-second stall: a quarter second of steps, the rest dropped", 2, 2.0f, 30, 15, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixedStep step;
        ASSERT_EQ(step.Advance(0.0f), 1) << "the first frame runs one step";
        const Tally tally = Frames(step, c.frames, c.seconds);
        EXPECT_EQ(tally.total, c.total);
        EXPECT_EQ(tally.fewest, c.fewest);
        EXPECT_EQ(tally.most, c.most);
    }
}

// A frozen world owes nothing: the first frame after it runs one step, not the whole pause.
TEST(FixedStep, TimeWhileTheWorldIsHeldIsNotCaughtUp)
{
    FixedStep step;
    step.Advance(0.0f);
    step.Advance(0.03f);  // one step run, most of another owed
    for (int frame = 0; frame < 600; ++frame)
        step.Hold();
    EXPECT_EQ(step.Advance(1.0f / 60.0f), 1);
}

// Each step sees one step's frame time and a game clock that stands at its own time, 1/60 s
// after the step before it, across frames of any length; both come back after the steps.
TEST(FixedStep, StepsStandAtTimesOneStepApart)
{
    using namespace std::chrono;
    static std::vector<GameClock::TimePoint> seen;
    static std::vector<float> deltas;
    seen.clear();
    deltas.clear();
    std::int64_t now = 10'000'000'000;
    GameClock::Set([&now] { return GameClock::TimePoint(nanoseconds(now)); });

    FixedStep step;
    const std::vector<std::int64_t> frames = {0, 40'000'000, 25'000'000, 200'000'000, 16'666'666, 33'333'333};
    for (const std::int64_t frame : frames) {
        now += frame;
        FrameDeltaTime = static_cast<float>(frame) / 1e9f;
        const float frameDelta = FrameDeltaTime;
        step.Run(step.Advance(FrameDeltaTime), [] {
            seen.push_back(GameClock::Now());
            deltas.push_back(FrameDeltaTime);
        });
        EXPECT_EQ(FrameDeltaTime, frameDelta);
        EXPECT_EQ(GameClock::Now(), GameClock::TimePoint(nanoseconds(now)));
        ASSERT_FALSE(seen.empty());
        // A frame a hair short of a step runs the step: its time is at most that hair ahead.
        EXPECT_LE(seen.back(), GameClock::TimePoint(nanoseconds(now + 2'100'000)));
    }
    GameClock::Set({});

    ASSERT_EQ(seen.size(), 1u + 2u + 2u + 12u + 1u + 2u);
    // Within a few nanoseconds: the frame's time reaches the steps as float seconds.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_NEAR(static_cast<double>(duration_cast<nanoseconds>(seen[i] - seen[i - 1]).count()), 1e9 / 60.0, 50.0)
            << "step " << i;
    for (const float delta : deltas)
        EXPECT_EQ(delta, FixedStep::StepSeconds);
}
