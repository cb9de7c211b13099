// What the program sees (PollKey, key traps) for the keys of a real keyboard
// as SDL reports them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/console.h"
#include "platform/sdl/key_map.h"
#include "tests/support/consoles.h"

namespace kynex {
namespace {

using test::FeedDisplay;

SDL_Keysym Sym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.scancode = scancode;
  k.sym = sym;
  k.mod = mod;
  return k;
}

std::string Scan(int code) { return std::string(1, '\0') + static_cast<char>(code); }

struct KeyCase {
  const char* name;
  SDL_Keysym key;
  std::string pollKey;  // what PollKey returns with no trap armed
  int trap;             // the trap that takes it with the entry form's traps armed, 0 none
  bool grey;
};

// The traps the definition stage keeps armed: F1, F10, the keypad arrows,
// the grey arrows, Backspace and Esc as user keys.
void ArmFormTraps(Console& con, int& fired) {
  for (int n : {kTrapF1, kTrapF10, kTrapUp, kTrapLeft, kTrapRight, kTrapDown}) {
    con.TrapKey(n, [&fired, n] { fired = n; });
    con.ArmKey(n);
  }
  const std::uint8_t greyScans[] = {scan::kUp, scan::kLeft, scan::kRight, scan::kDown};
  for (int i = 0; i < 4; ++i) {
    const int key = kUserKeyGreyUp + i;
    con.DefineUserKey(key, kFlagGrey, greyScans[i]);
    con.TrapKey(key, [&fired, key] { fired = key; });
    con.ArmKey(key);
  }
  con.DefineUserKey(kUserKeyBackspace, kFlagPlain, scan::kBackspace);
  con.DefineUserKey(kUserKeyEsc, kFlagPlain, scan::kEsc);
  for (int n : {kUserKeyBackspace, kUserKeyEsc}) {
    con.TrapKey(n, [&fired, n] { fired = n; });
    con.ArmKey(n);
  }
}

TEST(SdlKeyMap, KeysReachPollKeyAndTrapsAsOnAPcKeyboard) {
  const KeyCase cases[] = {
      {"F1", Sym(SDL_SCANCODE_F1, SDLK_F1), Scan(59), kTrapF1, false},
      {"F10", Sym(SDL_SCANCODE_F10, SDLK_F10), Scan(68), kTrapF10, false},
      {"Shift+F1", Sym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT), Scan(84), 0, false},
      {"Ctrl+F10", Sym(SDL_SCANCODE_F10, SDLK_F10, KMOD_RCTRL), Scan(103), 0, false},
      {"Alt+F2", Sym(SDL_SCANCODE_F2, SDLK_F2, KMOD_LALT), Scan(105), 0, false},
      {"Esc", Sym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), "\x1b", kUserKeyEsc, false},
      {"Backspace", Sym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), "\b", kUserKeyBackspace, false},
      {"Enter", Sym(SDL_SCANCODE_RETURN, SDLK_RETURN), "\r", 0, false},
      {"keypad Enter", Sym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM), "\r", 0, false},
      {"Tab", Sym(SDL_SCANCODE_TAB, SDLK_TAB), "\t", 0, false},
      {"Shift+Tab", Sym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT), Scan(15), 0, false},
      {"grey Up", Sym(SDL_SCANCODE_UP, SDLK_UP), Scan(72), kUserKeyGreyUp, true},
      {"grey Left", Sym(SDL_SCANCODE_LEFT, SDLK_LEFT), Scan(75), kUserKeyGreyLeft, true},
      {"grey Right", Sym(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NUM), Scan(77), kUserKeyGreyRight,
       true},
      {"grey Down", Sym(SDL_SCANCODE_DOWN, SDLK_DOWN), Scan(80), kUserKeyGreyDown, true},
      {"keypad Up", Sym(SDL_SCANCODE_KP_8, SDLK_KP_8), Scan(72), kTrapUp, false},
      {"keypad Left", Sym(SDL_SCANCODE_KP_4, SDLK_KP_4), Scan(75), kTrapLeft, false},
      {"keypad Right", Sym(SDL_SCANCODE_KP_6, SDLK_KP_6), Scan(77), kTrapRight, false},
      {"keypad Down", Sym(SDL_SCANCODE_KP_2, SDLK_KP_2), Scan(80), kTrapDown, false},
      {"grey Home", Sym(SDL_SCANCODE_HOME, SDLK_HOME), Scan(71), 0, true},
      {"grey Delete", Sym(SDL_SCANCODE_DELETE, SDLK_DELETE), Scan(83), 0, true},
      {"keypad End", Sym(SDL_SCANCODE_KP_1, SDLK_KP_1), Scan(79), 0, false},
      {"keypad PgUp", Sym(SDL_SCANCODE_KP_9, SDLK_KP_9), Scan(73), 0, false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<KeyEvent> key = KeyFromKeyDown(c.key);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->grey, c.grey);

    FeedDisplay plain;
    Console bare(plain);
    plain.keys.push_back(*key);
    EXPECT_EQ(bare.PollKey(), c.pollKey);

    FeedDisplay feed;
    Console form(feed);
    int fired = 0;
    ArmFormTraps(form, fired);
    feed.keys.push_back(*key);
    const std::string seen = form.PollKey();
    form.StepBoundary();
    EXPECT_EQ(fired, c.trap);
    EXPECT_EQ(seen, c.trap != 0 ? std::string() : c.pollKey);
  }
}

