// What `kynex solve` prints: every solution of a problem with its check, as
// a plain text report or as one JSON object.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "cli/solutions.h"

namespace kynex::cli {

// {"problem": {...}, "solutions": [...]}: lengths in the problem's units,
// angles in degrees, numbers in full precision. A unit the problem names is
// the problem's "unit".
nlohmann::json SolutionsJson(const Solutions& solutions, const std::string& unit = "");
// Its parts: the problem as typed, and one solution with its check.
nlohmann::json ProblemJson(const kinematics::Problem& problem);
nlohmann::json SolutionJson(const kinematics::Problem& problem, const kinematics::Linkage& linkage);
// The "check" of a solution (null when the connecting link has no length).
nlohmann::json SolutionCheckJson(const kinematics::Linkage& linkage);

// The same for people: the numbers to six significant digits; the first
// line names the unit of the lengths when the problem names one.
std::string SolutionsText(const Solutions& solutions, const std::string& file,
                          const std::string& unit = "");

}  // namespace kynex::cli
