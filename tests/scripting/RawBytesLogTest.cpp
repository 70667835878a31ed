// Raw bytes reach the log from scripts and from broken files: each source, through its real
// path (a script run by the script manager, a file read by the level manager), leaves lines in
// log.txt and in the editor's log window that are printable UTF-8, one line a message, the
// bytes written escaped.
#include "GameWorld.h"

#include "TestSupport.h"

#include "core/Log.h"
#include "data/LevelManager.h"
#include "editor/Editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

using ScriptTest::GameWorld;

namespace {

// Scripts in plain ASCII: Lua's own escapes make the raw bytes when they run.
constexpr const char* RawTextScript = R"(
function main()
    if GameObject == 1 then
        Log("Log \xFF\xFE NUL \0 CR \r LF \n ESC \27[2J end")
    elseif GameObject == 2 then
        error("error \xFF\xFE\nsecond line")
    elseif GameObject == 3 then
        Delay(0.01, function() error("delayed \xFF\xFE\nsecond line") end)
    elseif GameObject == 4 then
        GetGameObject("object \xFF\xFE\n")
    elseif GameObject == 5 then
        PlaySoundEvent("sound \xFF\xFE\r")
    else
        RegisterEveryFrame("every frame \xFF\xFE\n")
    end
end
)";

// A broken JSON file of the temporary home whose parser error quotes the byte it stopped at
// ("last read: '...'").
std::filesystem::path BrokenJson(const char* name, char byte)
{
    const std::filesystem::path file = TestSupport::TemporaryHome() / name;
    TestSupport::WriteFile(file, std::string("{\"Broken\": ") + byte + "\xFE}");
    return file;
}

}  // namespace

TEST(RawBytesLog, EveryRawByteSourceLeavesPrintableOneLineMessages)
{
    GameWorld world({});
    world.folder.Write("RawText.lua", RawTextScript);
    world.ReloadAll();
    Engine::LevelManager& levels = Engine::LevelManager::Instance();
    levels.levelNames.push_back("Broken");
    levels.levelPaths.push_back(BrokenJson("Broken.json", '\xFF').string());
    const std::filesystem::path list = BrokenJson("LevelNames.json", '\xFD');
    const std::filesystem::path archetypes = BrokenJson("ArchetypeList.json", '\xFC');
    const std::filesystem::path animations = BrokenJson("AnimationData.json", '\xFB');

    struct Case {
        const char* source;
        std::function<void()> run;
        std::string shown;  // the escaped text one line must hold whole
    };
    const std::vector<Case> cases = {
        {"Log", [&] { world.Run("RawText", 1); }, "] [debug] Log \\xFF\\xFE NUL \\x00 CR \\r LF \\n ESC \\x1B[2J end\n"},
        {"error()", [&] { world.Run("RawText", 2); }, ": error \\xFF\\xFE\\nsecond line\n"},
        {"error() in a Delay",
         [&] {
             world.Run("RawText", 3);
             world.AdvanceTimers(20);
             world.RunFrames(1);  // the timer's failure is reported by the next script update
         },
         ": delayed \\xFF\\xFE\\nsecond line\n"},
        {"GetGameObject", [&] { world.Run("RawText", 4); }, "Tried to find invalid object: object \\xFF\\xFE\\n\n"},
        {"PlaySoundEvent", [&] { world.Run("RawText", 5); }, "Playing sound event sound \\xFF\\xFE\\r\n"},
        {"RegisterEveryFrame",
         [&] {
             world.Run("RawText", 6);
             world.RunFrames(1);
         },
         "Attempted to run a script that doesn't exist! every frame \\xFF\\xFE\\n\n"},
        {"a script file named with 0xFF 0xFE",
         [&] {
             world.folder.Write("\xFF\xFE.lua", "function main() end\n");
             world.ReloadAll();
         },
         "Failed to load Resources/Scripts/\\xFF\\xFE.lua (Not a lua file)\n"},
        {"a Lua syntax error",
         [&] {
             world.folder.Write("Syntax.lua", "local s = \"\xFF\xFE\nfunction main() end\n");
             world.ReloadAll();
         },
         "Resources/Scripts/Syntax.lua:1: unfinished string near '\"\\xFF\\xFE'\n"},
        {"a broken level", [&] { levels.LoadLevel("Broken"); }, "last read: '\"Broken\": \\xFF'"},
        {"a broken level list",
         [&] {
             levels.levelListPath = list;
             levels.LoadLevelNames();
         },
         "last read: '\"Broken\": \\xFD'"},
        {"a broken archetype file",
         [&] {
             levels.archetypePath = archetypes;
             levels.LoadArchetypes();
         },
         "last read: '\"Broken\": \\xFC'"},
        {"a broken animation file",
         [&] {
             levels.animationDataPath = animations;
             levels.LoadAnimationData();
         },
         "last read: '\"Broken\": \\xFB'"},
    };

    const std::filesystem::path logFile = TestSupport::TemporaryHome() / "Documents" / "logs" / "log.txt";
    const std::regex lineStart(R"(^\[\d\d:\d\d:\d\d\] \[(trace|debug|info|warning|error|critical)\] )");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        FlushLog();
        const std::size_t before = TestSupport::ReadFile(logFile).size();
        c.run();
        FlushLog();
        const std::string added = TestSupport::ReadFile(logFile).substr(before);

        EXPECT_EQ(TestSupport::FirstUnprintable(added), std::string::npos) << added;
        std::vector<std::string> fileLines;
        for (std::size_t start = 0; start < added.size();) {
            const std::size_t end = std::min(added.find('\n', start), added.size() - 1);
            fileLines.push_back(added.substr(start, end + 1 - start));
            start = end + 1;
        }
        const auto holdsShown = [&](const std::string& line) { return line.find(c.shown) != std::string::npos; };
        EXPECT_TRUE(std::any_of(fileLines.begin(), fileLines.end(), holdsShown)) << added;
        for (const std::string& line : fileLines)
            EXPECT_TRUE(std::regex_search(line, lineStart)) << "not a whole log line: " << line;

        // The window holds the newest lines; this case's are the last of them.
        const auto& shown = Engine::Editor::Instance().logLines;
        ASSERT_LE(fileLines.size(), shown.size());
        EXPECT_TRUE(std::equal(fileLines.begin(), fileLines.end(), shown.end() - static_cast<std::ptrdiff_t>(fileLines.size())));
    }
}
