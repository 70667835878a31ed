/*
 * Per-process scratch state and probes for the tests: the temporary home that main records, a
 * working game folder under it, a byte-level UTF-8 check of log text, whole-file reads and writes,
 * the resident memory size, and a hidden OpenGL window whose back buffer can be read and whose
 * focus can be faked. UseScratchGameFolder needs SetTemporaryHome to have run first, and
 * ReadDrawable needs the window's GL context to be current.
 */
#include "TestSupport.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace TestSupport {

namespace {
// Empty until main calls SetTemporaryHome, so any path built on TemporaryHome before then is
// relative.
std::filesystem::path gHome;
}

void SetTemporaryHome(const std::filesystem::path& home) { gHome = home; }

const std::filesystem::path& TemporaryHome() { return gHome; }

std::filesystem::path UseScratchGameFolder(const std::filesystem::path& scripts)
{
    namespace fs = std::filesystem;
    const fs::path root = TemporaryHome() / "game";
    const fs::path resources = fs::path(VANTREL_SOURCE_DIR) / "Resources";
    fs::create_directories(root / "Resources");
    for (const char* folder : {"Images", "Animations", "Archetypes", "Audio", "Shaders"})
        fs::create_directory_symlink(resources / folder, root / "Resources" / folder);
    // Levels and Scripts are real copies so that anything a test saves lands under the temporary
    // home, while the other folders are only linked. A second call in one process throws, because
    // the links already exist.
    fs::copy(resources / "Levels", root / "Resources" / "Levels", fs::copy_options::recursive);
    fs::copy(scripts.empty() ? resources / "Scripts" : scripts, root / "Resources" / "Scripts",
             fs::copy_options::recursive);
    fs::current_path(root);
    return root;
}

std::size_t FirstUnprintable(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // Length from the lead byte: below 0x80 is one byte, C2–DF two, E0–EF three and F0–F4
        // four; continuation bytes, the overlong leads C0 and C1, and F5 upward give 0.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : (lead & 0xF0) == 0xE0 ? 3
                           : lead >= 0xF0 && lead <= 0xF4                  ? 4 : 0;
        if (length == 0 || at + length > text.size())
            return at;
        // The lead keeps its low 7 - length bits and each continuation byte adds six more: C3 A9
        // gives 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        std::uint32_t codePoint = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return at;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // The smallest code point each length may carry: E0 80 80 decodes to 0, which is below
        // 0x800, so it counts as overlong.
        constexpr std::uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        const bool malformed = codePoint < Least[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF);
        const bool control = (codePoint < 0x20 && codePoint != '\n') || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x2028 ||
                             codePoint == 0x2029;
        if (malformed || control)
            return at;
        at += length;
    }
    return std::string::npos;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    // The second number in statm is the resident page count; an unreadable file leaves it at 0, so
    // the result is 0.
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // Guarded because a bare file name has an empty parent path, which create_directories would
    // refuse.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

SDL_Window* OpenRenderWindow(int width, int height)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);  // nothing draws with a stencil
    return SDL_CreateWindow("Project Vantrel", 100, 50, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

std::vector<std::array<std::uint8_t, 4>> ReadDrawable(SDL_Window* window, int& width, int& height)
{
    SDL_GL_GetDrawableSize(window, &width, &height);
    std::vector<std::array<std::uint8_t, 4>> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Mesa's software rasteriser can hand back a read of the previous frame unless the
    // frame is finished first.
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::array<std::uint8_t, 4>> topDown(bottomUp.size());
    // glReadPixels fills rows from the bottom up: with height 2, top row 0 takes read row 1 and
    // top row 1 takes read row 0.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            topDown[static_cast<std::size_t>(y * width + x)] = bottomUp[static_cast<std::size_t>((height - 1 - y) * width + x)];
    return topDown;
}

bool PushFocus(SDL_Window* window, bool gained)
{
    SDL_Event focus{};
    focus.window.type = SDL_WINDOWEVENT;
    focus.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = SDL_GetWindowID(window);
    return SDL_PushEvent(&focus) == 1;
}

}  // namespace TestSupport
