/*
 * Solves both sides of a problem independently against one shared motion and scale, then pairs
 * their solutions into linkages. Side kinds are checked against the case first, and a failure
 * returns before any linkage is made. NearestSolution instead searches a single side's result.
 */
#include "kinematics/solve_side.h"

#include <cmath>
#include <limits>

#include "kinematics/problem_scale.h"

namespace kynex::kinematics {

namespace {

bool SideFitsCase(int caseNumber, Hand hand, SideKind kind) {
  return CaseHasSlider(caseNumber, hand) == IsSlider(kind);
}

}  // namespace

SideResult SolveSide(const Poses& poses, const Side& side, double scale) {
  return SolveSide(BodyMotion(poses), side, scale);
}

ProblemResult SolveProblem(const Problem& problem) {
  ProblemResult r;
  r.scale = ProblemScale(problem);
  const bool knownCase = IsKnownCase(problem.caseNumber);
  // The && keeps an unknown case number from reaching CaseHasSlider; both flags are then false, so
  // Left is the side reported.
  const bool leftFits =
      knownCase && SideFitsCase(problem.caseNumber, Hand::Left, problem.left.kind);
  const bool rightFits =
      knownCase && SideFitsCase(problem.caseNumber, Hand::Right, problem.right.kind);
  if (!leftFits || !rightFits) {
    r.status = SynthesisStatus::InvalidProblem;
    r.failedSide = leftFits ? Hand::Right : Hand::Left;
    r.left.status = r.right.status = SynthesisStatus::InvalidProblem;
    return r;
  }

  const Motion motion = BodyMotion(problem.poses);
  r.left = SolveSide(motion, problem.left, r.scale);
  r.right = SolveSide(motion, problem.right, r.scale);
  // Left is tested first, so it is the one named when both fail; r.right still holds its own
  // status.
  if (r.left.status != SynthesisStatus::Solved) {
    r.status = r.left.status;
    r.failedSide = Hand::Left;
    return r;
  }
  if (r.right.status != SynthesisStatus::Solved) {
    r.status = r.right.status;
    r.failedSide = Hand::Right;
    return r;
  }
  r.status = SynthesisStatus::Solved;
  for (int i = 0; i < r.left.count; ++i) {
    for (int j = 0; j < r.right.count; ++j) {
      // A side has at most two solutions, so the index stays within the four slots; two left and
      // one right give (L1, R1) at 0 and (L2, R1) at 1.
      Linkage& l = r.linkages[r.count++];
      l.caseNumber = problem.caseNumber;
      l.poses = problem.poses;
      l.scale = r.scale;
      l.left = r.left.solutions[static_cast<unsigned>(i)];
      l.right = r.right.solutions[static_cast<unsigned>(j)];
    }
  }
  return r;
}

NearestPin NearestSolution(const SideResult& result, Point pin, double scale) {
  NearestPin nearest;
  nearest.relativeDistance = std::numeric_limits<double>::infinity();
  for (int i = 0; i < result.count; ++i) {
    const Point d = result.solutions[static_cast<unsigned>(i)].pins[0] - pin;
    const double distance = std::hypot(d.x, d.y) / scale;
    // Strict, so a tie keeps the lower index and a NaN distance is never picked.
    if (distance < nearest.relativeDistance) {
      nearest.index = i;
      nearest.relativeDistance = distance;
    }
  }
  return nearest;
}

}  // namespace kynex::kinematics
