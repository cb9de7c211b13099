// The mouse on the console: script lines, events among the keys, the reads
// that take it and those that pass it over, and a click on a listed name.
#include <gtest/gtest.h>

#include <fstream>

#include "common/click_spots.h"
#include "common/console.h"
#include "platform/headless_display.h"
#include "tests/support/consoles.h"
#include "tests/support/files.h"

namespace kynex {
namespace {

using test::FeedDisplay;

TEST(MouseScript, ClickDoubleClickAndWheelLinesAndTheirRefusals) {
  const std::vector<ScriptStep> steps = ParseScript(
      "wheel 1\nclick 0 0\ndoubleclick 639 349\nwheel -3\nwheel 2 100 50\nwheel 1\nkey a\n");
  ASSERT_EQ(steps.size(), 7u);
  // Before any click the pointer is mid-screen; a wheel line turns it where
  // the last click (or its own X and Y) left the pointer.
  EXPECT_EQ(steps[0].key, MouseKey(MouseAction::Wheel, 320, 175, 1));
  EXPECT_EQ(steps[1].key, MouseKey(MouseAction::Click, 0, 0));
  EXPECT_EQ(steps[2].key, MouseKey(MouseAction::DoubleClick, 639, 349));
  EXPECT_EQ(steps[3].key, MouseKey(MouseAction::Wheel, 639, 349, -3));
  EXPECT_EQ(steps[4].key, MouseKey(MouseAction::Wheel, 100, 50, 2));
  EXPECT_EQ(steps[5].key, MouseKey(MouseAction::Wheel, 100, 50, 1));
  EXPECT_EQ(steps[6].key, CharKey('a'));
  for (const char* bad : {"click 640 0\n", "click 0 350\n", "click -1 4\n", "click 4\n",
                          "click 1 2 3\n", "click a b\n", "click 1.5 2\n", "doubleclick\n",
                          "wheel 0\n", "wheel\n", "wheel 1 2\n", "wheel 1 700 2\n", "wheel x\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParseScript(bad), std::runtime_error);
  }
}

TEST(MouseEvents, ComeAmongTheKeysReachOnlyTheReadsThatTakeThemAndNoTrap) {
  FeedDisplay d;
  Console con(d);
  int trapped = 0;
  con.TrapKey(kTrapF1, [&] { ++trapped; });
  con.ArmKey(kTrapF1);
  d.keys = {MouseKey(MouseAction::Click, 17, 30), CharKey('a'),
            MouseKey(MouseAction::Wheel, 5, 6, -2), FunctionKey(1), CharKey('b')};
  // PollKey passes the mouse over as an empty read.
  EXPECT_EQ(con.PollKey(), "");
  EXPECT_EQ(con.PollKey(), "a");
  // PollInput hands it over, in its place among the keys.
  Console::Input in = con.PollInput();
  ASSERT_TRUE(in.mouse);
  EXPECT_EQ(*in.mouse, (MouseEvent{MouseAction::Wheel, 5, 6, -2}));
  EXPECT_EQ(in.key, "");
  EXPECT_EQ(con.PollInput().key, "");  // F1 went to its trap
  EXPECT_EQ(trapped, 1);
  in = con.WaitInput();
  EXPECT_EQ(in.key, "b");
  EXPECT_FALSE(in.mouse);
  // The cell under a place: 8 by 14 pixels each.
  EXPECT_EQ((MouseEvent{MouseAction::Click, 17, 30}).row(), 3);
  EXPECT_EQ((MouseEvent{MouseAction::Click, 17, 30}).col(), 3);
  EXPECT_EQ((MouseEvent{MouseAction::Click, 639, 349}).row(), 25);
  EXPECT_EQ((MouseEvent{MouseAction::Click, 639, 349}).col(), 80);
}

TEST(ClickSpots, TheSpotWhoseCellsHoldTheClick) {
  const std::vector<ClickSpot> spots = {{3, 10, 5, 7}, {4, 1, 80, 8}};
  // Cell (3, 10) is pixels 72..79 across, 28..41 down.
  EXPECT_EQ(SpotAt(spots, {MouseAction::Click, 72, 28}), 7);
  EXPECT_EQ(SpotAt(spots, {MouseAction::DoubleClick, 111, 41}), 7);  // column 14, the last
  EXPECT_EQ(SpotAt(spots, {MouseAction::Click, 112, 41}), std::nullopt);
  EXPECT_EQ(SpotAt(spots, {MouseAction::Click, 71, 28}), std::nullopt);
  EXPECT_EQ(SpotAt(spots, {MouseAction::Click, 0, 42}), 8);
  EXPECT_EQ(SpotAt(spots, {MouseAction::Wheel, 72, 28, 1}), std::nullopt);
}

// A console on the headless display in a folder of its own.
class ListedNames : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* n : {"alpha.kyx", "Bravo.kyx", "c.txt"}) std::ofstream(n) << "x";
  }
  // Lists the files from row 4 and reads a line with `script` as the input.
  std::string ListAndRead(const std::string& script, const std::string& shown = "") {
    test::HeadlessConsole h(DisplayKind::Ega, script);
    h.con.Locate(4, 1);
    h.con.ListFiles("*.kyx");
    h.con.Locate(23, 5);
    std::string line;
    try {
      line = h.con.ReadLine("");
    } catch (const ProgramEnd&) {
      line = "(unfinished)";
    }
    if (!shown.empty()) {
      std::string row;
      for (int c = 1; c <= 20; ++c) row += static_cast<char>(h.con.ReadCell(23, c));
      EXPECT_EQ(row, shown);
    }
    return line;
  }
  test::WorkingFolder folder_;
};

// Row 4 reads "Bravo.kyx           alpha.kyx" (in the order of the
// characters' codes): pixels 42..55 down, the first name from x 0, the
// second from x 160.
TEST_F(ListedNames, AClickPutsANameOnTheLineADoubleClickAlsoEndsIt) {
  EXPECT_EQ(ListAndRead("click 4 45\nkey Enter\n"), "Bravo.kyx");
  EXPECT_EQ(ListAndRead("doubleclick 200 50\n"), "alpha.kyx");
  // Typing, then a click: the name replaces what was typed; typing goes on after it.
  EXPECT_EQ(ListAndRead("type zz\nclick 165 45\ntype 1\nkey Enter\n", "    alpha.kyx1      "),
            "alpha.kyx1");
  // Beside the names, on the blanks after a name, or on another row: nothing.
  EXPECT_EQ(ListAndRead("click 100 45\nclick 4 60\nwheel 1 4 45\ntype q\nkey Enter\n"), "q");
}

TEST_F(ListedNames, ANameWrittenOverIsNoLongerChosen) {
  test::HeadlessConsole h(DisplayKind::Ega, "click 4 45\nkey Enter\n");
  h.con.Locate(4, 1);
  h.con.ListFiles("*.kyx");
  h.con.Locate(4, 1);
  h.con.PrintText("other text", false);
  h.con.Locate(23, 5);
  EXPECT_EQ(h.con.ReadLine(""), "");
}

}  // namespace
}  // namespace kynex
