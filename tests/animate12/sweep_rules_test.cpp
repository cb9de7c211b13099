// The rules every animation shares: angle comparison, the arccosine, the
// sweep's range and steps, the step order of the frames, the world window
// and the slider locus.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "animate12/four_bar.h"
#include "animation/angle_match.h"
#include "animation/display_pass.h"
#include "animation/slider_locus.h"
#include "animation/sweep.h"
#include "linkage_fixture.h"

namespace kynex::animate12 {
namespace {

// The rules and texts both animation stages share.
using namespace kynex::animation;

using test::Rad;

SharedState WithPi() {
  SharedState st;
  st.pi = kRecordPi;
  st.degToRad = test::DegToRadOfRecord();
  return st;
}

TEST(AngleMatch, DifferencesAreReducedByWholeTurnsAndTheToleranceItselfIsNeither) {
  const SharedState st = WithPi();
  const double d = st.degToRad;
  struct Case {
    double a, b, t;
    bool match, mismatch;
  } cases[] = {
      {330 * d, -30 * d, 0.001, true, false},      // a whole turn apart
      {3.1412, -3.1412, 0.001, true, false},       // across +-pi
      {0.001, 0.0, 0.001, false, false},           // exactly the tolerance
      {0.05, 0.0, 0.1, true, false},               // loose tolerance
      {0.05, 0.0, 0.001, false, true},             // strict tolerance
      {1.0 + 4 * st.pi, 1.0, 0.001, true, false},  // two turns
      {2.0, -2.0, 0.001, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b << " t " << c.t);
    EXPECT_EQ(AnglesMatch(c.a, c.b, c.t), c.match);
    EXPECT_EQ(AnglesMismatch(c.a, c.b, c.t), c.mismatch);
  }
  EXPECT_EQ(ReduceAngle(-st.pi), st.pi);  // -pi belongs to the upper end
  EXPECT_EQ(ReduceAngle(st.pi), st.pi);
}

// ------------------------------------------------------------ range ----

TEST(SweepRange, CrankPassingPlusMinusPiSweepsTheShortWay) {
  const SharedState st = WithPi();
  const double d = st.degToRad;
  struct Case {
    PositionAngles a;
    int minPosition, middlePosition, maxPosition;
  } cases[] = {
      {{0, 170 * d, -170 * d, 160 * d}, 3, 1, 2},
      {{0, -170 * d, 170 * d, 160 * d}, 3, 2, 1},
  };
  for (const Case& c : cases) {
    const PositionAngles f{0, 0.1, 0.2, 0.3};
    SweepRange r;
    ASSERT_TRUE(ChooseSweepRange(c.a, f, r));
    EXPECT_TRUE(r.normalised);
    EXPECT_NEAR(r.min, 160 * d, 1e-12);
    EXPECT_NEAR(r.middle, 170 * d, 1e-12);
    EXPECT_NEAR(r.max, -170 * d + 2 * st.pi, 1e-12);  // 190 degrees
    EXPECT_EQ(r.minPosition, c.minPosition);
    EXPECT_EQ(r.middlePosition, c.middlePosition);
    EXPECT_EQ(r.maxPosition, c.maxPosition);
    EXPECT_EQ(r.minPartner, f[c.minPosition]);
    EXPECT_EQ(r.middlePartner, f[c.middlePosition]);
    EXPECT_EQ(r.maxPartner, f[c.maxPosition]);
  }
  // Without the crossing the given angles are kept, a later equal minimum
  // does not replace position 1.
  SweepRange r;
  ASSERT_TRUE(ChooseSweepRange({0, -0.5, 0.2, 0.9}, {0, 1, 2, 3}, r));
  EXPECT_FALSE(r.normalised);
  EXPECT_EQ(r.minPosition, 1);
  EXPECT_EQ(r.middlePosition, 2);
  EXPECT_EQ(r.maxPosition, 3);
}

TEST(SweepRange, EqualDrivingAnglesLeaveNoSweep) {
  const SharedState st = WithPi();
  const PositionAngles f{};
  SweepRange r;
  EXPECT_FALSE(ChooseSweepRange({0, 0.4, 0.4, 0.9}, f, r));
  EXPECT_FALSE(ChooseSweepRange({0, 0.4, 0.9, 0.9}, f, r));
  EXPECT_FALSE(ChooseSweepRange({0, 0.4, 0.4, 0.4}, f, r));
  EXPECT_FALSE(ChooseSweepRange({0, 0.4, 0.4 + 1e-12, 0.9}, f, r));  // step would vanish
  EXPECT_FALSE(ChooseSweepRange({0, NAN, 0.4, 0.9}, f, r));
}

// ------------------------------------------------------------ steps ----

struct SweepRun {
  SharedState st = WithPi();
  std::vector<double> xs;

