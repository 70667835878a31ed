#include "platform/DrawableSize.h"

#include "platform/X11Window.h"

#include <SDL.h>

namespace Platform {
namespace {

// The X window's own size, when the window is an X11 one; X11 has no scaled points, so it is
// both its pixels and its points.
bool XWindowSize(SDL_Window* window, int& width, int& height)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    const std::optional<X11Window> x = X11WindowOf(window);
    if (!x)
        return false;
    ::Window root = 0;
    int left = 0;
    int top = 0;
    unsigned int w = 0;
    unsigned int h = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (XGetGeometry(x->display, x->window, &root, &left, &top, &w, &h, &border, &depth) == 0)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace

void DrawableSize(SDL_Window* window, int& width, int& height)
{
    if (!XWindowSize(window, width, height))
        SDL_GL_GetDrawableSize(window, &width, &height);
}

void WindowPointSize(SDL_Window* window, int& width, int& height)
{
    if (!XWindowSize(window, width, height))
        SDL_GetWindowSize(window, &width, &height);
}

}  // namespace Platform
