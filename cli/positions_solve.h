// Problems of more than three positions on the command line: four positions
// by the centre-point curve (exact where a pivot is on it, otherwise the
// best fit and the curve's nearest point), five by the Burmester points, and
// more by the best fit; each linkage with its check along all positions.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "kinematics/best_fit.h"
#include "kinematics/check_motion.h"
#include "kinematics/four_position_sliders.h"
#include "kinematics/types.h"

namespace kynex::cli {

struct PositionsSide {
  kinematics::SideFit fit;
  bool exact = false;  // passes every position to the problem's precision
  // Crank sides of four positions: the typed pivot, and the curve's point
  // nearest to it (the pivot itself after --snap).
  bool onCurveQuestion = false;
  kinematics::Point typedPivot;
  kinematics::Point nearestCurvePoint;
  bool snapped = false;
  // Slider sides of four positions: the exact sliders those positions have.
  kinematics::FourPositionSliders exactSliders;
};

struct PositionsSolution {
  bool burmester = false;  // made of two Burmester points, not of the given sides
  kinematics::Linkage linkage;
  PositionsSide left, right;
  std::optional<kinematics::MotionCheck> check;
  // Per position, the larger miss of the two sides; and the largest.
  std::vector<double> structuralErrors;
  double structuralError = 0;
  bool exact() const { return left.exact && right.exact; }
};

struct PositionsSolutions {
  kinematics::Problem problem;
  kinematics::PoseList poses;  // every position
  double scale = 1;
  std::vector<PositionsSolution> solutions;  // the given sides first
  bool burmesterSearched = false;            // five positions
  std::string failure;                       // one line, when nothing can be given
};

PositionsSolutions SolvePositions(const kinematics::Problem& problem, const std::string& file,
                                  bool snap);

nlohmann::json PositionsJson(const PositionsSolutions& solutions);
std::string PositionsText(const PositionsSolutions& solutions, const std::string& file);

// The check along every position, or nothing for a coupler of no length.
std::optional<kinematics::MotionCheck> CheckAlong(const kinematics::Linkage& linkage,
                                                  const kinematics::PoseList& poses);

}  // namespace kynex::cli