  // Sweeps min..max through middle with a step that closes everywhere but
  // `jamAt` and reports the partner + `offset(k)`; the run is then shown in
  // the record, as the stages do before a wait for a key.
  void Run(double min, double middle, double max, SweepRules rules = {}, int jamAt = 0,
           std::function<double(double x)> offset = nullptr) {
    SweepRange r;
    ASSERT_TRUE(ChooseSweepRange({0, min, middle, max}, {0, 0, 0, 0}, r));
    animation::SweepRun run = LoadRun(st);
    SweepThrough(run, r, rules, [&](int k, double x, double& compared) {
      if (k == jamAt) return false;
      xs.push_back(x);
      compared = offset ? offset(x) : 0;
      return true;
    });
    StoreRun(st, run);
  }
};

TEST(SweepSteps, MiddleHalfwayGivesSixAndFiveIntervalsAndThirteenSteps) {
  SweepRun run;
  run.Run(-0.9375, 0, 0.9375);  // steps 0.15625 and 0.1875 are exact
  std::vector<double> expected;
  for (int j = 0; j <= 6; ++j) expected.push_back(-0.9375 + j * 0.15625);
  for (int j = 0; j <= 4; ++j) expected.push_back(j * 0.1875);
  expected.push_back(0.9375);
  EXPECT_EQ(run.xs, expected);
  EXPECT_EQ(run.st.frameCount, 13);
  EXPECT_EQ(run.st.secondModeNeeded, 0);
  EXPECT_EQ(run.st.jammed, 0);
}

TEST(SweepSteps, MiddleNearMaxGivesOneIntervalAndNearMinGivesTen) {
  {
    SweepRun run;  // 10 * 0.03125 / 0.65625 < 0.5: n = 1
    run.Run(0, 0.625, 0.65625);
    std::vector<double> expected;
    for (int j = 0; j <= 10; ++j) expected.push_back(j * 0.0625);
    expected.push_back(0.625);
    expected.push_back(0.65625);
    EXPECT_EQ(run.xs, expected);
    EXPECT_EQ(run.st.frameCount, 13);
  }
  {
    SweepRun run;  // 10 * 0.625 / 0.65625 > 9.5: n = 10
    run.Run(0, 0.03125, 0.65625);
    std::vector<double> expected{0, 0.03125};
    for (int j = 0; j <= 9; ++j) expected.push_back(0.03125 + j * 0.0625);
    expected.push_back(0.65625);
    EXPECT_EQ(run.xs, expected);
    EXPECT_EQ(run.st.frameCount, 13);
  }
}

TEST(SweepSteps, AHalfRoundsToTheEvenCount) {
  SweepRun run;  // 10 * 0.25 / 1 = 2.5: n = 2, so the second segment steps by 0.125
  run.Run(0, 0.75, 1.0);
  ASSERT_GE(run.xs.size(), 3u);
  const auto n = run.xs.size();
  EXPECT_EQ(run.xs[n - 3], 0.75);
  EXPECT_EQ(run.xs[n - 2], 0.875);
  EXPECT_EQ(run.xs[n - 1], 1.0);
}

TEST(SweepSteps, SinglePrecisionStepLengths) {
  SweepRun run;
  SweepRules rules;
  rules.singlePrecisionSteps = true;
  run.Run(0, 0.3, 0.7, rules);
  // n = round(10 * 0.4 / 0.7) = 6; s1 = 0.3 / 5 rounded to single precision.
  ASSERT_GE(run.xs.size(), 2u);
  EXPECT_EQ(run.xs[1], static_cast<double>(static_cast<float>(0.3 / 5)));
}

TEST(SweepSteps, AJamEndsThePassWithTheGoodSteps) {
  struct Case {
    int jamAt;
    double frames;
  } cases[] = {{1, 1}, {2, 1}, {6, 5}, {13, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jamAt);
    SweepRun run;
    run.Run(-0.9375, 0, 0.9375, {}, c.jamAt);
    EXPECT_EQ(run.st.frameCount, c.frames);
    EXPECT_EQ(run.st.jammed, 1);
    EXPECT_EQ(run.st.secondModeNeeded, 1);
    EXPECT_EQ(run.xs.size(), static_cast<size_t>(c.jamAt - 1));
  }
}

TEST(SweepSteps, ChecksAtMinMiddleAndMaxWithTheRulesTolerance) {
  // 0.05 rad off at the middle: a mismatch only for the strict tolerance.
  auto offAtMiddle = [](double x) { return x == 0 ? 0.05 : 0.0; };
  for (double t : {kAngleTolerance, kLooseAngleTolerance}) {
    SweepRun run;
    SweepRules rules;
    rules.tolerance = t;
    run.Run(-0.9375, 0, 0.9375, rules, 0, offAtMiddle);
    EXPECT_EQ(run.st.secondModeNeeded, t == kAngleTolerance ? 1 : 0);
  }
  // Steps between the three positions are not checked.
  SweepRun between;
  between.Run(-0.9375, 0, 0.9375, {}, 0, [](double x) { return x == 0.375 ? 1.0 : 0.0; });
  EXPECT_EQ(between.st.secondModeNeeded, 0);
  for (double off : {-0.9375, 0.9375}) {
    SweepRun run;
    run.Run(-0.9375, 0, 0.9375, {}, 0, [off](double x) { return x == off ? 0.01 : 0.0; });
    EXPECT_EQ(run.st.secondModeNeeded, 1);
  }
}

// ------------------------------------------------------- step order ----

TEST(StepOrder, EndsAreShownTwiceAndASingleStepRepeats) {
  auto order = [](int frameCount, int frames) {
    StepCursor c;
    std::vector<int> ks;
    for (int i = 0; i < frames; ++i) ks.push_back(NextStep(c, frameCount));
    return ks;
  };
  EXPECT_EQ(order(1, 5), (std::vector<int>{1, 1, 1, 1, 1}));
  std::vector<int> expected;
  for (int k = 1; k <= 13; ++k) expected.push_back(k);
  for (int k = 13; k >= 1; --k) expected.push_back(k);
  expected.push_back(1);
  expected.push_back(2);
  EXPECT_EQ(order(13, 28), expected);
}

// ----------------------------------------------------------- window ----

TEST(WorldWindowRule, DoublesTheBoxAndKeepsTheLowerLeftCorner) {
  {
    const Point wide[] = {{0, 0}, {4, 2}, {1, 1}};  // twice as wide as high
    const WorldWindow w = FitWorldWindow(wide);
    EXPECT_DOUBLE_EQ(w.xmin, -2);
    EXPECT_DOUBLE_EQ(w.ymin, -1);
    EXPECT_DOUBLE_EQ(w.width, 8);
    EXPECT_DOUBLE_EQ(w.height, 6.4);  // 0.8 W: grows upwards
    EXPECT_DOUBLE_EQ(w.xmax, 6);
    EXPECT_DOUBLE_EQ(w.ymax, 5.4);
  }
  {
    const Point tall[] = {{1, 2}, {0, 0}};
    const WorldWindow w = FitWorldWindow(tall);
    EXPECT_DOUBLE_EQ(w.xmin, -0.5);
    EXPECT_DOUBLE_EQ(w.ymin, -1);
    EXPECT_DOUBLE_EQ(w.height, 4);
    EXPECT_DOUBLE_EQ(w.width, 5);  // 1.25 H: grows to the right
    EXPECT_DOUBLE_EQ(w.xmax, 4.5);
    EXPECT_DOUBLE_EQ(w.ymax, 3);
  }
}

// ------------------------------------------------------------ locus ----

// The three positions of a body point (given in position 1) are collinear.
double CollinearityOf(const SharedState& st, Point p) {
  Point q[4];
  q[1] = p;
  for (int i = 2; i <= 3; ++i) {
    const auto& d = st.displacement;
    q[i] = {d[0][i] * p.x + d[2][i] * p.y + d[4][i], d[1][i] * p.x + d[3][i] * p.y + d[5][i]};
  }
  const Point a = test::Sub(q[2], q[1]);
  const Point b = test::Sub(q[3], q[1]);
  return (a.x * b.y - a.y * b.x) / (std::hypot(a.x, a.y) * std::hypot(b.x, b.y));
}

TEST(SliderLocusOfBody, ACircleOfPinsWhosePositionsAreCollinear) {
  const test::SliderGeometry g;
  const SharedState st = test::SliderRecord(g);
  double u = 0, v = 0, radius = 0;
  int16 isCircle = 0;
  SliderLocus(animation::ReadSolvedLinkage(st), u, v, radius, isCircle);
  ASSERT_EQ(isCircle, 1);
  // The slider pin the record was built with lies on it...
  EXPECT_NEAR(std::hypot(st.rightMovingPoint[1] - u, st.rightMovingPoint[2] - v), radius,
              1e-9 * radius);
  // ...and so does every pin a straight guide could carry.
  for (double t = 0; t < 6.2; t += 0.7)
    EXPECT_NEAR(CollinearityOf(st, {u + radius * std::cos(t), v + radius * std::sin(t)}), 0, 1e-9);
}

TEST(SliderLocusOfBody, EqualRotationsGiveALineAndPureTranslationNothing) {
  SharedState st = WithPi();
  auto place = [&](int i, double x, double y, double angle) {
    st.bodyX(i) = x;
    st.bodyY(i) = y;
    st.bodyAngle(i) = angle;
  };
  auto displace = [&] { animation::test::FillDisplacements(st); };
  place(1, 1, 1, 10);
  place(2, 3, 2, 40);
  place(3, 2, 4, 40);  // positions 2 and 3 turned equally from position 1
  displace();
  Locus line = SliderLocusOf(animation::ReadSolvedLinkage(st));
  ASSERT_EQ(line.isCircle, 0);
  ASSERT_EQ(line.radius, 0);
  for (double x : {-3.0, 0.0, 2.5, 7.0})
    EXPECT_NEAR(CollinearityOf(st, {x, line.u * x + line.v}), 0, 1e-9);

  place(2, 3, 2, 10);
  place(3, 2, 4, 10);
  displace();
  const Locus none = SliderLocusOf(animation::ReadSolvedLinkage(st));
  EXPECT_EQ(none.isCircle, 0);
  EXPECT_EQ(none.radius, 1);
}

}  // namespace
}  // namespace kynex::animate12

