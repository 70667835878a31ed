/*
 * Reports a failed ALWAYS_ASSERT on standard error as file, line and condition, then aborts.
 */
#include "platform/AlwaysAssert.h"

#include <cstdio>
#include <cstdlib>

namespace Platform {

void AssertionFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::abort();
}

}  // namespace Platform
