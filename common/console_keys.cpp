// Keyboard of the console: polling, line input and key traps.
#include <cctype>

#include "common/console.h"

namespace kynex {

namespace {

// Scan codes of the character keys of a PC keyboard (US layout), so that a
// user key trap defined by scan code sees typed characters as well.
std::uint8_t ScanOfChar(char c) {
  // Codes run on along each keyboard row, so a key's code is the row's first code plus its
  // position: 'd' and 'D' are both third in the row starting at 30 and give 32. Each shifted row
  // must be as long as its plain one, since the loop tests the end of the plain row only.
  static const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "zxcvbnm,./"};
  static const std::uint8_t firsts[] = {2, 16, 30, 44};
  static const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "ZXCVBNM<>?"};
  for (int r = 0; r < 4; ++r)
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == c || shifted[r][i] == c) return static_cast<std::uint8_t>(firsts[r] + i);
  if (c == ' ') return 57;
  if (c == '\\' || c == '|') return 43;
  return 0;
}

}  // namespace

KeyEvent CharKey(char c) {
  switch (c) {
    case 27:
      return EscKey();
    case 8:
      return BackspaceKey();
    case 13:
      return EnterKey();
    case 9:
      return TabKey();
    default:
      break;
  }
  return KeyEvent{static_cast<std::uint8_t>(c), ScanOfChar(c), false};
}
KeyEvent FunctionKey(int n) {
  return KeyEvent{0, static_cast<std::uint8_t>(scan::kF1 + n - 1), false};
}
KeyEvent EscKey() { return KeyEvent{27, scan::kEsc, false}; }
KeyEvent BackspaceKey() { return KeyEvent{8, scan::kBackspace, false}; }
KeyEvent EnterKey() { return KeyEvent{13, scan::kEnter, false}; }
KeyEvent TabKey() { return KeyEvent{9, scan::kTab, false}; }
KeyEvent ArrowKey(std::uint8_t scanCode, bool grey) { return KeyEvent{0, scanCode, grey}; }
KeyEvent MouseKey(MouseAction action, int x, int y, int notches) {
  KeyEvent event;
  event.mouse = MouseEvent{action, x, y, notches};
  return event;
}

// Returns the number of the armed trap that takes the key, or 0. A function or arrow key whose own
// trap is not armed goes on to the user keys, so one defined with the same scan code can still
// catch it; the lowest matching number wins.
int Console::MatchTrap(const KeyEvent& key) const {
  if (key.IsMouse()) return 0;
  if (key.ascii == 0) {
    if (key.scan >= scan::kF1 && key.scan <= scan::kF10) {
      const int n = key.scan - scan::kF1 + kTrapF1;
      if (traps_[n].armed) return n;
    }
    if (!key.grey) {
      // This order has to follow the trap numbers counted up from kTrapUp.
      const std::uint8_t arrows[4] = {scan::kUp, scan::kLeft, scan::kRight, scan::kDown};
      for (int i = 0; i < 4; ++i)
        if (key.scan == arrows[i] && traps_[kTrapUp + i].armed) return kTrapUp + i;
    }
  }
  for (int n = kFirstUserKey; n <= kLastUserKey; ++n) {
    const Trap& t = traps_[n];
    if (!t.defined || !t.armed || t.scan != key.scan || key.scan == 0) continue;
    const bool wantsGrey = (t.flag & kFlagGrey) != 0;
    if (wantsGrey == key.grey) return n;
  }
  return 0;
}

// Runs the handlers of trapped keys in the order the keys came. Handlers may call console methods
// that come back here, so inBoundary_ stops nested runs; readingLine_ holds handlers back until a
// typed line is finished.
void Console::StepBoundary() {
  if (inBoundary_ || readingLine_) return;
  inBoundary_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{inBoundary_};
  while (!pending_.empty()) {
    const int n = pending_.front();
    // The entry leaves the queue before its handler runs, so a handler that throws is not run
    // again for the same key press.
    pending_.erase(pending_.begin());
    // A handler may transfer or end the program: the exception leaves here.
    if (traps_[n].armed && traps_[n].handler) traps_[n].handler();
  }
}

std::optional<KeyEvent> Console::FetchKey(bool inLine) {
  std::optional<KeyEvent> key = display_.NextKey(*this);
  if (!key) return std::nullopt;
  // Editing a typed line always works, whatever the screen traps.
  if (inLine && key->ascii == 8) return key;
  // A trapped key is only queued here, and its handler waits for the next StepBoundary. The caller
  // gets the same empty result as when no key was there.
  if (const int n = MatchTrap(*key)) {
    pending_.push_back(n);
    return std::nullopt;
  }
  return key;
}

