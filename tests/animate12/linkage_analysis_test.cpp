// The four-bar and right-slider analyses checked against the geometry of
// linkages built by hand: the loop closes at every step, the body rides on
// the rigid coupler, the solver's three configurations are reached, and the
// mode and jam rules follow from where the linkage can and cannot go.
#include <gtest/gtest.h>

#include <cmath>

#include "animate12/four_bar.h"
#include "animate12/right_slider.h"
#include "linkage_fixture.h"
#include "tests/animation/harness.h"

namespace kynex::animate12 {
namespace {

using test::Add;
using test::Dist;
using test::Polar;
using test::Rad;

// The record's pi is single precision, so angles carry errors near 1e-7 rad.
constexpr double kClose = 1e-6;

struct Analysis : animation::test::Harness {
  explicit Analysis(SharedState record) { st = std::move(record); }

  // Each step is followed by a Store, so that the record shows the run.
  FourBarRun FourBarSetUp() {
    const FourBarRun run = FourBarConstants(ctx, Solved(), Run());
    FindFourBarModes(Solved(), run, Run());
    Store();
    return run;
  }
  void FourBarPass(const FourBarRun& run) {
    FourBarSweep(ctx, Solved(), run, Run());
    Store();
  }
  FourBarRun FourBar() {
    const FourBarRun run = FourBarSetUp();
    FourBarPass(run);
    return run;
  }
  RightSliderRun SliderSetUp() {
    const RightSliderRun run = RightSliderConstants(ctx, Solved(), Run());
    FindRightSliderModes(Solved(), run, Run());
    Store();
    return run;
  }
  RightSliderRun Slider() {
    const RightSliderRun run = SliderSetUp();
    RightSliderSweep(ctx, Solved(), run, Run());
    Store();
    return run;
  }
};

// The step whose driving angle is exactly that of body position i (a whole
// turn of the record's pi may have been added); 0 if none.
int StepAtPosition(const SharedState& st, const StepTable& drive, double angle) {
  for (int k = 1; k <= st.frameCount; ++k)
    if (drive[k] == angle || drive[k] == angle + 2 * st.pi) return k;
  return 0;
}

// ----------------------------------------------------------- four-bar ----

void ExpectFourBarClosesAtEveryStep(const test::FourBarGeometry& g, const SharedState& st) {
  for (int k = 1; k <= st.frameCount; ++k) {
    SCOPED_TRACE(k);
    const Point M2 = Add(g.O2, Polar(g.A, st.leftStepAngle[k]));
    const Point M4 = Add(g.O4, Polar(g.C, st.rightStepAngle[k]));
    EXPECT_NEAR(Dist(M2, M4), g.B, kClose);
    const Point viaCoupler = Add(M2, Polar(g.B, st.linkAngle[k]));
    EXPECT_NEAR(Dist(viaCoupler, M4), 0, kClose);
    // The body reference point where the rigid coupler carries it.
    const Point body = Add(M2, Polar(g.body.E, st.linkAngle[k] + g.body.eps));
    const Point Bp = Add(g.O2, Polar(st.bodyPointDistance[k], st.bodyPointAngle[k]));
    EXPECT_NEAR(Dist(body, Bp), 0, kClose);
  }
}

TEST(FourBarAnalysis, SingleModeLinkageClosesEverywhereAndReachesAllThreePositions) {
  struct Case {
    const char* name;
    test::FourBarGeometry g;
  } cases[2];
  cases[0].name = "left link drives";
  cases[1].name = "right link drives";
  cases[1].g.A = 2.5;
  cases[1].g.C = 1.5;
  cases[1].g.crank = {0, Rad(50), Rad(90), Rad(70)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Analysis a(test::FourBarRecord(c.g));
    const FourBarRun run = a.FourBar();
    const SharedState& st = a.st;
    EXPECT_EQ(run.rightDrives, c.g.C < c.g.A);
    EXPECT_NEAR(run.arm.E, c.g.body.E, 1e-12);
    EXPECT_NEAR(st.workingValues.at("bodyArm"), c.g.body.E, 1e-12);
    EXPECT_NEAR(st.workingValues.at("bodyArmAngle"), c.g.body.eps, kClose);
    EXPECT_NEAR(st.bodyOffsetAngle, c.g.body.beta, kClose);
    EXPECT_EQ(st.positionMode[1], st.positionMode[2]);
    EXPECT_EQ(st.positionMode[1], st.positionMode[3]);
    EXPECT_EQ(st.secondModeNeeded, 0);
    EXPECT_EQ(st.jammed, 0);
    EXPECT_GE(st.frameCount, 11);
    EXPECT_LE(st.frameCount, 13);
    ExpectFourBarClosesAtEveryStep(c.g, st);

    const StepTable& drive = run.rightDrives ? st.rightStepAngle : st.leftStepAngle;
    const auto& given = run.rightDrives ? st.rightLinkAngle : st.leftLinkAngle;
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE(i);
      const int k = StepAtPosition(st, drive, given[i]);
      ASSERT_NE(k, 0);
      const Point M4 = Add(c.g.O4, Polar(c.g.C, st.rightStepAngle[k]));
      const Point M2 = Add(c.g.O2, Polar(c.g.A, st.leftStepAngle[k]));
      EXPECT_NEAR(M2.x, st.leftMovingPoint[2 * i - 1], kClose);
      EXPECT_NEAR(M2.y, st.leftMovingPoint[2 * i], kClose);
      EXPECT_NEAR(M4.x, st.rightMovingPoint[2 * i - 1], kClose);
      EXPECT_NEAR(M4.y, st.rightMovingPoint[2 * i], kClose);
      const Point Bp = Add(c.g.O2, Polar(st.bodyPointDistance[k], st.bodyPointAngle[k]));
      EXPECT_NEAR(Bp.x, st.bodyX(i), kClose);
      EXPECT_NEAR(Bp.y, st.bodyY(i), kClose);
    }
    // The sweep starts at the smallest driving angle and ends at the largest.
    int lo = 1, hi = 1;
    for (int i = 2; i <= 3; ++i) {
      if (given[i] < given[lo]) lo = i;
      if (given[i] > given[hi]) hi = i;
    }
    EXPECT_EQ(StepAtPosition(st, drive, given[lo]), 1);
    EXPECT_EQ(StepAtPosition(st, drive, given[hi]), st.frameCount);
  }
}

TEST(FourBarAnalysis, EqualLinksLetTheLeftLinkDrive) {
  test::FourBarGeometry g;
  g.C = g.A;
  g.B = 3.0;
  g.crank = {0, Rad(80), Rad(90), Rad(95)};
  Analysis a(test::FourBarRecord(g));
  EXPECT_FALSE(FourBarConstants(a.ctx, a.Solved(), a.Run()).rightDrives);
}

TEST(FourBarAnalysis, PositionInTheOtherAssemblyNeedsASecondMode) {
  test::FourBarGeometry g;
  g.side = {0, 1, -1, 1};  // position 2 has the right link flipped over
  Analysis a(test::FourBarRecord(g));
  a.FourBar();
  EXPECT_NE(a.st.positionMode[1], a.st.positionMode[2]);
  EXPECT_EQ(a.st.positionMode[1], a.st.positionMode[3]);
  EXPECT_EQ(a.st.secondModeNeeded, 1);
  EXPECT_EQ(a.st.jammed, 0);
  ExpectFourBarClosesAtEveryStep(g, a.st);

  // The second pass runs in the other mode and reaches position 2.
  const double firstMode = a.st.positionMode[1];
  const FourBarRun run = FourBarConstants(a.ctx, a.Solved(), a.Run());
  a.FourBarPass(run);
  EXPECT_NE(a.st.positionMode[1], firstMode);
  ExpectFourBarClosesAtEveryStep(g, a.st);
  const int k = StepAtPosition(a.st, a.st.leftStepAngle, a.st.leftLinkAngle[2]);
  ASSERT_NE(k, 0);
  const Point M4 = Add(g.O4, Polar(g.C, a.st.rightStepAngle[k]));
  EXPECT_NEAR(M4.x, a.st.rightMovingPoint[3], kClose);
  EXPECT_NEAR(M4.y, a.st.rightMovingPoint[4], kClose);
}

TEST(FourBarAnalysis, MiddleOffByAHundredthOfTheLooseToleranceOnlyCountsForALeftDriver) {
  // 0.05 rad off the follower's given angle at the middle position.
  test::FourBarGeometry left;
  test::FourBarGeometry right;
  right.A = 2.5;
  right.C = 1.5;
  right.crank = {0, Rad(50), Rad(90), Rad(70)};
  for (const auto* g : {&left, &right}) {
    SharedState st = test::FourBarRecord(*g);
    const bool rightDrives = g->C < g->A;
    const auto& drive = rightDrives ? st.rightLinkAngle : st.leftLinkAngle;
    int middle = 0;
    for (int i = 1; i <= 3; ++i) {
      int below = 0;
      for (int j = 1; j <= 3; ++j) below += drive[j] < drive[i];
      if (below == 1) middle = i;
    }
    ASSERT_NE(middle, 0);
    (rightDrives ? st.leftLinkAngle : st.rightLinkAngle)[middle] += 0.05;
    Analysis a(st);
    a.FourBar();
    EXPECT_EQ(a.st.jammed, 0);
    EXPECT_EQ(a.st.secondModeNeeded, rightDrives ? 0 : 1) << (rightDrives ? "right" : "left");
  }
}

TEST(FourBarAnalysis, LinksTooShortToCloseNearTheGroundLineJam) {
  // Crank at 160, 200 and 210 degrees about the ground line: the left moving
  // pivot is furthest from the right pivot at 180. Coupler and right link
  // reach it only up to 175.5 degrees.
  test::FourBarGeometry g;
  g.A = 1.5;
  const double reach = std::sqrt(16 + 2.25 - 12 * std::cos(Rad(175.5)));
  g.B = 3.2;
  g.C = reach - g.B;
  g.crank = {0, Rad(160), Rad(200), Rad(210)};
  Analysis a(test::FourBarRecord(g));
  a.FourBar();
  // n = round(10 * 10 / 50) = 2, so the first segment steps by 40/9 degrees:
  // 160, 164.4, 168.9, 173.3 close; 177.8 does not.
  EXPECT_EQ(a.st.jammed, 1);
  EXPECT_EQ(a.st.frameCount, 4);
  EXPECT_EQ(a.st.secondModeNeeded, 1);
  ExpectFourBarClosesAtEveryStep(g, a.st);

  // Just past the first step the linkage jams at once: one frame.
  g.C = std::sqrt(16 + 2.25 - 12 * std::cos(Rad(162))) - g.B;
  Analysis b(test::FourBarRecord(g));
  b.FourBar();
  EXPECT_EQ(b.st.jammed, 1);
  EXPECT_EQ(b.st.frameCount, 1);
}

// -------------------------------------------------------- right slider ----

void ExpectSliderClosesAtEveryStep(const test::SliderGeometry& g, const SharedState& st) {
  const Point S1{st.rightMovingPoint[1], st.rightMovingPoint[2]};
  const Point u = Polar(1, g.guide);
  for (int k = 1; k <= st.frameCount; ++k) {
    SCOPED_TRACE(k);
    const Point M2 = Add(g.O2, Polar(g.A, st.leftStepAngle[k]));
    const Point S = Add(M2, Polar(g.B, st.linkAngle[k]));
    // The pin is on the guide through S1.
    const Point w = test::Sub(S, S1);
    EXPECT_NEAR(w.x * u.y - w.y * u.x, 0, kClose);
    const Point body = Add(M2, Polar(g.body.E, st.linkAngle[k] + g.body.eps));
    const Point Bp = Add(g.O2, Polar(st.bodyPointDistance[k], st.bodyPointAngle[k]));
    EXPECT_NEAR(Dist(body, Bp), 0, kClose);
  }
}

TEST(RightSliderAnalysis, SingleModeLinkageStaysOnTheGuideAndReachesAllThreePositions) {
  test::SliderGeometry g;
  Analysis a(test::SliderRecord(g));
  a.Slider();
  const SharedState& st = a.st;
  EXPECT_EQ(st.secondModeNeeded, 0);
  EXPECT_EQ(st.jammed, 0);
  EXPECT_EQ(st.startPosition, 1);
  EXPECT_NEAR(st.workingValues.at("bodyArm"), g.body.E, 1e-12);
  ExpectSliderClosesAtEveryStep(g, st);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const int k = StepAtPosition(st, st.leftStepAngle, st.leftLinkAngle[i]);
    ASSERT_NE(k, 0);
    const Point M2 = Add(g.O2, Polar(g.A, st.leftStepAngle[k]));
    const Point S = Add(M2, Polar(g.B, st.linkAngle[k]));
    EXPECT_NEAR(S.x, st.rightMovingPoint[2 * i - 1], kClose);
    EXPECT_NEAR(S.y, st.rightMovingPoint[2 * i], kClose);
    const Point Bp = Add(g.O2, Polar(st.bodyPointDistance[k], st.bodyPointAngle[k]));
    EXPECT_NEAR(Bp.x, st.bodyX(i), kClose);
    EXPECT_NEAR(Bp.y, st.bodyY(i), kClose);
  }
}

