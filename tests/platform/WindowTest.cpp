/*
 * Checks the window's opening (size, title, centring and log line) and the static
 * Window::PumpMessages, which drains SDL's event queue each frame into the close and focus flags,
 * InputManager's registered functions and held set, and the UI layer once it is started. The
 * fixture starts SDL, opens a 1280 x 720 window and empties the queue, so each test sees only the
 * events it pushes. Tests push synthetic events, pump, then check the callbacks' order, how many
 * events stay queued and how often a log line was written. A pump stops early at a quit, at a
 * key's second change or at a modifier change behind a press, leaving the rest for the next pump.
 */
#include "platform/Window.h"

#include "core/InputManager.h"
#include "core/Log.h"
#include "editor/Editor.h"
#include "platform/HeldKeys.h"
#include "platform/UiLayer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using Engine::InputManager;

class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // SDL_Init returns 0 on success; a failed ASSERT here ends the test before a window is
        // made.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        InitializeLogging({.repeatWindow = {}});  // every line: the tests count repeated quits
        window = std::make_unique<Window>(1280, 720);
        ASSERT_NE(window->Handle(), nullptr);
        Window::PumpMessages();  // what the window system queued while the window opened
        // Drops whatever the pump left behind, so QueuedEvents counts only what a test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void TearDown() override
    {
        // The UI layer was started on the window and the GL context, so it is shut down before
        // either of them goes.
        ui.Shutdown();
        // Only StartUi makes a context; tests without the UI have none to delete.
        if (glContext != nullptr)
            SDL_GL_DeleteContext(glContext);
        window.reset();
        SDL_Quit();
    }

    // The UI layer on the window, as the renderer starts it.
    void StartUi()
    {
        // ui.Start takes this context, so it has to exist first.
        glContext = SDL_GL_CreateContext(window->Handle());
        ASSERT_NE(glContext, nullptr) << SDL_GetError();
        ASSERT_TRUE(ui.Start(window->Handle(), glContext, 1280, 720));
        ASSERT_EQ(Platform::UiLayer::Active(), &ui);
        // A null IniFilename stops ImGui from reading or writing its settings file, so no earlier
        // run's layout leaks into a test.
        ImGui::GetIO().IniFilename = nullptr;
    }

    // The scancode is taken from the keycode so that code reading either one sees the same key; a
    // nonzero repeat marks an auto-repeated press. A failed ASSERT leaves only this helper, not
    // the test.
    static void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    void PushClose() const
    {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        // The event carries this window's id, so the pump treats it as this window's close button.
        event.window.windowID = SDL_GetWindowID(window->Handle());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void PushQuit()
    {
        SDL_Event event{};
        event.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // With a null array and SDL_PEEKEVENT, SDL_PeepEvents counts the queued events without taking
    // any off.
    static int QueuedEvents() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT); }

    static std::set<std::uint8_t> Held() { return InputManager::Instance().held; }

    // Matches substrings, so prefixes before the level tag don't matter; the count shows whether a
    // line was logged once or more.
    static int CountLogLines(const std::string& text)
    {
        const auto& lines = Engine::Editor::Instance().logLines;
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    std::unique_ptr<Window> window;
    SDL_GLContext glContext = nullptr;
    Platform::UiLayer ui;
};

TEST_F(WindowTest, OpensAtTheAskedSizeWithTitleAndLogsIt)
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window->Handle(), &width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_STREQ(SDL_GetWindowTitle(window->Handle()), "Project Vantrel");
    EXPECT_NE(SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_OPENGL, 0u);
    EXPECT_EQ(CountLogLines("[info] Creating Window...\n"), 1);
}

TEST_F(WindowTest, OpensCentredOnItsScreen)
{
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window->Handle()), &screen), 0) << SDL_GetError();
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(window->Handle(), &x, &y);
    SDL_GetWindowSize(window->Handle(), &width, &height);
    // Centred means equal margins: a 1920-wide screen at x 0 gives (1920 - 1280) / 2 = 320.
    EXPECT_EQ(x, screen.x + (screen.w - width) / 2);
    EXPECT_EQ(y, screen.y + (screen.h - height) / 2);
}

