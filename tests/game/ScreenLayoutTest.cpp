// Where the real game draws each screen's parts: every group of a screen (a frame, a title,
// a row of buttons, the score with its caption) is measured on the drawn 1280 x 720 frame,
// as the pixels that change when the group is hidden, and must stand centred across the view
// and wholly inside it. The screens are reached with the keys a player presses.
#include "GameDriver.h"

#include "core/ComponentStore.h"
#include "core/GameObjectTable.h"
#include "core/Sprite.h"
#include "game/GameState.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using EndToEnd::GameDriver;
using Pixels = std::vector<std::array<std::uint8_t, 4>>;

// The objects of a group: whole names, or a name ending in '*' for every name that starts so.
// A group inside a frame stands clear of the frame's border.
struct Group {
    const char* what;
    std::vector<std::string> names;
    bool insideFrame = false;  // of the screen's first group, its frame
};

// "MenuFrame.png" is 512 x 400 texels with a border 16 texels wide all round.
constexpr double FrameBorderShare = 16.0 / 400.0;

bool Matches(const std::string& pattern, const std::string& name)
{
    if (!pattern.empty() && pattern.back() == '*')
        return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return name == pattern;
}

// Sets the colour alpha of every sprite of the group (0 hides a sprite); the old alphas are
// handed back in `kept` and put back from it.
void SetAlpha(const Group& group, std::vector<float>& kept, bool hide)
{
    const Engine::GameObjectTable& table = Engine::GameObjectTable::Instance();
    Engine::ComponentStore& store = Engine::ComponentStore::Instance();
    std::size_t index = 0;
    for (std::uint32_t id = 0; id <= table.highestUsed && id < Engine::MaxGameObjects; ++id) {
        const auto* object = table.Get(id);
        Engine::Sprite* sprite = store.GetComponent<Engine::Sprite>(id);
        if (object == nullptr || sprite == nullptr)
            continue;
        const bool member = std::any_of(group.names.begin(), group.names.end(),
                                        [&](const std::string& pattern) { return Matches(pattern, object->name); });
        if (!member)
            continue;
        if (hide) {
            kept.push_back(sprite->Color[3]);
            sprite->Color[3] = 0.0f;
        } else {
            sprite->Color[3] = kept[index++];
        }
    }
}

struct Box {
    int left = 0;
    int top = 0;
    int right = -1;  // inclusive; right < left: nothing drawn
    int bottom = -1;
    bool Empty() const { return right < left; }
    double CentreX() const { return (left + right + 1) / 2.0; }
};

