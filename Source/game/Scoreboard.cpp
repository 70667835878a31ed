#include "game/Scoreboard.h"

#include "core/Animation.h"
#include "core/ComponentStore.h"
#include "core/Game.h"
#include "core/FrameTime.h"
#include "core/GameObjectTable.h"
#include "core/Log.h"
#include "core/Sprite.h"
#include "core/Transform.h"
#include "game/GameState.h"
#include "game/ScoreFile.h"
#include "graphics/Camera.h"
#include "platform/DocumentsFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Engine {

namespace {

constexpr const char* DigitsAnimation = "DigitsAnim";    // frames 0 to 9: the digits
constexpr const char* LettersAnimation = "LettersAnim";  // frames 0 to 25: A to Z
constexpr const char* PlayerName = "PLAYER";
constexpr std::uint32_t LevelStartScore = 300;
// The score in a level stands nearer than every object of the play field (the player, the
// nearest, at -1.6) and behind the dialogs (the pause menu at -2 and nearer), which cover it.
constexpr float ScoreDepth = -1.9f;

// Where the glyphs stand, in world units from the screen's middle (its camera looks at x 0).
// Glyphs are 60 wide and stand 50 apart. The leaderboard's title and its rows, six letters of
// a name on the left and six digits on the right, are each centred across the view.
constexpr float TitleFirstX = -250.0f;  // eleven letters: -250 to 250
constexpr float TitleY = 425.0f;
constexpr float NameFirstX = -525.0f;
constexpr float ScoreOnesX = 525.0f;
constexpr float FirstRowY = 300.0f;
constexpr float GlyphStep = 50.0f;
constexpr float RowStep = 100.0f;
// The score entry's digits: with the screen's "SCORE" caption left of them, the pair is
// centred.
constexpr float EntryOnesX = 255.0f;
constexpr float EntryDigitStep = 75.0f;
constexpr float EntryDigitScale = 50.0f;

// Character codes count as signed bytes, so only A to Z land on the letter sheet's frames.
std::int32_t LetterFrame(char c) { return static_cast<std::int32_t>(static_cast<signed char>(c)) - 65; }

// Every digit and letter is made alike: 30 x 30, in front of the screen at z -1, its frame
// standing still. The animation update turns the frame into the sheet's cell every frame.
void CreateGlyph(const std::string& name, const char* animationName, std::int32_t frame, float x, float y)
{
    const std::uint32_t id = GameObjectTable::Instance().CreateGameObject(name);
    if (id == InvalidObjectId)  // a full table has been logged; the glyph is simply missing
        return;
    ComponentStore& store = ComponentStore::Instance();
    store.AddComponent<Transform>(id);
    store.AddComponent<Sprite>(id);
    store.AddComponent<Animation>(id);

    // Opaque white: the renderer hides what has colour alpha 0.
    Sprite& sprite = *store.GetComponent<Sprite>(id);
    sprite.Color[0] = sprite.Color[1] = sprite.Color[2] = sprite.Color[3] = 1.0f;

    Transform& transform = *store.GetComponent<Transform>(id);
    transform.x_pos = x;
    transform.y_pos = y;
    transform.z_pos = -1.0f;
    transform.x_sca = 30.0f;
    transform.y_sca = 30.0f;

    Animation& animation = *store.GetComponent<Animation>(id);
    animation.Handle = animationName;
    animation.frame = frame;
    animation.timer = 0.0f;
    animation.playing = false;
}

// Removes the lowest-id object of each name in turn; the first name with no object ends the
// walk (a level load has taken them all). The list is emptied either way.
void RemoveNamed(std::vector<std::string>& names)
{
    GameObjectTable& table = GameObjectTable::Instance();
    for (const std::string& name : names) {
        const std::uint32_t id = table.FindGameObject(name);
        if (id == InvalidObjectId)
            break;
        table.RemoveGameObject(id);
    }
    names.clear();
}

std::string LeaderboardFilePath()
{
    const std::filesystem::path folder = Platform::DocumentsFolder();
    std::error_code error;
    // The path is kept anyway: inside a folder that does not exist nothing is read or written.
    if (!std::filesystem::is_directory(folder, error))
        LogInfo("Documents path not found");
    return (folder / "Scoreboard.txt").string();
}

}  // namespace