TEST_F(WindowTest, CloseButtonOnlySetsTheRequestFlag)
{
    PushClose();
    PushClose();  // a second close before the flag is read changes nothing more
    EXPECT_TRUE(Window::PumpMessages());
    // Two close events still give 1, and the window stays open and shown with no quit logged.
    EXPECT_EQ(window->closeRequested, 1);
    EXPECT_NE(SDL_GetWindowFromID(SDL_GetWindowID(window->Handle())), nullptr);
    EXPECT_NE(SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_SHOWN, 0u);
    EXPECT_EQ(CountLogLines("Quitting Game..."), 0);
    // SDL would otherwise answer the last window's close button with a quit event of its own.
    EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, SDL_TRUE));
}

TEST_F(WindowTest, FollowsItsInputFocusFromTheWindowEvents)
{
    EXPECT_FALSE(window->HasInputFocus());
    // Each focus event is pumped on its own so the state after gaining and after losing is checked
    // separately.
    for (const auto& [event, focused] : {std::pair{SDL_WINDOWEVENT_FOCUS_GAINED, true}, std::pair{SDL_WINDOWEVENT_FOCUS_LOST, false}}) {
        SDL_Event focus{};
        focus.window.type = SDL_WINDOWEVENT;
        focus.window.event = static_cast<Uint8>(event);
        focus.window.windowID = SDL_GetWindowID(window->Handle());
        ASSERT_EQ(SDL_PushEvent(&focus), 1) << SDL_GetError();
        EXPECT_TRUE(Window::PumpMessages());
        EXPECT_EQ(window->HasInputFocus(), focused);
    }
}

TEST_F(WindowTest, QueuedEventsAreAllHandledInQueueOrder)
{
    std::vector<std::string> calls;
    InputManager& input = InputManager::Instance();
    input.RegisterKeyPressedFunction('A', [&] { calls.push_back("A down"); });
    input.RegisterKeyPressedFunction('D', [&] { calls.push_back("D down"); });
    input.RegisterKeyUpFunction('A', [&] { calls.push_back("A up"); });
    input.RegisterKeyPressedFunction(0x20, [&] { calls.push_back("Space down"); });

    input.RegisterKeyUpFunction('D', [&] { calls.push_back("D up"); });
    // D is pressed and pumped first so that its release in the next batch is its only change in
    // that pump.
    PushKey(SDL_KEYDOWN, SDLK_d);
    EXPECT_TRUE(Window::PumpMessages());

    PushKey(SDL_KEYDOWN, SDLK_a);
    PushClose();
    PushKey(SDL_KEYUP, SDLK_d);
    PushKey(SDL_KEYDOWN, SDLK_SPACE);
    EXPECT_TRUE(Window::PumpMessages());

    // Every event in the batch is handled because no key changes twice; "A up" never runs since A
    // is not released.
    EXPECT_EQ(calls, (std::vector<std::string>{"D down", "A down", "D up", "Space down"}));
    EXPECT_EQ(Held(), (std::set<std::uint8_t>{'A', 0x20}));
    EXPECT_EQ(window->closeRequested, 1);
    EXPECT_EQ(QueuedEvents(), 0);
}

