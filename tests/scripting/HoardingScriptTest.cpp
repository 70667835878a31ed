// A script that takes every byte the scripts' state may hold, and keeps it, in the real game:
// the game goes on presenting frames and quits cleanly on SIGINT. The game runs as a player
// starts it, from a game folder holding the shipped scripts and those of fixtures/hoard
// (Hoard runs every frame, and from its first call on so does Latecomer). Its log file is a
// named pipe that the test reads, so the test waits on the game's own lines, never on a clock.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The longest the game may stay silent before the test gives up on it.
constexpr int SilenceMs = 120'000;

// The real game binary, started in the working folder with its own home, whose log file it
// writes into a named pipe that this object reads line by line.
class GameProcess {
public:
    explicit GameProcess(const fs::path& home)
    {
        const fs::path logs = home / "Documents" / "logs";
        fs::create_directories(logs);
        const fs::path logFile = logs / "log.txt";
        if (mkfifo(logFile.c_str(), 0600) != 0)
            return;
        // Opened before the game starts, so the game's own open of its log never waits.
        logPipe = open(logFile.c_str(), O_RDONLY | O_NONBLOCK);
        if (logPipe < 0)
            return;
        output = home / "output.txt";

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, logPipe);
        // SIGINT as a player's Ctrl+C meets it, whatever this process inherited.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

        std::vector<std::string> variables = {"HOME=" + home.string()};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text = *variable;
            if (text.rfind("HOME=", 0) != 0 && text.rfind("XDG_DOCUMENTS_DIR=", 0) != 0)
                variables.push_back(text);
        }
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        char program[] = VANTREL_BINARY_PATH;
        char* arguments[] = {program, nullptr};
        started = posix_spawn(&pid, program, &actions, &attributes, arguments, environment.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }

    ~GameProcess()
    {
        if (started && !ended) {
            kill(pid, SIGKILL);
            Wait();
        }
        if (logPipe >= 0)
            close(logPipe);
    }

    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return started; }

    // The next line of the log; nothing once the game has closed it (or stayed silent too long).
    std::optional<std::string> NextLine()
    {
        for (;;) {
            const std::size_t end = pending.find('\n');
            if (end != std::string::npos) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                lines += line + "\n";
                return line;
            }
            pollfd wait{logPipe, POLLIN, 0};
            const int ready = poll(&wait, 1, SilenceMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return std::nullopt;
            char buffer[4096];
            const ssize_t count = read(logPipe, buffer, sizeof buffer);
            if (count < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (count <= 0)
                return std::nullopt;
            pending.append(buffer, static_cast<std::size_t>(count));
        }
    }

    // Reads up to the first line holding `text` and gives it; nothing when the log ends first.
    std::optional<std::string> LineWith(const std::string& text)
    {
        while (const std::optional<std::string> line = NextLine())
            if (line->find(text) != std::string::npos)
                return line;
        return std::nullopt;
    }

    void Interrupt() const { kill(pid, SIGINT); }

    // The wait status of the ended game.
    int Wait()
    {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ended = true;
        return status;
    }

    // What the run shows a reader of a failure: the log so far and the game's own output.
    std::string Record() const { return "log:\n" + lines + "output:\n" + TestSupport::ReadFile(output); }

private:
    int logPipe = -1;
    pid_t pid = 0;
    bool started = false;
    bool ended = false;
    std::string pending;  // read, not yet a whole line
    std::string lines;    // every line read
    fs::path output;
};

// The count in a line `"<text>" repeated N more times`, which the log writes at the end of a
// five-second window for a text logged more often than that.
int RepeatCount(const std::string& line)
{
    const std::string marker = "\" repeated ";
    const std::size_t at = line.find(marker);
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + marker.size());
}

// Before, the first call of Latecomer ended the game at once (status 134, "Lua error outside a
// protected call: not enough memory"): writing its first GameObject ran out of memory outside
// any protected call.
TEST(HoardingScript, TheGameGoesOnPresentingFramesAndQuitsCleanlyOnSigint)
{
    const fs::path folder = TestSupport::UseScratchGameFolder();
    fs::copy(fs::path(VANTREL_TEST_DIR) / "scripting" / "fixtures" / "hoard", folder / "Resources" / "Scripts");
    GameProcess game(TestSupport::TemporaryHome() / "player");
    ASSERT_TRUE(game.Started());

    ASSERT_TRUE(game.LineWith("] [debug] The hoard takes every byte")) << game.Record();
    ASSERT_TRUE(game.LineWith("] [error] Script Latecomer failed: not enough memory")) << game.Record();
    // Each frame's call of Latecomer fails again, and the log counts the failures of a window
    // in one line written when the window is over, in the first frame presented after it: the
    // frames went on for the whole window after the fill, however many a busy machine ran.
    const std::optional<std::string> frames = game.LineWith("\"Script Latecomer failed: not enough memory\" repeated ");
    ASSERT_TRUE(frames) << game.Record();
    EXPECT_GT(RepeatCount(*frames), 0) << *frames;

    game.Interrupt();
    EXPECT_TRUE(game.LineWith("] [info] Quitting Game...")) << game.Record();
    while (game.NextLine()) {
    }
    const int status = game.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                : "exit status " + std::to_string(WEXITSTATUS(status)))
        << "\n" << game.Record();
    EXPECT_EQ(game.Record().find("outside a protected call"), std::string::npos) << game.Record();
}

}  // namespace
