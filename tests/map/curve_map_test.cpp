// The map of four positions: the curve's points near a known four-bar's
// pivot are shaded as that linkage works; the picture shows them there.
#include "map/curve_map.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../kinematics/positions_fixture.h"
#include "common/screen.h"
#include "map/curve_picture.h"
#include "map/map_look.h"

namespace kynex::map {
namespace {

namespace kt = kinematics::test;
using kinematics::SideKind;

kinematics::Problem ProblemOf(const kt::KnownMotion& m) {
  kinematics::Problem p;
  p.caseNumber = 1;
  for (int i = 0; i < 3; ++i) p.poses[static_cast<unsigned>(i)] = m.poses[i];
  for (int i = 3; i < m.poses.size(); ++i) p.extra.push_back(m.poses[i]);
  p.left = {SideKind::Crank, m.leftPivot, 0};
  p.right = {SideKind::Crank, m.rightPivot, 0};
  return p;
}

TEST(CurveMap, PointsBesideAWorkingPivotWork) {
  const kt::KnownMotion m = kt::FourBarMotion({40, 70, 95, 130});
  const PlaneWindow w{-6, -5, 10, 7};
  const PositionsMap map = MapPositions(ProblemOf(m), Hand::Left, w, 2000);
  ASSERT_TRUE(map.valid);
  int near = 0;
  for (const CurveMapPoint& p : map.curves[0]) {
    if (kt::Dist(p.at, m.leftPivot) > 0.05) continue;
    ++near;
    EXPECT_EQ(p.shade,
              Shade::WorksWell);  // the four-bar's own transmission stays above 40
    EXPECT_GE(p.transmissionMinDeg, 40);
  }
  EXPECT_GE(near, 2);
  const Picture pic = PositionsPicture(map, w, 480, 360);
  // The pivot (0, 0) is at column 180, row 210: the cross is drawn over a
  // curve drawn in the shade of a linkage that works well.
  int green = 0;
  for (int y = 200; y < 220; ++y)
    for (int x = 170; x < 190; ++x)
      green += pic.rgb[static_cast<std::size_t>(y) * pic.width + x] ==
               kEgaPalette[static_cast<unsigned>(kShadeColour[0])];
  EXPECT_GT(green, 4);
}

TEST(CurveMap, FivePositionsMarkTheBurmesterPointsAndSlidersHaveNoCurve) {
  const kt::KnownMotion m = kt::FourBarMotion({40, 70, 95, 130, 160});
  kinematics::Problem p = ProblemOf(m);
  const PositionsMap map = MapPositions(p, Hand::Right, {-6, -5, 10, 7}, 1000);
  ASSERT_TRUE(map.valid);
  EXPECT_FALSE(map.curves[1].empty());
  EXPECT_EQ(map.burmester.size(), 4u);
  p.caseNumber = 2;
  p.right = {SideKind::GuideAngle, {}, 30};
  EXPECT_FALSE(MapPositions(p, Hand::Right, {-6, -5, 10, 7}, 1000).valid);
}

}  // namespace
}  // namespace kynex::map
