// A problem of more than three positions solved as a whole: the given sides
// exact or fitted (four positions: with the centre-point curve's point
// nearest to a crank's pivot, or the pivot moved there), five positions
// with every linkage of two Burmester points, each with its check along all
// the positions. What the command line prints and the window's report shows.
#pragma once

#include <array>
#include <optional>

#include "kinematics/best_fit.h"
#include "kinematics/burmester.h"
#include "kinematics/check_motion.h"
#include "kinematics/four_position_sliders.h"
#include "kinematics/position_motion.h"
#include "kinematics/types.h"

namespace kynex::kinematics {

struct PositionsSide {
  SideFit fit;
  bool exact = false;  // passes every position to the problem's precision
  // Crank sides of four positions: the typed pivot, and the curve's point
  // nearest to it (the pivot itself when it is on the curve).
  bool onCurveQuestion = false;
  Point typedPivot;
  Point nearestCurvePoint;
  bool snapped = false;  // the pivot was moved onto the curve
  // Slider sides of four positions: the exact sliders those positions have.
  FourPositionSliders exactSliders;
};

struct PositionsSolution {
  bool burmester = false;  // made of two Burmester points, not of the given sides
  Linkage linkage;
  PositionsSide left, right;
  std::optional<MotionCheck> check;  // along every position
  // Per position, the larger miss of the two sides; and the largest.
  std::array<double, kMaxPositions> structuralErrors{};
  double structuralError = 0;
  bool exact() const { return left.exact && right.exact; }
};

struct PositionsSolutions {
  // Solved when there is at least the given sides' solution; otherwise the
  // status of the first side that can not be fitted, or InvalidProblem.
  SynthesisStatus status = SynthesisStatus::InvalidProblem;
  Hand failedSide = Hand::Left;
  Problem problem;
  PoseList poses;  // every position
  double scale = 1;
  int count = 0;  // the given sides first, then the Burmester linkages
  std::array<PositionsSolution, 1 + kMaxBurmesterLinkages> items{};
  bool burmesterSearched = false;  // five positions
  const PositionsSolution& operator[](int i) const { return items[static_cast<unsigned>(i)]; }
};

// A linkage of two fitted sides, checked along every position of `poses`.
PositionsSolution AssemblePositions(int caseNumber, const PoseList& poses,
                                    const PositionMotion& motion, const PositionsSide& left,
                                    const PositionsSide& right);

// `snap`: move a crank's pivot of four positions onto the curve's nearest
// point first.
PositionsSolutions SolvePositions(const Problem& problem, bool snap);

}  // namespace kynex::kinematics
