#include "engine/render/WindowManager.h"

#include <SDL_syswm.h>

#include <cstring>

#include "engine/core/SharedLibrary.h"

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define GAME_WINDOW_MANAGER_CHECK 1
#endif

namespace engine {

bool HasWindowManager(SDL_Window* window) {
#ifdef GAME_WINDOW_MANAGER_CHECK
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || !driver || std::strcmp(driver, "x11") != 0) return true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // The X library SDL has loaded already, looked up by hand: the game does not link it.
  static SharedLibrary x11("libX11.so.6");
  Atom (*intern)(Display*, const char*, Bool) = nullptr;
  int (*property)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*, unsigned long*,
                  unsigned char**) = nullptr;
  int (*release)(void*) = nullptr;
  Window (*rootOf)(Display*) = nullptr;
  if (!x11.Open() || !x11.Bind(intern, "XInternAtom") || !x11.Bind(property, "XGetWindowProperty") ||
      !x11.Bind(release, "XFree") || !x11.Bind(rootOf, "XDefaultRootWindow"))
    return true;
  // A window manager that follows the desktop conventions names its check window on the
  // root window.
  Display* d = info.info.x11.display;
  Atom check = intern(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (property(d, rootOf(d), check, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
      data) {
    found = items > 0;
    release(data);
  }
  return found;
#else
  (void)window;
  return true;
#endif
}

}  // namespace engine