// A press and its release queued for one frame (a quick tap) are handled in two: the release,
// and everything queued behind it, wait for the next pump, so that a frame sees the key down.
// A repeat of a held key changes nothing and waits for nothing.
TEST_F(WindowTest, AKeyChangesAtMostOnceAPump)
{
    std::vector<std::string> calls;
    InputManager& input = InputManager::Instance();
    input.RegisterKeyPressedFunction('A', [&] { calls.push_back("A down"); });
    input.RegisterKeyUpFunction('A', [&] { calls.push_back("A up"); });
    input.RegisterKeyPressedFunction(0x20, [&] { calls.push_back("Space down"); });

    // Queue: A down, A repeat, A up, Space down, A down, A up. The first pump handles the press
    // and the repeat, then stops at A's release, leaving 4. The second handles the release and
    // Space, then stops at A's next press, leaving 2; one pump each handles the last two.
    PushKey(SDL_KEYDOWN, SDLK_a);
    PushKey(SDL_KEYDOWN, SDLK_a);  // auto-repeat
    PushKey(SDL_KEYUP, SDLK_a);
    PushKey(SDL_KEYDOWN, SDLK_SPACE);
    PushKey(SDL_KEYDOWN, SDLK_a);
    PushKey(SDL_KEYUP, SDLK_a);

    EXPECT_TRUE(Window::PumpMessages());
    EXPECT_EQ(calls, (std::vector<std::string>{"A down"}));
    EXPECT_EQ(Held(), std::set<std::uint8_t>{'A'});
    EXPECT_TRUE(Platform::KeyHeld('A')) << "held as the game saw it";
    EXPECT_EQ(QueuedEvents(), 4);

    EXPECT_TRUE(Window::PumpMessages());
    EXPECT_EQ(calls, (std::vector<std::string>{"A down", "A up", "Space down"}));
    EXPECT_FALSE(Platform::KeyHeld('A'));
    EXPECT_EQ(QueuedEvents(), 2);

    EXPECT_TRUE(Window::PumpMessages());
    EXPECT_TRUE(Window::PumpMessages());
    EXPECT_EQ(calls, (std::vector<std::string>{"A down", "A up", "Space down", "A down", "A up"}));
    EXPECT_EQ(Held(), std::set<std::uint8_t>{0x20});
    EXPECT_EQ(QueuedEvents(), 0);
}

