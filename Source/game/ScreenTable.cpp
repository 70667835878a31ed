/*
 * Holds the constant tables of the screens and menus that are not levels, and answers lookups on
 * them by game state. Each row of ScreenList pairs a screen state with its level name, its update
 * and its buttons. ScreenOfState scans the rows in order, and ScreenLevel requires the state to
 * have a row. The button arrays follow the order of the menu entry enums, and that order is
 * checked at compile time, so a selection value can index its button directly.
 */
#include "game/ScreenTable.h"

#include "game/GameState.h"
#include "game/Screens.h"

#include <array>
#include <cassert>

namespace Engine {

namespace {

constexpr std::array<ScreenObjects::Button, 6> MainMenuButtons = {{
    {"StartButton", "Start.png", "StartHighlight.png"},
    {"LeaderboardButton", "Leaderboard.png", "LeaderboardHighlight.png"},
    {"HowToPlayButton", "HowToPlayFinal.png", "HowToPlayFinalHighlight.png"},
    {"OptionsButton", "Options.png", "OptionsHighlight.png"},
    {"CreditsButton", "Credits.png", "CreditsHighlight.png"},
    {"ExitButton", "Exit.png", "ExitHighlight.png"},
}};
// An entry added to MainMenuEntry without a button, or a button without an entry, stops the build
// here.
static_assert(MainMenuButtons.size() == MainMenuEntry::Exit + 1);

constexpr std::array<ScreenObjects::Button, 7> PauseButtons = {{
    {"ResumeButton", "ResumeGameFinal.png", "ResumeGameFinalHighlight.png"},
    {"RestartButton", "RestartLevelFinal.png", "RestartLevelFinalHighlight.png"},
    {"HowToPlayButton", "HowToPlayFinal.png", "HowToPlayFinalHighlight.png"},
    {"OptionsButton", "Options.png", "OptionsHighlight.png"},
    {"CreditsButton", "Credits.png", "CreditsHighlight.png"},
    {"ReturnButton", "ReturnToMainMenuFinal.png", "ReturnToMainMenuFinalHighlight.png"},
    {"QuitButton", "Exit.png", "ExitHighlight.png"},
}};
static_assert(PauseButtons.size() == PauseEntry::Quit + 1);

// Inside the 1920 x 1080 view, centred across it, and above the main menu's hint line (world
// y -478 to -515). The page and "Press Enter" stand inside the frame's border ("MenuFrame.png"
// is 512 x 400 with a 16-texel border, so 56 by 39 units here), the page at the aspect of its
// image (1000 x 652).
constexpr std::array<ScreenObjects::Part, 3> HowToPlayPage = {{
    {"HowToPlayBG", 0.0f, 27.5f, -4.0f, 900.0f, 492.5f, "MenuFrame.png"},
    {"HowToPlayScreen", 0.0f, 40.0f, -5.0f, 583.0f, 380.0f, "HowToPlayScreen.png"},
    {"EnterToContinue", 0.0f, -385.0f, -5.0f, 300.0f, 31.0f, "PressEnter.png"},
}};
// These must be the names of HowToPlayPage's parts; their order is the order in which they are
// removed.
constexpr std::array<const char*, 3> HowToPlayPageNames = {"HowToPlayBG", "HowToPlayScreen", "EnterToContinue"};

// Only the main menu's row has buttons; the other rows get an empty span, and Highlight changes
// nothing on an empty span.
const std::array<ScreenInfo, 5> ScreenList = {{
    {GameState::Splash, "Splash Screen", &Screens::Splash, {}},
    {GameState::MainMenu, "Main Menu", &Screens::MainMenu, MainMenuButtons},
    {GameState::Credits, "Credits", &Screens::CreditsRoll, {}},
    {GameState::ScoreEntry, "Scores", &Screens::ScoreEntry, {}},
    {GameState::Leaderboard, "Scoreboard", &Screens::LeaderboardScreen, {}},
}};

}  // namespace

const ScreenInfo* ScreenOfState(std::int32_t state)
{
    for (const ScreenInfo& screen : ScreenList) {
        // The first row of a matching state is returned; each state here has one row.
        if (screen.state == state)
            return &screen;
    }
    return nullptr;
}

const char* ScreenLevel(std::int32_t state)
{
    const ScreenInfo* screen = ScreenOfState(state);
    // Callers must pass a screen state; a level state or an unknown value trips the assert.
    assert(screen != nullptr && "a screen state, not a level");
    return screen->level;
}

// The span views a static array, so it stays valid for the whole run of the program.
std::span<const ScreenObjects::Button> PauseMenuButtons() { return PauseButtons; }

std::span<const ScreenObjects::Part> HowToPlayParts() { return HowToPlayPage; }

std::span<const char* const> HowToPlayNames() { return HowToPlayPageNames; }

}  // namespace Engine
