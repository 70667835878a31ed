/*
 * Both functions find the X11 display and window behind an SDL window and give up when there is
 * none; ReadXWindow copies the window's whole area into an XPicture row by row, while MoveXWindow
 * asks the server to move and resize it.
 */
#include "XWindowPixels.h"

#include "platform/X11Window.h"

#include <X11/Xutil.h>

namespace EndToEnd {

std::optional<XPicture> ReadXWindow(SDL_Window* window)
{
    const std::optional<Platform::X11Window> xWindow = Platform::X11WindowOf(window);
    if (!xWindow)
        return std::nullopt;
    // Syncing first makes requests still queued, such as a move, land before the size and pixels
    // are read.
    XSync(xWindow->display, False);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(xWindow->display, xWindow->window, &attributes) == 0)
        return std::nullopt;
    XImage* image = XGetImage(xWindow->display, xWindow->window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return std::nullopt;
    XPicture picture{attributes.width, attributes.height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(picture.width * picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Each channel is masked, then shifted down: with masks 0xff0000, 0xff00 and 0xff,
            // pixel 0x336699 gives 51, 102, 153.
            picture.pixels.push_back({static_cast<int>((pixel & image->red_mask) >> 16),
                                      static_cast<int>((pixel & image->green_mask) >> 8),
                                      static_cast<int>(pixel & image->blue_mask)});
        }
    XDestroyImage(image);
    return picture;
}

void MoveXWindow(SDL_Window* window, int x, int y, int width, int height)
{
    const std::optional<Platform::X11Window> xWindow = Platform::X11WindowOf(window);
    if (!xWindow)
        return;
    XMoveResizeWindow(xWindow->display, xWindow->window, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    // Syncing here has the server apply the move before the caller reads the window.
    XSync(xWindow->display, False);
}

}  // namespace EndToEnd
