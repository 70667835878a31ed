/*
 * Starts the real game headless in a scratch game folder, runs frames until the game state index
 * reaches 1, then attaches a sink to the default logger that copies warning-or-worse message text
 * into a file-level list. Lines, ClearLines and LinesText read or reset that list.
 */
#include "NumberProbe.h"

#include "TestSupport.h"
#include "core/GameStateIndex.h"
#include "core/Log.h"

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>

namespace EndToEnd {

namespace {
std::vector<std::string> gLines;

class CaptureSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& message) override
    {
        // Keeps warn, error and critical messages, as the bare payload without level or time
        // stamp.
        if (message.level >= spdlog::level::warn)
            gLines.emplace_back(message.payload.begin(), message.payload.end());
    }
    void flush_() override {}
};
}  // namespace

void NumberProbe::SetUp()
{
    PrepareFolder(TestSupport::UseScratchGameFolder());
    driver = std::make_unique<GameDriver>();
    ASSERT_TRUE(driver->FramesUntil([] { return GameStateIndex == 1; }, 600));
    Engine::Logging::DefaultLogger()->sinks().push_back(std::make_shared<CaptureSink>());
    // The list is shared by every test, so clearing it here drops what earlier tests captured.
    gLines.clear();
}

const std::vector<std::string>& NumberProbe::Lines() { return gLines; }

void NumberProbe::ClearLines() { gLines.clear(); }

std::string NumberProbe::LinesText()
{
    std::string text;
    for (const std::string& line : gLines)
        text += line + "\n";
    return text;
}

}  // namespace EndToEnd