TEST(RightSliderAnalysis, TheModeOfTheSmallestCrankAngleDrivesAndTheOtherRootNeedsAPass) {
  test::SliderGeometry g;
  g.crank = {0, Rad(50), Rad(70), Rad(20)};  // smallest at position 3
  g.root = {0, 1, -1, -1};                   // positions 2 and 3 on the other root
  Analysis a(test::SliderRecord(g));
  a.Slider();
  EXPECT_EQ(a.st.startPosition, 3);
  EXPECT_EQ(a.st.positionMode[2], a.st.positionMode[3]);
  EXPECT_NE(a.st.positionMode[1], a.st.positionMode[3]);
  EXPECT_EQ(a.st.secondModeNeeded, 1);  // position 1 missed
  ExpectSliderClosesAtEveryStep(g, a.st);
}

TEST(RightSliderAnalysis, ConnectingLinkTooShortToReachTheGuideJams) {
  // Vertical guide x = 4; the crank end is furthest from it at 180 degrees,
  // and the connecting link reaches the guide only up to 175.5 degrees.
  test::SliderGeometry g;
  g.P0 = {4, 0};
  g.guide = Rad(90);
  g.B = 4 + 1.5 * std::cos(Rad(4.5));
  g.crank = {0, Rad(160), Rad(200), Rad(210)};
  g.root = {0, 1, -1, -1};
  Analysis a(test::SliderRecord(g));
  a.Slider();
  EXPECT_EQ(a.st.jammed, 1);
  EXPECT_EQ(a.st.frameCount, 4);  // as for the four-bar: 177.8 degrees fails
  EXPECT_EQ(a.st.secondModeNeeded, 1);
  ExpectSliderClosesAtEveryStep(g, a.st);
}