TEST(SdlKeyMap, CharacterKeysComeAsTextNotAsKeyPresses) {
  // Typing gives a key press and a text event; only the text counts, so a
  // character never arrives twice and the desktop's layout decides it.
  const SDL_Keysym typed[] = {
      Sym(SDL_SCANCODE_A, SDLK_a),
      Sym(SDL_SCANCODE_H, SDLK_h, KMOD_LSHIFT),
      Sym(SDL_SCANCODE_1, SDLK_1),
      Sym(SDL_SCANCODE_SPACE, SDLK_SPACE),
      Sym(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM),  // NumLock on: the digit 8
      Sym(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS),
      Sym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT),
      Sym(SDL_SCANCODE_F11, SDLK_F11),
  };
  for (const SDL_Keysym& k : typed) EXPECT_FALSE(KeyFromKeyDown(k).has_value()) << k.scancode;
}

TEST(SdlKeyMap, TextBecomesCodePageCharacters) {
  FeedDisplay feed;
  Console con(feed);
  for (const KeyEvent& k : KeysFromText("hR 7.-")) feed.keys.push_back(k);
  std::string seen;
  for (std::string s = con.PollKey(); !s.empty(); s = con.PollKey()) seen += s;
  EXPECT_EQ(seen, "hR 7.-");

  // Letters of other languages arrive as the code page has them (é 130,
  // ½ 171, ▒ 177); what it lacks (€, emoji) and broken UTF-8 are dropped.
  const std::vector<KeyEvent> keys =
      KeysFromText("\xC3\xA9\xE2\x82\xAC\xC2\xBD\xF0\x9F\x98\x80\xE2\x96\x92\xC3x");
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].ascii, 130);
  EXPECT_EQ(keys[1].ascii, 171);
  EXPECT_EQ(keys[2].ascii, 177);
  EXPECT_EQ(keys[3], CharKey('x'));
}

TEST(SdlKeyMap, AltEnterSwitchesFullScreenInsteadOfTypingEnter) {
  EXPECT_TRUE(IsFullScreenToggle(Sym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)));
  EXPECT_TRUE(IsFullScreenToggle(Sym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT)));
  EXPECT_FALSE(IsFullScreenToggle(Sym(SDL_SCANCODE_RETURN, SDLK_RETURN)));
  EXPECT_FALSE(IsFullScreenToggle(Sym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT)));
}

}  // namespace
}  // namespace kynex
