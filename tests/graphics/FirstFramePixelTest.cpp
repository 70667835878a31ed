// The first frame of every shipped level, and of the credits, drawn offscreen with the
// game's images and shaders and compared pixel for pixel with reference images kept in
// fixtures/first-frames/. The references pin the picture: a change to how the renderer
// draws (its order, its states, what it skips) must leave every pixel as it was.
//
// The credits are drawn from a copy of their level kept beside the references, so the
// comparison holds whatever the shipped credits come to show. After a deliberate change to
// the levels or images, VANTREL_WRITE_FIRST_FRAMES=1 writes the references anew.
#include "RenderFixture.h"

#include "core/SystemManager.h"
#include "core/Transform.h"
#include "data/LevelManager.h"
#include "gameplay/ParallaxSystem.h"
#include "gameplay/ParticleSystem.h"
#include "graphics/Camera.h"
#include "core/ComponentStore.h"
#include "core/GameObjectTable.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace RenderTest;

namespace {

const std::filesystem::path ReferenceFolder =
    std::filesystem::path(VANTREL_SOURCE_DIR) / "tests" / "graphics" / "fixtures" / "first-frames";

struct FirstFrame {
    const char* level;      // the name the level is loaded by
    const char* reference;  // its image in ReferenceFolder
};

// Every level of the shipped list; "Credits (copy)" is the credits copy added to the list.
const FirstFrame Frames[] = {
    {"Splash Screen", "SplashScreen.png"}, {"Main Menu", "MainMenu.png"}, {"Credits (copy)", "Credits.png"},
    {"Level 1", "Level1.png"},             {"Level 2", "Level2.png"},     {"Level 3", "Level3.png"},
    {"Level 4", "Level4.png"},             {"Scoreboard", "Scoreboard.png"}, {"Scores", "Scores.png"},
};

// The camera as the game places it on a level's first frame: on the player with the play
// view where there is one, at its start values elsewhere; the scenery follows it.
void PlaceCamera()
{
    Engine::Camera& camera = *Engine::Camera::Instance();
    camera.eye[0] = camera.eye[1] = 0.0f;
    camera.viewWidth = 1280.0f;
    camera.viewHeight = 720.0f;
    const std::uint32_t player = Engine::GameObjectTable::Instance().FindGameObject("Player");
    const Engine::Transform* feet = player != Engine::InvalidObjectId
                                        ? Engine::ComponentStore::Instance().GetComponent<Engine::Transform>(player)
                                        : nullptr;
    if (feet != nullptr) {
        camera.followedObjectId = static_cast<std::int32_t>(player);
        camera.eye[0] = feet->x_pos;
        camera.eye[1] = feet->y_pos;
        camera.viewWidth = 1920.0f;
        camera.viewHeight = 1080.0f;
    }
    Engine::GetSystem<Engine::ParallaxSystem>()->Update();
}

// Rows from the bottom (OpenGL's order) to rows from the top (the PNG's), or back.
std::vector<std::uint8_t> FlipRows(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
    return flipped;
}

}  // namespace

