#include "platform/FullScreen.h"

#include "core/Log.h"
#include "platform/X11Window.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace Platform {
namespace {

bool SdlAsksFullScreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

SDL_Rect DisplayBounds(SDL_Window* window)
{
    SDL_Rect bounds{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0)
        return SDL_Rect{};
    return bounds;
}

bool Covers(const SDL_Rect& place, const SDL_Rect& display)
{
    return display.w > 0 && display.h > 0 && place.x == display.x && place.y == display.y && place.w == display.w
           && place.h == display.h;
}

#if defined(SDL_VIDEO_DRIVER_X11)

// Where the window stands on its screen (its client area, whatever frame a manager adds).
struct Placement {
    SDL_Rect place{};
    bool shown = false;
    ::Window root = 0;
};

bool Place(const X11Window& x, Placement& placement)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x.display, x.window, &attributes) == 0)
        return false;
    int left = 0;
    int top = 0;
    ::Window child = 0;
    if (XTranslateCoordinates(x.display, x.window, attributes.root, 0, 0, &left, &top, &child) == 0)
        return false;
    placement.place = {left, top, attributes.width, attributes.height};
    placement.shown = attributes.map_state == IsViewable;
    placement.root = attributes.root;
    return true;
}

// The 32-bit items (atoms, windows) of a window's property of this type; none when it is missing.
std::vector<unsigned long> ReadProperty(Display* display, ::Window window, const char* name, Atom type)
{
    std::vector<unsigned long> items;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count, &after, &data)
            != Success
        || data == nullptr)
        return items;
    if (actualType == type && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    XFree(data);
    return items;
}

bool requestFailed = false;
int NoteFailedRequest(Display*, XErrorEvent*)
{
    requestFailed = true;
    return 0;
}

// As ReadProperty, of a window that may be gone: its X error is noted here instead of ending
// the program in SDL's handler.
std::vector<unsigned long> ReadPropertyOfAnyWindow(Display* display, ::Window window, const char* name, Atom type)
{
    XSync(display, False);
    requestFailed = false;
    const auto previous = XSetErrorHandler(NoteFailedRequest);
    std::vector<unsigned long> items = ReadProperty(display, window, name, type);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (requestFailed)
        items.clear();
    return items;
}

// A window manager that grants full screen runs: the root names a check window that names
// itself (a manager that has gone may leave the root's name behind, pointing at no window)
// and lists full screen among the window states it handles.
bool ManagerGrantsFullScreen(Display* display, ::Window root)
{
    const std::vector<unsigned long> check = ReadProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.size() != 1)
        return false;
    const std::vector<unsigned long> itself =
        ReadPropertyOfAnyWindow(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (itself.size() != 1 || itself[0] != check[0])
        return false;
    const std::vector<unsigned long> states = ReadProperty(display, root, "_NET_SUPPORTED", XA_ATOM);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    return std::find(states.begin(), states.end(), fullScreen) != states.end();
}

// The request SDL sends when its own flag changes.
void AskManager(const X11Window& x, ::Window root, bool on)
{
    constexpr long Remove = 0;
    constexpr long Add = 1;
    constexpr long FromApplication = 1;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x.window;
    event.xclient.message_type = XInternAtom(x.display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = on ? Add : Remove;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = FromApplication;
    XSendEvent(x.display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// With no manager the window keeps its state list itself, so that a manager started later
// takes the window as it is: full screen stays full screen.
void NoteState(const X11Window& x, bool on)
{
    const Atom fullScreen = XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", False);
    std::vector<unsigned long> states = ReadProperty(x.display, x.window, "_NET_WM_STATE", XA_ATOM);
    states.erase(std::remove(states.begin(), states.end(), fullScreen), states.end());
    if (on)
        states.push_back(fullScreen);
    XChangeProperty(x.display, x.window, XInternAtom(x.display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
}

// A manager holds the window when it has put it into a frame of its own.
bool InFrame(const X11Window& x, ::Window root)
{
    ::Window rootOfTree = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(x.display, x.window, &rootOfTree, &parent, &children, &count) == 0)
        return false;
    if (children != nullptr)
        XFree(children);
    return parent != root;
}

void MoveTo(const X11Window& x, const SDL_Rect& place)
{
    XMoveResizeWindow(x.display, x.window, place.x, place.y, static_cast<unsigned int>(place.w),
                      static_cast<unsigned int>(place.h));
}

#endif

}  // namespace

void FullScreen::Attach(SDL_Window* gameWindow)
{
    window = gameWindow;
#if defined(SDL_VIDEO_DRIVER_X11)
    Placement placement;
    if (const std::optional<X11Window> x = X11WindowOf(window); x && Place(*x, placement))
        windowed = placement.place;
#endif
}

bool FullScreen::IsOn() const
{
    if (window == nullptr)
        return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (const std::optional<X11Window> x = X11WindowOf(window)) {
        Placement placement;
        return Place(*x, placement) && placement.shown && Covers(placement.place, DisplayBounds(window));
    }
#endif
    return SdlAsksFullScreen(window);
}

void FullScreen::Set(bool on)
{
    if (window == nullptr)
        return;
    const bool askedAlready = SdlAsksFullScreen(window) == on;
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        LogWarn("Full-screen mode could not be {}: {}", on ? "entered" : "left", SDL_GetError());
#if defined(SDL_VIDEO_DRIVER_X11)
    const std::optional<X11Window> x = X11WindowOf(window);
    Placement placement;
    if (!x || !Place(*x, placement))
        return;
    if (ManagerGrantsFullScreen(x->display, placement.root)) {
        if (askedAlready)
            AskManager(*x, placement.root, on);
    } else if (placement.shown && !InFrame(*x, placement.root)) {
        // Nobody answers SDL's request: without a manager a window's place is its own to set.
        // A manager that does not know full screen decides the place of a window it holds.
        const SDL_Rect display = DisplayBounds(window);
        const bool covers = Covers(placement.place, display);
        NoteState(*x, on);
        if (on && !covers) {
            windowed = placement.place;
            MoveTo(*x, display);
            XRaiseWindow(x->display, x->window);
        } else if (!on && covers && windowed.w > 0 && windowed.h > 0) {
            MoveTo(*x, windowed);
        }
    }
    XFlush(x->display);
#endif
}

}  // namespace Platform
