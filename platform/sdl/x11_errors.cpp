#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace kynex {

namespace {

// SDL wakes a thread waiting for events by sending an event to the window
// over a second connection to the server. The window may be closed on the
// first connection just after; a server that takes the close first answers
// the wake-up with BadWindow, which arrives only when SDL closes the second
// connection, and the X library's own handler would then end the program
// with status 1 however it was ended.
XErrorHandler previousHandler = nullptr;

int PassOverClosedWindowWakeUp(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void PassOverWakeUpsToClosedWindows() {
  // The library SDL loads for its X driver, loaded here first so that SDL,
  // which keeps the handler it finds to put back when it ends, keeps this one.
  static void* const library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr || previousHandler != nullptr) return;
  using SetHandler = XErrorHandler (*)(XErrorHandler);
  auto set = reinterpret_cast<SetHandler>(dlsym(library, "XSetErrorHandler"));
  if (set == nullptr) return;
  // The one in place, the library's own when none was set.
  previousHandler = set(PassOverClosedWindowWakeUp);
}

}  // namespace kynex