// The pixels that the group draws: those that differ between the frame with it and without it.
Box Measure(GameDriver& driver, const Group& group)
{
    std::vector<float> kept;
    SetAlpha(group, kept, true);
    driver.Frames(1);
    int width = 0;
    int height = 0;
    const Pixels without = driver.WorldPixels(width, height);
    SetAlpha(group, kept, false);
    driver.Frames(1);
    const Pixels with = driver.WorldPixels(width, height);
    Box box{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto& a = with[static_cast<std::size_t>(y * width + x)];
            const auto& b = without[static_cast<std::size_t>(y * width + x)];
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24)
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

void ToMainMenu(GameDriver& driver)
{
    ASSERT_TRUE(driver.FramesUntil([] { return GameStateIndex == 1; }, 400));
    driver.Frames(2);
}

void Press(GameDriver& driver, SDL_Keycode key, int times = 1)
{
    for (int press = 0; press < times; ++press)
        driver.Tap(key);
}

struct ScreenCase {
    const char* screen;
    std::function<void(GameDriver&)> reach;
    std::vector<Group> groups;  // a frame, where the screen has one, first
};

const std::vector<ScreenCase>& Screens()
{
    static const std::vector<ScreenCase> screens = {
        {"main menu", [](GameDriver& d) { ToMainMenu(d); },
         {{"buttons", {"StartButton", "LeaderboardButton", "HowToPlayButton", "OptionsButton", "CreditsButton",
                       "ExitButton"}}}},
        {"how to play",
         [](GameDriver& d) {
             ToMainMenu(d);
             Press(d, SDLK_DOWN, 2);
             Press(d, SDLK_RETURN);
         },
         {{"frame", {"HowToPlayBG"}},
          {"page", {"HowToPlayScreen"}, true},
          {"press Enter", {"EnterToContinue"}, true}}},
        {"options",
         [](GameDriver& d) {
             ToMainMenu(d);
             Press(d, SDLK_DOWN, 3);
             Press(d, SDLK_RETURN);
         },
         {{"frame", {"OptionsBG"}},
          {"title", {"OptionsText"}, true},
          {"choices", {"FSText", "FSBox", "MText", "MusicBox"}, true},
          {"leave", {"LeaveOptions"}, true}}},
        {"credits",
         [](GameDriver& d) {
             ToMainMenu(d);
             Press(d, SDLK_DOWN, 4);
             Press(d, SDLK_RETURN);  // measured as the roll starts: it scrolls through the edges
         },
         {{"roll", {"CreditsLogo", "Credit*"}}}},
        {"pause",
         [](GameDriver& d) {
             ToMainMenu(d);
             Press(d, SDLK_RETURN);
             d.Frames(30);
             Press(d, SDLK_ESCAPE);
         },
         {{"frame", {"Pause"}},
          {"title", {"PauseText"}, true},
          {"buttons", {"ResumeButton", "RestartButton", "HowToPlayButton", "OptionsButton", "CreditsButton",
                       "ReturnButton", "QuitButton"},
           true}}},
        {"pause's how to play",
         [](GameDriver& d) {
             ToMainMenu(d);
             Press(d, SDLK_RETURN);
             d.Frames(30);
             Press(d, SDLK_ESCAPE);
             Press(d, SDLK_DOWN, 2);
             Press(d, SDLK_RETURN);
         },
         {{"frame", {"HowToPlayBG"}},
          {"page", {"HowToPlayScreen"}, true},
          {"press Enter", {"EnterToContinue"}, true}}},
        {"confirm",
         [](GameDriver& d) {
             ToMainMenu(d);
             Press(d, SDLK_UP);  // Exit
             Press(d, SDLK_RETURN);
         },
         {{"frame", {"Confirm"}}, {"question", {"ConfirmText"}, true}, {"answers", {"YesButton", "NoButton"}, true}}},
        {"score entry",
         [](GameDriver& d) {
             ToMainMenu(d);
             Press(d, SDLK_RETURN);
             d.Frames(30);
             Press(d, SDLK_F1);
             d.Frames(120);  // the sparks of the level left behind die away
         },
         {{"banner", {"LevelComplete"}},
          {"score", {"ScoreCaption", "ScoreDigit*"}},
          {"press Enter", {"ScoresContinue"}}}},
        {"leaderboard",
         [](GameDriver& d) {
             ToMainMenu(d);
             Press(d, SDLK_RETURN);
             d.Frames(30);
             Press(d, SDLK_F1);     // the level skipped: its score is entered
             Press(d, SDLK_RETURN);  // and shown on the leaderboard
             d.Frames(120);
         },
         {{"frame", {"BoardFrame"}},
          {"title", {"Leaderboard*"}, true},
          {"rows", {"Letter*", "EntryDigit*"}, true},
          {"press Enter", {"ScoreboardContinue"}}}},
    };
    return screens;
}

// A group counts as centred within this many pixels of the view's middle.
constexpr double CentreTolerance = 3.0;

}  // namespace

// One game per process: the engine's singletons start fresh for each screen.
class ScreenLayout : public testing::TestWithParam<std::size_t> {};

