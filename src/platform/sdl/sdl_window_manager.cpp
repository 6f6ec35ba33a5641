#include "platform/sdl/sdl_window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(DEDARU_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace dedaru {

bool windowManagerMakesFullscreen(SDL_Window* window) {
#if defined(DEDARU_HAVE_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    // An EWMH window manager announces itself on the root window.
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    const bool announced = status == Success && data != nullptr && count == 1;
    if (data != nullptr) XFree(data);
    return announced;
  }
#else
  (void)window;
#endif
  return true;  // other systems' window managers (Wayland compositors and the like) always do
}

}  // namespace dedaru
