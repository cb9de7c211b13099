// The headless display: the console with no window, driven by a script of
// keys and waits, for tests and automation. It hands over the next key only
// when the program reads the keyboard and holds nothing; `wait N` lets N
// empty reads pass (one per animation frame); when the script is used up and
// the program reads the keyboard, the run ends cleanly.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "common/console.h"

namespace kynex {

// One line of a script.
struct ScriptStep {
  enum class Kind { Key, Wait, Shot } kind = Kind::Key;
  KeyEvent key{};    // Kind::Key: a key, or what the mouse does
  int count = 0;     // Kind::Wait
  std::string name;  // Kind::Shot
};

// Parses script text: `type TEXT`, `key NAME`, `click X Y`, `doubleclick X
// Y`, `wheel N [X Y]` (X, Y in the 640x350 screen's pixels; N notches,
// positive away from the user; the wheel turns where the pointer was left
// without X and Y), `wait N`, `shot NAME`, `#` comments and blank lines. Throws std::runtime_error
// naming the bad line.
std::vector<ScriptStep> ParseScript(std::istream& in);
std::vector<ScriptStep> ParseScript(const std::string& text);
// The key a `key NAME` line names (Enter, Esc, F1, Up, KpUp, a character...).
std::optional<KeyEvent> KeyByName(const std::string& name);

enum class DisplayKind { Ega, Cga, TextOnly };

class HeadlessDisplay : public Display {
 public:
  using ShotHandler = std::function<void(const std::string& name, Console& console)>;

  HeadlessDisplay(DisplayKind kind, std::vector<ScriptStep> script);

  bool HasMode(int mode) const override;
  std::optional<KeyEvent> NextKey(Console& console) override;
  void PageShown(Console& console) override;
  void Beep() override { ++beeps_; }
  std::uint64_t Ticks() const override { return ticks_; }

  // Shots go to DIR/NAME.png and DIR/NAME.txt when a folder is set, and to
  // the handler when one is set.
  void SetShotFolder(std::string dir) { shotDir_ = std::move(dir); }
  void SetShotHandler(ShotHandler handler) { onShot_ = std::move(handler); }
  // Writes NAME.png and NAME.txt of the visible page into `dir`.
  static void WriteShot(Console& console, const std::string& dir, const std::string& name);

  int beeps() const { return beeps_; }
  int keyReads() const { return reads_; }
  int pagesShown() const { return flips_; }
  bool scriptUsedUp() const { return next_ >= script_.size() && waitLeft_ == 0; }

 private:
  DisplayKind kind_;
  std::vector<ScriptStep> script_;
  std::size_t next_ = 0;
  int waitLeft_ = 0;
  std::string shotDir_;
  ShotHandler onShot_;
  int beeps_ = 0;
  int reads_ = 0;
  int flips_ = 0;
  std::uint64_t ticks_ = 0;
};

}  // namespace kynex
