// Problems of more than three positions on the command line: four positions
// by the centre-point curve (exact where a pivot is on it, otherwise the
// best fit and the curve's nearest point), five by the Burmester points, and
// more by the best fit; each linkage with its check along all positions.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kinematics/positions_solution.h"

namespace kynex::cli {

// The solutions, or the one line that says why there are none (`failure`).
struct PositionsSolutions : kinematics::PositionsSolutions {
  std::vector<kinematics::PositionsSolution> solutions;  // items[0 .. count)
  std::string failure;
  std::string unit;  // the problem's unit of length, when it names one
  std::size_t size() const { return solutions.size(); }
};

PositionsSolutions SolvePositions(const kinematics::Problem& problem, const std::string& file,
                                  bool snap);

nlohmann::json PositionsJson(const PositionsSolutions& solutions);
std::string PositionsText(const PositionsSolutions& solutions, const std::string& file);

}  // namespace kynex::cli
