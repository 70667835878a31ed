// Test support for the tests that give the game numbers that are not finite, or finite ones
// at the ends of what a field holds: the real game in a scratch game folder, driven to the
// main menu on the simulated clock, with every warning and error it logs caught before the
// filter of repeated lines.
#pragma once

#include "GameDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace EndToEnd {

class NumberProbe : public testing::Test {
protected:
    void SetUp() override;

    // Writes what the game must find in its folder before it starts (its scripts, say).
    virtual void PrepareFolder(const std::filesystem::path& folder) { (void)folder; }

    // The warnings and errors logged since the last Clear, one message each, in order.
    static const std::vector<std::string>& Lines();
    static void ClearLines();
    static std::string LinesText();

    std::unique_ptr<GameDriver> driver;
};

}  // namespace EndToEnd
