// Keys as the keyboard delivers them, and the numbers of the key traps.
#pragma once

#include <cstdint>
#include <functional>

namespace kynex {

// What the mouse did, at a place of the screen in the pixels of the 640x350
// screen (x 0..639, y 0..349) whatever the mode: a text cell is 8 by 14 of
// them in every mode. A wheel turn counts notches, positive away from the
// user (zoom in), negative towards.
enum class MouseAction : std::uint8_t { None, Click, DoubleClick, Wheel };
constexpr int kMouseWidth = 640;
constexpr int kMouseHeight = 350;
struct MouseEvent {
  MouseAction action = MouseAction::None;
  int x = 0;
  int y = 0;
  int notches = 0;  // Wheel
  bool operator==(const MouseEvent&) const = default;
  // The text cell under the pointer, rows 1..25 and columns 1..80.
  int row() const { return y / 14 + 1; }
  int col() const { return x / 8 + 1; }
};

// One key as the keyboard delivers it: a character (ascii != 0), or a zero
// byte and a scan code. `grey` marks the separate cursor block of an
// enhanced keyboard (the flag byte 128 of a user key trap). The mouse comes
// the same way, as an event with neither a character nor a scan code, so it
// keeps its place among the keys; it never matches a key trap, and only a
// screen that reads the mouse sees it.
struct KeyEvent {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
  bool grey = false;
  MouseEvent mouse{};
  bool IsMouse() const { return mouse.action != MouseAction::None; }
  bool operator==(const KeyEvent&) const = default;
};

// Scan codes the stages name.
namespace scan {
constexpr std::uint8_t kEsc = 1;
constexpr std::uint8_t kBackspace = 14;
constexpr std::uint8_t kTab = 15;
constexpr std::uint8_t kEnter = 28;
constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
constexpr std::uint8_t kF10 = 68;
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kPageUp = 73;
constexpr std::uint8_t kLeft = 75;
constexpr std::uint8_t kRight = 77;
constexpr std::uint8_t kDown = 80;
constexpr std::uint8_t kPageDown = 81;
}  // namespace scan

// Key events of the common keys, as a PC keyboard gives them.
KeyEvent CharKey(char c);     // a typed character (with its scan code where it has one)
KeyEvent FunctionKey(int n);  // F1..F10
KeyEvent EscKey();
KeyEvent BackspaceKey();
KeyEvent EnterKey();
KeyEvent TabKey();
KeyEvent ArrowKey(std::uint8_t scanCode, bool grey);  // keypad (grey=false) or cursor block
KeyEvent MouseKey(MouseAction action, int x, int y, int notches = 0);

// Trap numbers: 1..10 F1..F10, 11..14 keypad up, left, right, down,
// 15..25 user keys defined by a flag byte and a scan code.
constexpr int kTrapF1 = 1;
constexpr int kTrapF10 = 10;
constexpr int kTrapUp = 11;
constexpr int kTrapLeft = 12;
constexpr int kTrapRight = 13;
constexpr int kTrapDown = 14;
constexpr int kFirstUserKey = 15;
constexpr int kLastUserKey = 25;
constexpr std::uint8_t kFlagPlain = 0;
constexpr std::uint8_t kFlagGrey = 128;

// The user keys every stage gives the same meaning: the arrows of the
// separate cursor block (in the order of the keypad traps: up, left, right,
// down), and Backspace and Esc, which the screens with fields trap.
constexpr int kUserKeyGreyUp = 15;
constexpr int kUserKeyGreyLeft = 16;
constexpr int kUserKeyGreyRight = 17;
constexpr int kUserKeyGreyDown = 18;
constexpr int kUserKeyBackspace = 19;
constexpr int kUserKeyEsc = 20;

using TrapHandler = std::function<void()>;

}  // namespace kynex
