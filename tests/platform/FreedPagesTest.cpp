// Freed memory with the game's heap settings: kept between frames, yet given back on request
// whichever thread took and freed it (the images are decoded on threads of their own).
#include "TestSupport.h"
#include "platform/FreedPages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Takes, writes and frees blockCount blocks of a MiB each, on the calling thread.
void TouchAndFree(int blockCount)
{
    std::vector<char*> blocks;
    for (int i = 0; i < blockCount; ++i) {
        blocks.push_back(new char[1 << 20]);
        std::memset(blocks.back(), i + 1, 1 << 20);
    }
    for (char* block : blocks)
        delete[] block;
}

}  // namespace

TEST(FreedPages, WhatAnotherThreadFreedIsGivenBackOnRequest)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator keeps freed blocks aside on its own terms";
#endif
    Platform::KeepFreedPagesBetweenFrames();  // as the game's main does
    constexpr int Blocks = 96;
    const std::size_t before = TestSupport::ResidentBytes();
    std::thread decoder(TouchAndFree, Blocks);
    decoder.join();
    const std::size_t touched = TestSupport::ResidentBytes();
    Platform::ReturnFreedPages();
    const std::size_t after = TestSupport::ResidentBytes();

    constexpr std::size_t MiB = 1 << 20;
    EXPECT_LT(after, before + 8 * MiB) << "before " << before / MiB << " MiB, after the thread "
                                       << touched / MiB << " MiB, after giving back " << after / MiB << " MiB";
}
