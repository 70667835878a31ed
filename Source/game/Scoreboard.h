// Engine::Scoreboard (a system of the registry): counts the level score down and shows it as
// digit sprites, enters it under "PLAYER" on the score-entry screen, builds the leaderboard
// screen out of letter and digit sprites and keeps the leaderboard in "Scoreboard.txt".
// The game flow drives it through GameStateIndex and sets `score` back to 300 on a restart.
#pragma once

#include "core/System.h"
#include "game/ScoreEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Scoreboard : public System {
public:
    Scoreboard();

    void Init() override;
    void Update() override;
    void Shutdown() override;

    // The game flow's restart of the level being played, after the level is loaded again:
    // the score is 300 again and shown by fresh digits. It is no level start; the countdown
    // carries on.
    void RestartLevel();
    // A level load has removed every object, the score's digits with them: in a level they are
    // made again at the next update.
    void WorldCleared() { worldCleared = true; }

    std::vector<ScoreEntry> entries;            // highest score first
    std::vector<std::string> scoreDigitNames;   // ones digit first
    std::vector<std::string> entryDigitNames;   // in creation order; names repeat row by row
    std::vector<std::string> entryLetterNames;  // in creation order; names repeat row by row
    std::vector<std::string> titleLetterNames;
    std::string title = "LEADERBOARD";
    std::string filePath;               // "Scoreboard.txt" in the Documents folder
    std::uint32_t maxEntries = 6;       // also the digits shown per leaderboard score
    std::uint32_t scoreDigitCount = 3;  // "ScoreDigit0" (ones) to "ScoreDigit2"
    std::uint32_t score = 300;
    std::uint32_t scoreStep = 1;  // points lost per full second
    float scoreTimer = 0.0f;      // seconds of play since the last point was lost
    bool leaderboardShown = false;
    bool levelRunning = false;
    bool scoreEntered = false;

private:
    // The file holds lines that the next save would lose (lines that gave no entry, or one that
    // AddEntry has dropped since); it is moved aside, whole, before that save.
    bool fileHoldsLinesToKeep = false;
    // The list as loaded is not one the game writes (more than maxEntries entries, or not
    // highest score first): a person wrote it, so the entry it drops to keep its length is a
    // line of theirs and goes aside with the file. Cleared once the file has gone aside.
    bool keepDroppedLines = false;
    bool worldCleared = false;  // since the score's digits were last made

    void Load();
    void Save();
    void AddEntry(ScoreEntry entry);
    void CreateScoreDigits();
    void ShowScoreDigitsAgain();
    void PlaceScoreDigits();
    void ShowLeaderboard();
    void RemoveScoreDigits();
    void HideLeaderboard();
    void CountDown();
};

}  // namespace Engine