// Shift, Ctrl and Alt stay as they were at a frame's first key or button press until the
// frame ends, the UI reading them after the pump: a modifier's change behind a press waits for
// the next pump, one before any press does not.
TEST_F(WindowTest, AModifierChangedBehindAPressWaitsForTheNextPump)
{
    StartUi();
    const ImGuiIO& io = ImGui::GetIO();
    const auto pressButton = [] {
        SDL_Event button{};
        button.button.type = SDL_MOUSEBUTTONDOWN;
        button.button.button = SDL_BUTTON_LEFT;
        button.button.state = SDL_PRESSED;
        ASSERT_EQ(SDL_PushEvent(&button), 1) << SDL_GetError();
    };

    // The Shift release comes behind the Home press, so the first pump stops there with 2 events
    // left and Shift still down as Home saw it; the second pump lets both go.
    PushKey(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT);
    PushKey(SDL_KEYDOWN, SDLK_HOME, KMOD_LSHIFT);
    PushKey(SDL_KEYUP, SDLK_LSHIFT, KMOD_NONE);
    PushKey(SDL_KEYUP, SDLK_HOME, KMOD_NONE);
    Window::PumpMessages();
    EXPECT_TRUE(io.KeysDown[SDL_SCANCODE_HOME]);
    EXPECT_TRUE(io.KeyShift) << "Home was pressed with Shift";
    EXPECT_TRUE(Platform::KeyHeld(0x10));
    EXPECT_EQ(QueuedEvents(), 2);
    Window::PumpMessages();
    EXPECT_FALSE(io.KeyShift);
    EXPECT_FALSE(io.KeysDown[SDL_SCANCODE_HOME]);
    EXPECT_EQ(QueuedEvents(), 0);

    // Pressed behind a key: the key acts without it.
    PushKey(SDL_KEYDOWN, SDLK_a);
    // Ctrl changes behind the A press, so it waits for the second pump.
    PushKey(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);
    Window::PumpMessages();
    EXPECT_FALSE(io.KeyCtrl);
    EXPECT_FALSE(Platform::KeyHeld(0x11));
    Window::PumpMessages();
    EXPECT_TRUE(io.KeyCtrl);

    // A mouse button is a press too; a release of a key that was down is none.
    pressButton();
    // The button press makes the Ctrl release wait; after that, the A release is not a press, so
    // Alt, queued behind it, is taken in the same pump.
    PushKey(SDL_KEYUP, SDLK_LCTRL, KMOD_NONE);
    Window::PumpMessages();
    EXPECT_TRUE(Platform::KeyHeld(0x11));
    Window::PumpMessages();
    EXPECT_FALSE(Platform::KeyHeld(0x11));
    PushKey(SDL_KEYUP, SDLK_a);
    PushKey(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
    Window::PumpMessages();
    EXPECT_TRUE(io.KeyAlt);
    EXPECT_EQ(QueuedEvents(), 0);
}

TEST_F(WindowTest, QuitEndsThePumpAndLeavesLaterEventsQueued)
{
    PushKey(SDL_KEYDOWN, SDLK_a);
    PushQuit();
    PushKey(SDL_KEYDOWN, SDLK_d);
    PushClose();

    // The pump handles A, logs the quit and returns false; D and the close stay queued.
    EXPECT_FALSE(Window::PumpMessages());
    EXPECT_EQ(Held(), std::set<std::uint8_t>{'A'});
    EXPECT_EQ(window->closeRequested, 0);
    EXPECT_EQ(QueuedEvents(), 2);
    EXPECT_EQ(CountLogLines("[info] Quitting Game...\n"), 1);

    EXPECT_TRUE(Window::PumpMessages());  // the next frame handles what stayed queued
    EXPECT_EQ(Held(), (std::set<std::uint8_t>{'A', 'D'}));
    EXPECT_EQ(window->closeRequested, 1);
}

TEST_F(WindowTest, KeysAreWithheldWhileTheUiWantsTheKeyboard)
{
    int pressedRuns = 0;
    int upRuns = 0;
    int downRuns = 0;
    InputManager& input = InputManager::Instance();
    input.RegisterKeyPressedFunction('A', [&] { ++pressedRuns; });
    input.RegisterKeyUpFunction('A', [&] { ++upRuns; });
    input.RegisterKeyDownFunction('A', [&] { ++downRuns; });
    StartUi();
    ImGuiIO& io = ImGui::GetIO();

    // While the UI wants the keyboard, a press reaches neither the held set nor the pressed
    // function.
    io.WantCaptureKeyboard = true;
    PushKey(SDL_KEYDOWN, SDLK_a);
    Window::PumpMessages();
    EXPECT_TRUE(Held().empty());
    EXPECT_EQ(pressedRuns, 0);

    // Pressed outside the UI, released inside it: the key stays held and keeps running.
    io.WantCaptureKeyboard = false;
    PushKey(SDL_KEYDOWN, SDLK_a);
    Window::PumpMessages();
    io.WantCaptureKeyboard = true;
    PushKey(SDL_KEYUP, SDLK_a);
    Window::PumpMessages();
    EXPECT_EQ(Held(), std::set<std::uint8_t>{'A'});
    EXPECT_EQ(upRuns, 0);
    // The key is still held, so its down function runs once for this call.
    input.RunKeyDownFunctions();
    EXPECT_EQ(downRuns, 1);

    io.WantCaptureKeyboard = false;
    // Only a release while the UI does not want the keyboard ends the hold and runs the up
    // function; the pressed function ran once, for the press outside the UI.
    PushKey(SDL_KEYUP, SDLK_a);
    Window::PumpMessages();
    EXPECT_TRUE(Held().empty());
    EXPECT_EQ(upRuns, 1);
    EXPECT_EQ(pressedRuns, 1);
}

TEST_F(WindowTest, AltCombinationsAndUnmappedKeysAreNotRouted)
{
    int runs = 0;
    InputManager& input = InputManager::Instance();
    input.RegisterKeyPressedFunction(0x73, [&] { ++runs; });  // F4
    input.RegisterKeyUpFunction(0x73, [&] { ++runs; });

    // None of these reaches a registered function or the held set: F4 with Alt, either Alt, and
    // keys the input map has no entry for.
    PushKey(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
    PushKey(SDL_KEYDOWN, SDLK_F4, KMOD_LALT);
    PushKey(SDL_KEYUP, SDLK_F4, KMOD_RALT);
    PushKey(SDL_KEYDOWN, SDLK_F13);
    PushKey(SDL_KEYDOWN, SDLK_CAPSLOCK);
    EXPECT_TRUE(Window::PumpMessages());
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(Held().empty());
}

TEST_F(WindowTest, AutoRepeatArrivesAsRepeatedKeyDowns)
{
    int runs = 0;
    InputManager::Instance().RegisterKeyPressedFunction('J', [&] { ++runs; });
    PushKey(SDL_KEYDOWN, SDLK_j);
    // Events marked as repeats keep the key held without running its pressed function again.
    PushKey(SDL_KEYDOWN, SDLK_j, KMOD_NONE, 1);
    PushKey(SDL_KEYDOWN, SDLK_j, KMOD_NONE, 1);
    Window::PumpMessages();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Held(), std::set<std::uint8_t>{'J'});
}

TEST_F(WindowTest, EveryEventReachesTheUiBackEndOnceItIsStarted)
{
    StartUi();
    ImGuiIO& io = ImGui::GetIO();

    // The text and the key come before the quit, so the same pump hands them to the UI back end
    // before it stops.
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(window->Handle());
    SDL_strlcpy(text.text.text, "x", sizeof(text.text.text));
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    PushKey(SDL_KEYDOWN, SDLK_a);
    PushQuit();
    EXPECT_FALSE(Window::PumpMessages());

    ASSERT_EQ(io.InputQueueCharacters.Size, 1);
    EXPECT_EQ(io.InputQueueCharacters[0], 'x');
    EXPECT_TRUE(io.KeysDown[SDL_SCANCODE_A]);
    EXPECT_EQ(Held(), std::set<std::uint8_t>{'A'});  // the UI did not want the keyboard
}

// SDL turns SIGINT and SIGTERM into its quit event, which the pump meets like any other.
TEST_F(WindowTest, InterruptAndTerminateSignalsEndThePumpLikeTheQuitEvent)
{
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        struct sigaction current {};
        // With a null new action, sigaction only reads the signal's current handler.
        sigaction(signalNumber, nullptr, &current);
        if (current.sa_handler == SIG_IGN) {
            // SDL leaves a signal alone that the parent told us to ignore (a background job).
            std::printf("signal %d is ignored by this process; not checked\n", signalNumber);
            continue;
        }
        const int quitsBefore = CountLogLines("[info] Quitting Game...\n");
        // The raised signal becomes SDL's quit event, which the next pump meets; the pump after
        // that has nothing left and returns true.
        ASSERT_EQ(std::raise(signalNumber), 0);
        EXPECT_FALSE(Window::PumpMessages());
        EXPECT_EQ(CountLogLines("[info] Quitting Game...\n"), quitsBefore + 1);
        EXPECT_TRUE(Window::PumpMessages());
    }
}

TEST(WindowWithoutVideo, LogsThatItCouldNotBeCreatedAndTheGameGoesOn)
{
    // An unknown video driver makes the window's creation fail, so the log's first two lines are
    // the attempt and the error.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    InitializeLogging();
    {
        Window window(1280, 720);
        EXPECT_EQ(window.Handle(), nullptr);
        EXPECT_TRUE(Window::PumpMessages());  // events still work without video
    }
    const auto& lines = Engine::Editor::Instance().logLines;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find("] [info] Creating Window...\n"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("] [error] Unable to create window\n"), std::string::npos) << lines[1];
}

}  // namespace
