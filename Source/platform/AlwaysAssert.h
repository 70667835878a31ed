// ALWAYS_ASSERT: an assertion that stays in every build, NDEBUG or not, for programmer errors
// that must never pass silently in the shipped game (a route used before game/Routes.cpp
// installed it). As with assert, the message goes inside the condition:
// ALWAYS_ASSERT(route != nullptr && "what was misused").
#pragma once

namespace Platform {

// Writes the failed condition and where it is to standard error, then aborts.
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);

}  // namespace Platform

#define ALWAYS_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : Platform::AssertionFailed(#condition, __FILE__, __LINE__))
