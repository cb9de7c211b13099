// Whole runs of the animation stage from a solved record: frames, status
// lines, the end of each display, the explanation pages, Esc, the hand-over
// of cases 3 and 4, and the screens for linkages that cannot be animated.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "animate12/four_bar.h"
#include "animate12/stage.h"
#include "animation/display_pass.h"
#include "animation/slider_crank_pass.h"
#include "linkage_fixture.h"
#include "tests/animate12/kynex3_run.h"
#include "tests/animation/screen_text.h"

namespace kynex::animate12 {
namespace {

// The rules and texts both animation stages share.
using namespace kynex::animation;

using animation::test::Padded;
using test::Add;
using test::Polar;
using test::Rad;
using test::RunStage;

// Expected order of stages when control returns to kynex. Tests compare the whole vector, so a
// stage started once too often or left out fails them.
const std::vector<Stage> kBackToKynex{kStageAnimate12, kStageDefine};

// Checks characters and the foreground colour of each cell, blanks inside the text included. The
// ASSERT leaves only this helper at the first wrong colour, so the calling test goes on with its
// next check.
void ExpectText(const kynex::test::Shot& shot, int row, int col, std::string_view text, int fg) {
  EXPECT_EQ(shot.text(row, col, static_cast<int>(text.size())), text) << "row " << row;
  for (size_t i = 0; i < text.size(); ++i)
    ASSERT_EQ(shot.cell(row, col + static_cast<int>(i)).fg, fg) << "row " << row << " col " << i;
}

bool RowBlank(const kynex::test::Shot& shot, int row) {
  return shot.text(row, 1, 80) == std::string(80, ' ');
}

// Flags a transfer back to kynex must leave.
void ExpectFlagsCleared(const SharedState& st) {
  EXPECT_EQ(st.secondPass, 0);
  EXPECT_EQ(st.secondModeNeeded, 0);
  EXPECT_EQ(st.jammed, 0);
}

// Position 2 gets the opposite sign to positions 1 and 3, and everything else keeps the fixture's
// defaults, so one pass cannot show all three positions. Element 0 is a filler because positions
// count from 1.
test::FourBarGeometry TwoModeFourBar() {
  test::FourBarGeometry g;
  g.side = {0, 1, -1, 1};
  return g;
}

// Slider counterpart of the four bar case: the sign of root differs in position 2 only, which
// makes the stage run a second pass.
test::SliderGeometry TwoModeSlider() {
  test::SliderGeometry g;
  g.root = {0, 1, -1, 1};
  return g;
}

// --------------------------------------------------------- case 1 ----

TEST(FourBarStage, OneModeShowsTheContinueLineAndEndsWithoutExplanation) {
  const auto run = RunStage(test::FourBarRecord({}), "wait 3\nshot frame\nkey x\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.stagesStarted, kBackToKynex);
  EXPECT_EQ(run.st.backFromAnimation, 1);
  ExpectFlagsCleared(run.st);

  const auto& frame = run.shots.at("frame");
  EXPECT_EQ(frame.mode, 9);
  // The text is compared at its padded width of 62, so the blanks after the words must be there in
  // colour 3 as well.
  ExpectText(frame, 24, 1, Padded(kContinueLine, 62), 3);
  // Row 1 would hold the two-mode text and row 4 the jam message, so both being blank shows that
  // the stage found neither condition.
  EXPECT_TRUE(RowBlank(frame, 1));
  EXPECT_TRUE(RowBlank(frame, 4));

  // 11 blanks, 11 letters and 57 blanks make 79 characters, so the check covers columns 1 to 79
  // and the words start in column 12.
  ExpectText(run.last, 24, 1, std::string(11, ' ') + "please wait" + std::string(57, ' '), 7);
  ExpectText(run.last, 23, 1, "      please wait      ", 7);
  EXPECT_EQ(run.last.mode, 0);
}

TEST(FourBarStage, SecondModeShowsBothPassesThenTheExplanationPage) {
  // Each x ends one display: the first pass, the second pass, then the explanation page. A missing
  // key would leave the run waiting in one of them.
  const auto run = RunStage(test::FourBarRecord(TwoModeFourBar()),
                            "wait 2\nshot first\nkey x\nwait 2\nshot second\nkey x\n"
                            "shot explanation\nkey x\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.stagesStarted, kBackToKynex);
  EXPECT_EQ(run.st.backFromAnimation, 1);
  ExpectFlagsCleared(run.st);

  const auto& first = run.shots.at("first");
  EXPECT_EQ(first.text(1, 1, static_cast<int>(kTwoModeLine1.size())), kTwoModeLine1);
  EXPECT_EQ(first.text(2, 1, static_cast<int>(kTwoModeLine2.size())), kTwoModeLine2);
  // The continue line belongs to a linkage with one mode; neither pass of a two-mode linkage may
  // show it.
  EXPECT_TRUE(RowBlank(first, 24));

  const auto& second = run.shots.at("second");
  EXPECT_EQ(second.text(1, 1, static_cast<int>(kSecondModeLine.size())), kSecondModeLine);
  // The first pass wrote its second line here, so a blank row shows that the old text does not
  // survive into the second pass.
  EXPECT_TRUE(RowBlank(second, 2));
  EXPECT_TRUE(RowBlank(second, 24));

  const auto& page = run.shots.at("explanation");
  EXPECT_EQ(page.mode, 0);
  ExpectText(page, 1, 30, "EXPLANATION OF MODES", 5);
  // These literals pin the wording itself, character by character and with trailing blanks. The
  // loop further down compares the page with the constant and would accept any change made to
  // both.
  ExpectText(page, 3, 1, "Any four bar linkage can be assembled in two different configurations.",
             3);
  ExpectText(page, 12, 1, "valid mathematical solution. There is also the posibility that the ", 3);
  ExpectText(page, 15, 1, "    Try running the program again, but with different fixed pivot", 3);
  ExpectText(page, 21, 1, "either above or below the three body positions.", 3);
  // Blank rows need their own check because the loop below compares only as many characters as an
  // entry has; an empty entry would match whatever stood on its row.
  EXPECT_TRUE(RowBlank(page, 8));
  EXPECT_TRUE(RowBlank(page, 22));
  ExpectText(page, 23, 1, "Hit any key to continue", 3);
  EXPECT_TRUE(RowBlank(page, 24));  // the page cleared the first "please wait"
  // Entry i stands on row 3 + i, so entry 9 is the text expected on row 12 above.
  for (size_t i = 0; i < kFourBarExplanation.size(); ++i)
    EXPECT_EQ(
        page.text(3 + static_cast<int>(i), 1, static_cast<int>(kFourBarExplanation[i].size())),
        kFourBarExplanation[i]);

  // The wait text is 6 + 11 + 6 = 23 characters, the length of "Hit any key to continue", so it
  // covers that prompt completely and keeps its colour 3.
  ExpectText(run.last, 23, 1, "      please wait      ", 3);
}

TEST(FourBarStage, AJammedPassShowsTheJamLineOnEveryFrameAndASecondPassFollows) {
  test::FourBarGeometry g;
  g.B = 3.2;
  // Makes B + C equal the third side of a triangle with sides 4 and 1.5 and 175.5 degrees between
  // them, about 5.497. At 180 degrees that side is 5.5, too long to close, while at 160 and 200
  // degrees it is about 5.434 and at 210 about 5.352. The three positions can therefore be
  // reached, but the sweep from 160 to 200 jams on the way.
  g.C = std::sqrt(16 + 2.25 - 12 * std::cos(Rad(175.5))) - g.B;
  g.crank = {0, Rad(160), Rad(200), Rad(210)};
  // The two jam shots lie six waits apart to show that the message stays up as the pass repeats.
  // Of the last three keys, one ends each pass and one leaves the explanation page.
  const auto run =
      RunStage(test::FourBarRecord(g),
               "wait 1\nshot jam1\nwait 6\nshot jam7\nkey x\nwait 1\nshot second\nkey x\n"
               "key x\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  for (const char* name : {"jam1", "jam7", "second"}) {
    SCOPED_TRACE(name);
    ExpectText(run.shots.at(name), 4, 1, "Mechanism jammed at some point", 13);
  }
  EXPECT_EQ(run.shots.at("jam1").text(1, 1, 20), kTwoModeLine1.substr(0, 20));
  EXPECT_EQ(run.shots.at("second").text(1, 1, 20), kSecondModeLine.substr(0, 20));
  EXPECT_EQ(run.st.backFromAnimation, 1);
  // A jam sets both jammed and secondModeNeeded during the pass, so this shows that they are reset
  // before kynex takes over.
  ExpectFlagsCleared(run.st);
}

TEST(FourBarStage, EscFromAFrameOrTheExplanationGoesStraightBack) {
  {
    // The same jamming geometry as in the test above. It would normally lead to a second pass and
    // the explanation, so Esc has something to skip.
    test::FourBarGeometry g;
    g.B = 3.2;
    g.C = std::sqrt(16 + 2.25 - 12 * std::cos(Rad(175.5))) - g.B;
    g.crank = {0, Rad(160), Rad(200), Rad(210)};
    const auto run = RunStage(test::FourBarRecord(g), "wait 2\nkey Esc\n");  // a jammed pass
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.stagesStarted, kBackToKynex);
    EXPECT_EQ(run.st.backFromAnimation, 0);  // left as it was
    ExpectFlagsCleared(run.st);
  }
  {
    SharedState record = test::FourBarRecord(TwoModeFourBar());
    record.backFromAnimation = 0;
    // Two x keys end the two passes, which puts Esc on the explanation page.
    const auto run = RunStage(record, "key x\nkey x\nkey Esc\n");
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.stagesStarted, kBackToKynex);
    EXPECT_EQ(run.st.backFromAnimation, 0);
    ExpectFlagsCleared(run.st);
    // The page was left before its "please wait".
    ExpectText(run.last, 23, 1, "Hit any key to continue", 3);
  }
}

// Pixel of the visible page at a world point of the pass's window.
struct Pixels {
  // Held by reference, so the run that owns the shot must outlive this object; the tests keep it
  // in a local declared earlier.
  const kynex::test::Shot& shot;
  WorldWindow w;
  // Scales xmin to column 0 and xmax to kPixelWidth - 1, and flips y because pixel rows count
  // downwards. dx and dy are pixels added after scaling, so a positive dy moves down the screen.
  // The result must lie on the page, as the index is not checked.
  int At(Point p, double dx = 0, double dy = 0) const {
    const double px = (p.x - w.xmin) * (kPixelWidth - 1) / (w.xmax - w.xmin) + dx;
    const double py =
        (kMaxPixelHeight - 1) - (p.y - w.ymin) * (kMaxPixelHeight - 1) / (w.ymax - w.ymin) + dy;
    // The row is rounded before it is multiplied by the page width; a fractional row would
    // otherwise shift the column.
    return shot.page.pixels[std::lround(py) * kPixelWidth + std::lround(px)];
  }
  // Horizontal scale only. Vertical distances need the correction for pixel shape that the arc
  // test applies.
  double PixelsPerUnit() const { return (kPixelWidth - 1) / (w.xmax - w.xmin); }
};

// The window of a pass, from the linkage's own points and the first 11 steps.
WorldWindow WindowOf(const SharedState& st, bool rightSlider) {
  // The loop adds position 1 of the left moving point again; a duplicate cannot change the
  // bounding box.
  std::vector<Point> box{{st.leftMovingPoint[1], st.leftMovingPoint[2]}};
  for (int i = 1; i <= 3; ++i) {
    // Coordinates are stored as x, y pairs from index 1, so position 3 uses elements 5 and 6.
    box.push_back({st.leftMovingPoint[2 * i - 1], st.leftMovingPoint[2 * i]});
    box.push_back({st.rightMovingPoint[2 * i - 1], st.rightMovingPoint[2 * i]});
    box.push_back({st.bodyX(i), st.bodyY(i)});
  }
  box.push_back({st.leftPivotX(), st.leftPivotY()});
  // A right slider has no fixed pivot or crank on that side. Adding those points would stretch the
  // box and shift each pixel the slider test looks up.
  if (!rightSlider) box.push_back({st.rightPivotX(), st.rightPivotY()});
  // A full pass has 13 steps, but the window rests on the first 11. Changing this count can move
  // the expected window away from the stage's.
  for (int k = 1; k <= 11; ++k) {
    box.push_back(
        Add({st.leftPivotX(), st.leftPivotY()}, Polar(st.leftLinkLength, st.leftStepAngle[k])));
    if (!rightSlider)
      box.push_back(Add({st.rightPivotX(), st.rightPivotY()},
                        Polar(st.rightLinkLength, st.rightStepAngle[k])));
  }
  return FitWorldWindow(box);
}

TEST(FourBarStage, FramePixelsFixedPivotArcsAndDashedTargets) {
  const auto run = RunStage(test::FourBarRecord({}), "wait 3\nshot frame\nkey x\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const Pixels px{run.shots.at("frame"), WindowOf(run.st, false)};
  // Confirms that the recomputed window has the width the stage stored, so that a wrong window
  // shows up here and not just as puzzling pixel failures below.
  EXPECT_DOUBLE_EQ(run.st.windowWidth(), px.w.width);
  // Upper half circles of radius W/100 at both fixed pivots, no lower half.
  const double rx = px.PixelsPerUnit() * px.w.width / 100;
  // Pixels are not square on a 4:3 screen with 640 by 350 dots. With rx = 639 / 100 = 6.39 pixels,
  // ry is 6.39 * 1400 / 1920, about 4.66.
  const double ry = rx * 4.0 * 350 / (3.0 * 640);
  for (Point pivot : {Point{0, 0}, Point{4, 0}}) {
    EXPECT_EQ(px.At(pivot, rx, 0), 4);
    EXPECT_EQ(px.At(pivot, -rx, 0), 4);
    // Positive dy points down, so this is the lowest point a full circle would reach.
    EXPECT_NE(px.At(pivot, 0, ry), 4);
  }
  // The mark of target position 1: dashed, in light green.
  const SharedState& st = run.st;
  const Point P{st.bodyX(1), st.bodyY(1)};
  // The mark runs W/5 from the body point along the body angle, which the record keeps in degrees.
  const Point Q = Add(P, Polar(st.windowWidth() / 5, st.bodyAngle(1) * st.degToRad));
  int on = 0, off = 0;
  // Takes 81 samples from 10 to 90 percent of the mark. More than 20 must be coloured and more
  // than 20 background: a solid line fails the second count, a missing one the first.
  for (int i = 10; i <= 90; ++i) {
    const double t = i / 100.0;
    const int c = px.At({P.x + t * (Q.x - P.x), P.y + t * (Q.y - P.y)});
    on += c == 10;
    off += c == 0;
  }
  EXPECT_GT(on, 20);
  EXPECT_GT(off, 20);
}

// --------------------------------------------------------- case 2 ----

TEST(RightSliderStage, OneModeShowsTheLocusAndTheShortContinueLine) {
  const auto run = RunStage(test::SliderRecord({}), "wait 3\nshot frame\nkey x\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.stagesStarted, kBackToKynex);
  EXPECT_EQ(run.st.backFromAnimation, 1);
  ExpectFlagsCleared(run.st);

  const auto& frame = run.shots.at("frame");
  ExpectText(frame, 1, 1, "Locus of Slider Solutions", 8);
  ExpectText(frame, 24, 1, Padded(kShortContinueLine, 63), 3);
  // The locus heading takes row 1 in this case, so the two-mode text would start on row 2.
  EXPECT_TRUE(RowBlank(frame, 2));

  ExpectText(run.last, 24, 1, std::string(11, ' ') + "please wait" + std::string(57, ' '), 7);
  EXPECT_TRUE(RowBlank(run.last, 23));  // nothing on row 23 after a first pass
}

TEST(RightSliderStage, SecondModeRowsAndTheSliderExplanation) {
  const auto run = RunStage(test::SliderRecord(TwoModeSlider()),
                            "wait 2\nshot first\nkey x\nwait 2\nshot second\nkey x\n"
                            "shot explanation\nkey x\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.st.backFromAnimation, 1);
  ExpectFlagsCleared(run.st);

  const auto& first = run.shots.at("first");
  EXPECT_EQ(first.text(1, 1, 25), "Locus of Slider Solutions");
  EXPECT_EQ(first.text(2, 1, static_cast<int>(kTwoModeLine1.size())), kTwoModeLine1);
  EXPECT_EQ(first.text(3, 1, static_cast<int>(kTwoModeLine2.size())), kTwoModeLine2);
  const auto& second = run.shots.at("second");
  // The second-mode line goes on row 3, over the first pass's second line, and row 2 is cleared.
  EXPECT_EQ(second.text(3, 1, static_cast<int>(kSecondModeLine.size())), kSecondModeLine);
  EXPECT_TRUE(RowBlank(second, 2));

  const auto& page = run.shots.at("explanation");
  ExpectText(page, 1, 30, "EXPLANATION OF MODES", 5);
  ExpectText(page, 3, 1, "You have found a mechanism that must be either disassembled", 3);
  ExpectText(page, 5, 1, "conecting links 'elbow up' or 'elbow down') or there", 3);
  ExpectText(page, 16, 1, "and run the program again", 3);
  EXPECT_TRUE(RowBlank(page, 14));
  EXPECT_TRUE(RowBlank(page, 17));
  for (size_t i = 0; i < kSliderExplanation.size(); ++i)
    EXPECT_EQ(page.text(3 + static_cast<int>(i), 1, static_cast<int>(kSliderExplanation[i].size())),
              kSliderExplanation[i]);
  ExpectText(run.last, 23, 1, "      please wait      ", 3);
}

TEST(RightSliderStage, FramePixelsSliderBlockAndOnlyTheLeftPivotArc) {
  const auto run = RunStage(test::SliderRecord({}), "wait 3\nshot frame\nkey x\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const SharedState& st = run.st;
  const Pixels px{run.shots.at("frame"), WindowOf(st, true)};
  const double rx = px.PixelsPerUnit() * px.w.width / 100;
  EXPECT_EQ(px.At({0, 0}, rx, 0), 4);
  // The block around the pin of step 3: corners W/40 from it.
  const Point M2 = Add({0, 0}, Polar(st.leftLinkLength, st.leftStepAngle[3]));
  // Follows the linkage from the fixed pivot at the origin along the left link and then the
  // coupler, using the angles stored for step 3, the step on screen after three waits.
  const Point S = Add(M2, Polar(st.couplerLength, st.linkAngle[3]));
  const double g = st.rightGuideAngle;
  // 0.464 is about atan(1/2), so the corners form a rectangle twice as long along the guide as
  // across it, turned by the guide angle.
  for (double a : {g + 0.464, g + st.pi - 0.464, g + st.pi + 0.464, g - 0.464})
    EXPECT_EQ(px.At(Add(S, Polar(st.windowWidth() / 40, a))), 3) << a;
}

// ------------------------------------------------ hand-over and faults ----

TEST(AnimationStage, CasesThreeAndFourGoOnUntouched) {
  for (int16 c : {int16{3}, int16{4}}) {
    SharedState record = test::SliderRecord({});
    record.caseNumber = c;
    // Conspicuous values, so that a stage which recomputed the modes before handing over would
    // fail the comparison of whole records.
    record.positionMode = {0, 7, 7, 7};
    const auto run = RunStage(record, "");
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.stagesStarted, (std::vector<Stage>{kStageAnimate12, kStageAnimate34}));
    EXPECT_TRUE(run.st == record);
    EXPECT_TRUE(RowBlank(run.last, 1));
  }
}

TEST(AnimationStage, CaseZeroGoesStraightBack) {
  // Apart from secondPass the record keeps its defaults, with no case chosen. The stage must
  // return without drawing, waiting for a key or setting backFromAnimation.
  SharedState record;
  record.secondPass = 1;  // cleared on the way
  const auto run = RunStage(record, "");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.stagesStarted, kBackToKynex);
  EXPECT_EQ(run.st.backFromAnimation, 0);
  ExpectFlagsCleared(run.st);
  EXPECT_EQ(run.last.mode, 0);
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(RowBlank(run.last, row));
}

TEST(AnimationStage, WithoutTheColourGraphicsModeItSaysSoAndGoesBack) {
  for (const SharedState& record : {test::FourBarRecord({}), test::SliderRecord({})}) {
    // The script has one key because the message replaces the whole animation; the return then
    // counts as a normal one, with backFromAnimation set.
    const auto run = RunStage(record, "shot message\nkey x\n", DisplayKind::Cga);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.stagesStarted, kBackToKynex);
    EXPECT_EQ(run.st.backFromAnimation, 1);
    ExpectFlagsCleared(run.st);
    const auto& shot = run.shots.at("message");
    EXPECT_EQ(shot.mode, 0);
    EXPECT_EQ(shot.text(10, 1, 58), "The animation needs the 640 by 350 colour graphics display");
    ExpectText(shot, 23, 1, "Hit any key to continue", 3);
  }
}

TEST(AnimationStage, EqualDrivingAnglesSayTheLinkageDoesNotMoveAndGoBack) {
  test::FourBarGeometry g;
  // Positions 1 and 2 share 60 degrees, which leaves no sweep between them. The slider below
  // repeats 20 degrees in positions 1 and 3, so the message must name the pair that matches and
  // not just neighbours.
  g.crank = {0, Rad(60), Rad(60), Rad(110)};
  g.side = {0, 1, -1, 1};  // same crank angle, the other assembly
  test::SliderGeometry s;
  s.crank = {0, Rad(20), Rad(70), Rad(20)};
  s.root = {0, 1, 1, -1};
  struct Case {
    SharedState record;
    const char* first;
  } cases[] = {
      {test::FourBarRecord(g), "The driving link has the same angle in body positions 1 and 2."},
      {test::SliderRecord(s), "The driving link has the same angle in body positions 1 and 3."},
  };
  for (const Case& c : cases) {
    const auto run = RunStage(c.record, "shot message\nkey x\n");
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.stagesStarted, kBackToKynex);
    EXPECT_EQ(run.st.backFromAnimation, 1);
    ExpectFlagsCleared(run.st);
    const auto& shot = run.shots.at("message");
    // Text mode shows that the fault is reported on a text screen and not over a graphics frame.
    EXPECT_EQ(shot.mode, 0);
    ExpectText(shot, 10, 1, c.first, 3);
    // Compares the first 46 characters only, so the end of this line is not pinned.
    EXPECT_EQ(shot.text(12, 1, 46), "does not move between those positions: it cann");
    ExpectText(shot, 23, 1, "Hit any key to continue", 3);
  }
}

}  // namespace
}  // namespace kynex::animate12
