/*
 * Translates SDL keyboard input into the key events a PC program expects. Two SDL events share the
 * work: key presses give the function, editing and movement keys, and text input gives the
 * characters. KeyFromKeyDown therefore returns nothing for a key that types a character, or the
 * character would arrive twice. IsFullScreenToggle has to be asked first, since KeyFromKeyDown
 * takes Alt+Enter for a plain Enter.
 */
#include "platform/sdl/key_map.h"

#include "common/font.h"

namespace kynex {

namespace {

// The separate cursor block and, with NumLock off, the keypad give the same
// scan codes; only the cursor block's keys are grey.
struct MovementKey {
  SDL_Scancode greyKey;
  SDL_Scancode keypadKey;
  std::uint8_t scan;
};
constexpr MovementKey kMovementKeys[] = {
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, scan::kUp},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, scan::kLeft},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, scan::kRight},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, scan::kDown},
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, 83},
};

// F1..F10 with Shift, Ctrl or Alt have scan codes of their own on a PC.
std::uint8_t FunctionScan(int n, Uint16 mod) {
  // Alt wins over Ctrl, and Ctrl over Shift, when several are held. Ctrl+F3 gives 94 + 3 - 1 = 96.
  int first = scan::kF1;
  if (mod & KMOD_ALT)
    first = 104;
  else if (mod & KMOD_CTRL)
    first = 94;
  else if (mod & KMOD_SHIFT)
    first = 84;
  return static_cast<std::uint8_t>(first + n - 1);
}

// The code page 437 code showing a character, 0 when there is none.
std::uint8_t CodeOfChar(char32_t c) {
  if (c >= 32 && c < 127) return static_cast<std::uint8_t>(c);
  for (int code = 128; code < 256; ++code)
    if (font::kUnicode[code] == c) return static_cast<std::uint8_t>(code);
  return 0;
}

}  // namespace

bool IsFullScreenToggle(const SDL_Keysym& key) {
  return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT);
}

std::optional<KeyEvent> KeyFromKeyDown(const SDL_Keysym& key) {
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) {
    const int n = key.sym - SDLK_F1 + 1;
    // An unchanged scan code means that no Shift, Ctrl or Alt was held.
    if (FunctionScan(n, key.mod) == scan::kF1 + n - 1) return FunctionKey(n);
    return KeyEvent{0, FunctionScan(n, key.mod), false};
  }
  switch (key.sym) {
    case SDLK_ESCAPE:
      return EscKey();
    case SDLK_BACKSPACE:
      return BackspaceKey();
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return EnterKey();
    case SDLK_TAB:
      if (key.mod & KMOD_SHIFT) return KeyEvent{0, scan::kTab, false};
      return TabKey();
    default:
      break;
  }
  const bool numLock = (key.mod & KMOD_NUM) != 0;
  for (const MovementKey& m : kMovementKeys) {
    if (key.scancode == m.greyKey) return ArrowKey(m.scan, true);
    // With NumLock on the keypad types digits, which come as text input.
    if (key.scancode == m.keypadKey && !numLock) return ArrowKey(m.scan, false);
  }
  return std::nullopt;
}

std::vector<KeyEvent> KeysFromText(std::string_view utf8) {
  std::vector<KeyEvent> keys;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the length of the sequence. A stray continuation byte (0x80 to 0xBF)
    // gets length 1 and is marked invalid below.
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // The mask keeps the lead byte's payload bits. For the bytes C3 A9 the length is 2 and the
    // mask 0x1F, leaving 3; the next byte adds 0x29, which makes 0xE9, an e with an acute accent.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = lead < 0x80 || lead >= 0xC0;
    for (int k = 1; k < length; ++k) {
      // Text that ends inside a sequence yields 0 here, which fails the continuation test.
      const auto next = i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0;
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (next & 0x3F);
    }
    // After a malformed sequence only one byte is skipped, so a good character right behind it is
    // still read.
    i += valid ? length : 1;
    const std::uint8_t code = valid ? CodeOfChar(c) : 0;
    if (code == 0) continue;
    if (code < 128)
      keys.push_back(CharKey(static_cast<char>(code)));
    else
      keys.push_back(KeyEvent{code, 0, false});
  }
  return keys;
}

}  // namespace kynex
