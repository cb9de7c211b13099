// The linkage check against the animation of cases 1 and 2 on the same
// linkages: the driver, the order of the positions, which positions share a
// mode, and the outcome of the passes (one pass, a second mode, a jam, the
// no-motion screen). Where the animation's steps jump over a short stretch
// the linkage cannot close on, it misses the jam the check finds; those rows
// say so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animate12/four_bar.h"
#include "animate12/right_slider.h"
#include "animation/sweep.h"
#include "kinematics/check_motion.h"
#include "tests/animation/check_agreement.h"
#include "tests/animation/harness.h"
#include "tests/animation/linkage_record.h"
#include "tests/kinematics/known_linkages.h"

namespace kynex::animate12 {
namespace {

// The rules and texts both animation stages share.
using namespace kynex::animation;

namespace kin = kynex::kinematics;
namespace kt = kynex::kinematics::test;
using animation::test::Harness;
using kynex::test::AnimationOutcome;
using kynex::test::SweepBothPasses;
using Row = kynex::test::AgreementRow;

// The analysis of both passes, without the display between them.
AnimationOutcome Animate(const kin::Linkage& l) {
  Harness h;
  SharedState& st = h.st;
  st = kynex::test::RecordOf(l);
  AnimationOutcome o;
  PositionAngles a{}, f{};
  std::function<void()> sweep;
  FourBarRun fourBar;
  RightSliderRun slider;
  if (l.caseNumber == 1) {
    fourBar = FourBarConstants(h.ctx, h.Solved(), h.Run());
    FindFourBarModes(h.Solved(), fourBar, h.Run());
    o.rightDrives = fourBar.rightDrives;
    a = fourBar.rightDrives ? st.rightLinkAngle : st.leftLinkAngle;
    f = fourBar.rightDrives ? st.leftLinkAngle : st.rightLinkAngle;
    sweep = [&] { FourBarSweep(h.ctx, h.Solved(), fourBar, h.Run()); };
  } else {
    slider = RightSliderConstants(h.ctx, h.Solved(), h.Run());
    FindRightSliderModes(h.Solved(), slider, h.Run());
    a = st.leftLinkAngle;
    f = st.couplerAngle;
    sweep = [&] { RightSliderSweep(h.ctx, h.Solved(), slider, h.Run()); };
  }
  for (int i = 0; i < 3; ++i) o.modes[i] = h.Run().positionMode[i + 1];
  SweepRange range;
  o.noSweep = !ChooseSweepRange(a, f, range);
  o.order[0] = range.minPosition;
  o.order[1] = range.middlePosition;
  o.order[2] = range.maxPosition;
  if (o.noSweep) return o;
  SweepBothPasses(h.Run(), o, sweep);
  return o;
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  auto add = [&](std::string n, const kin::Linkage& l, std::string v, std::string a,
                 bool goesRound = false) {
    rows.push_back({n, l, v, a, goesRound});
  };
  kt::FourBarDesign one;  // crank-rocker, left crank 1.5 drives
  add("four-bar in one mode", kt::FourBar(one), "works", "works");
  {
    auto d = one;
    d.side = {1, -1, 1};
    add("four-bar in two modes", kt::FourBar(d), "two-modes", "two-modes");
  }
  {
    auto d = one;
    // The crank turns fully: from 80 up through 110 and round to 60.
    d.inputDeg = {60, 110, 80};
    add("crank round past its start", kt::FourBar(d), "works", "works", true);
  }
  add("crank at -20, 90 and 200 degrees", kt::FourBar(kt::CrankRockerRound()), "works", "works",
      true);
  {
    // Ground 4, left 3, coupler 1, right 3.5: the left crank rocks within
    // 38.6 to 78.6 degrees and passes 60 between 45 and 75.
    kt::FourBarDesign d;
    d.left = 3, d.coupler = 1, d.right = 3.5, d.inputDeg = {45, 75, 60};
    add("rocking crank out of order", kt::FourBar(d), "order", "works");
  }
  {
    kt::FourBarDesign d;
    d.input = kin::Hand::Right, d.left = 2.5, d.right = 1.5, d.inputDeg = {70, 100, 125};
    d.side = {-1, -1, -1};
    add("four-bar driven by its right crank", kt::FourBar(d), "works", "works");
    d.side = {-1, 1, -1};
    add("right crank, two modes", kt::FourBar(d), "two-modes", "two-modes");
  }
  {
    // Ground 4, left 3, coupler 1, right 3.5: the left crank closes on 38.6
    // to 78.6 degrees and the mirror arc; -60 to 70 crosses the gap.
    kt::FourBarDesign d;
    d.left = 3, d.coupler = 1, d.right = 3.5, d.inputDeg = {50, 70, -60};
    add("four-bar jams between positions", kt::FourBar(d), "jams", "jams");
  }
  {
    // Triple-rocker swept from 90.5 degrees up through 180: stretched out at
    // 90.9 degrees.
    kt::FourBarDesign d;
    d.left = 2, d.coupler = 1.5, d.right = 3, d.inputDeg = {90.5, 90.6, -90.5};
    add("triple-rocker jams through the far side", kt::FourBar(d), "jams", "jams");
  }
  {
    // Ground 4, left 3, coupler 2.495, right 3.5: the pin must stay 1.005
    // from the right pivot, which it is not for |x| < 1.66 degrees. The
    // steps from -52 degrees (9 degrees apart) land on -7 and 2.
    kt::FourBarDesign d;
    d.left = 3, d.coupler = 2.495, d.right = 3.5, d.inputDeg = {-52, 20, 50};
    add("four-bar jams between two steps", kt::FourBar(d), "jams", "works");
  }
  {
    // Parallelogram, folding flat at crank angle 0: built on one side of the
    // line to the right pivot it passes in one mode; built open it comes out
    // of the change point in the other mode.
    kt::FourBarDesign d;
    d.rightPivot = {2, 0}, d.left = 1, d.coupler = 2, d.right = 1, d.inputDeg = {-30, 10, 40};
    add("change point passed in one mode", kt::FourBar(d), "works", "works");
    d.side = {-1, 1, 1};
    add("parallelogram across its change point", kt::FourBar(d), "two-modes", "two-modes");
  }
  {
    auto d = one;
    d.inputDeg = {60, 110, 60};
    d.side = {1, 1, -1};
    add("four-bar at one crank angle twice", kt::FourBar(d), "two-modes", "no motion");
  }

  kt::SliderCrankDesign s;
  add("right slider in one mode", kt::SliderCrank(s), "works", "works");
  {
    auto d = s;
    d.side = {1, 1, -1};
    add("right slider in two modes", kt::SliderCrank(d), "two-modes", "two-modes");
  }
  {
    auto d = s;
    d.crankDeg = {20, 70, 50};
    add("right slider out of order", kt::SliderCrank(d), "order", "works");
  }
  {
    // Crank 2, coupler 1 on the x axis through the crank's pivot: the pin
    // must stay within 1 of the axis; -20 to 160 degrees passes 30 to 150.
    kt::SliderCrankDesign d;
    d.crank = 2, d.coupler = 1, d.guideBase = {0, 0}, d.guideDir = {1, 0};
    d.crankDeg = {20, -20, 160};
    add("right slider jams between positions", kt::SliderCrank(d), "jams", "jams");
  }
  {
    // Crank 1, coupler 2.5, guide y = 1.5: the coupler stands square to the
    // guide at -90 degrees and the slider passes on.
    kt::SliderCrankDesign d;
    d.crank = 1, d.coupler = 2.5, d.guideBase = {0, 1.5}, d.guideDir = {1, 0};
    d.crankDeg = {-130, -100, -60};
    add("right slider through its change point", kt::SliderCrank(d), "works", "works");
  }
  {
    // Crank 2, coupler 1.999 on the x axis through the pivot: it cannot close
    // for 88.2 to 91.8 degrees; from 30 the steps of the second segment
    // (11.25 degrees) land on 82.5 and 93.75.
    kt::SliderCrankDesign d;
    d.crank = 2, d.coupler = 1.999, d.guideBase = {0, 0}, d.guideDir = {1, 0};
    d.crankDeg = {30, 60, 150};
    add("right slider jams between two steps", kt::SliderCrank(d), "jams", "works");
  }
  return rows;
}

// Positions share a mode in the check exactly where they do in the
// animation (whose mode numbers are its own).
TEST(CheckMotionAgreement, TheCheckSaysWhatTheAnimationShowsForCasesOneAndTwo) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    const std::optional<kin::MotionCheck> m = kin::CheckMotion(row.linkage);
    ASSERT_TRUE(m.has_value());
    const AnimationOutcome o = Animate(row.linkage);
    kynex::test::ExpectRowAgrees(row, *m, o);
    EXPECT_EQ(m->driver == kin::Hand::Right, o.rightDrives);
    kynex::test::ExpectSameOrder(row, *m, o);
    // A jam the animation sees, the check sees too, in either pass.
    if (o.jammed || o.jammedAgain) {
      EXPECT_FALSE(m->closes);
    }
  }
}

}  // namespace
}  // namespace kynex::animate12