Console::Input Console::PollInput() {
  StepBoundary();
  std::optional<KeyEvent> key = FetchKey(false);
  // A trapped key's handler runs at the boundary right after this read.
  StepBoundary();
  Input input;
  if (!key) return input;
  if (key->IsMouse())
    input.mouse = key->mouse;
  else if (key->ascii != 0)
    input.key = std::string(1, static_cast<char>(key->ascii));
  else
    input.key = std::string{'\0', static_cast<char>(key->scan)};
  return input;
}

Console::Input Console::WaitInput() {
  for (;;) {
    Input input = PollInput();
    if (!input.empty()) return input;
  }
}

// A mouse event is taken from the display and dropped here, so WaitKey keeps waiting through
// clicks.
std::string Console::PollKey() { return PollInput().key; }

std::string Console::WaitKey() {
  for (;;) {
    std::string key = PollKey();
    if (!key.empty()) return key;
  }
}

std::optional<std::string> Console::ListedNameAt(const MouseEvent& mouse) {
  const std::optional<int> id = SpotAt(listedSpots_, mouse);
  if (!id) return std::nullopt;
  // One index serves both lists, so listedSpots_ and listedNames_ must be filled in step.
  const ClickSpot& spot = listedSpots_[static_cast<std::size_t>(*id)];
  const std::string& name = listedNames_[static_cast<std::size_t>(*id)];
  // Something else may have been printed over the list since.
  for (int k = 0; k < spot.width; ++k)
    if (ReadCell(spot.row, spot.col + k) != static_cast<std::uint8_t>(name[k])) return std::nullopt;
  return name;
}

// Erases what was typed of a line, as Backspace would, and types `text`.
void Console::ReplaceLine(std::string& line, const std::string& text) {
  for (; !line.empty(); line.pop_back()) {
    if (col_ <= 1) continue;
    --col_;
    PutChar(' ');
    --col_;
  }
  for (char c : text) {
    line += c;
    PutChar(static_cast<std::uint8_t>(c));
  }
}

std::string Console::ReadLine(std::string_view prompt) {
  StepBoundary();
  PrintText(prompt, false);
  std::string line;
  readingLine_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{readingLine_};
  constexpr std::size_t kMaxLine = 255;
  for (;;) {
    std::optional<KeyEvent> key = FetchKey(true);
    if (!key) continue;
    if (key->IsMouse()) {
      if (std::optional<std::string> name = ListedNameAt(key->mouse)) {
        ReplaceLine(line, name->substr(0, kMaxLine));
        if (key->mouse.action == MouseAction::DoubleClick) break;
      }
      continue;
    }
    if (key->ascii == 13) break;
    if (key->ascii == 8) {
      // With nothing typed, Backspace stops here and leaves the prompt on the screen.
      if (line.empty()) continue;
      line.pop_back();
      if (col_ > 1) {
        --col_;
        PutChar(' ');
        --col_;
      }
      continue;
    }
    if (key->ascii >= 32 && key->ascii != 127 && line.size() < kMaxLine) {
      line += static_cast<char>(key->ascii);
      PutChar(key->ascii);
    }
  }
  NewLine();
  // The flag has to fall before the call below, because StepBoundary returns at once while it is
  // set; the Reset object would clear it only on leaving the function.
  readingLine_ = false;
  // Keys trapped while the line was typed take effect now.
  StepBoundary();
  return line;
}

void Console::DefineUserKey(int key, std::uint8_t flag, std::uint8_t scanCode) {
  StepBoundary();
  if (key < kFirstUserKey || key > kLastUserKey) return;
  // Defining a key does not arm it: a user key is trapped only once it is both defined and armed,
  // and something runs only if TrapKey gave it a handler.
  traps_[key].defined = true;
  traps_[key].flag = flag;
  traps_[key].scan = scanCode;
}

void Console::TrapKey(int key, TrapHandler handler) {
  StepBoundary();
  if (key < 1 || key > kLastUserKey) return;
  traps_[key].handler = std::move(handler);
}

void Console::ArmKey(int key) {
  StepBoundary();
  if (key >= 1 && key <= kLastUserKey) traps_[key].armed = true;
}

void Console::DisarmKey(int key) {
  // Outside a handler, a press already queued still runs its handler here, before the trap is
  // disarmed.
  StepBoundary();
  if (key >= 1 && key <= kLastUserKey) traps_[key].armed = false;
}

bool Console::IsArmed(int key) const {
  return key >= 1 && key <= kLastUserKey && traps_[key].armed;
}

void Console::DropTraps() {
  // Definitions, handlers and armed states all go, so user keys must be defined anew. Queued
  // presses are discarded without running their handlers.
  traps_ = {};
  pending_.clear();
}

}  // namespace kynex
