/*
 * Solves a linkage for a list of positions by fitting the left and right sides independently, then
 * joining the two fits into one linkage and measuring its errors. Both fits share one displacement
 * table and one length scale, taken from the whole problem. With five positions, further linkages
 * paired from Burmester points follow the one built from the given sides, but only if both given
 * sides could be fitted.
 */
#include "kinematics/positions_solution.h"

#include <cmath>

#include "kinematics/centre_point_curve.h"
#include "kinematics/linkage_case.h"
#include "kinematics/position_motion.h"

namespace kynex::kinematics {

namespace {

PositionsSide SideOf(const PositionMotion& motion, const PoseList& poses, const Side& side,
                     double scale, bool snap) {
  PositionsSide out;
  out.fit = FitSide(motion, side, scale);
  out.exact = FitIsExact(out.fit, scale);
  if (side.kind != SideKind::Crank && poses.size() == 4)
    out.exactSliders = SlidersOfFourPositions(poses, scale);
  if (side.kind == SideKind::Crank && poses.size() == 4) {
    const CentrePointCurve curve = MakeCentrePointCurve(poses, scale);
    if (curve.valid) {
      out.onCurveQuestion = true;
      out.typedPivot = side.pivot;
      // An exact fit already answers the question, so the pivot stands for itself and the curve is
      // not searched.
      out.nearestCurvePoint = out.exact ? side.pivot : NearestCurvePoint(curve, side.pivot);
      // Snapping replaces the fit, so exactness has to be judged again; typedPivot still holds the
      // pivot as entered, and snapped records the refit whether or not it came out exact.
      if (snap && !out.exact) {
        out.fit = FitCrank(motion, out.nearestCurvePoint, scale);
        out.exact = FitIsExact(out.fit, scale);
        out.snapped = true;
      }
    }
  }
  return out;
}

bool KindsFitCase(const Problem& p) {
  // The lookup comes first so that an unknown case number ends the test before the slider
  // questions.
  return FindCase(p.caseNumber) != nullptr &&
         IsSlider(p.left.kind) == CaseHasSlider(p.caseNumber, Hand::Left) &&
         IsSlider(p.right.kind) == CaseHasSlider(p.caseNumber, Hand::Right);
}

}  // namespace

PositionsSolution AssemblePositions(int caseNumber, const PoseList& poses,
                                    const PositionMotion& motion, const PositionsSide& left,
                                    const PositionsSide& right) {
  PositionsSolution s;
  s.left = left;
  s.right = right;
  s.linkage.caseNumber = caseNumber;
  // The linkage holds just three poses, so the list needs at least that many; the motion check
  // below takes them all.
  for (int i = 0; i < 3; ++i) s.linkage.poses[static_cast<unsigned>(i)] = poses[i];
  s.linkage.left = FitAsSolution(left.fit, motion);
  s.linkage.right = FitAsSolution(right.fit, motion);
  s.check = CheckMotion(s.linkage, poses);
  for (int i = 0; i < poses.size(); ++i) {
    const unsigned k = static_cast<unsigned>(i);
    // The worse side counts at each position: errors of 0.02 left and -0.05 right give 0.05.
    const double e = std::fmax(std::fabs(left.fit.errors[k]), std::fabs(right.fit.errors[k]));
    s.structuralErrors[k] = e;
    s.structuralError = std::fmax(s.structuralError, e);
  }
  return s;
}

PositionsSolutions SolvePositions(const Problem& problem, bool snap) {
  PositionsSolutions out;
  out.problem = problem;
  out.poses = problem.AllPoses();
  out.scale = PositionsScale(out.poses, problem.left, problem.right);
  if (!KindsFitCase(problem)) return out;
  const PositionMotion motion = MotionOf(out.poses);
  const PositionsSide left = SideOf(motion, out.poses, problem.left, out.scale, snap);
  const PositionsSide right = SideOf(motion, out.poses, problem.right, out.scale, snap);
  // Left is tested first, so it is the side reported when both fail.
  for (const auto& [side, h] : {std::pair{&left, Hand::Left}, {&right, Hand::Right}})
    if (side->fit.status != SynthesisStatus::Solved) {
      out.status = side->fit.status;
      out.failedSide = h;
      return out;
    }
  out.status = SynthesisStatus::Solved;
  out.items[0] = AssemblePositions(problem.caseNumber, out.poses, motion, left, right);
  out.count = 1;
  if (out.poses.size() == 5) {
    out.burmesterSearched = true;
    const BurmesterLinkages b = BurmesterOf(out.poses, out.scale);
    for (int k = 0; k < b.linkageCount; ++k) {
      // Two indices into b.points, the left side's and then the right's.
      const auto& pair = b.pairs[static_cast<unsigned>(k)];
      PositionsSide l, r;
      l.fit = b.points[static_cast<unsigned>(pair[0])];
      r.fit = b.points[static_cast<unsigned>(pair[1])];
      l.exact = r.exact = true;
      PositionsSolution s = AssemblePositions(b.linkages[static_cast<unsigned>(k)].caseNumber,
                                              out.poses, motion, l, r);
      s.burmester = true;
      // Item 0 is taken, so three Burmester linkages would fill items 1 to 3 and leave count at 4.
      out.items[static_cast<unsigned>(out.count++)] = s;
    }
  }
  return out;
}

}  // namespace kynex::kinematics