TEST(RightSliderAnalysis, LinkJustTouchingTheGuideAtABodyPositionIsADoubleRoot) {
  // Guide x = 2.5: at crank angle 180 degrees the crank end (-1.5, 0) is
  // exactly B = 4 from it, the furthest it gets: both roots meet there.
  test::SliderGeometry g;
  g.P0 = {2.5, 0};
  g.guide = Rad(90);
  g.B = 4.0;
  g.crank = {0, Rad(150), Rad(180), Rad(210)};
  g.root = {0, 1, 1, 1};
  Analysis a(test::SliderRecord(g));
  a.SliderSetUp();
  EXPECT_EQ(a.st.positionMode[2], 1);  // the roots meet: the first matches
  EXPECT_EQ(a.st.jammed, 0);
}

TEST(FourBarAnalysis, LinkageStretchedOutAtABodyPositionIsNoJamOfTheModeTest) {
  // Position 2 has coupler and right link in one line (q = -1 up to rounding).
  test::FourBarGeometry g;
  g.A = 1.5;
  g.B = 3.2;
  const double reach = std::sqrt(16 + 2.25 - 12 * std::cos(Rad(170)));
  g.C = reach - g.B;
  g.crank = {0, Rad(150), Rad(170), Rad(160)};
  Analysis a(test::FourBarRecord(g));
  a.FourBarSetUp();
  EXPECT_EQ(a.st.jammed, 0);  // the sweep must not start jammed
  EXPECT_EQ(a.st.positionMode[2], a.st.positionMode[1]);
}

}  // namespace
}  // namespace kynex::animate12
