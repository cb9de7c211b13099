// The map picture with its axes, drawn straight into one picture, is the map
// picture composed onto its axes: a plane map and a slider's bands alike.
#include <gtest/gtest.h>

#include "map/map_axes.h"
#include "map/map_picture.h"
#include "map/map_window.h"
#include "tests/map/map_problems.h"

namespace kynex::map {
namespace {

namespace kin = kynex::kinematics;

void ExpectDrawnStraightAsComposed(const kin::Problem& problem, kin::Hand side,
                                   const MapAxes& axes) {
  const CandidateSpace space(problem, side);
  MapCells cells(space, axes);
  WorkerPool pool(4);
  cells.RunAll(pool);
  const Picture composed = WithAxes(MapPicture(cells), axes, space.planar(), problem, side, "mm");
  Picture straight = MapAxesCanvas(cells);
  DrawMapWithAxes(straight, cells, problem, side, "mm", &pool);
  EXPECT_EQ(straight.width, composed.width);
  EXPECT_EQ(straight.height, composed.height);
  EXPECT_TRUE(straight.rgb == composed.rgb);
}

TEST(MapPicture, DrawnStraightWithItsAxesIsTheMapComposedOntoThem) {
  const kin::Problem hood = maptest::HoodProblem();
  ExpectDrawnStraightAsComposed(hood, kin::Hand::Left, PlaneAxes({-1, -2, 3, 2}, 90, 70));

  kin::Problem slider = hood;
  slider.caseNumber = 2;
  slider.right = {kin::SideKind::PinX, {}, 0.5};
  const CandidateSpace space(slider, kin::Hand::Right);
  ASSERT_GT(space.roots(), 0);
  ExpectDrawnStraightAsComposed(slider, kin::Hand::Right,
                                SliderAxes(-1, 2, 120, space.roots(), -1e9, 1e9));
}

}  // namespace
}  // namespace kynex::map