Scoreboard::Scoreboard() : filePath(LeaderboardFilePath()) {}

void Scoreboard::Init() { Load(); }

void Scoreboard::Shutdown() { Save(); }

void Scoreboard::RestartLevel()
{
    score = LevelStartScore;
    ShowScoreDigitsAgain();
}

void Scoreboard::ShowScoreDigitsAgain()
{
    // The load removed the digits made before it; the names point at nothing.
    scoreDigitNames.clear();
    CreateScoreDigits();
}

void Scoreboard::Load()
{
    fileHoldsLinesToKeep = ScoreFile::Read(filePath, entries);
    const auto higherFirst = [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; };
    keepDroppedLines = entries.size() > maxEntries || !std::is_sorted(entries.begin(), entries.end(), higherFirst);
}

void Scoreboard::Save()
{
    // Lines a person wrote that the list does not hold must not be lost to the rewrite.
    if (fileHoldsLinesToKeep) {
        if (!ScoreFile::SetAside(filePath))
            return;
        fileHoldsLinesToKeep = false;
        keepDroppedLines = false;  // every line read is in the moved file now
    }
    ScoreFile::Write(filePath, entries);
}

void Scoreboard::Update()
{
    const std::int32_t state = GameStateIndex;
    if (GameState::IsLevel(state)) {
        // Moving straight from one level state to another (F6, the editor's level switch) is
        // no level start: the score carries on, on the new level's digits.
        if (!levelRunning) {
            score = LevelStartScore;
            RemoveScoreDigits();
            CreateScoreDigits();
            levelRunning = true;
            scoreEntered = false;
        } else if (worldCleared) {
            ShowScoreDigitsAgain();
        }
    } else {
        levelRunning = false;
        if (state == GameState::ScoreEntry && !scoreEntered) {
            AddEntry(ScoreEntry{PlayerName, score});
            Save();
            scoreEntered = true;
        }
        if (state == GameState::Leaderboard && !leaderboardShown) {
            RemoveScoreDigits();
            ShowLeaderboard();
            leaderboardShown = true;
        }
    }
    if (state != GameState::Leaderboard && leaderboardShown) {
        HideLeaderboard();
        leaderboardShown = false;
    }
    CountDown();
    PlaceScoreDigits();
}

void Scoreboard::CountDown()
{
    // Once the gate is reached (and while its overview shows) the score is the one entered.
    const Game* game = Camera::Instance()->game;
    const bool levelWon = game != nullptr && game->LevelWon();
    if (!levelRunning || levelWon) {
        scoreTimer = 0.0f;
        return;
    }
    scoreTimer += FrameDeltaTime;
    if (scoreTimer >= 1.0f) {
        scoreTimer = 0.0f;  // the part beyond the second is dropped
        score = score < scoreStep ? 0 : score - scoreStep;
    }
}

void Scoreboard::AddEntry(ScoreEntry entry)
{
    if (entries.empty()) {
        entries.push_back(std::move(entry));
        return;
    }
    // Before the first lower score: an equal score keeps the older entry in front.
    for (auto at = entries.begin(); at != entries.end(); ++at) {
        if (at->score < entry.score) {
            entries.insert(at, std::move(entry));
            // A hand-edited longer list keeps its length: one entry in, one out.
            if (entries.size() > maxEntries) {
                entries.pop_back();
                fileHoldsLinesToKeep = fileHoldsLinesToKeep || keepDroppedLines;
            }
            return;
        }
    }
    if (entries.size() < maxEntries)
        entries.push_back(std::move(entry));
}

