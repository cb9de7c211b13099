// Exact synthesis of one side, and of a whole problem: every linkage that
// guides the body through its three positions.
#pragma once

#include <array>
#include <cstdint>

#include "kinematics/crank_side.h"
#include "kinematics/displacement.h"
#include "kinematics/side_result.h"
#include "kinematics/slider_side.h"
#include "kinematics/types.h"

namespace kynex::kinematics {

// One side for a motion computed once (BodyMotion); `scale` is the problem's
// (ProblemScale). No allocation, no exceptions.
inline SideResult SolveSide(const Motion& motion, const Side& side, double scale) {
  switch (side.kind) {
    case SideKind::Crank:
      return CrankSide(motion, side.pivot, scale);
    case SideKind::GuideAngle:
      return GuideAngleSide(motion, side.value, scale);
    case SideKind::PinX:
    case SideKind::PinY:
      return PinCoordinateSide(motion, side.kind, side.value, scale);
  }
  SideResult unknownKind;
  unknownKind.status = SynthesisStatus::InvalidProblem;
  return unknownKind;
}

SideResult SolveSide(const Poses& poses, const Side& side, double scale);

struct ProblemResult {
  SynthesisStatus status = SynthesisStatus::InvalidProblem;  // Solved when both sides are
  Hand failedSide = Hand::Left;  // the first side that is not Solved, when one is not
  double scale = 1;              // ProblemScale of the problem
  SideResult left;
  SideResult right;
  // Every combination of the two sides' solutions, left solution outermost:
  // (L1, R1), (L1, R2), (L2, R1), (L2, R2) as far as they exist.
  std::uint8_t count = 0;
  std::array<Linkage, 4> linkages{};
};

// Both sides are solved even when one fails, so each side's status is known.
// A case outside 1..4, or a side kind the case does not allow (a crank where
// it has a slider or the reverse), gives InvalidProblem and solves nothing.
ProblemResult SolveProblem(const Problem& problem);

// The solution of `result` whose pin in position 1 is nearest to `pin`, and
// that distance in problem spans; index -1 (distance infinite) without any.
struct NearestPin {
  int index = -1;
  double relativeDistance = 0;
};
NearestPin NearestSolution(const SideResult& result, Point pin, double scale);

}  // namespace kynex::kinematics
