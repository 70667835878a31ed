// The X11 window under an SDL window, for the platform files that ask the X server what SDL
// does not know (the window's real size, whether it covers its display). Include it only
// from .cpp files: the X headers' macros clash with the game's names.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>

namespace Platform {

#if defined(SDL_VIDEO_DRIVER_X11)
struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

// Nothing when the video driver is not X11 or the window is not an X11 one.
std::optional<X11Window> X11WindowOf(SDL_Window* window);
#endif

}  // namespace Platform