class FirstFramePixels : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        Engine::Camera& camera = *Engine::Camera::Instance();  // the target takes its start-up view
        camera.viewWidth = 1280.0f;
        camera.viewHeight = 720.0f;
        Engine::LevelManager& levels = Engine::LevelManager::Instance();
        levels.LoadLevelNames();
        levels.levelNames.push_back("Credits (copy)");
        levels.levelPaths.push_back((ReferenceFolder / "Credits.json").string());
    }

    void StartWithGameImages()
    {
        StartGraphics(GameShaderFolder(), std::filesystem::path(VANTREL_SOURCE_DIR) / "Resources" / "Images");
    }

    // Sixty turned, mirrored, tinted sprites of every mesh, and particles, on the start view.
    void TurnedScene()
    {
        for (std::uint32_t id = 0; id <= Engine::GameObjectTable::Instance().highestUsed; ++id)
            Engine::GameObjectTable::Instance().RemoveGameObject(id);
        PlaceCamera();
        const char* images[] = {"Mountains.png", "PlayerIdle0R.png", "Enemy.png", "Lava.png", "GroundTop.png", "missing.png"};
        for (int i = 0; i < 60; ++i) {
            const std::uint32_t id = AddSprite(static_cast<float>((i * 97) % 1200 - 600), static_cast<float>((i * 61) % 680 - 340),
                                               static_cast<float>(i % 7) - 3.0f, 20.0f + static_cast<float>(i % 9) * 15.0f,
                                               (i % 5 == 0 ? -1.0f : 1.0f) * (15.0f + static_cast<float>(i % 4) * 20.0f),
                                               images[i % 6],
                                               {static_cast<std::uint8_t>(255 - i * 3), 200, static_cast<std::uint8_t>(i * 4),
                                                static_cast<std::uint8_t>(i % 3 == 0 ? 140 : 255)},
                                               i % 3);
            Engine::ComponentStore::Instance().GetComponent<Engine::Transform>(id)->rot = 0.37f * static_cast<float>(i);
        }
        auto& particles = Engine::GetSystem<Engine::ParticleSystem>()->particles;
        for (int i = 0; i < 40; ++i) {
            Engine::Particle particle;
            particle.x = static_cast<float>((i * 71) % 1200 - 600);
            particle.y = static_cast<float>((i * 29) % 680 - 340);
            particle.z = -4.0f;
            particle.scaleX = particle.scaleY = 6.0f + static_cast<float>(i % 5);
            particle.rotation = 0.2f * static_cast<float>(i);
            particle.texture = "DashOrb.png";
            particle.color[3] = 0.6f;
            particle.alive = true;
            particles.push_back(particle);
        }
    }

    void TearDown() override
    {
        Engine::GetSystem<Engine::ParticleSystem>()->particles.clear();
        RenderFixture::TearDown();
    }

    // Draws a frame: the FNV-1a checksum of its colour channels, in hex.
    std::string FrameChecksum()
    {
        RenderFrame();
        const std::vector<std::uint8_t> drawn = ReadWorldFrame();
        std::uint64_t hash = 14695981039346656037ull;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (i % 4 != 3)
                hash = (hash ^ drawn[i]) * 1099511628211ull;
        return fmt::format("{:016x}", hash);
    }

    // Draws a frame and compares it with the reference image of this name.
    void ExpectFrameMatches(const char* referenceName)
    {
        const int width = graphics->device.targetWidth;
        const int height = graphics->device.targetHeight;
        RenderFrame();
        const std::vector<std::uint8_t> drawn = FlipRows(ReadWorldFrame(), width, height);
        const std::filesystem::path reference = ReferenceFolder / referenceName;
        if (std::getenv("VANTREL_WRITE_FIRST_FRAMES") != nullptr) {
            ASSERT_NE(stbi_write_png(reference.string().c_str(), width, height, 4, drawn.data(), width * 4), 0);
            return;
        }
        int w = 0, h = 0, channels = 0;
        stbi_uc* expected = stbi_load(reference.string().c_str(), &w, &h, &channels, 4);
        ASSERT_NE(expected, nullptr) << reference;
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
        // The colour channels, as the window shows them (its picture has no alpha), each let off
        // by one so that a rounding step of a newer Mesa does not read as a changed picture.
        int differing = 0;
        int firstAt = -1;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (i % 4 != 3 && std::abs(drawn[i] - expected[i]) > 1 && differing++ == 0)
                firstAt = static_cast<int>(i / 4);
        stbi_image_free(expected);
        EXPECT_EQ(differing, 0) << "first differing pixel at column " << firstAt % width << ", row "
                                << firstAt / width << " from the top";
    }
};

TEST_F(FirstFramePixels, EveryLevelsFirstFrameMatchesItsReference)
{
    StartWithGameImages();  // on a window of the view's size, drawn onto it directly
    for (const FirstFrame& frame : Frames) {
        SCOPED_TRACE(frame.level);
        Engine::LevelManager::Instance().LoadLevel(frame.level);
        ASSERT_EQ(Engine::LevelManager::Instance().currentLevel, frame.level);
        PlaceCamera();
        ExpectFrameMatches(frame.reference);
        EXPECT_EQ(graphics->device.WorldFramebuffer(), 0u) << "drawn into a target of its own";
    }
}

// What the levels hardly show: turned and mirrored sprites, the triangle and the disc,
// tints and part-transparent colours over each other, and particles over the sprites.
// Drawn into the renderer's own target (the window is larger than the view): an edge that
// runs exactly through pixel centres may fall the other way on the window's framebuffer,
// which Mesa draws upside down, and this frame has such edges.
TEST_F(FirstFramePixels, TurnedTintedAndOverlappingSpritesMatchTheirReference)
{
    ReopenWindow(1400, 800);
    StartWithGameImages();
    TurnedScene();
    ExpectFrameMatches("TurnedSprites.png");
    EXPECT_NE(graphics->device.WorldFramebuffer(), 0u) << "drawn onto the window";
}

// Later frames, once every image has its smaller levels, as the game's levels are drawn after
// its first seconds: each frame's colour channels against the checksum kept for it.
TEST_F(FirstFramePixels, FramesWithEveryImagesSmallerLevelsMatchTheirChecksums)
{
    ReopenWindow(1400, 800);  // the turned sprites' edges, as above
    StartWithGameImages();
    graphics->textures.UploadEvery();
    graphics->textures.BuildPendingMipmaps(std::numeric_limits<std::size_t>::max());
    std::map<std::string, std::string> checksums;
    for (const FirstFrame& frame : Frames) {
        Engine::LevelManager::Instance().LoadLevel(frame.level);
        PlaceCamera();
        checksums[frame.reference] = FrameChecksum();
    }
    TurnedScene();
    checksums["TurnedSprites.png"] = FrameChecksum();

    const std::filesystem::path file = ReferenceFolder / "with-smaller-levels.txt";
    if (std::getenv("VANTREL_WRITE_FIRST_FRAMES") != nullptr) {
        std::ofstream out(file);
        for (const auto& [name, sum] : checksums)
            out << name << ' ' << sum << '\n';
        return;
    }
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::map<std::string, std::string> expected;
    for (std::string name, sum; in >> name >> sum;)
        expected[name] = sum;
    EXPECT_EQ(checksums, expected);
}