TEST_P(ScreenLayout, EveryGroupStandsCentredAndInsideTheView)
{
    const ScreenCase& screen = Screens()[GetParam()];
    GameDriver driver;
    screen.reach(driver);
    if (HasFatalFailure())
        return;
    driver.Frames(1);  // every image drawn once, so uploaded
    int width = 0;
    int height = 0;
    driver.WorldPixels(width, height);
    Box frame;
    for (const Group& group : screen.groups) {
        const Box box = Measure(driver, group);
        if (&group == &screen.groups.front())
            frame = box;
        std::printf("%-20s %-16s x %4d..%4d  y %4d..%4d  centre %+.1f\n", screen.screen, group.what, box.left,
                    box.right, box.top, box.bottom, box.CentreX() - width / 2.0);
        ASSERT_FALSE(box.Empty()) << group.what << " draws nothing";
        EXPECT_NEAR(box.CentreX(), width / 2.0, CentreTolerance) << group.what;
        EXPECT_GT(box.left, 0) << group.what;
        EXPECT_GT(box.top, 0) << group.what;
        EXPECT_LT(box.right, width - 1) << group.what;
        EXPECT_LT(box.bottom, height - 1) << group.what;
        if (group.insideFrame) {
            const int border = static_cast<int>(std::ceil((frame.bottom - frame.top + 1) * FrameBorderShare));
            EXPECT_GT(box.left, frame.left + border) << group.what;
            EXPECT_GT(box.top, frame.top + border) << group.what;
            EXPECT_LT(box.right, frame.right - border) << group.what;
            EXPECT_LT(box.bottom, frame.bottom - border) << group.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, testing::Range<std::size_t>(0, Screens().size()),
                         [](const testing::TestParamInfo<std::size_t>& param) {
                             std::string name = Screens()[param.param].screen;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

namespace {

// Pixels of the overview that stand out from the sky in a thin horizontal line: unlike the
// sky two rows above and two rows below them. A row holding many of them is a seam.
int SeamRows(const Pixels& pixels, int width, int height, std::vector<int>& rows)
{
    const auto& sky = pixels.front();  // the top left corner shows sky on every overview
    const auto isSky = [&](int x, int y) {
        const auto& p = pixels[static_cast<std::size_t>(y * width + x)];
        return std::abs(p[0] - sky[0]) + std::abs(p[1] - sky[1]) + std::abs(p[2] - sky[2]) < 12;
    };
    for (int y = 2; y < height - 2; ++y) {
        int line = 0;
        for (int x = 0; x < width; ++x)
            line += !isSky(x, y) && isSky(x, y - 2) && isSky(x, y + 2) ? 1 : 0;
        if (line > 40)
            rows.push_back(y);
    }
    return static_cast<int>(rows.size());
}

class OverviewSky : public testing::TestWithParam<int> {};

}  // namespace

// The level-complete overview shows a whole level at about a thirteenth of its play size:
// the scenery's edges must not draw lines across the sky.
TEST_P(OverviewSky, HasNoSeams)
{
    const int level = GetParam();
    GameDriver driver;
    ToMainMenu(driver);
    Press(driver, SDLK_RETURN);  // "Level 1"
    for (int next = 2; next <= level; ++next) {
        Press(driver, SDLK_F1);      // skipped: to the score entry
        Press(driver, SDLK_RETURN);  // the leaderboard
        Press(driver, SDLK_RETURN);  // the next level
    }
    ASSERT_EQ(GameStateIndex, level + 2);
    driver.Frames(30);
    driver.game().levelChangeRequested = 1;  // the level's goal reached, as its gate script does
    driver.Frames(3);
    ASSERT_EQ(driver.game().levelCompleteShown, 1);
    int width = 0;
    int height = 0;
    const Pixels overview = driver.WorldPixels(width, height);
    std::vector<int> rows;
    EXPECT_EQ(SeamRows(overview, width, height, rows), 0) << "first seam at row " << (rows.empty() ? -1 : rows[0]);
}

INSTANTIATE_TEST_SUITE_P(Levels, OverviewSky, testing::Values(1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& param) { return "Level" + std::to_string(param.param); });
