// The updates of the screens that are not levels, one per screen, each run once a frame while
// its screen shows. The screen table's rows hold them (game/ScreenTable.cpp) and
// Game::UpdateScreens calls the row of the state that shows.
#pragma once

class Game;

namespace Engine::Screens {

// The two splash images in turn, then the main menu.
void Splash(Game& game);
// The buttons, the how-to-play page and the options dialog over the menu.
void MainMenu(Game& game);
// Scrolls the credits, holds at their end, then goes back where they were opened from.
void CreditsRoll(Game& game);
// The finished level's complete image until Enter, then the leaderboard.
void ScoreEntry(Game& game);
// On Enter: back to the main menu, or on to the next level (the credits after the last).
void LeaderboardScreen(Game& game);

}  // namespace Engine::Screens
