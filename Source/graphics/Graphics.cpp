/*
 * Runs the game window's OpenGL renderer. Each constructor calls Start, and Start runs Initialize.
 * Initialize makes the device, viewport, shaders, meshes, samplers, blending and texture list in
 * that order, stops at the first failure and records its message in startupFailure, then starts
 * the UI. The flag ready is set only after a full start, and it gates NewUiFrame, Render, RenderUi
 * and Present, which do nothing otherwise. Each frame, Render clears the target, feeds the
 * camera's matrices to the batcher, queues sprites and particles through a SpritePass and draws
 * the batches. Present then shows the frame and tells the texture list. The destructor takes
 * everything down in reverse.
 */
#include "graphics/Graphics.h"

#include "core/Log.h"
#include "graphics/Camera.h"
#include "graphics/GlSupport.h"
#include "graphics/ImageDecoder.h"
#include "graphics/SpritePass.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <limits>
#include <utility>

Graphics::Graphics(SDL_Window* gameWindow) : Graphics(gameWindow, GameShaderFolder, GameImageFolder) {}

// The decoder is already working on its folder, so that folder becomes imageFolder, and
// InitTextureList loads from the decoder instead of reading the folder again.
Graphics::Graphics(SDL_Window* gameWindow, Render::ImageDecoder& images)
    : window(gameWindow), shaderFolder(GameShaderFolder), imageFolder(images.Folder()), startedImages(&images)
{
    Start();
}

Graphics::Graphics(SDL_Window* gameWindow, std::filesystem::path shaderPath, std::filesystem::path imagePath)
    : window(gameWindow), shaderFolder(std::move(shaderPath)), imageFolder(std::move(imagePath))
{
    Start();
}

void Graphics::Start()
{
    LogInfo("Initializing Graphics...");
    // A failed start pushes SDL_QUIT so the main loop ends; ready stays false, so the per-frame
    // calls do nothing until then.
    if (Initialize() != Success) {
        LogError("Failed to initialize Graphics!");
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return;
    }
    ready = true;
    LogInfo("Graphics Initialized");
}

std::int32_t Graphics::Initialize()
{
    struct Step {
        std::int32_t (Graphics::*run)();
        const char* failureMessage;
    };
    // The order matters: every later step issues OpenGL calls that need the context made by the
    // first step, and InitMeshes reads device.uniformOffsetAlignment from the created device.
    static constexpr Step steps[] = {
        {&Graphics::InitDeviceAndSwapChain, "Failed to initialize swap chain and/or device!"},
        {&Graphics::InitViewport, "Failed to initialize viewport!"},
        {&Graphics::InitShaders, "Failed to initialize shaders!"},
        {&Graphics::InitMeshes, "Failed to initialize meshes!"},
        {&Graphics::InitSampler, "Failed to initialize sampler!"},
        {&Graphics::InitBlending, "Failed to initialize alpha blending!"},
        {&Graphics::InitTextureList, "Failed to initialize texture list!"},
    };
    for (const Step& step : steps) {
        if ((this->*step.run)() != Success) {
            LogError(step.failureMessage);
            startupFailure = step.failureMessage;
            return Failure;
        }
    }
    // UI trouble never fails the start: InitUi only warns and returns Success.
    return InitUi();
}

std::int32_t Graphics::InitDeviceAndSwapChain()
{
    const Engine::Camera& camera = *Engine::Camera::Instance();
    // The target takes the camera's view size at start-up.
    return device.Create(window, static_cast<int>(camera.viewWidth), static_cast<int>(camera.viewHeight)) ? Success
                                                                                                           : Failure;
}

std::int32_t Graphics::InitViewport()
{
    // Set once: the target keeps its start-up size when the camera's view size changes.
    glViewport(0, 0, static_cast<GLsizei>(Engine::Camera::Instance()->viewWidth),
               static_cast<GLsizei>(Engine::Camera::Instance()->viewHeight));
    glDepthRange(0.0, 1.0);
    return Success;
}

std::int32_t Graphics::InitShaders() { return shaders.Build(shaderFolder) ? Success : Failure; }

std::int32_t Graphics::InitMeshes()
{
    for (Mesh& mesh : BuildStandardMeshes())
        batcher.meshes.push_back(std::move(mesh));
    return batcher.Create(device.uniformOffsetAlignment) ? Success : Failure;
}

