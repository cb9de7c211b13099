// The displays of cases 3 and 4, run as a whole stage from a solved record:
// status and continue lines, the end-of-display sequence, the explanation
// pages, a few pixels at their computed places, Esc, and the screens for
// linkages that cannot be animated.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/animate34/mechanisms34.h"
#include "tests/animation/screen_text.h"

namespace kynex::animate34::test {
namespace {

using kynex::test::ScriptRun;
using kynex::test::Shot;

const char* const kCase4Page[] = {
    "You have found a mechanism that must be either disassembled",
    "and reassembled into a different configuration or there",
    "is a region of the guide that is not accessible to the",
    "slider. The latter case occurs because the conecting link ",
    " became too close to perpendicular to the guide. The link ",
    "becomes either too long or too short to reach the slider at a ",
    "nearby point (i.e. the mechanism will jam). The slider can ",
    "start at either end of the guide (corresponding to one of the ",
    "body positions) but it can never travel to the opposite end ",
    "without jamming.",
    "",
    "Try moving the fixed pivot point or changing the guide angle",
    "and run the program again",
};
const char* const kCase3Page[] = {
    "You have found a mechanism that must be either disassembled",
    "and reassembled into a different configuration ( crank-",
    "conecting links 'elbow up' or 'elbow down') or there",
    "is a region of the guide that is not accessible to the",
    "slider. The latter case occurs because the crank and moving link ",
    "lined up, and then crossed. As soon as they cross, the links ",
    "become either too long or too short to reach the slider at a ",
    "nearby point (i.e. the mechanism will jam). The slider can ",
    "start at either end of the guide (corresponding to one of the ",
    "body positions) but it can never travel to the opposite end ",
    "without jamming.",
    "",
    "Try moving the fixed pivot point or changing the guide angle",
    "and run the program again",
};

using animation::test::Padded;

void ExpectCells(const Shot& s, int row, int col, const std::string& text, int fg, int bg = 0) {
  EXPECT_EQ(s.text(row, col, static_cast<int>(text.size())), text) << "row " << row;
  for (int c = col; c < col + static_cast<int>(text.size()); ++c) {
    EXPECT_EQ(s.cell(row, c).fg, fg) << "row " << row << " col " << c;
    EXPECT_EQ(s.cell(row, c).bg, bg) << "row " << row << " col " << c;
  }
}

// A line of an explanation page: its text in colour 3, nothing after it.
void ExpectPageLine(const Shot& s, int row, const std::string& text) {
  ExpectCells(s, row, 1, text, 3);
  EXPECT_EQ(s.text(row, 1, 80), Padded(text, 80));
}

void ExpectBlankRow(const Shot& s, int row) { EXPECT_EQ(s.text(row, 1, 80), std::string(80, ' ')); }

void ExpectBackInKynex(const ScriptRun& run) {
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.stagesStarted, (std::vector<Stage>{kStageAnimate34, kStageDefine}));
  EXPECT_EQ(run.st.secondPass, 0);
  EXPECT_EQ(run.st.secondModeNeeded, 0);
  EXPECT_EQ(run.st.jammed, 0);
}

const std::string kTwoMode1 =
    "The solution found seems to require that the linkage to be assembled in two";
const std::string kTwoMode2 =
    "different modes. This is the 1st mode.. Hit any key to see the 2nd mode";
const std::string kSecondMode = "This is the second mode.. Hit any key end";

// Both passes and the explanation page, with a shot of each.
const char* const kTwoPassScript =
    "wait 2\nshot first\nkey x\n"
    "wait 2\nshot second\nkey x\n"
    "shot page\nkey x\n"
    "shot after\n";

// ------------------------------------------------------------ case 3 ----

TEST(LeftSliderDisplay, OneModeShowsTheShortContinueLineAndEndsWithoutThePage) {
  const ScriptRun run = RunKynex4("wait 2\nshot frame\nkey x\nshot after\n",
                                  [](SharedState& st) { FillLeftSlider(st, {}); });
  ExpectBackInKynex(run);
  EXPECT_EQ(run.st.backFromAnimation, 1);
  const Shot& frame = run.shots.at("frame");
  EXPECT_EQ(frame.mode, 9);
  ExpectCells(frame, 24, 1, Padded("Hit any key continue", 62), 3);
  ExpectBlankRow(frame, 2);
  ExpectBlankRow(frame, 4);
  const Shot& after = run.shots.at("after");
  EXPECT_EQ(after.mode, 0);
  EXPECT_EQ(after.text(24, 1, 68), Padded(std::string(9, ' ') + "please wait", 68));
  ExpectBlankRow(after, 23);
  ExpectBlankRow(after, 1);
}

TEST(LeftSliderDisplay, TwoModesShowBothPassesAndTheSliderPage) {
  const ScriptRun run = RunKynex4(kTwoPassScript, [](SharedState& st) {
    LeftSliderDesign d;
    d.root = {0, 1, -1, 1};
    FillLeftSlider(st, d);
  });
  ExpectBackInKynex(run);
  EXPECT_EQ(run.st.backFromAnimation, 1);
  const Shot& first = run.shots.at("first");
  EXPECT_EQ(first.text(2, 1, 80), Padded(kTwoMode1, 80));
  EXPECT_EQ(first.text(3, 1, 80), Padded(kTwoMode2, 80));
  EXPECT_EQ(first.text(24, 1, 20), std::string(20, ' '));
  const Shot& second = run.shots.at("second");
  EXPECT_EQ(second.text(3, 1, 80), Padded(kSecondMode, 80));
  ExpectBlankRow(second, 2);
  const Shot& page = run.shots.at("page");
  ExpectCells(page, 1, 30, "EXPLANATION OF MODES", 5);
  for (int i = 0; i < 14; ++i) ExpectPageLine(page, 3 + i, kCase3Page[i]);
  EXPECT_EQ(page.text(23, 1, 23), "Hit any key to continue");
  ExpectBlankRow(page, 24);  // the page clears the "please wait" of the pass
  EXPECT_EQ(run.shots.at("after").text(23, 1, 23), "      please wait      ");
}

TEST(LeftSliderDisplay, EqualCrankAnglesShowTheNoMotionScreen) {
  const ScriptRun run = RunKynex4("shot screen\nkey x\n", [](SharedState& st) {
    LeftSliderDesign d;
    d.crankDegrees = {0, 100, 160, 100};
    d.root = {0, 1, 1, -1};
    FillLeftSlider(st, d);
  });
  ExpectBackInKynex(run);
  EXPECT_EQ(run.st.backFromAnimation, 1);
  const Shot& s = run.shots.at("screen");
  EXPECT_EQ(s.mode, 0);
  EXPECT_EQ(s.text(10, 1, 80),
            Padded("The driving link has the same angle in body positions 1 and 3.", 80));
  EXPECT_EQ(s.text(23, 1, 23), "Hit any key to continue");
}

// ------------------------------------------------------------ case 4 ----

TEST(DoubleSliderDisplay, OneModeShowsTheContinueLineAndEndsWithoutThePage) {
  const ScriptRun run = RunKynex4("wait 2\nshot frame\nkey x\nshot after\n",
                                  [](SharedState& st) { FillDoubleSlider(st, {}); });
  ExpectBackInKynex(run);
  EXPECT_EQ(run.st.backFromAnimation, 1);
  const Shot& frame = run.shots.at("frame");
  ExpectCells(frame, 24, 1, "Hit any key to continue" + std::string(39, ' '), 3);
  ExpectBlankRow(frame, 2);
  ExpectBlankRow(frame, 3);
  ExpectBlankRow(frame, 4);
  const Shot& after = run.shots.at("after");
  EXPECT_EQ(after.text(24, 1, 68), std::string(11, ' ') + "please wait" + std::string(46, ' '));
  ExpectBlankRow(after, 23);
}

TEST(DoubleSliderDisplay, TwoModesShowBothPassesAndTheExplanationPageWordForWord) {
  const ScriptRun run = RunKynex4(kTwoPassScript, [](SharedState& st) {
    DoubleSliderDesign d;
    d.root = {0, 1, -1, 1};
    FillDoubleSlider(st, d);
  });
  ExpectBackInKynex(run);
  EXPECT_EQ(run.st.backFromAnimation, 1);
  const Shot& first = run.shots.at("first");
  EXPECT_EQ(first.text(2, 1, 80), Padded(kTwoMode1, 80));
  EXPECT_EQ(first.text(3, 1, 80), Padded(kTwoMode2, 80));
  ExpectBlankRow(first, 4);
  EXPECT_EQ(run.shots.at("second").text(3, 1, 80), Padded(kSecondMode, 80));
  const Shot& page = run.shots.at("page");
  EXPECT_EQ(page.mode, 0);
  ExpectBlankRow(page, 2);
  ExpectCells(page, 1, 30, "EXPLANATION OF MODES", 5);
  for (int i = 0; i < 13; ++i) ExpectPageLine(page, 3 + i, kCase4Page[i]);
  ExpectBlankRow(page, 16);
  ExpectCells(page, 23, 1, "Hit any key to continue", 3);
  ExpectBlankRow(page, 24);
  EXPECT_EQ(run.shots.at("after").text(23, 1, 23), "      please wait      ");
}

TEST(DoubleSliderDisplay, JamAtTheFirstStepShowsTheJamLineOverTheFirstFrame) {
  const ScriptRun run = RunKynex4("wait 3\nshot first\nkey x\nwait 1\nkey x\nkey x\n",
                                  [](SharedState& st) { FillDoubleSliderJammingAtOnce(st); });
  ExpectBackInKynex(run);
  const Shot& first = run.shots.at("first");
  EXPECT_EQ(first.text(2, 1, 80), Padded(kTwoMode1, 80));
  EXPECT_EQ(first.text(3, 1, 80), Padded(kTwoMode2, 80));
  ExpectCells(first, 4, 1, "Mechanism jammed at some point", 13);
  EXPECT_EQ(run.st.frameCount, 1);
}

// The window of a case-4 pass, worked out from the pins and body points.
struct Window {
  double xmin, ymin, W, H;
  int px(double x) const { return static_cast<int>(std::lround((x - xmin) * 639 / W)); }
  int py(double y) const { return static_cast<int>(std::lround(349 - (y - ymin) * 349 / H)); }
};
Window WindowOf(const Positions& p) {
  double x0 = p.left[1].x, x1 = x0, y0 = p.left[1].y, y1 = y0;
  for (int i = 1; i <= 3; ++i)
    for (Point q : {p.left[i], p.right[i], p.body[i]}) {
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
  double W = 2 * (x1 - x0), H = 2 * (y1 - y0);
  x0 -= (x1 - x0) / 2, y0 -= (y1 - y0) / 2;
  if (W / H > 1.25)
    H = 0.8 * W;
  else
    W = 1.25 * H;
  return {x0, y0, W, H};
}

// Whether a pixel of the colour lies within one pixel of (x, y).
bool ColourNear(const Shot& s, int x, int y, int colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int X = x + dx, Y = y + dy;
      if (X >= 0 && X < 640 && Y >= 0 && Y < 350 && s.page.pixels[Y * 640 + X] == colour)
        return true;
    }
  return false;
}

TEST(DoubleSliderDisplay, FirstFrameDrawsGuideBlockAndPinWhereTheGeometrySays) {
  const DoubleSliderDesign d;
  const Positions p = Place(d);
  const ScriptRun run =
      RunKynex4("wait 1\nshot frame\nkey x\n", [&](SharedState& st) { FillDoubleSlider(st, d); });
  const Shot& f = run.shots.at("frame");
  const Window w = WindowOf(p);
  EXPECT_NEAR(run.st.windowWidth(), w.W, 1e-9);
  // Frame 1 is step 1: the left slider at its lowest place (position 1),
  // the right pin where position 1 has it.
  const Point R = p.right[1];
  const Point ur = Unit(Sub(p.right[2], p.right[1]));
  const double g = std::atan2(ur.y, ur.x);
  // Block corner 4 of the right slider, at w/40 in the direction g - 0.464.
  const Point corner = Add(R, Polar(w.W / 40, g - 0.464));
  EXPECT_EQ(f.page.pixels[w.py(corner.y) * 640 + w.px(corner.x)], 3);
  // The right guide, a travel behind the lowest right pin (colour 3, set by
  // the continue line).
  const Point lowest = p.right[1];
  const Point behind = Sub(lowest, Scale(ur, Dist(p.right[3], p.right[1])));
  EXPECT_TRUE(ColourNear(f, w.px(behind.x), w.py(behind.y), 3));
  // The left pin's circle starts at angle 0, w/100 to the right of the pin.
  EXPECT_TRUE(ColourNear(f, w.px(p.left[1].x + w.W / 100), w.py(p.left[1].y), 4));
  // Nothing of the mechanism is drawn at the window's lower left corner.
  EXPECT_EQ(f.page.pixels[349 * 640 + 0], 0);
}

TEST(LeftSliderDisplay, FirstFrameDrawsGuideAndBlockWhereTheGeometrySays) {
  const LeftSliderDesign d;
  const Positions p = Place(d);
  const ScriptRun run =
      RunKynex4("wait 1\nshot frame\nkey x\n", [&](SharedState& st) { FillLeftSlider(st, d); });
  const Shot& f = run.shots.at("frame");
  // The window: pins, crank ends and body points of the positions, the
  // pivot, and the crank ends of steps 1 to 11 (within the crank's arc from
  // 100 to 160 degrees, so they widen nothing beyond the positions and O).
  std::vector<Point> box;
  for (int i = 1; i <= 3; ++i) box.insert(box.end(), {p.left[i], p.right[i], p.body[i]});
  box.push_back(d.O);
  for (double a = 100; a <= 160; a += 0.5) box.push_back(Add(d.O, Polar(d.a, Rad(a))));
  double x0 = box[0].x, x1 = x0, y0 = box[0].y, y1 = y0;
  for (Point q : box)
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  double W = 2 * (x1 - x0), H = 2 * (y1 - y0);
  if (W / H > 1.25)
    H = 0.8 * W;
  else
    W = 1.25 * H;
  const Window w{x0 - (x1 - x0) / 2, y0 - (y1 - y0) / 2, W, H};
  EXPECT_NEAR(run.st.windowWidth(), w.W, 1e-3);
  // Step 1: the crank at 100 degrees (position 1), the pin where position 1
  // has it; guide angle from pin 1 to pin 2.
  const Point ug = Unit(d.guideDir);
  const double g = std::atan2(ug.y, ug.x);
  const Point corner = Add(p.left[1], Polar(w.W / 40, g + 0.464));
  EXPECT_TRUE(ColourNear(f, w.px(corner.x), w.py(corner.y), 3));
  // The guide below the pins (the pin with the smallest x is position 1).
  const Point below = Sub(p.left[1], Scale(ug, Dist(p.left[3], p.left[1])));
  EXPECT_TRUE(ColourNear(f, w.px(below.x), w.py(below.y), 3));
  // The fixed pivot's upper half circle (colour 4) at angle pi/2.
  EXPECT_TRUE(ColourNear(f, w.px(d.O.x),
                         w.py(d.O.y) - static_cast<int>(std::lround(w.W / 100 * 639 / w.W * 0.729)),
                         4));
}

// --------------------------------------------------------- main flow ----

TEST(Kynex4MainFlow, EscDuringTheFramesGoesBackAtOnceWithTheFlagsCleared) {
  const ScriptRun run = RunKynex4("wait 3\nkey Esc\nshot after\n", [](SharedState& st) {
    DoubleSliderDesign d;
    d.root = {0, 1, -1, 1};
    FillDoubleSlider(st, d);
  });
  ExpectBackInKynex(run);
  EXPECT_EQ(run.st.backFromAnimation, 0);
}

TEST(Kynex4MainFlow, EscOnTheExplanationPageGoesBackAtOnce) {
  const ScriptRun run =
      RunKynex4("wait 1\nkey x\nwait 1\nkey x\nkey Esc\nshot after\n", [](SharedState& st) {
        LeftSliderDesign d;
        d.root = {0, 1, -1, 1};
        FillLeftSlider(st, d);
      });
  ExpectBackInKynex(run);
  EXPECT_EQ(run.st.backFromAnimation, 0);
  // The page stays as it was: no "please wait" over its prompt.
  EXPECT_EQ(run.shots.at("after").text(23, 1, 23), "Hit any key to continue");
}

TEST(Kynex4MainFlow, OtherCasesGoStraightBack) {
  for (int c : {0, 1, 2}) {
    const ScriptRun run = RunKynex4("shot after\n", [c](SharedState& st) {
      FillDoubleSlider(st, {});
      st.caseNumber = static_cast<int16>(c);
    });
    ExpectBackInKynex(run);
    EXPECT_EQ(run.st.backFromAnimation, 0);
    EXPECT_TRUE(run.st.workingValues.empty());
    for (int r = 1; r <= 25; ++r) ExpectBlankRow(run.shots.at("after"), r);
  }
}

TEST(Kynex4MainFlow, WithoutTheColourGraphicsModeItSaysSoAndGoesBack) {
  const ScriptRun run = RunKynex4(
      "shot screen\nkey x\n", [](SharedState& st) { FillDoubleSlider(st, {}); }, DisplayKind::Cga);
  ExpectBackInKynex(run);
  EXPECT_EQ(run.st.backFromAnimation, 1);
  const Shot& s = run.shots.at("screen");
  EXPECT_EQ(s.mode, 0);
  EXPECT_EQ(s.text(10, 1, 70),
            "The animation needs the 640 by 350 colour graphics display, which this");
}

TEST(Kynex4MainFlow, SlidersStandingStillShowWhyAndGoBack) {
  const ScriptRun run = RunKynex4("shot screen\nkey x\n", [](SharedState& st) {
    DoubleSliderDesign d;
    d.leftTravel = {0, 1, 3, 1};  // positions 1 and 3 are the same
    FillDoubleSlider(st, d);
  });
  ExpectBackInKynex(run);
  EXPECT_EQ(run.st.backFromAnimation, 1);
  const Shot& s = run.shots.at("screen");
  EXPECT_EQ(s.text(10, 1, 80),
            Padded("The left slider is at the same place in body positions 1 and 3.", 80));
  EXPECT_EQ(s.text(11, 1, 80),
            Padded("The right slider is at the same place in body positions 1 and 3.", 80));
  EXPECT_EQ(s.text(23, 1, 23), "Hit any key to continue");
}

}  // namespace
}  // namespace kynex::animate34::test
