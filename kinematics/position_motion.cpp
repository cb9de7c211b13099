#include "kinematics/position_motion.h"

#include <algorithm>

#include "kinematics/problem_scale.h"

namespace kynex::kinematics {

PositionMotion MotionOf(const PoseList& poses) {
  PositionMotion m;
  m.count = poses.size();
  for (int i = 0; i < poses.size(); ++i)
    m.to[static_cast<unsigned>(i)] = BodyDisplacement(poses[0], poses[i]);
  return m;
}

namespace {
// ProblemScale of three positions takes the extents of their points; the
// extents of any number are those of the three points spanning them.
Poses Spanning(const PoseList& poses) {
  Poses three{};
  if (poses.empty()) return three;
  Pose lo = poses[0], hi = poses[0];
  for (const Pose& p : poses) {
    lo.point.x = std::min(lo.point.x, p.point.x);
    lo.point.y = std::min(lo.point.y, p.point.y);
    hi.point.x = std::max(hi.point.x, p.point.x);
    hi.point.y = std::max(hi.point.y, p.point.y);
  }
  return {lo, hi, poses[0]};
}
}  // namespace

double PositionsScale(const PoseList& poses, const Side& left, const Side& right) {
  return ProblemScale(Spanning(poses), left, right);
}

double PositionsScale(const PoseList& poses) {
  Side none;
  none.kind = SideKind::GuideAngle;  // adds nothing
  return ProblemScale(Spanning(poses), none, none);
}

}  // namespace kynex::kinematics