namespace kynex::animate12 {
namespace {

TEST(SweepSteps, TheShareOfTheSecondSegmentCanBeTakenBeforeTheTimesTen) {
  // 10·(T − m)/T is exactly 6.5 here, (T − m)/T·10 a little more: the two
  // orders round to 6 and 7 intervals in the second segment.
  const double T = 45.126978235415365, m = 15.794442382395372;
  for (bool shareFirst : {false, true}) {
    SweepRun run;
    SweepRules rules;
    rules.shareThenTimesTen = shareFirst;
    run.Run(0, m, T, rules);
    const int n = shareFirst ? 7 : 6;
    ASSERT_GE(run.xs.size(), 2u);
    EXPECT_DOUBLE_EQ(run.xs[1], m / (11 - n)) << shareFirst;  // segment 1 has 11 − n intervals
  }
}

TEST(GuideLine, StartsTwoSpansBehindTheLowestPinAndIsFiveSpansLong) {
  // Pins at x = 1, 3, 2 on the x axis: D = 2, the guide runs from -3 to 7.
  const std::array<double, 7> pins = {0, 1, 0, 3, 0, 2, 0};
  const Segment s = GuideLineFromPins(pins, 0.0);
  EXPECT_DOUBLE_EQ(s.from.x, -3);
  EXPECT_DOUBLE_EQ(s.to.x, 7);
  EXPECT_NEAR(s.from.y, 0, 1e-15);
}

}  // namespace
}  // namespace kynex::animate12
