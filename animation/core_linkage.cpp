/*
 * Puts a solved linkage into the kinematics core's terms and translates the core's assembly modes,
 * signed +1 and -1, into the stage's modes 1 and 2. CoreLinkageOf fixes modeOne, and
 * StageModeOfPosition then closes the loop with it.
 */
#include "animation/core_linkage.h"

#include <algorithm>
#include <cmath>

#include "animation/angle_match.h"
#include "kinematics/angles.h"

namespace kynex::animation {

namespace kin = kynex::kinematics;
using kin::Hand;

CoreLinkage CoreLinkageOf(const SolvedLinkage& solved, Hand driver, double drivenTravelDirection) {
  CoreLinkage c;
  c.linkage = solved.linkage;
  c.scale = c.linkage.scale;
  c.geometry = kin::MakeLinkageGeometry(c.linkage, driver).value();
  if (c.geometry.drivenSlides) {
    const kin::Point w = c.geometry.drivenDirection;
    // The sign of the projection on the guide direction decides: with w = (1, 0), a travel
    // direction of 180 degrees gives -1. A projection of exactly zero gives +1.
    c.modeOne =
        std::cos(drivenTravelDirection) * w.x + std::sin(drivenTravelDirection) * w.y >= 0 ? 1 : -1;
  }
  return c;
}

int StageModeOfPosition(const CoreLinkage& c, int i, double value, double given,
                        const ComparedAngle& compared) {
  const kin::LinkagePosition p = kin::PositionAt(c.geometry, value, c.modeOne);
  if (p.closes) return AnglesMatch(compared(p), given, kAngleTolerance) ? 1 : 2;
  // The core counts positions from 0, hence i - 1. Only the exact opposite of modeOne makes this
  // mode 2.
  return kin::ModeAt(c.geometry, c.linkage, i - 1) == -c.modeOne ? 2 : 1;
}

double LeastSweepAngleOf(const CoreLinkage& c) {
  // Never finer than the linkage check's own least angle, so that whatever
  // the check finds standing still, the sweep finds so too.
  return std::max(kin::kLeastSweepAngle, kSolverPrecision * c.scale / c.geometry.driveLength);
}

}  // namespace kynex::animation
