// The pivot map of four positions: Enter puts the pivot onto the
// centre-point curve, in field texts whose point the crank of the four
// positions fits; a pivot already on the curve keeps its own texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../kinematics/positions_fixture.h"
#include "common/numeric_value.h"
#include "map/map_screen.h"
#include "map/value_text.h"
#include "tests/support/consoles.h"

namespace kynex::map {
namespace {

namespace kin = kynex::kinematics;
namespace kt = kinematics::test;

kin::Problem FourPositions(const kt::KnownMotion& m, kin::Point left) {
  kin::Problem p;
  p.caseNumber = 1;
  for (int i = 0; i < 3; ++i) p.poses[static_cast<unsigned>(i)] = m.poses[i];
  p.extra.push_back(m.poses[3]);
  p.left = {kin::SideKind::Crank, left, 0};
  p.right = {kin::SideKind::Crank, m.rightPivot, 0};
  return p;
}

using kt::ConcyclicMiss;

MapOutcome Enter(const kin::Problem& p, kin::Hand side) {
  test::StepRig rig(DisplayKind::Ega, "key Enter\n");
  rig.st.displayKind = kDisplayEga;
  MapRequest r;
  r.problem = p;
  r.side = side;
  r.xGiven = r.yGiven = true;
  return ShowPivotMap(rig.ctx, r);
}

TEST(CurveSnap, EnterPutsAnOffCurvePivotOntoTheCurveAtEveryScale) {
  for (double k : {1e-3, 1.0, 1e3}) {
    SCOPED_TRACE(k);
    const kt::KnownMotion m = kt::FourBarMotion({40, 70, 95, 130}, k);
    const kin::Point typed{0.25 * k, 0.3 * k};
    const MapOutcome out = Enter(FourPositions(m, typed), kin::Hand::Left);
    ASSERT_EQ(out.end, MapOutcome::End::Taken);
    ASSERT_TRUE(out.x && out.y);
    EXPECT_EQ(out.x->size(), 7u);
    EXPECT_EQ(out.y->size(), 7u);
    const kin::Point snapped{NumericValue(*out.x), NumericValue(*out.y)};
    // The texts' last place bounds how near the curve they can come.
    const double place = std::pow(
        10.0, -static_cast<double>(Trimmed(*out.x).size() - Trimmed(*out.x).find('.') - 1));
    const double before = ConcyclicMiss(m.poses, typed);
    const double after = ConcyclicMiss(m.poses, snapped);
    EXPECT_GT(before, 1e-3 * k);
    EXPECT_LT(after, 10 * place);
    EXPECT_LT(after, 1e-2 * before);
    // Onto the curve near the typed pivot, not far along it.
    EXPECT_LT(kt::Dist(snapped, typed), kt::Dist(typed, m.leftPivot) + place);
  }
}

TEST(CurveSnap, APivotOnTheCurveKeepsItsTexts) {
  // The known four-bar's right pivot (4, 0.5) is on the curve of its side.
  const kt::KnownMotion m = kt::FourBarMotion({40, 70, 95, 130});
  const MapOutcome out = Enter(FourPositions(m, {0.25, 0.3}), kin::Hand::Right);
  ASSERT_EQ(out.end, MapOutcome::End::Taken);
  ASSERT_TRUE(out.x && out.y);
  EXPECT_EQ(Trimmed(*out.x), "4");
  EXPECT_EQ(Trimmed(*out.y), ".5");
  EXPECT_LT(ConcyclicMiss(m.poses, {4, 0.5}), 1e-12);
}

}  // namespace
}  // namespace kynex::map
