// The record while an animation of cases 1 and 2 waits for a key: a script
// can dump it at any such wait, so it must show the run as it stands there
// (the steps of the pass on screen, its flags, its window), not what a
// previous pass or stage left. Checked against the hand-built linkages.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "animation/sweep_run.h"
#include "linkage_fixture.h"
#include "tests/animate12/kynex3_run.h"
#include "tests/animation/key_waits.h"
#include "tests/animation/same_run.h"

namespace kynex::animate12 {
namespace {

using test::Add;
using test::Dist;
using test::Polar;
using test::RunStage;

constexpr double kClose = 1e-6;

// Where the test's linkage puts the moving parts at step k, and whether the
// loop closes there, from the step tables of the record.
using ExpectStep = std::function<void(const SharedState& st, int k)>;

struct Linkage {
  const char* what;
  SharedState record;
  ExpectStep expectStep;
  std::vector<Point> fixed;  // the fixed pivots the window must hold
};

Linkage TwoModeFourBar() {
  test::FourBarGeometry g;
  g.side = {0, 1, -1, 1};  // position 2 has the right link flipped over
  const ExpectStep step = [g](const SharedState& st, int k) {
    const Point M2 = Add(g.O2, Polar(g.A, st.leftStepAngle[k]));
    const Point M4 = Add(g.O4, Polar(g.C, st.rightStepAngle[k]));
    EXPECT_NEAR(Dist(Add(M2, Polar(g.B, st.linkAngle[k])), M4), 0, kClose);
    const Point body = Add(M2, Polar(g.body.E, st.linkAngle[k] + g.body.eps));
    const Point shown = Add(g.O2, Polar(st.bodyPointDistance[k], st.bodyPointAngle[k]));
    EXPECT_NEAR(Dist(shown, body), 0, kClose);
  };
  return {"four_bar", test::FourBarRecord(g), step, {g.O2, g.O4}};
}

Linkage TwoModeSlider() {
  test::SliderGeometry g;
  g.root = {0, 1, -1, 1};  // position 2 on the guide's other root
  const ExpectStep step = [g](const SharedState& st, int k) {
    const Point M2 = Add(g.O2, Polar(g.A, st.leftStepAngle[k]));
    const Point S = Add(M2, Polar(g.B, st.linkAngle[k]));
    // The slider pin stays on its guide.
    const Point u = Polar(1, g.guide);
    EXPECT_NEAR((S.x - g.P0.x) * u.y - (S.y - g.P0.y) * u.x, 0, kClose);
    const Point body = Add(M2, Polar(g.body.E, st.linkAngle[k] + g.body.eps));
    const Point shown = Add(g.O2, Polar(st.bodyPointDistance[k], st.bodyPointAngle[k]));
    EXPECT_NEAR(Dist(shown, body), 0, kClose);
  };
  return {"right_slider", test::SliderRecord(g), step, {g.O2}};
}

TEST(RecordAtKeyWaits, ShowsTheRunOfATwoModeAnimationWhereverItWaits) {
  for (const Linkage& l : {TwoModeFourBar(), TwoModeSlider()}) {
    for (const animation::test::KeyWait& w : animation::test::kTwoModeWaits) {
      SCOPED_TRACE(std::string(l.what) + " at " + w.where);
      const kynex::test::ScriptRun run = RunStage(l.record, w.script, w.display);
      ASSERT_EQ(run.exitCode, 0) << run.error;
      const SharedState& st = run.st;
      EXPECT_EQ(st.secondModeNeeded, w.secondModeNeeded ? 1 : 0);
      EXPECT_EQ(st.secondPass, w.secondPass ? 1 : 0);
      EXPECT_EQ(st.jammed, 0);
      EXPECT_EQ(st.backFromAnimation, w.backAtTheForm ? 1 : 0);
      // Position 2 is in the other mode; the second pass runs in that mode,
      // switching the mode of the position it starts from (1 here).
      EXPECT_NE(st.positionMode[2], st.positionMode[3]);
      const bool switched = w.secondPass || w.backAtTheForm;
      EXPECT_EQ(st.positionMode[1], switched ? st.positionMode[2] : st.positionMode[3]);
      // The record was filled without a window: whatever it shows is the
      // display's.
      EXPECT_GE(st.windowWidth(), animation::test::LeastWindowWidth(st, l.fixed) - kClose);
      EXPECT_NEAR(st.bodyOffsetAngle, test::BodyOnCoupler{}.beta, kClose);
      ASSERT_GE(st.frameCount, 11);
      ASSERT_LE(st.frameCount, 13);
      for (int k = 1; k <= st.frameCount; ++k) {
        SCOPED_TRACE(k);
        l.expectStep(st, k);
      }
    }
  }
}

TEST(RecordAtKeyWaits, TheNoMotionScreenShowsTheModesAndTheBodyArm) {
  test::FourBarGeometry g;
  g.crank = {0, test::Rad(60), test::Rad(60), test::Rad(110)};
  g.side = {0, 1, 1, -1};
  const kynex::test::ScriptRun run = RunStage(test::FourBarRecord(g), "");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const std::string said = "The driving link has the same angle in body positions 1 and 2.";
  EXPECT_EQ(run.last.text(10, 1, static_cast<int>(said.size())), said);
  const SharedState& st = run.st;
  EXPECT_EQ(st.positionMode[1], st.positionMode[2]);
  EXPECT_NE(st.positionMode[3], st.positionMode[1]);
  EXPECT_NEAR(st.bodyOffsetAngle, g.body.beta, kClose);
  EXPECT_NEAR(st.workingValues.at("bodyArm"), g.body.E, kClose);
  EXPECT_NEAR(st.workingValues.at("bodyArmAngle"), g.body.eps, kClose);
  EXPECT_EQ(st.frameCount, 0);  // no pass was swept
}

// The run as LoadRun takes it from a record and StoreRun puts it back: a
// record a whole run left comes back unchanged, and a run with every field
// set comes back from the record it was stored into.
TEST(RecordAtKeyWaits, StoringTheLoadedRunLeavesTheRecordAsItWas) {
  for (const Linkage& l : {TwoModeFourBar(), TwoModeSlider()}) {
    SCOPED_TRACE(l.what);
    const SharedState after = RunStage(l.record, "wait 3\nkey x\nwait 3\n").st;
    SharedState again = after;
    animation::StoreRun(again, animation::LoadRun(after));
    EXPECT_TRUE(again == after);
  }
}

TEST(RecordAtKeyWaits, EveryFieldOfTheRunComesBackFromTheRecord) {
  // One flag set at a time, so that no two flags can stand in for each other.
  const std::array<bool, 3> kOneFlag[] = {
      {true, false, false}, {false, true, false}, {false, false, true}};
  for (const auto& flags : kOneFlag) {
    animation::SweepRun run;
    run.positionMode = {0, 2, 1, 2};
    run.startPosition = 3;
    run.frameCount = 12;
    run.secondModeNeeded = flags[0];
    run.secondPass = flags[1];
    run.jammed = flags[2];
    run.windowWidth = 7.5;
    run.bodyOffsetAngle = -0.25;
    double v = 0.5;
    for (StepTable* t : {&run.steps.leftStepAngle, &run.steps.linkAngle, &run.steps.rightStepAngle,
                         &run.steps.bodyPointAngle, &run.steps.bodyPointDistance})
      for (double& e : *t) e = (v += 1);
    run.steps.crankStepAngle.emplace();
    run.steps.crankStepAngle->fill(-1.5);
    run.steps.sliderTravel.emplace();
    run.steps.sliderTravel->fill(2.5);
    SharedState st;
    animation::StoreRun(st, run);
    const animation::SweepRun back = animation::LoadRun(st);
    kynex::test::ExpectSameRunValues(back, run);
  }
}

}  // namespace
}  // namespace kynex::animate12
