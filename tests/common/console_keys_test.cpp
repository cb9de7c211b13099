// The keyboard: polling, line input and key traps.
#include <gtest/gtest.h>

#include "common/console.h"
#include "platform/headless_display.h"

namespace kynex {
namespace {

// The caller owns the display and hands the Console only a dereferenced pointer, so each test
// declares the display first; it is then destroyed after the console that uses it.
std::unique_ptr<HeadlessDisplay> Script(const std::string& text) {
  return std::make_unique<HeadlessDisplay>(DisplayKind::Ega, ParseScript(text));
}

TEST(PollKey, GivesCharactersOrAZeroByteAndAScanCode) {
  auto d = Script("type a\nkey F1\nkey Up\nkey KpLeft\nkey Esc\nkey Enter\nwait 1\n");
  Console con(*d);
  EXPECT_EQ(con.PollKey(), "a");
  // The length is given because a string built from a plain literal would end at the leading zero
  // byte.
  EXPECT_EQ(con.PollKey(), std::string("\0;", 2));
  EXPECT_EQ(con.PollKey(), std::string("\0H", 2));
  EXPECT_EQ(con.PollKey(), std::string("\0K", 2));
  EXPECT_EQ(con.PollKey(), "\x1b");
  EXPECT_EQ(con.PollKey(), "\r");
  // The wait line is what yields this empty read; only the call after it finds the script at its
  // end and throws.
  EXPECT_EQ(con.PollKey(), "");
  EXPECT_THROW(con.PollKey(), ProgramEnd);  // the script is used up
}

TEST(KeyTraps, ArmedKeysRunTheirHandlerAndNeverReachThePoll) {
  // Which trap, if any, sees each key: number, flag byte and scan of the
  // user keys as the entry form defines them.
  const struct {
    const char* key;
    int trap;
  } cases[] = {{"F1", kTrapF1},
               {"F10", kTrapF10},
               {"KpUp", kTrapUp},
               {"KpLeft", kTrapLeft},
               {"KpRight", kTrapRight},
               {"KpDown", kTrapDown},
               {"Up", kUserKeyGreyUp},
               {"Left", kUserKeyGreyLeft},
               {"Right", kUserKeyGreyRight},
               {"Down", kUserKeyGreyDown},
               {"Backspace", kUserKeyBackspace},
               {"Esc", kUserKeyEsc},
               {"a", 0},
               {"Enter", 0},
               {"F2", 0}};
  // Every key gets a new display and console, so no armed trap or unread key carries over to the
  // next case.
  for (const auto& c : cases) {
    auto d = Script(std::string("key ") + c.key + "\n");
    Console con(*d);
    int fired = 0;
    const std::vector<int> traps = {kTrapF1, kTrapF10, kTrapUp, kTrapLeft, kTrapRight, kTrapDown};
    // The number is captured by value and the result by reference: each handler reports its own
    // trap, and zero afterwards means that none ran.
    for (int n : traps) con.TrapKey(n, [&fired, n] { fired = n; });
    const std::uint8_t scans[] = {scan::kUp, scan::kLeft, scan::kRight, scan::kDown};
    // The four grey arrows have consecutive numbers in the order up, left, right, down; the scan
    // codes must be listed in the same order or a key would fire its neighbour's trap.
    for (int i = 0; i < 4; ++i) con.DefineUserKey(kUserKeyGreyUp + i, kFlagGrey, scans[i]);
    con.DefineUserKey(kUserKeyBackspace, kFlagPlain, scan::kBackspace);
    con.DefineUserKey(kUserKeyEsc, kFlagPlain, scan::kEsc);
    for (int n = kUserKeyGreyUp; n <= kUserKeyEsc; ++n) con.TrapKey(n, [&fired, n] { fired = n; });
    for (int n : traps) con.ArmKey(n);
    for (int n = kUserKeyGreyUp; n <= kUserKeyEsc; ++n) con.ArmKey(n);
    const std::string got = con.PollKey();
    EXPECT_EQ(fired, c.trap) << c.key;
    // A key is either taken by a trap, and the poll returns empty, or it is returned as text; it
    // never does both.
    EXPECT_EQ(got.empty(), c.trap != 0) << c.key;
  }
}

TEST(KeyTraps, ADisarmedKeyReachesThePoll) {
  auto d = Script("key Esc\nkey Esc\n");
  Console con(*d);
  int fired = 0;
  con.DefineUserKey(kUserKeyEsc, kFlagPlain, scan::kEsc);
  con.TrapKey(kUserKeyEsc, [&] { ++fired; });
  con.ArmKey(kUserKeyEsc);
  // The poll that runs a handler returns empty instead of going on to the next key, so the second
  // Esc is still waiting when the trap is disarmed.
  EXPECT_EQ(con.PollKey(), "");
  con.DisarmKey(kUserKeyEsc);
  EXPECT_EQ(con.PollKey(), "\x1b");
  EXPECT_EQ(fired, 1);
}

TEST(KeyTraps, AGreyTrapIgnoresTheKeypadAndTheOtherWayRound) {
  auto d = Script("key KpUp\nkey Up\n");
  Console con(*d);
  int grey = 0;
  // Both Up keys poll as a zero byte and H, so the flag given here is what tells the grey key from
  // the one on the keypad.
  con.DefineUserKey(kUserKeyGreyUp, kFlagGrey, scan::kUp);
  con.TrapKey(kUserKeyGreyUp, [&] { ++grey; });
  con.ArmKey(kUserKeyGreyUp);
  EXPECT_EQ(con.PollKey(), std::string("\0H", 2));  // keypad: key 11 is not armed
  EXPECT_EQ(con.PollKey(), "");
  EXPECT_EQ(grey, 1);
}

TEST(ReadLine, EchoesErasesAndDefersTrappedKeysToTheLineEnd) {
  // The line grows to ab, Esc is held back, Backspace removes the b, and cd makes it acd.
  auto d = Script("type ab\nkey Esc\nkey Backspace\ntype cd\nkey Enter\n");
  Console con(*d);
  bool escSeen = false, backspaceTrap = false;
  con.DefineUserKey(kUserKeyEsc, kFlagPlain, scan::kEsc);
  con.TrapKey(kUserKeyEsc, [&] { escSeen = true; });
  con.ArmKey(kUserKeyEsc);
  con.DefineUserKey(kUserKeyBackspace, kFlagPlain, scan::kBackspace);
  con.TrapKey(kUserKeyBackspace, [&] { backspaceTrap = true; });
  con.ArmKey(kUserKeyBackspace);
  con.Locate(5, 3);
  bool escDuringLine = true;
  const std::string line = con.ReadLine("");
  escDuringLine = escSeen;
  EXPECT_EQ(line, "acd");
  EXPECT_TRUE(escDuringLine);   // ran when the line was finished
  EXPECT_FALSE(backspaceTrap);  // Backspace always edits a typed line
  EXPECT_EQ(con.ReadCell(5, 3), 'a');
  EXPECT_EQ(con.ReadCell(5, 4), 'c');
  // The three characters fill columns 3 to 5, so this cell shows that nothing was echoed past
  // them, and Enter moves the cursor down to row 6.
  EXPECT_EQ(con.ReadCell(5, 6), ' ');
  EXPECT_EQ(con.cursorRow(), 6);
}

TEST(KeyTraps, AHandlerMayTransfer) {
  auto d = Script("key F10\n");
  Console con(*d);
  // The transfer is an exception that has to pass through PollKey unchanged to reach the caller;
  // an ordinary return from the poll ends in the FAIL below.
  con.TrapKey(kTrapF10, [] { TransferTo(kStageSolve); });
  con.ArmKey(kTrapF10);
  try {
    con.PollKey();
    FAIL() << "no transfer";
  } catch (const StageTransfer& t) {
    EXPECT_EQ(t.stage, kStageSolve);
  }
}

TEST(KeyTraps, DroppedTrapsAreGone) {
  auto d = Script("key F1\n");
  Console con(*d);
  con.TrapKey(1, [] { FAIL(); });
  con.ArmKey(1);
  con.DropTraps();
  EXPECT_FALSE(con.IsArmed(1));
  // With the trap dropped the key is an ordinary one again and comes back as its scan code.
  EXPECT_EQ(con.PollKey(), std::string("\0;", 2));
}

TEST(Script, ParsesEveryLineKindAndRejectsUnknownOnes) {
  auto steps = ParseScript("# comment\n\ntype 1 2\nkey F10\nkey  \nwait 3\nshot title\n");
  // The comment and the empty line give no step. "type 1 2" gives three, one for each character
  // with the blank counted, and the key, wait and shot lines give one each: 3 + 4 = 7.
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps[1].key, CharKey(' '));
  EXPECT_EQ(steps[3].key, FunctionKey(10));
  // The line holds two blanks after the word: the first separates, the second is the key itself.
  EXPECT_EQ(steps[4].key, CharKey(' '));
  EXPECT_EQ(steps[5].count, 3);
  EXPECT_EQ(steps[6].name, "title");
  EXPECT_THROW(ParseScript("press F1\n"), std::runtime_error);
  EXPECT_THROW(ParseScript("key F11\n"), std::runtime_error);
  EXPECT_THROW(ParseScript("wait x\n"), std::runtime_error);
  EXPECT_THROW(ParseScript("shot ../x\n"), std::runtime_error);
}

}  // namespace
}  // namespace kynex
