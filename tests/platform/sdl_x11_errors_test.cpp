// X errors on a connection of the test's own, as SDL's wake-up connection
// gets them when the window it wakes has just been closed.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "platform/sdl/x11_errors.h"
#include "tests/e2e/window_xvfb.h"

namespace kynex {
namespace {

// Sends an event to a window that is already closed, or maps it when
// `map`, and waits for the server's answer; then ends with 0.
[[noreturn]] void UseAClosedWindow(const std::string& name, bool map) {
  Display* display = XOpenDisplay(name.c_str());
  if (display == nullptr) _exit(2);
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(display, window);
  if (map) {
    XMapWindow(display, window);
  } else {
    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = window;
    wake.xclient.format = 32;
    XSendEvent(display, window, False, NoEventMask, &wake);
  }
  XSync(display, False);
  XCloseDisplay(display);
  _exit(0);
}

TEST(XErrors, AWakeUpToAClosedWindowIsPassedOverAndOtherErrorsStillEndTheProgram) {
  if (!xvfb::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  xvfb::Server server;
  ASSERT_TRUE(server.ok());
  // Without the handler the X library ends the program at once.
  EXPECT_EXIT(UseAClosedWindow(server.display(), false), testing::ExitedWithCode(1), "BadWindow");
  EXPECT_EXIT(
      {
        PassOverWakeUpsToClosedWindows();
        UseAClosedWindow(server.display(), false);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        PassOverWakeUpsToClosedWindows();
        UseAClosedWindow(server.display(), true);
      },
      testing::ExitedWithCode(1), "BadWindow");
}

}  // namespace
}  // namespace kynex
