/*
 * Tests the editor's log window: how a line's colour is chosen from its tags, how the line list is
 * cut down when drawn, and when the view is scrolled to the end. The fixture draws only the log
 * window inside one fixture frame per `Draw`. The tests set the editor's `logLines` and
 * `scrollLogToBottom` directly, draw, then read back the editor state or the scroll of the "Log"
 * child window.
 */
#include "EditorFixture.h"

#include "core/Log.h"

#include <imgui_internal.h>

#include <array>
#include <string>
#include <vector>

namespace EditorTest {

namespace {

using Colour = std::array<float, 4>;

class LogWindow : public EditorFixture {
protected:
    void Draw()
    {
        Frame([this] { editor().ShowLogWindow(); });
    }
};

}  // namespace

// The leading tag does not always decide: "[info] seen a [debug] tag" takes the debug colour and
// "[info] the text says [error]" the error colour, while "[trace]", a tag with no colour of its
// own, falls back to white.
TEST_F(LogWindow, LinesTakeTheColourOfTheFirstTagInKeyOrder)
{
    struct ColourCase {
        const char* line;
        Colour colour;
    };
    const std::vector<ColourCase> cases = {
        {"[12:00:00] [info] Loading Level\n", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"[12:00:00] [warning] Cannot add\n", {1.0f, 0.78f, 1.0f, 1.0f}},
        {"[12:00:00] [error] Level not found\n", {1.0f, 0.78f, 0.78f, 1.0f}},
        {"[12:00:00] [debug] Saving Level\n", {0.78f, 0.78f, 1.0f, 1.0f}},
        {"[12:00:00] [info] seen a [debug] tag\n", {0.78f, 0.78f, 1.0f, 1.0f}},
        {"[12:00:00] [info] the text says [error]\n", {1.0f, 0.78f, 0.78f, 1.0f}},
        {"[12:00:00] [trace] no known tag\n", {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const ColourCase& colourCase : cases)
        EXPECT_EQ(editor().LogLineColor(colourCase.line), colourCase.colour) << colourCase.line;
}

TEST_F(LogWindow, KeepsTheNewestFiftyLinesAtTheNextDraw)
{
    auto& lines = editor().logLines;
    lines.clear();
    for (int i = 0; i < 53; ++i)
        lines.push_back("[12:00:00] [info] line " + std::to_string(i) + "\n");
    Draw();
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines.front(), "[12:00:00] [info] line 3\n");
    EXPECT_EQ(lines.back(), "[12:00:00] [info] line 52\n");
}

TEST_F(LogWindow, FollowsTheEndOnceAfterNewLinesAndThenStaysWhereTheUserScrolled)
{
    auto& lines = editor().logLines;
    lines.clear();
    for (int i = 0; i < 50; ++i)
        lines.push_back("[12:00:00] [info] line " + std::to_string(i) + "\n");
    editor().scrollLogToBottom = true;
    Draw();
    Draw();  // the scroll asked for in one frame is applied in the next
    // The flag is cleared once the scroll is done, so the view follows the end only once.
    EXPECT_FALSE(editor().scrollLogToBottom);
    ImGuiWindow* text = FirstChild("Log");
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->Scroll.y, 0.0f);

    // Setting the scroll to the top acts as the user scrolling up; two draws show it is not pulled
    // back down.
    text->Scroll.y = 0.0f;
    Draw();
    Draw();
    EXPECT_EQ(text->Scroll.y, 0.0f);

    // Logging a line raises the flag again, so the view jumps back to the end.
    LogInfo("one more line");
    EXPECT_TRUE(editor().scrollLogToBottom);
    Draw();
    Draw();
    EXPECT_GT(text->Scroll.y, 0.0f);
}

}  // namespace EditorTest
