// The sketch of the body positions: scaling, marks, arrows, the case figure,
// the texts and the question.
#include <gtest/gtest.h>

#include <cmath>

#include "define/sketch.h"
#include "tests/define/define_runs.h"

namespace kynex {
namespace {

using define_test::StepOnly;
using test::PixelAt;

struct Pose {
  double x, y, angle;
};

void SetProblem(SharedState& st, int caseNumber, const std::array<Pose, 3>& poses, Point left,
                Point right) {
  st.caseNumber = static_cast<int16>(caseNumber);
  st.displayKind = kDisplayEga;
  for (int i = 1; i <= 3; ++i) {
    st.bodyX(i) = poses[i - 1].x;
    st.bodyY(i) = poses[i - 1].y;
    st.bodyAngle(i) = poses[i - 1].angle;
  }
  st.leftPivotX() = left.x;
  st.leftPivotY() = left.y;
  st.rightPivotX() = right.x;
  st.rightPivotY() = right.y;
}

TEST(SketchScale, EachAxisFillsTheAreaFromTheCasesPoints) {
  struct Row {
    const char* what;
    int caseNumber;
    std::array<Pose, 3> poses;
    Point left, right;
    double scaleX, offsetX, scaleY, offsetY;
  };
  const Row table[] = {
      {"both pivots widen case 1",
       1,
       {{{0, 0, 0}, {1, 1, 0}, {2, 0.5, 0}}},
       {-1, -2},
       {3, 3},
       315.0 / 4,
       -1,
       145.0 / 5,
       -2},
      {"case 2 leaves out the right pivot",
       2,
       {{{0, 0, 0}, {1, 1, 0}, {2, 0.5, 0}}},
       {-1, 0},
       {100, 100},
       315.0 / 3,
       -1,
       145.0 / 1,
       0},
      {"case 3 leaves out the left pivot",
       3,
       {{{0, 0, 0}, {1, 1, 0}, {2, 0.5, 0}}},
       {-100, -100},
       {4, 2},
       315.0 / 4,
       0,
       145.0 / 2,
       0},
      {"case 4 has no pivot; one X",
       4,
       {{{250, 0, 0}, {250, 1, 0}, {250, 2, 0}}},
       {0, 0},
       {0, 0},
       1,
       200,
       145.0 / 2,
       0},
      {"one Y", 4, {{{0, 5, 0}, {1, 5, 0}, {3, 5, 0}}}, {0, 0}, {0, 0}, 315.0 / 3, 0, 1, 150},
  };
  for (const Row& row : table) {
    SharedState st;
    SetProblem(st, row.caseNumber, row.poses, row.left, row.right);
    const define::SketchScale scale = define::SketchScaleOf(st);
    EXPECT_DOUBLE_EQ(scale.scaleX, row.scaleX) << row.what;
    EXPECT_DOUBLE_EQ(scale.offsetX, row.offsetX) << row.what;
    EXPECT_DOUBLE_EQ(scale.scaleY, row.scaleY) << row.what;
    EXPECT_DOUBLE_EQ(scale.offsetY, row.offsetY) << row.what;
    // The record shows the scale the sketch is drawn with.
    define::StoreSketchScale(st, scale);
    EXPECT_EQ(st.sketchScaleX, scale.scaleX) << row.what;
    EXPECT_EQ(st.sketchOffsetX, scale.offsetX) << row.what;
    EXPECT_EQ(st.sketchScaleY, scale.scaleY) << row.what;
    EXPECT_EQ(st.sketchOffsetY, scale.offsetY) << row.what;
  }
  // The extent maps onto u 75..390 and v 75..220; with one X, u = x - 125.
  SharedState st;
  SetProblem(st, 1, {{{0, 0, 0}, {1, 1, 0}, {2, 0.5, 0}}}, {-1, -2}, {3, 3});
  const define::SketchScale scale = define::SketchScaleOf(st);
  EXPECT_DOUBLE_EQ(define::SketchPoint(scale, {-1, -2}).x, 75);
  EXPECT_DOUBLE_EQ(define::SketchPoint(scale, {-1, -2}).y, 75);
  EXPECT_DOUBLE_EQ(define::SketchPoint(scale, {3, 3}).x, 390);
  EXPECT_DOUBLE_EQ(define::SketchPoint(scale, {3, 3}).y, 220);
  SetProblem(st, 4, {{{250, 0, 0}, {250, 1, 0}, {250, 2, 0}}}, {}, {});
  EXPECT_DOUBLE_EQ(define::SketchPoint(define::SketchScaleOf(st), {250, 0}).x, 125);
}

// Positions 0..2 by 0..1, arrows pointing left, right and up; both pivots
// inside the extent, clear of the arrows.
const std::array<Pose, 3> kPoses = {{{0, 0, 180}, {2, 1, 0}, {0, 1, 90}}};
constexpr Point kLeftPivot{1, 0};
constexpr Point kRightPivot{1.5, 0.2};

test::ScriptRun RunSketch(int caseNumber, const std::string& script) {
  return test::RunScript(script, StepOnly(
                                     [caseNumber](Context& ctx) {
                                       SetProblem(ctx.st, caseNumber, kPoses, kLeftPivot,
                                                  kRightPivot);
                                     },
                                     define::ShowSketch));
}

// Absolute pixel of a sketch point (u, v): the viewport starts at (3, 3).
struct Pixel {
  int x, y;
};
Pixel SketchPixel(double x, double y) {
  // The extent of kPoses: 0..2 and 0..1.
  const double u = x * 315 / 2 + 75, v = y * 145 + 75;
  return {3 + static_cast<int>(std::lround(u)), 3 + static_cast<int>(std::lround(300 - v))};
}

// Whether a colour is within one pixel of (x, y).
bool Near(const test::Shot& s, int x, int y, int colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (PixelAt(s, x + dx, y + dy) == colour) return true;
  return false;
}

TEST(Sketch, ArrowsPointAlongTheBodyAngles) {
  const test::ScriptRun run = RunSketch(1, "shot s\nkey n\n");
  ASSERT_TRUE(run.shots.count("s")) << run.error;
  const test::Shot& s = run.shots.at("s");
  EXPECT_EQ(s.mode, 9);
  // Position 3 at 90 degrees: straight up, 50 x 0.725 = 36.25 pixels.
  const Pixel p3 = SketchPixel(0, 1);
  EXPECT_EQ(PixelAt(s, p3.x, p3.y - 18), 15);
  EXPECT_EQ(PixelAt(s, p3.x, p3.y - 36), 15);
  EXPECT_EQ(PixelAt(s, p3.x, p3.y - 40), 8);
  // Its closing side from the corner (51.75 at 0.262 rad further round) is cyan.
  const double a = 90 * 3.14 / 180 + 0.262;
  EXPECT_TRUE(Near(s, p3.x + static_cast<int>(std::lround(51.75 * std::cos(a) / 2)),
                   p3.y - static_cast<int>(std::lround(51.75 * std::sin(a) * 0.725 / 2)), 3));
  // Position 2 at 0 degrees: 50 pixels to the right, closed in green.
  const Pixel p2 = SketchPixel(2, 1);
  EXPECT_EQ(PixelAt(s, p2.x + 25, p2.y), 15);
  EXPECT_TRUE(
      Near(s, p2.x + 25, p2.y - static_cast<int>(std::lround(51.75 * 0.259 * 0.725 / 2)), 2));
  // Position 1 at 180 degrees: to the left (clipped at the viewport's edge), in blue.
  const Pixel p1 = SketchPixel(0, 0);
  EXPECT_EQ(PixelAt(s, p1.x - 25, p1.y), 15);
  EXPECT_TRUE(
      Near(s, p1.x - 25, p1.y + static_cast<int>(std::lround(51.75 * 0.259 * 0.725 / 2)), 1));
  // The viewport: filled with 8, framed in 0.
  EXPECT_EQ(PixelAt(s, 200, 290), 8);
  EXPECT_EQ(PixelAt(s, 2, 150), 0);
  EXPECT_EQ(PixelAt(s, 471, 150), 0);
}

TEST(Sketch, PivotMarksOfTheCaseOnly) {
  for (int c = 1; c <= 4; ++c) {
    const test::ScriptRun run = RunSketch(c, "shot s\nkey n\n");
    ASSERT_TRUE(run.shots.count("s")) << run.error;
    const test::Shot& s = run.shots.at("s");
    const Pixel left = SketchPixel(kLeftPivot.x, kLeftPivot.y);
    const Pixel right = SketchPixel(kRightPivot.x, kRightPivot.y);
    const bool hasLeft = c == 1 || c == 2, hasRight = c == 1 || c == 3;
    // A ground line 40 pixels wide under an upper half circle of radius 8.
    EXPECT_EQ(PixelAt(s, left.x + 15, left.y), hasLeft ? 4 : 8) << c;
    EXPECT_EQ(PixelAt(s, left.x - 20, left.y), hasLeft ? 4 : 8) << c;
    EXPECT_EQ(Near(s, left.x, left.y - 6, 4), hasLeft) << c;
    EXPECT_EQ(PixelAt(s, right.x - 15, right.y), hasRight ? 1 : 8) << c;
    EXPECT_EQ(Near(s, right.x, right.y - 6, 1), hasRight) << c;
    EXPECT_FALSE(Near(s, right.x, right.y + 4, 1)) << c;  // only the upper half
  }
}

// The sketch's texts, whole: the explanation right of the sketch, the
// question under it, no labels beside the case figure.
const std::string kSketchTexts = R"(

