// Consoles for tests that drive the console or a step directly: the headless
// display with a console on it, and a display that hands over given keys.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "common/stage.h"
#include "platform/headless_display.h"

namespace kynex::test {

// A console on the headless display, running `script` (none by default).
struct HeadlessConsole {
  explicit HeadlessConsole(DisplayKind kind = DisplayKind::Ega, const std::string& script = "")
      : display(kind, ParseScript(script)), con(display) {}
  HeadlessDisplay display;
  Console con;
};

// A record and a headless console, for one step of a stage run on its own.
struct StepRig : HeadlessConsole {
  using HeadlessConsole::HeadlessConsole;
  SharedState st;
  Context ctx{st, con};
};

// Hands the console the keys it was given, one a keyboard read; offers every
// screen mode.
class FeedDisplay : public Display {
 public:
  bool HasMode(int) const override { return true; }
  std::optional<KeyEvent> NextKey(Console&) override {
    if (keys.empty()) return std::nullopt;
    KeyEvent k = keys.front();
    keys.pop_front();
    return k;
  }
  void PageShown(Console&) override {}
  void Beep() override {}
  std::deque<KeyEvent> keys;
};

}  // namespace kynex::test
