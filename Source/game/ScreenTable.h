// The screens of the game flow that are not levels (the level order has those): for each
// GameStateIndex value, the level file that is the screen, its update and, for the main menu,
// its buttons.
// Also the menus that open over a screen: the pause menu's buttons, the options entries and
// the how-to-play page that the main menu and the pause menu open.
// The screen flow, the confirmed actions, the start-up and the menu keys read it.
#pragma once

#include "game/ScreenObjects.h"

#include <cstdint>
#include <span>

class Game;

namespace Engine {

struct ScreenInfo {
    std::int32_t state;  // GameStateIndex while it shows
    const char* level;
    void (*update)(Game&);  // once a frame while the screen shows; never null
    std::span<const ScreenObjects::Button> buttons;  // by the menu's selection; empty without a menu
};

// The screen of a state; null for the level states and for values no screen has.
const ScreenInfo* ScreenOfState(std::int32_t state);
// The level file of a screen state.
const char* ScreenLevel(std::int32_t state);

// Main-menu buttons, by mainMenuSelection.
namespace MainMenuEntry {
enum : std::int32_t { Start, Leaderboard, HowToPlay, Options, Credits, Exit };
}

// Pause-menu buttons, by pauseMenuSelection.
namespace PauseEntry {
enum : std::int32_t { Resume, Restart, HowToPlay, Options, Credits, ReturnToMenu, Quit };
}
std::span<const ScreenObjects::Button> PauseMenuButtons();

// Options entries, by optionsSelection.
namespace OptionsEntry {
enum : std::int32_t { FullScreen, Music, Leave, Count };
}

// The how-to-play page, placed around where the camera looks, its frame first so that the
// soft edges of its texts blend with the frame; the names in the order they are removed.
std::span<const ScreenObjects::Part> HowToPlayParts();
std::span<const char* const> HowToPlayNames();

}  // namespace Engine
