/*
 * Turns the poses of a problem into sampled points of centre-point curves for the picture to draw.
 * With four poses MapPositions traces one curve and sends each point through ShadeOnCurve, which
 * fits a crank there, pairs it with the other side's fit and shades the motion check of the two.
 * With five it traces two curves that share the first three poses, leaves them unshaded and
 * collects the Burmester points. One scale, taken from all poses and both sides, goes into the
 * curves and the fits alike.
 */
#include "map/curve_map.h"

#include <cmath>
#include <limits>
#include <memory>

#include "kinematics/burmester.h"
#include "kinematics/centre_point_curve.h"
#include "kinematics/check_motion.h"
#include "kinematics/position_motion.h"

namespace kynex::map {

namespace {

using kinematics::SideKind;

// Traces within the circle through the window's corners, so that no part of the window is missed:
// a window 8 by 6 gives a radius of 5 about its middle. Points of the result can therefore lie
// outside the window.
std::vector<CurveMapPoint> Traced(const kinematics::CentrePointCurve& curve, const PlaneWindow& w,
                                  int points) {
  const Point centre{0.5 * (w.x0 + w.x1), 0.5 * (w.y0 + w.y1)};
  const double radius = 0.5 * std::hypot(w.x1 - w.x0, w.y1 - w.y0);
  auto trace = std::make_unique<kinematics::CurveTrace>();
  kinematics::TraceCurvePoints(curve, centre, radius, points, *trace);
  std::vector<CurveMapPoint> out;
  out.reserve(static_cast<std::size_t>(trace->count));
  // No point may be dropped or moved here: `previous` is an index into this same list, and a gap
  // would shift the ones after it.
  for (int i = 0; i < trace->count; ++i) {
    const kinematics::CurvePoint& p = trace->points[static_cast<unsigned>(i)];
    out.push_back({p.at, p.previous, Shade::None, std::numeric_limits<double>::quiet_NaN()});
  }
  return out;
}

}  // namespace

Shade ShadeOnCurve(const kinematics::Problem& problem, Hand mapped,
                   const kinematics::PoseList& poses, const kinematics::SideFit& other, Point pivot,
                   double scale, double& transmissionMinDeg) {
  // Set first, so that each early return leaves NaN beside Shade::None.
  transmissionMinDeg = std::numeric_limits<double>::quiet_NaN();
  const kinematics::PositionMotion motion = kinematics::MotionOf(poses);
  const kinematics::SideFit mine = kinematics::FitCrank(motion, pivot, scale);
  if (mine.status != kinematics::SynthesisStatus::Solved ||
      other.status != kinematics::SynthesisStatus::Solved)
    return Shade::None;
  kinematics::Linkage l;
  l.caseNumber = problem.caseNumber;
  // The linkage itself holds only the first three poses; the fourth reaches the check through
  // `poses`.
  for (int i = 0; i < 3; ++i) l.poses[static_cast<unsigned>(i)] = poses[i];
  const kinematics::SideSolution a = kinematics::FitAsSolution(mine, motion);
  const kinematics::SideSolution b = kinematics::FitAsSolution(other, motion);
  // `a` is the mapped side's solution whichever hand that is, so the two swap places for a
  // right-hand map.
  l.left = mapped == Hand::Left ? a : b;
  l.right = mapped == Hand::Left ? b : a;
  kinematics::MotionVerdict verdict;
  if (!kinematics::CheckVerdict(l, poses, verdict)) return Shade::None;
  transmissionMinDeg = verdict.transmissionMinDeg;
  return ShadeOf(verdict);
}

PositionsMap MapPositions(const kinematics::Problem& problem, Hand mapped,
                          const PlaneWindow& window, int points) {
  PositionsMap map;
  const kinematics::PoseList poses = problem.AllPoses();
  map.positionCount = poses.size();
  const kinematics::Side& mine = problem.side(mapped);
  const kinematics::Side& other = problem.side(mapped == Hand::Left ? Hand::Right : Hand::Left);
  map.pivot = mine.pivot;
  map.otherIsCrank = other.kind == SideKind::Crank;
  map.otherPivot = other.pivot;
  // The count and both pivots are already set, so a map returned here as not valid can still have
  // its pivots marked.
  if (mine.kind != SideKind::Crank || poses.size() < 4 || poses.size() > 5) return map;
  const double scale = kinematics::PositionsScale(poses, problem.left, problem.right);

  if (poses.size() == 4) {
    const kinematics::CentrePointCurve curve = kinematics::MakeCentrePointCurve(poses, scale);
    if (!curve.valid) return map;
    map.valid = true;
    map.curves[0] = Traced(curve, window, points);
    // The other side does not change along the curve, so it is fitted once. If that fit fails, the
    // curve is still returned, with every shade None.
    const kinematics::SideFit otherFit =
        kinematics::FitSide(kinematics::MotionOf(poses), other, scale);
    for (CurveMapPoint& p : map.curves[0])
      p.shade = ShadeOnCurve(problem, mapped, poses, otherFit, p.at, scale, p.transmissionMinDeg);
    return map;
  }

  // Five: the curves of 1 2 3 4 and of 1 2 3 5, and where they cross.
  kinematics::PoseList fourth, fifth;
  // For poses numbered from 0, `fourth` becomes 0 1 2 3 and `fifth` 0 1 2 4. A pivot that serves
  // all five must lie on both curves.
  for (int i = 0; i < 3; ++i) {
    fourth.push_back(poses[i]);
    fifth.push_back(poses[i]);
  }
  fourth.push_back(poses[3]);
  fifth.push_back(poses[4]);
  const kinematics::CentrePointCurve c4 = kinematics::MakeCentrePointCurve(fourth, scale);
  const kinematics::CentrePointCurve c5 = kinematics::MakeCentrePointCurve(fifth, scale);
  if (!c4.valid || !c5.valid) return map;
  map.valid = true;
  map.curves[0] = Traced(c4, window, points);
  map.curves[1] = Traced(c5, window, points);
  const kinematics::BurmesterLinkages b = kinematics::BurmesterOf(poses, scale);
  for (int i = 0; i < b.count; ++i) map.burmester.push_back(b.points[static_cast<unsigned>(i)]);
  return map;
}

}  // namespace kynex::map