                                                           This screen shows a
                                                           sketch of the body
                                                           positions, and where
                                                           applicable, the
                                                           positions of the
                                                           fixed pivots.















                   Go back and change data? [default = n]

)";

TEST(Sketch, TheCaseFigureIsMovedUpIntoTheSmallViewport) {
  // The middle of the green body of each figure, after the move.
  const Pixel body[5] = {{},
                         {475 + 110, 200 + 25},
                         {475 + 110, 200 + 25},
                         {475 + 90, 200 + 45},
                         {475 + 100, 200 + 45}};
  for (int c = 1; c <= 4; ++c) {
    const test::ScriptRun run = RunSketch(c, "shot s\nkey n\n");
    const test::Shot& s = run.shots.at("s");
    EXPECT_EQ(PixelAt(s, body[c].x, body[c].y), 2) << c;
    EXPECT_EQ(PixelAt(s, 480, 295), 7) << c;  // filled with 7, no separating line
    EXPECT_EQ(PixelAt(s, 474, 199), 1) << c;  // framed in 1
    EXPECT_TRUE(test::ScreenShows(s.rows, 1, 1, 80, kSketchTexts)) << c;
  }
  // Case 1's left pivot arc at (30, 70), not moved.
  const test::Shot s = RunSketch(1, "shot s\nkey n\n").shots.at("s");
  EXPECT_EQ(PixelAt(s, 475 + 30, 200 + 67), 1);
  // Case 4's diamond corner (68, 280) moved up by 240.
  const test::Shot s4 = RunSketch(4, "shot s\nkey n\n").shots.at("s");
  EXPECT_EQ(PixelAt(s4, 475 + 68, 200 + 40), 1);
}

TEST(Sketch, TextsQuestionAndAnswer) {
  struct Row {
    const char* key;
    int goBack;
  };
  for (const Row& row : {Row{"y", 1}, Row{"Y", 1}, Row{"n", 0}, Row{"Enter", 0}, Row{"F1", 0}}) {
    const test::ScriptRun run = RunSketch(2, std::string("shot s\nkey ") + row.key + "\n");
    EXPECT_EQ(run.st.goBack, row.goBack) << row.key;
    const test::Shot& s = run.shots.at("s");
    EXPECT_TRUE(test::ScreenShows(s.rows, 1, 1, 80, kSketchTexts)) << row.key;
    // Magenta on light cyan, the background's colour.
    EXPECT_TRUE(test::ColoursShow(s, 2, 60, R"(
MMMMMMMMMMMMMMMMMMM
MMMMMMMMMMMMMMMMMM
MMMMMMMMMMMMMMMMMMMM
MMMMMMMMMMMMMMM
MMMMMMMMMMMMMMMM
MMMMMMMMMMMMM)",
                                  {{'M', {5, 11}}}));
    EXPECT_TRUE(test::ShowsInColours(s, 23, 20, "Go back and change data? [default = n]", 5, 11));
    EXPECT_EQ(s.paletteZero, 11);  // the background shows light cyan
    // The answer given, the question makes way for the wait.
    EXPECT_TRUE(
        test::ScreenShows(run.last.rows, 23, 1, 80, "                             please wait"));
  }
}

TEST(Sketch, TheTwoColourDisplayOnlySaysWhatItWouldShow) {
  const test::ScriptRun run = test::RunScript(
      "shot s\nkey y\n", StepOnly(
                             [](Context& ctx) {
                               SetProblem(ctx.st, 1, kPoses, kLeftPivot, kRightPivot);
                               ctx.st.displayKind = kDisplayCga;
                               ctx.st.goBack = 1;
                               ctx.con.SetScreenMode(kModeCga);
                             },
                             define::ShowSketch));
  EXPECT_TRUE(run.shots.empty());  // no key was asked for
  EXPECT_EQ(run.st.goBack, 0);
  // The whole screen: the two lines and nothing else.
  EXPECT_TRUE(test::ScreenShows(run.last.rows, 1, 1, 80,
                                "If this was a EGA compatable machine, the body positions\n"
                                "would be displayed here" +
                                    std::string(23, '\n')));
}

}  // namespace
}  // namespace kynex