std::int32_t Graphics::InitSampler()
{
    // The result is dropped here, so the check after the block reports only errors from these
    // calls.
    Render::NoGlError();
    glGenSamplers(1, &samplerState);
    glGenSamplers(1, &fullSizeSampler);
    glGenSamplers(1, &edgeSampler);
    glGenSamplers(1, &fullSizeEdgeSampler);
    for (const GLuint sampler : {samplerState, fullSizeSampler, edgeSampler, fullSizeEdgeSampler}) {
        // This makes four combinations. samplerState is mipmapped and repeating, fullSizeSampler
        // is linear and repeating, edgeSampler is mipmapped and clamped, and fullSizeEdgeSampler
        // is linear and clamped.
        const bool levels = sampler == samplerState || sampler == edgeSampler;
        const GLint wrap = sampler == edgeSampler || sampler == fullSizeEdgeSampler ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, levels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, wrap);
        glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, 0.0f);
        glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, 0.0f);
        // With no upper level-of-detail limit, every mip level a texture has can be sampled.
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, std::numeric_limits<float>::max());
        const GLfloat border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
    }
    // Unit 0 defaults to the mipmapped repeating sampler; DrawBatches receives all four.
    glBindSampler(0, samplerState);
    if (!Render::NoGlError()) {
        LogError("Failed to initialize sampler state!");
        return Failure;
    }
    return Success;
}

std::int32_t Graphics::InitBlending()
{
    Render::NoGlError();
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // Colour blends source-over by source alpha, but destination alpha is replaced, not
    // accumulated. For example, drawing alpha 0.5 over a texel of alpha 1 leaves 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!Render::NoGlError()) {
        LogError("Failed to initialize alpha blending!");
        return Failure;
    }
    return Success;
}

std::int32_t Graphics::InitTextureList()
{
    // The texture list loads from the started decoder when there is one, else from the image
    // folder.
    const bool loaded = startedImages != nullptr ? textures.Load(*startedImages) : textures.Load(imageFolder);
    return loaded ? Success : Failure;
}

std::int32_t Graphics::InitUi()
{
    if (!ui.Start(window, device.context, device.targetWidth, device.targetHeight))
        LogWarn("The UI could not be started: the editor's windows will not show");
    return Success;
}

Graphics::~Graphics()
{
    // The context is made current first, because the OpenGL deletions below act on the current
    // context.
    if (device.context != nullptr)
        SDL_GL_MakeCurrent(window, device.context);
    // The UI first, then the images and the meshes' CPU copies, then the GPU objects in
    // reverse order of making.
    ui.Shutdown();
    // The UI shutdown above runs even when device creation never got a context.
    if (device.context == nullptr)
        return;  // no OpenGL object was ever made
    textures.Clear();
    batcher.meshes.clear();
    batcher.ReleaseConstantBuffer();
    glDeleteSamplers(1, &fullSizeEdgeSampler);
    glDeleteSamplers(1, &edgeSampler);
    glDeleteSamplers(1, &fullSizeSampler);
    glDeleteSamplers(1, &samplerState);
    batcher.ReleaseMeshBuffers();
    shaders.Release();
    device.Release();
}

void Graphics::NewUiFrame()
{
    if (ready)
        ui.BeginFrame();
}

void Graphics::Render()
{
    if (!ready)
        return;
    static constexpr float ClearColour[3] = {0.6f, 1.0f, 1.0f};
    device.BeginWorld(ClearColour);

    const Engine::Camera& camera = *Engine::Camera::Instance();
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 projection = camera.ProjectionMatrix();
    batcher.BeginFrame(view, projection, device.targetWidth, device.targetHeight);
    // The last two arguments are target pixels per view unit. For example, a 1920-wide target over
    // a 960-wide view gives 2.
    SpritePass pass(batcher, textures, shaders, view, projection, device.targetWidth, device.targetHeight,
                    static_cast<float>(device.targetWidth) / camera.viewWidth,
                    static_cast<float>(device.targetHeight) / camera.viewHeight);
    pass.QueueSprites();
    pass.QueueParticles();
    batcher.DrawBatches({samplerState, fullSizeSampler, edgeSampler, fullSizeEdgeSampler});
    device.ShowTargetOnWindow();
}

void Graphics::RenderUi()
{
    if (ready)
        ui.Render();
}

void Graphics::Present()
{
    if (!ready)
        return;
    // The texture list is told only after the frame has been shown.
    device.Present();
    textures.FramePresented();
}
