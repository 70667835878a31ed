// FullScreen: whether the game window covers its display, and the one way it goes in and out
// of full screen. The renderer's device holds it; F11, the options dialog and the game update
// go through it. On X11 full screen is the window manager's to grant; where no manager runs,
// the window covers its display (or leaves it) by itself.
#pragma once

#include <SDL_rect.h>

struct SDL_Window;

namespace Platform {

class FullScreen {
public:
    // Follows this window from now on; its present place and size are where leaving full
    // screen returns to, until it fills its display by itself.
    void Attach(SDL_Window* gameWindow);

    // True when the window covers the whole of its display. On X11 this is read from the X
    // server each time, so a window manager started, stopped or acting later is seen; SDL's
    // own flag says only what was last asked for. Elsewhere it is SDL's flag.
    bool IsOn() const;

    // Asks for full screen (on) or a window. SDL asks the window manager. When SDL believes
    // it has asked already, the request goes to the manager again: the manager may have
    // started since, or taken full screen away. With no manager at all, a shown window moves
    // over its display, or back to where it was, at once. Under a manager that does not know
    // full screen (one without the desktop's standard window states) the window stays as
    // the manager keeps it.
    void Set(bool on);

private:
    SDL_Window* window = nullptr;
    SDL_Rect windowed{};  // X11: where the window stood before it covered its display by itself
};

}  // namespace Platform
