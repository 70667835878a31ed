/*
 * Finds the X11 display and window behind an SDL window, giving nothing unless SDL's current video
 * driver is x11 and the window-manager info reports an X11 subsystem.
 */
#include "platform/X11Window.h"

#include <cstring>

namespace Platform {

#if defined(SDL_VIDEO_DRIVER_X11)
std::optional<X11Window> X11WindowOf(SDL_Window* window)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (window == nullptr || driver == nullptr || std::strcmp(driver, "x11") != 0)
        return std::nullopt;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the compiled SDL version filled in first, or it fails.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
}
#endif

}  // namespace Platform