void Scoreboard::CreateScoreDigits()
{
    worldCleared = false;
    const GameObjectTable& table = GameObjectTable::Instance();
    for (std::uint32_t i = 0; i < scoreDigitCount; ++i) {
        std::string name = "ScoreDigit" + std::to_string(i);
        // A digit that the level file holds is used as it is.
        if (table.FindGameObject(name) == InvalidObjectId)
            CreateGlyph(name, DigitsAnimation, 0, 0.0f, 0.0f);
        scoreDigitNames.push_back(std::move(name));
    }
}

void Scoreboard::PlaceScoreDigits()
{
    const Camera& camera = *Camera::Instance();
    const bool large = GameStateIndex == GameState::ScoreEntry;
    const GameObjectTable& table = GameObjectTable::Instance();
    ComponentStore& store = ComponentStore::Instance();

    float x = camera.eye[0];
    std::uint32_t value = score;
    for (const std::string& name : scoreDigitNames) {
        const auto digit = static_cast<std::int32_t>(value % 10);
        value /= 10;
        const std::uint32_t id = table.FindGameObject(name);
        if (id == InvalidObjectId)
            return;
        Transform* transform = store.GetComponent<Transform>(id);
        if (transform == nullptr)
            return;
        Animation* animation = store.GetComponent<Animation>(id);  // a level's own digit may lack one
        if (large) {
            transform->x_pos = x + EntryOnesX;
            transform->y_pos = 0.0f;
            transform->x_sca = EntryDigitScale;
            transform->y_sca = EntryDigitScale;
            if (animation != nullptr) {
                animation->frame = digit;
                animation->Handle = DigitsAnimation;
            }
            x -= EntryDigitStep;
        } else {
            // The ones digit 50 units in from the view's top right corner, the others to its left.
            transform->x_pos = (camera.viewWidth * 0.5f + x) - 50.0f;
            transform->y_pos = (camera.viewHeight * 0.5f + camera.eye[1]) - 50.0f;
            transform->z_pos = ScoreDepth;
            if (animation != nullptr)
                animation->frame = digit;
            x -= 50.0f;
        }
    }
}

void Scoreboard::ShowLeaderboard()
{
    const GameObjectTable& table = GameObjectTable::Instance();
    float x = TitleFirstX;
    for (std::size_t i = 0; i < title.size(); ++i) {
        std::string name = "Leaderboard" + std::to_string(i);
        // A title letter that the level file holds is left alone, and the row does not advance.
        if (table.FindGameObject(name) == InvalidObjectId) {
            CreateGlyph(name, LettersAnimation, LetterFrame(title[i]), x, TitleY);
            x += GlyphStep;
        }
        titleLetterNames.push_back(std::move(name));
    }

    float y = FirstRowY;
    for (const ScoreEntry& entry : entries) {
        x = NameFirstX;
        for (std::size_t k = 0; k < entry.name.size(); ++k) {
            std::string name = "Letter" + std::to_string(k);
            CreateGlyph(name, LettersAnimation, LetterFrame(entry.name[k]), x, y);
            entryLetterNames.push_back(std::move(name));
            x += GlyphStep;
        }

        // Leading zeros are drawn: 300 shows as 000300.
        std::uint32_t value = entry.score;
        x = ScoreOnesX;
        for (std::uint32_t d = 0; d < maxEntries; ++d) {
            std::string name = "EntryDigit" + std::to_string(d);
            CreateGlyph(name, DigitsAnimation, static_cast<std::int32_t>(value % 10), x, y);
            entryDigitNames.push_back(std::move(name));
            value /= 10;
            x -= GlyphStep;
        }
        y -= RowStep;
    }
}

void Scoreboard::RemoveScoreDigits() { RemoveNamed(scoreDigitNames); }

void Scoreboard::HideLeaderboard()
{
    RemoveNamed(titleLetterNames);
    RemoveNamed(entryLetterNames);
    RemoveNamed(entryDigitNames);
}

}  // namespace Engine
