/*
 * Now() answers a held time first, then a replacement function, then std::chrono::steady_clock;
 * both overrides are function-local statics, made on first use.
 */
#include "core/GameClock.h"

#include <optional>
#include <utility>

namespace Engine {

namespace {
std::function<GameClock::TimePoint()>& Replacement()
{
    static std::function<GameClock::TimePoint()> clock;
    return clock;
}

std::optional<GameClock::TimePoint>& Held()
{
    static std::optional<GameClock::TimePoint> held;
    return held;
}
}  // namespace

GameClock::TimePoint GameClock::Now()
{
    // A held time outranks the replacement, so a step's time stays fixed.
    if (const auto& held = Held())
        return *held;
    const auto& replacement = Replacement();
    return replacement ? replacement() : std::chrono::steady_clock::now();
}

void GameClock::Set(std::function<TimePoint()> clock) { Replacement() = std::move(clock); }

void GameClock::Hold(TimePoint time) { Held() = time; }

void GameClock::Release() { Held().reset(); }

}  // namespace Engine
