// What a console is shown on: a display only shows finished pictures, hands
// over keys and beeps; everything else is the console's.
#pragma once

#include <cstdint>
#include <optional>

#include "common/keys.h"
#include "common/stage_control.h"  // ProgramEnd, which NextKey may throw

namespace kynex {

class Console;

class Display {
 public:
  virtual ~Display() = default;
  // Whether the display offers screen mode kModeEga (640x350x16) or kModeCga
  // (640x200x2); text mode is always there.
  virtual bool HasMode(int mode) const = 0;
  // The program reads the keyboard and the console holds no key: hand over
  // the next key, or nothing. May end the program (ProgramEnd).
  virtual std::optional<KeyEvent> NextKey(Console& console) = 0;
  // The visible page was exchanged (an animation frame is complete).
  virtual void PageShown(Console& console) = 0;
  virtual void Beep() = 0;
  // Display ticks (for blinking): a counter that only the display advances.
  virtual std::uint64_t Ticks() const { return 0; }
};

}  // namespace kynex
