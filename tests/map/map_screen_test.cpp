// The map screen, run headless from the form: what it shows against the
// geometry of its window worked out by hand, Enter and Esc, zoom, the
// refusals on the form, the 640x200 display, and the whole round from the
// map to a linkage that the solver and the animation find working.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/numeric_value.h"
#include "kinematics/check_motion.h"
#include "kinematics/solve_side.h"
#include "map/map_look.h"
#include "map/map_screen.h"
#include "tests/map/map_problems.h"
#include "tests/support/consoles.h"
#include "tests/support/files.h"
#include "tests/support/screen_text.h"
#include "tests/support/script_run.h"
#include "tests/support/shots.h"

namespace kynex::map {
namespace {

namespace kin = kynex::kinematics;
using maptest::HoodProblem;
using test::RunOptions;
using test::RunScript;
using test::ScriptRun;
using test::Shot;

// The guide's example: positions (0, 0, 0), (.25, .25, 0), (1, .5, 45),
// pivots (1, -1) and (3, -2.5).
const std::vector<std::string> kHood = {"1",  "0", "0",  "0", ".25",  ".25", "0", "1", ".5",
                                        "45", "1", "-1", "3", "-2.5", " ",   " ", " ", " "};

std::vector<std::string> With(std::vector<std::string> items, std::size_t line,
                              const std::string& text) {
  items[line - 1] = text;
  return items;
}

// Opens NAME.kyx from the list onto the form (cursor on position 1 x).
std::string Open(const std::string& name) { return "key r\nkey n\ntype " + name + "\nkey Enter\n"; }

ScriptRun RunForm(const std::vector<std::string>& items, const std::string& script,
                  DisplayKind display = DisplayKind::Ega) {
  RunOptions o;
  o.folder = test::TempFolder();
  o.display = display;
  test::WriteWholeFile(o.folder + "/p.kyx", test::DataFile(items));
  return RunScript(Open("p") + script + "key F10\n", o);
}

std::string Trim(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

const char* kToLeftPivotX = "key Down\nkey Down\nkey Down\nkey Left\n";

// The cross-hair's centre pixel: the middle of its level and upright arms.
struct Centre {
  int x = -1, y = -1;
};
Centre CrossHair(const Shot& s) {
  int bestRow = -1, bestCount = 0, bestCol = -1, colCount = 0;
  // Within the map: the title and the legend are yellow too.
  for (int y = 14; y < 294; ++y) {
    int n = 0;
    for (int x = 8; x < 488; ++x) n += s.page.pixels[y * 640 + x] == 14;
    if (n >= bestCount) bestCount = n, bestRow = y;  // the core is two pixels across: its lower row
  }
  for (int x = 8; x < 488; ++x) {
    int n = 0;
    for (int y = 14; y < 294; ++y) n += s.page.pixels[y * 640 + x] == 14;
    if (n >= colCount) colCount = n, bestCol = x;
  }
  return {bestCol, bestRow};
}

// The shade of one pivot, solved and checked on its own.
Shade ShadeOf(kin::Problem p, kin::Point leftPivot) {
  p.left.pivot = leftPivot;
  const kin::ProblemResult r = kin::SolveProblem(p);
  if (r.status != kin::SynthesisStatus::Solved) return Shade::None;
  const std::optional<kin::MotionCheck> m = kin::CheckMotion(r.linkages[0]);
  if (!m) return Shade::None;
  return maptest::ShadeOfCheck(*m);
}

// The window around the hood: x 0 to 3, y -2.5 to .5 (positions, both
// pivots), half the span (3) added on every side: 6 by 6 about (1.5, -1).
// The map is 480 by 280 pixels; a pixel of the 640x350 screen on a 4:3
// display is 350 / 480 as wide as high (0.729), so the height sets the
// scale: 6 * 0.729 / 280 = 0.015625 across a pixel. Cells of 2 by 2
// pixels: 0.03125 across, 0.03125 / 0.729 = 0.042857 up.
constexpr double kCellX = 0.03125;
constexpr double kCellY = 0.03125 * 480 / 350;

TEST(MapScreen, EveryPixelShowsThePivotUnderItSolvedOnItsOwn) {
  const ScriptRun run =
      RunForm(kHood, std::string(kToLeftPivotX) + "key F2\nshot coarse\nwait 1\nshot map\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const Shot& map = run.shots.at("map");
  ASSERT_EQ(map.mode, kModeEga);
  // The title, the legend right of the map, the status of the form's pivot
  // (1, -1) below it, and the keys; the linkage's numbers (row 24) have a
  // test of their own.
  EXPECT_TRUE(test::ScreenShows(map.rows, 1, 1, 80, R"(
 Pivot map: where the left fixed pivot makes a linkage that works

                                                                works >=40 deg
                                                                works 20-40 deg
                                                                works <20 deg
                                                                two-modes
                                                                jams
                                                                order
                                                                no solution

                                                              deg: the least
                                                              transmission

                                                              +  cross-hair
                                                              arrows: body
                                                                positions
                                                              left pivot
                                                              right pivot




 x 1   y -1  works: one assembly mode, positions in order)"));
  EXPECT_TRUE(test::ScreenShows(
      map.rows, 25, 1, 80,
      " Arrows move  PgUp or + zoom in  PgDn or - zoom out  Enter takes it  Esc back"));
  // The form's pivot (1, -1) is under the cross-hair; its cell's centre is
  // pixel (9 + 2i, 15 + 2j).
  const Centre c = CrossHair(map);
  ASSERT_EQ((c.x - 9) % 2, 0);
  ASSERT_EQ((c.y - 15) % 2, 0);
  const kin::Problem p = HoodProblem();
  std::set<int> colours;
  int checked = 0;
  for (int y = 14; y < 294; y += 7)
    for (int x = 8; x < 488; x += 5) {
      const int shown = test::PixelAt(map, x, y);
      if (shown == 0 || shown == 9 || shown == 12 || shown == 14 || shown == 15) continue;  // marks
      const double px = 1 + ((x - 8) / 2 - (c.x - 9) / 2) * kCellX;
      const double py = -1 - ((y - 14) / 2 - (c.y - 15) / 2) * kCellY;
      const Shade expected = ShadeOf(p, {px, py});
      ASSERT_EQ(shown, kShadeColour[static_cast<int>(expected)]) << "pixel " << x << ", " << y;
      colours.insert(shown);
      ++checked;
    }
  EXPECT_GT(checked, 3000);
  EXPECT_GE(colours.size(), 4u);
  // The coarse map first: blocks of 8 by 8 pixels in one shade each.
  const Shot& coarse = run.shots.at("coarse");
  int blocks = 0;
  for (int by = 14; by + 8 <= 294; by += 8)
    for (int bx = 8; bx + 8 <= 488; bx += 8) {
      const int first = test::PixelAt(coarse, bx, by);
      bool plain = true;
      for (int y = by; y < by + 8; ++y)
        for (int x = bx; x < bx + 8; ++x) plain = plain && test::PixelAt(coarse, x, y) == first;
      blocks += plain;
    }
  EXPECT_GT(blocks, 1500) << "of 60 by 35";
}

// Two steps right, one up, Enter: 1 + 0.03125 shows as 1.031, then 1.062;
// -1 + 0.042857 as -.957. The form comes back as it was, the cursor on the
// field, the new values in both fields and their texts.
TEST(MapScreen, EnterWritesTheValueUnderTheCrossHair) {
  const ScriptRun run =
      RunForm(kHood, std::string(kToLeftPivotX) +
                         "shot form\nkey F2\nwait 1\nkey Right\nkey Right\nkey Up\n"
                         "shot moved\nkey Enter\nshot back\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.shots.at("moved").text(23, 1, 16), " x 1.062   y -.9");
  EXPECT_EQ(run.st.leftPivotXText, "1.062  ");
  EXPECT_EQ(run.st.leftPivotYText, "-.957  ");
  const Shot& form = run.shots.at("form");
  const Shot& back = run.shots.at("back");
  EXPECT_EQ(back.mode, kModeText);
  // The form as it was, the two fields written in their colours, the left
  // one still the current (blinking) field.
  EXPECT_TRUE(test::SameCells(
      back, test::WithText(test::WithText(form, 13, 5, "1.062  "), 13, 20, "-.957  ")));
  EXPECT_TRUE(back.cell(13, 5).blink) << "the current field";
  EXPECT_FALSE(back.cell(13, 20).blink);
  EXPECT_EQ(run.st.cursorRow, 13);
  EXPECT_EQ(run.st.cursorCol, 5);
}

TEST(MapScreen, EscLeavesTheFormAsItWas) {
  const ScriptRun run = RunForm(kHood, std::string(kToLeftPivotX) +
                                           "type 2\nshot form\nkey F2\nkey Right\nkey Up\nkey +\n"
                                           "key Esc\nshot back\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const Shot& form = run.shots.at("form");
  const Shot& back = run.shots.at("back");
  EXPECT_EQ(back.text(13, 5, 7), "2      ") << "what was typed and not saved stays";
  EXPECT_TRUE(test::SameCells(back, form));
  EXPECT_EQ(run.st.leftPivotXText, "1      ");
  EXPECT_EQ(run.st.escPressed, 0) << "Esc left the map, not the form";
  EXPECT_EQ(run.st.cursorRow, 13);
  EXPECT_EQ(run.st.cursorCol, 5);
}

// Zooming in and out keeps the cross-hair's value and its place; the cells
// halve and double about it.
TEST(MapScreen, ZoomKeepsTheCrossHairsValue) {
  const ScriptRun run = RunForm(
      kHood, std::string(kToLeftPivotX) +
                 "key F2\nwait 1\nkey Right\nkey Right\nkey Right\nkey Down\nshot before\n"
                 "key +\nwait 1\nshot in\nkey PgUp\nwait 1\nshot in2\nkey PgDn\nkey -\nkey KpPgDn\n"
                 "wait 1\nshot out\nkey Enter\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const std::string value = run.shots.at("before").text(23, 1, 24);
  const Centre c = CrossHair(run.shots.at("before"));
  for (const char* name : {"in", "in2", "out"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(run.shots.at(name).text(23, 1, 24), value);
    const Centre z = CrossHair(run.shots.at(name));
    EXPECT_EQ(z.x, c.x);
    EXPECT_EQ(z.y, c.y);
  }
  // Three steps of 0.03125 from 1, each shown to three decimals: 1.031,
  // 1.062, 1.093; one of 0.042857 down from -1: -1.043.
  EXPECT_EQ(Trim(value), "x 1.093   y -1.043  wor");
  EXPECT_EQ(run.st.leftPivotXText, "1.093  ");
  EXPECT_EQ(run.st.leftPivotYText, "-1.043 ");
}

// Case 2 with the right slider's pin x given (2): its map is a strip per
// root, over x -1 to 3 (the positions, the left pivot and the pin span 2 in
// x, 1 added either side), 240 cells of 1/60 placed so that 2 is the
// centre of cell 180: from 2 - 180.5 / 60 = -1.008 to 2 + 59.5 / 60 = 2.992.
// Down takes root 2; two steps left give 1.983, 1.966.
TEST(MapScreen, ASliderValueOnItsStrips) {
  const std::vector<std::string> items =
      With(With(With(With(kHood, 1, "2"), 15, "2"), 17, "2"), 13, " ");
  const ScriptRun run =
      RunForm(With(items, 14, " "),
              "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey F2\nwait 1\n"
              "shot strips\nkey Down\nkey Left\nkey Left\nshot moved\nkey Enter\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const Shot& strips = run.shots.at("strips");
  // Each strip under its root's label, the scale below them, and the
  // legend of a map along one value.
  EXPECT_TRUE(test::ScreenShows(strips.rows, 1, 1, 80, R"(
 Slider map: the x of the right slider pin in position 1

                                                                works >=40 deg
 root 1: the lower pin y of the two                             works 20-40 deg
                                                                works <20 deg
                                                                two-modes
                                                                jams
                                                                order
                                                                no solution

                                                              deg: the least
 root 2: the higher pin y of the two                          transmission

                                                              |  cross-hair
                                                              ^  the form's
                                                                 value


 -1.008                    0.9917                      2.992)"));
  EXPECT_EQ(Trim(run.shots.at("moved").text(23, 1, 14)), "pin x 1.966");
  EXPECT_EQ(run.st.rightSliderValueText, "1.966  ");
}

// The guide angle's strip runs from -89.9 to 89.9 degrees and no farther.
TEST(MapScreen, TheGuideAngleStopsShortOfSquare) {
  const std::vector<std::string> items =
      With(With(With(With(With(kHood, 1, "2"), 15, "1"), 17, "88"), 13, " "), 14, " ");
  const ScriptRun run = RunForm(items,
                                "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey F2\n"
                                "wait 1\nkey Right\nkey Right\nkey Right\nkey Right\nshot end\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const Shot& end = run.shots.at("end");
  EXPECT_EQ(Trim(end.text(22, 1, 60)), "The guide angle goes no farther.");
  ASSERT_EQ(end.text(23, 1, 10), " guide at ");
  const double shown = NumericValue(end.text(23, 11, 8));
  EXPECT_LE(shown, 89.9);
  EXPECT_GT(shown, 89.9 - 179.8 / 240);
  EXPECT_GE(run.beeps, 1);
}

// F2 elsewhere than on a side's parameter, and with a field F1 would not
// save, stays on the form and says why, as F1 does.
TEST(MapScreen, RefusedOnTheForm) {
  {
    const ScriptRun run = RunForm(kHood, "key F2\nshot said\n");
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const Shot& said = run.shots.at("said");
    EXPECT_EQ(said.mode, kModeText);
    EXPECT_TRUE(test::ScreenShows(said.rows, 21, 1, 80, R"(
         F2 maps a fixed pivot or a slider value: put the cursor on one.
                         Hit ESC to abort
     Hit the F1 key to save when finished with changes.)"));
    EXPECT_EQ(run.beeps, 1);
  }
  {
    // Position 2's y erased on the form, then F2 on the left pivot's x.
    std::string erase;
    for (int i = 0; i < 7; ++i) erase += "key Backspace\n";
    const ScriptRun run = RunForm(kHood, "key Down\nkey Right\n" + erase +
                                             "key Left\nkey Down\nkey Down\nkey Left\n"
                                             "key F2\nshot said\n");
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const Shot& said = run.shots.at("said");
    EXPECT_EQ(said.mode, kModeText);
    EXPECT_TRUE(test::ScreenShows(said.rows, 21, 1, 80, R"(
         This entry is blank.
                         Hit ESC to abort
     Hit the F1 key to save when finished with changes.)"));
    EXPECT_EQ(run.st.cursorRow, 7) << "the cursor goes to the refused field";
    EXPECT_EQ(run.st.cursorCol, 35);
  }
  {
    // The mapped field itself may be blank: the cross-hair starts in the
    // middle of the window, and Enter fills both fields.
    std::string erase;
    for (int i = 0; i < 7; ++i) erase += "key Backspace\n";
    const ScriptRun run = RunForm(kHood, std::string(kToLeftPivotX) + erase + "key Right\n" +
                                             erase + "key Left\nkey F2\nkey Enter\n");
    ASSERT_EQ(run.exitCode, 0) << run.error;
    // The window's middle: (1.5, -1) less half a cell at most.
    EXPECT_NEAR(NumericValue(run.st.leftPivotXText), 1.5, kCellX);
    EXPECT_NEAR(NumericValue(run.st.leftPivotYText), -1, kCellY);
  }
}

// Three equal body positions fix no pin: the whole map is "no solution".
TEST(MapScreen, AMapWithoutAnyLinkage) {
  std::vector<std::string> items = kHood;
  for (std::size_t line : {5, 8}) items[line - 1] = "0";
  for (std::size_t line : {6, 9}) items[line - 1] = "0";
  items[9] = "0";
  const ScriptRun run = RunForm(items, std::string(kToLeftPivotX) + "key F2\nwait 1\nshot none\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const Shot& none = run.shots.at("none");
  std::set<int> shades;
  for (int y = 14; y < 294; ++y)
    for (int x = 8; x < 488; ++x) shades.insert(test::PixelAt(none, x, y));
  for (int c : {0, 9, 12, 14, 15}) shades.erase(c);  // the marks
  EXPECT_EQ(shades, std::set<int>{kShadeColour[static_cast<int>(Shade::None)]});
  // No pin to name on the roots row; the status says why.
  EXPECT_TRUE(test::ScreenShows(none.rows, 22, 1, 80, R"(

 x 1   y -1  none: no linkage
 the left side's equations are singular)"));
}

// On the 640x200 display the same map in hatches of two colours, and its
// legend.
TEST(MapScreen, TheTwoColourDisplayHatches) {
  const ScriptRun run = RunForm(
      kHood, std::string(kToLeftPivotX) + "key F2\nwait 1\nshot cga\nkey Esc\n", DisplayKind::Cga);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const Shot& cga = run.shots.at("cga");
  EXPECT_EQ(cga.mode, kModeCga);
  // The same legend as in colour, beside the hatches.
  EXPECT_TRUE(test::ScreenShows(cga.rows, 3, 63, R"(
  works >=40 deg
  works 20-40 deg
  works <20 deg
  two-modes
  jams
  order
  no solution

deg: the least
transmission)"));
  for (int k = 0; k < kShadeCount; ++k) {
    SCOPED_TRACE(k);
    // The swatch of row 3 + k: pixels x 496..509, y 16 + 8k + 1 .. + 6.
    const int top = (2 + k) * 8 + 1;
    for (int y = top; y < top + 6; ++y)
      for (int x = 496; x < 510; ++x)
        ASSERT_EQ(test::PixelAt(cga, x, y) != 0, HatchLit(static_cast<Shade>(k), x, y))
            << x << ", " << y;
  }
  std::set<int> values;
  for (int i = 0; i < 640 * 200; ++i) values.insert(cga.page.pixels[i]);
  EXPECT_EQ(values, (std::set<int>{0, 1}));
}

// Without a graphics mode there is no map; nothing is drawn and the traps
// are as they were.
TEST(MapScreen, NoGraphicsNoMap) {
  test::StepRig rig(DisplayKind::TextOnly);
  Console& con = rig.con;
  rig.st.displayKind = kDisplayEga;
  con.TrapKey(kTrapF1, [] {});
  con.ArmKey(kTrapF1);
  MapRequest r;
  r.problem = HoodProblem();
  const MapOutcome out = ShowPivotMap(rig.ctx, r);
  EXPECT_EQ(out.end, MapOutcome::End::NoGraphics);
  EXPECT_EQ(con.screenMode(), kModeText);
  EXPECT_TRUE(con.IsArmed(kTrapF1));
}

// From the form of every case, F2 on each side parameter opens its map.
TEST(MapScreen, EveryCaseEverySideParameter) {
  struct Row {
    std::vector<std::string> items;
    std::string keys;
    std::string title;
  };
  const std::vector<std::string> c2 = With(With(With(kHood, 1, "2"), 15, "1"), 17, "30");
  const std::vector<std::string> c3 = With(With(With(kHood, 1, "3"), 16, "2"), 18, "-.5");
  const std::vector<std::string> c4 = With(With(With(c3, 1, "4"), 15, "3"), 17, "1");
  const std::string down3 = "key Down\nkey Down\nkey Down\n";
  const std::vector<Row> rows = {
      {kHood, down3, "Pivot map: where the left fixed pivot makes a linkage that works"},
      {kHood, down3 + "key Right\n",
       "Pivot map: where the right fixed pivot makes a linkage that works"},
      {c2, down3, "Pivot map: where the left fixed pivot makes a linkage that works"},
      {c2, down3 + "key Down\nkey Down\n", "Slider map: the right slider's guide angle"},
      {c3, down3 + "key Right\n",
       "Pivot map: where the right fixed pivot makes a linkage that works"},
      {c3, down3 + "key Down\nkey Down\n",
       "Slider map: the x of the left slider pin in position 1"},
      {c4, "key Down\nkey Down\nkey Down\nkey Down\n",
       "Slider map: the x of the left slider pin in position 1"},
      {c4, "key Down\nkey Down\nkey Down\nkey Down\nkey Right\n",
       "Slider map: the y of the right slider pin in position 1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title + " / " + r.items[0]);
    const ScriptRun run = RunForm(r.items, r.keys + "key F2\nwait 1\nshot map\nkey Esc\n");
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(Trim(run.shots.at("map").text(1, 1, 80)), r.title);
  }
}

// The whole round: a pivot that needs two assembly modes, the cross-hair
// walked to a cell that works well, Enter, and the solver and the animation
// find the linkage working in one mode.
TEST(MapScreen, FromTheMapToALinkageThatWorks) {
  const kin::Problem p = HoodProblem();
  ASSERT_EQ(ShadeOf(p, {3, 1}), Shade::TwoModes) << "the start needs both modes";
  const std::vector<std::string> start = With(With(kHood, 11, "3"), 12, "1");
  const ScriptRun look = RunForm(start, std::string(kToLeftPivotX) + "key F2\nwait 1\nshot map\n");
  ASSERT_EQ(look.exitCode, 0) << look.error;
  const Shot& map = look.shots.at("map");
  const Centre c = CrossHair(map);
  const int ci = (c.x - 9) / 2, cj = (c.y - 15) / 2;
  // The nearest cell that works well with its neighbours on every side too,
  // so that the value the text rounds to works as well.
  auto well = [&](int i, int j) {
    if (i < 1 || j < 1 || i > 238 || j > 138) return false;
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di)
        if (test::PixelAt(map, 8 + 2 * (i + di), 14 + 2 * (j + dj)) != kShadeColour[0])
          return false;
    return true;
  };
  int ti = -1, tj = -1;
  for (int d = 1; d < 240 && ti < 0; ++d)
    for (int j = cj - d; j <= cj + d && ti < 0; ++j)
      for (int i = ci - d; i <= ci + d && ti < 0; ++i)
        if (std::max(std::abs(i - ci), std::abs(j - cj)) == d && well(i, j)) ti = i, tj = j;
  ASSERT_GE(ti, 0) << "a green cell on the map";
  std::string walk;
  for (int k = 0; k < std::abs(ti - ci); ++k) walk += ti > ci ? "key Right\n" : "key Left\n";
  for (int k = 0; k < std::abs(tj - cj); ++k) walk += tj > cj ? "key Down\n" : "key Up\n";

  const ScriptRun run = RunForm(
      start, std::string(kToLeftPivotX) + "key F2\nwait 1\n" + walk +
                 "shot chosen\nkey Enter\nkey F1\nkey Enter\nkey n\nkey x\nwait 3\nshot pass1\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_NE(run.shots.at("chosen").text(23, 1, 80).find("works"), std::string::npos);
  ASSERT_TRUE(run.shots.count("pass1"));
  const Shot& pass = run.shots.at("pass1");
  EXPECT_EQ(pass.mode, kModeEga);
  EXPECT_EQ(pass.text(24, 1, 23), "Hit any key to continue");
  for (const std::string& row : pass.rows)
    EXPECT_EQ(row.find("different modes"), std::string::npos);
  // The pivot the solver used is the one the map wrote.
  EXPECT_EQ(run.st.leftPivotX(), NumericValue(run.st.leftPivotXText));
  EXPECT_EQ(ShadeOf(p, {run.st.leftPivotX(), run.st.leftPivotY()}), Shade::WorksWell);
}

// ------------------------------------------------------------ numbers ----

// The numbers of the linkage row: " transmission A-B deg  links: left L
// coupler C right R" (left and right where the case has them).
struct LinkageNumbers {
  double tMin = NAN, tMax = NAN, left = NAN, coupler = NAN, right = NAN;
};
LinkageNumbers ReadLinkageRow(const std::string& row) {
  LinkageNumbers n;
  std::sscanf(row.c_str(), " transmission %lf-%lf deg", &n.tMin, &n.tMax);
  auto after = [&](const char* word) {
    const std::size_t at = row.find(word);
    return at == std::string::npos ? NAN
                                   : std::strtod(row.c_str() + at + std::strlen(word), nullptr);
  };
  n.left = after(" left ");
  n.coupler = after(" coupler ");
  n.right = after(" right ");
  return n;
}

// Four significant digits, as the row shows a length.
void ExpectShownAs(double shown, double exact, const char* what) {
  EXPECT_NEAR(shown, exact, std::fabs(exact) * 5.1e-4) << what;
}

// The row speaks of the linkage Enter makes: zoomed in to resolve four
// decimals, three cells right, then zoomed out until the field takes two;
// the row's x and y are what Enter writes, and its numbers those of the
// linkage solved from what it wrote.
TEST(MapScreen, TheStatusIsTheLinkageOfWhatEnterWrites) {
  const ScriptRun run = RunForm(
      kHood, std::string(kToLeftPivotX) +
                 "key F2\nwait 1\nkey PgUp\nkey PgUp\nkey Right\nkey Right\nkey Right\nkey Down\n"
                 "key PgDn\nkey PgDn\nkey PgDn\nkey PgDn\nwait 1\nshot out\nkey Enter\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const Shot& out = run.shots.at("out");
  // Cells of 0.125 by 0.171: two decimals.
  EXPECT_EQ(Trim(run.st.leftPivotXText), "1.02");
  EXPECT_EQ(Trim(run.st.leftPivotYText), "-1.01");
  EXPECT_EQ(out.text(23, 1, 17), " x 1.02   y -1.01");
  kin::Problem p = HoodProblem();
  p.left.pivot = {NumericValue(run.st.leftPivotXText), NumericValue(run.st.leftPivotYText)};
  const kin::ProblemResult r = kin::SolveProblem(p);
  ASSERT_EQ(r.status, kin::SynthesisStatus::Solved);
  const kin::Linkage& l = r.linkages[0];
  const LinkageNumbers shown = ReadLinkageRow(out.text(24, 1, 80));
  ExpectShownAs(shown.left, l.left.length, "left");
  ExpectShownAs(shown.right, l.right.length, "right");
  const kin::Point d = l.right.pins[0] - l.left.pins[0];
  ExpectShownAs(shown.coupler, std::hypot(d.x, d.y), "coupler");
  const std::optional<kin::MotionCheck> m = kin::CheckMotion(l);
  ASSERT_TRUE(m);
  EXPECT_NEAR(shown.tMin, m->transmissionMinDeg, 0.051);
  EXPECT_NEAR(shown.tMax, m->transmissionMaxDeg, 0.051);
}

// The hood in units a hundred thousand times larger: every number of the
// rows is long, yet each row holds all of it within the screen's width.
TEST(MapScreen, TheStatusRowsFitWhateverTheNumbers) {
  const std::vector<std::string> big = {"1",      "0",       "0",     "0",  "25000",  "25000",
                                        "0",      "100000",  "50000", "45", "100000", "-100000",
                                        "300000", "-250000", " ",     " ",  " ",      " "};
  const ScriptRun run = RunForm(big, std::string(kToLeftPivotX) + "key F2\nwait 1\nshot big\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const Shot& shot = run.shots.at("big");
  EXPECT_TRUE(test::ScreenShows(
      shot.rows, 23, 1, 80, " x 100000   y -100000  works: one assembly mode, positions in order"));
  const std::string row = shot.text(24, 1, 80);
  EXPECT_EQ(row.substr(79), " ") << "the last column stays free: " << row;
  kin::Problem p = HoodProblem();
  auto scaled = [](kin::Point q) { return kin::Point{q.x * 1e5, q.y * 1e5}; };
  for (kin::Pose& pose : p.poses) pose.point = scaled(pose.point);
  p.left.pivot = scaled(p.left.pivot);
  p.right.pivot = scaled(p.right.pivot);
  const kin::ProblemResult r = kin::SolveProblem(p);
  ASSERT_EQ(r.status, kin::SynthesisStatus::Solved);
  const LinkageNumbers shown = ReadLinkageRow(row);
  ExpectShownAs(shown.left, r.linkages[0].left.length, "left");
  ExpectShownAs(shown.right, r.linkages[0].right.length, "right");
}

// -------------------------------------------------------------- mouse ----

// The pixel of the 640x350 screen in the middle of map cell (i, j).
std::string At(int i, int j) {
  return std::to_string(8 + 2 * i) + " " + std::to_string(14 + 2 * j);
}

// The cell of the first view a cross-hair centre is in.
std::pair<int, int> CellOf(Centre c) { return {(c.x - 9) / 2, (c.y - 15) / 2}; }

// A click puts the cross-hair on the cell under the pointer and shows its
// value as the field takes it; beside the map a click does nothing; a
// double-click takes the value as Enter does.
TEST(MapScreen, AClickMovesTheCrossHairADoubleClickTakesTheValue) {
  const ScriptRun run = RunForm(
      kHood, std::string(kToLeftPivotX) + "key F2\nwait 1\nshot first\nclick " + At(40, 30) +
                 "\nshot clicked\nclick 560 100\nclick 300 340\nshot beside\ndoubleclick " +
                 At(200, 100) + "\nshot back\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const auto [i0, j0] = CellOf(CrossHair(run.shots.at("first")));  // (1, -1)
  const Shot& clicked = run.shots.at("clicked");
  const Centre c = CrossHair(clicked);
  EXPECT_EQ(c.x, 8 + 2 * 40 + 1);
  EXPECT_EQ(c.y, 14 + 2 * 30 + 1);
  // Three decimals resolve a tenth of a cell.
  const double x = 1 + (40 - i0) * kCellX, y = -1 - (30 - j0) * kCellY;
  double shownX = 0, shownY = 0;
  ASSERT_EQ(std::sscanf(clicked.text(23, 1, 30).c_str(), " x %lf y %lf", &shownX, &shownY), 2)
      << clicked.text(23, 1, 30);
  EXPECT_NEAR(shownX, x, 0.0005);
  EXPECT_NEAR(shownY, y, 0.0005);
  EXPECT_EQ(run.shots.at("beside").text(23, 1, 80), clicked.text(23, 1, 80));
  // Back on the form with the value double-clicked.
  EXPECT_EQ(run.shots.at("back").mode, kModeText);
  EXPECT_NEAR(NumericValue(run.st.leftPivotXText), 1 + (200 - i0) * kCellX, 0.0005);
  EXPECT_NEAR(NumericValue(run.st.leftPivotYText), -1 - (100 - j0) * kCellY, 0.0005);
}

// The wheel zooms about the pointer: the place under it stays under it
// (within a cell), the cross-hair keeps its value while it stays in view,
// and one that would leave the view comes to the pointer.
TEST(MapScreen, TheWheelZoomsAboutThePointer) {
  const ScriptRun run =
      RunForm(kHood, std::string(kToLeftPivotX) + "key F2\nwait 1\nshot first\nclick " +
                         At(100, 60) + "\nshot p\nclick " + At(130, 80) + "\nshot q\nwheel 1 " +
                         At(100, 60) + "\nwait 1\nshot in\nclick " + At(100, 60) +
                         "\nshot pin\nwheel -2\nwait 1\nshot out\nwheel 4 " + At(5, 5) +
                         "\nwait 1\nshot far\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  auto value = [&](const char* shot) {
    double x = 0, y = 0;
    EXPECT_EQ(std::sscanf(run.shots.at(shot).text(23, 1, 30).c_str(), " x %lf y %lf", &x, &y), 2);
    return std::pair{x, y};
  };
  // Zoomed in about (100, 60): the cross-hair on (130, 80) keeps its value,
  // twice as far from the pointer.
  EXPECT_EQ(run.shots.at("in").text(23, 1, 80), run.shots.at("q").text(23, 1, 80));
  const Centre q = CrossHair(run.shots.at("q")), in = CrossHair(run.shots.at("in"));
  const Centre p = CrossHair(run.shots.at("p"));
  EXPECT_NEAR(in.x, p.x + 2 * (q.x - p.x), 1);
  EXPECT_NEAR(in.y, p.y + 2 * (q.y - p.y), 1);
  // What is under the pointer is what was under it.
  EXPECT_NEAR(value("pin").first, value("p").first, kCellX / 2 + 0.0005);
  EXPECT_NEAR(value("pin").second, value("p").second, kCellY / 2 + 0.0005);
  // Out twice about the same place: the cross-hair's value stays.
  EXPECT_EQ(run.shots.at("out").text(23, 1, 80), run.shots.at("pin").text(23, 1, 80));
  // In four times near the corner: the cross-hair would leave the view and
  // comes to the pointer's cell.
  const Centre far = CrossHair(run.shots.at("far"));
  EXPECT_EQ(far.x, 8 + 2 * 5 + 1);
  EXPECT_EQ(far.y, 14 + 2 * 5 + 1);
}

}  // namespace
}  // namespace kynex::map
