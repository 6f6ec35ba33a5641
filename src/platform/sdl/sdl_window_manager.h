// What the desktop's window manager does for the game window. Kept apart from
// the rest of the SDL backend because the X11 headers' macros would clash
// with its names.
#pragma once

struct SDL_Window;

namespace dedaru {

// True when a window manager runs that makes windows fullscreen on request.
// A bare X server (a kiosk, Xvfb) has none: the window must cover the
// display by itself.
bool windowManagerMakesFullscreen(SDL_Window* window);

}  // namespace dedaru
