// The linkage check against the animation of cases 3 and 4 on the same
// linkages: the driver, the order of the positions, which positions share a
// mode, and the outcome of the passes. A jam the steps jump over is missed
// by the animation and found by the check; that row says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animate34/double_slider.h"
#include "animate34/left_slider.h"
#include "animation/sweep.h"
#include "kinematics/check_motion.h"
#include "tests/animate34/kept_values.h"
#include "tests/animation/check_agreement.h"
#include "tests/animation/harness.h"
#include "tests/animation/linkage_record.h"
#include "tests/kinematics/known_linkages.h"

namespace kynex::animate34 {
namespace {

namespace kin = kynex::kinematics;
namespace kt = kynex::kinematics::test;
using animation::test::Harness;
using kynex::test::AnimationOutcome;
using kynex::test::SweepBothPasses;
using Row = kynex::test::AgreementRow;
using test::ValueOf;

// The analysis of both passes, without the display between them.
AnimationOutcome Animate(const kin::Linkage& l) {
  Harness h;
  SharedState& st = h.st;
  st = kynex::test::RecordOf(l);
  AnimationOutcome o;
  std::function<void()> sweep;
  if (l.caseNumber == 3) {
    const animation::CoreLinkage core = SetUpLeftSlider(h.ctx, h.Solved(), h.Run());
    o.rightDrives = true;
    animation::PositionAngles a{}, f{};
    for (int i = 1; i <= 3; ++i) a[i] = st.rightLinkAngle[i], f[i] = st.couplerAngle[i] + st.pi;
    animation::SweepRange range;
    o.noSweep = !animation::ChooseSweepRange(a, f, range);
    o.order[0] = range.minPosition, o.order[1] = range.middlePosition;
    o.order[2] = range.maxPosition;
    sweep = [&, core] { SweepLeftSlider(h.Solved(), core, h.Run()); };
  } else {
    const std::optional<DoubleSliderRun> run = SetUpDoubleSlider(h.ctx, h.Solved(), h.Run());
    h.Store();  // the kept values below are read from the record
    o.noSweep = !run;
    // A linkage that leaves no sweep has no driver and no order to compare.
    if (run) {
      o.rightDrives = ValueOf(st, "drivingSlider") != 1;
      const std::string n = o.rightDrives ? "right" : "left";
      o.order[0] = static_cast<int>(ValueOf(st, n + "OriginPosition"));
      o.order[1] = static_cast<int>(ValueOf(st, n + "MiddlePosition"));
      o.order[2] = static_cast<int>(ValueOf(st, n + "EndPosition"));
      sweep = [&, r = *run] { SweepDoubleSlider(h.Solved(), r, h.Run()); };
    }
  }
  for (int i = 0; i < 3; ++i) o.modes[i] = h.Run().positionMode[i + 1];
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
  add("left slider in one mode", kt::SliderCrank(kt::LeftSliderDesign()), "works", "works");
  {
    auto s = kt::LeftSliderDesign();
    s.side = {1, -1, 1};
    add("left slider in two modes", kt::SliderCrank(s), "two-modes", "two-modes");
  }
  {
    auto s = kt::LeftSliderDesign();
    // The crank turns fully: from 130 up through 160 and round to 100.
    s.crankDeg = {100, 160, 130};
    add("left slider round past its start", kt::SliderCrank(s), "works", "works", true);
  }
  {
    // Crank 2, coupler 1 on the x axis through the crank's pivot: from -20
    // up to 160 degrees the crank passes 30 to 150, where it cannot close.
    kt::SliderCrankDesign s;
    s.caseNumber = 3, s.crank = 2, s.coupler = 1, s.guideBase = {0, 0}, s.guideDir = {1, 0};
    s.crankDeg = {160, -20, 20};
    add("left slider jams between positions", kt::SliderCrank(s), "jams", "jams");
    // Coupler 1.999: it cannot close for 88.2 to 91.8 degrees only; from 30
    // the second segment's steps (11.25 degrees) land on 82.5 and 93.75.
    s.coupler = 1.999, s.crankDeg = {30, 60, 150};
    add("left slider jams between two steps", kt::SliderCrank(s), "jams", "works");
    // It rocks within -30 to 30 degrees and passes 0 between -20 and 20.
    s.coupler = 1, s.crankDeg = {-20, 20, 0};
    add("rocking left slider out of order", kt::SliderCrank(s), "order", "works");
  }
  {
    // Crank 1, coupler 2.5, guide y = 1.5: square to the guide at -90
    // degrees, and on.
    kt::SliderCrankDesign s;
    s.caseNumber = 3, s.crank = 1, s.coupler = 2.5, s.guideBase = {0, 1.5};
    s.guideDir = {1, 0}, s.crankDeg = {-130, -100, -60};
    add("left slider through its change point", kt::SliderCrank(s), "works", "works");
  }
  {
    auto s = kt::LeftSliderDesign();
    s.crankDeg = {100, 130, 100};
    s.side = {1, 1, -1};
    add("left slider at one crank angle twice", kt::SliderCrank(s), "two-modes", "no motion");
  }

  kt::DoubleSliderDesign d;  // the left slider travels 4 along (1, 2) and drives
  add("double slider in one mode", kt::DoubleSlider(d), "works", "works");
  {
    auto e = d;
    e.side = {1, 1, -1};  // the right slider now travels farther and drives
    add("double slider in two modes", kt::DoubleSlider(e), "two-modes", "two-modes");
  }
  {
    auto e = d;
    e.leftTravel = {0, 4, 1.5};
    add("double slider out of order", kt::DoubleSlider(e), "order", "works");
  }
  {
    // Trammel on crossing axes, the left pin passing the right guide: the
    // coupler turns through square to the y axis without a jam.
    kt::DoubleSliderDesign t;
    t.leftBase = {1, 0}, t.leftDir = {-1, 0}, t.rightBase = {0, 0}, t.rightDir = {0, 1};
    t.coupler = 2, t.leftTravel = {0, 1.5, 2.8};
    add("trammel through the crossing", kt::DoubleSlider(t), "works", "works");
  }
  {
    // Parallel guides: the coupler only translates.
    auto e = d;
    e.leftDir = {0, 1}, e.rightDir = {0, 1}, e.leftTravel = {0, 1, 2.5};
    add("parallel guides", kt::DoubleSlider(e), "works", "works");
  }
  {
    // The left pin stays put in positions 1 and 2, and so does the right one
    // on the same root: neither slider can drive between them.
    auto e = d;
    e.leftTravel = {0, 0, 4};
    add("both sliders standing still twice", kt::DoubleSlider(e), "two-modes", "no motion");
  }
  return rows;
}

TEST(CheckMotionAgreement, TheCheckSaysWhatTheAnimationShowsForCasesThreeAndFour) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    const std::optional<kin::MotionCheck> m = kin::CheckMotion(row.linkage);
    ASSERT_TRUE(m.has_value());
    const AnimationOutcome o = Animate(row.linkage);
    kynex::test::ExpectRowAgrees(row, *m, o);
    if (!o.noSweep) {
      EXPECT_EQ(m->driver == kin::Hand::Right, o.rightDrives);
    }
    kynex::test::ExpectSameOrder(row, *m, o);
    if (o.jammed || o.jammedAgain) {
      EXPECT_FALSE(m->closes);
    }
  }
}

}  // namespace
}  // namespace kynex::animate34
