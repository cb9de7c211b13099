// The window display (SDL2): shows the console in a real window.
#pragma once

#include <memory>
#include <string>

#include "common/console.h"

namespace kynex {

// Opens the window. Returns nothing and sets `error` to one line for the
// user when no window can be opened (no X or Wayland display).
std::unique_ptr<Display> OpenWindowDisplay(std::string& error);

}  // namespace kynex
