// What the map's tests share: the guide's hood problem, and the shade the
// map's rule gives a linkage whose whole check is known.
#pragma once

#include <optional>

#include "kinematics/check_motion.h"
#include "kinematics/types.h"
#include "map/map_candidates.h"

namespace kynex::map::maptest {

namespace kin = kynex::kinematics;

// Positions (0, 0, 0), (.25, .25, 0), (1, .5, 45), pivots (1, -1) and
// (3, -2.5).
inline kin::Problem HoodProblem() {
  kin::Problem p;
  p.caseNumber = 1;
  p.poses = {{{{0, 0}, 0}, {{0.25, 0.25}, 0}, {{1, 0.5}, 45}}};
  p.left = {kin::SideKind::Crank, {1, -1}, 0};
  p.right = {kin::SideKind::Crank, {3, -2.5}, 0};
  return p;
}

// Works in three grades of the least transmission angle (40 and 20
// degrees), then two-modes, jams and order as the check says.
inline Shade ShadeOfCheck(const kin::MotionCheck& m) {
  switch (m.verdict) {
    case kin::Verdict::Works:
      return m.transmissionMinDeg >= 40   ? Shade::WorksWell
             : m.transmissionMinDeg >= 20 ? Shade::WorksFair
                                          : Shade::WorksPoor;
    case kin::Verdict::TwoModes:
      return Shade::TwoModes;
    case kin::Verdict::Jams:
      return Shade::Jams;
    case kin::Verdict::Order:
      break;
  }
  return Shade::Order;
}

}  // namespace kynex::map::maptest
