// What a search for the best linkages of a problem asks: where each side's
// parameter may lie, how finely to try it, and what a linkage must satisfy
// to be kept; and what it finds.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "kinematics/check_motion.h"
#include "kinematics/types.h"

namespace kynex::search {

using kinematics::Hand;
using kinematics::LinkageClass;
using kinematics::Point;

// Where one side's parameter may lie: a crank's fixed pivot anywhere in the
// rectangle [x0, x1] x [y0, y1]; a slider's value (its guide angle in
// degrees, or its pin's given x or y) in [x0, x1], y0 and y1 unused.
struct Region {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const Region&) const = default;
};

// The guide angles a search takes: short of square to the x axis, as the
// solver refuses exactly 90 degrees.
inline constexpr double kLeastGuideDeg = -89.9;
inline constexpr double kGreatestGuideDeg = 89.9;

// A box about the body points three times their span (for a guide angle
// the whole range above; for a pin coordinate the box's extent along it).
Region DefaultRegion(const kinematics::Problem& problem, Hand side);

// Why a region cannot be searched ("" when it can): not finite, empty, or a
// guide angle outside the range above.
std::string RegionFault(const kinematics::Problem& problem, Hand side, const Region& region);

// How the kept linkages are ranked.
enum class Ranking : std::uint8_t {
  // The greater least transmission angle (to a tenth of a degree) first;
  // between equal ones, the shorter longest link relative to the problem.
  Transmission,
  // The shorter longest link (to a thousandth of the problem's size) first;
  // between equal ones, the greater least transmission angle.
  Compact,
};

inline constexpr int kDefaultGrid = 50;
inline constexpr int kLeastGrid = 2;
inline constexpr int kGreatestGrid = 200;
inline constexpr int kGreatestTop = 100;

struct SearchRequest {
  // The case, the body positions and each side's kind; the searched values
  // of both sides are ignored.
  kinematics::Problem problem;
  Region left;
  Region right;
  int grid = kDefaultGrid;  // points along each axis of a region
  double minTransmissionDeg = 40;
  bool allowTwoModes = false;  // keep `two-modes` beside `works`
  // Bounds on every moving link: each crank and the connecting link, in the
  // problem's units.
  double minLength = 0;
  double maxLength = std::numeric_limits<double>::infinity();
  std::optional<LinkageClass> linkageClass;
  Ranking ranking = Ranking::Transmission;
  int top = 10;
  // Each of the best refined below the grid's spacing, its values as the
  // form's fields hold them; false keeps the grid points themselves.
  bool refine = true;
};

// How many candidates there were and what became of them. Every linkage
// checked is counted once, under the first criterion it fails, in this
// order, or as kept.
struct SearchCounts {
  std::uint64_t pairs = 0;     // pairs of grid points
  std::uint64_t unsolved = 0;  // pairs where a side has no solution
  std::uint64_t linkages = 0;  // linkages checked: every combination of the sides' solutions
  std::uint64_t pinsCoincide = 0;
  std::uint64_t verdict = 0;       // jams, order, or two-modes when not allowed
  std::uint64_t transmission = 0;  // least transmission angle below the bound
  std::uint64_t length = 0;        // a link outside the length bounds
  std::uint64_t linkageClass = 0;  // another class than the one asked
  std::uint64_t kept = 0;
  bool operator==(const SearchCounts&) const = default;
};

// A linkage found: the problem with both sides' values as the form's
// seven-character fields hold them, the linkage those values solve to (each
// side's solution numbered from 1 as the solver numbers them) and its whole
// check.
struct FoundLinkage {
  kinematics::Problem problem;
  int leftSolution = 1;
  int rightSolution = 1;
  int solution = 1;  // the number `kynex solve` gives it among the problem's linkages
  kinematics::Linkage linkage;
  kinematics::MotionCheck check;
  double longestLink = 0;      // in the problem's units
  double relativeLongest = 0;  // over the search's scale
  bool operator==(const FoundLinkage& o) const {
    return problem.left == o.problem.left && problem.right == o.problem.right &&
           leftSolution == o.leftSolution && rightSolution == o.rightSolution &&
           longestLink == o.longestLink && check.transmissionMinDeg == o.check.transmissionMinDeg;
  }
};

struct SearchResult {
  SearchCounts counts;
  double scale = 1;  // the size the relative lengths are measured in
  std::vector<FoundLinkage> best;
};

}  // namespace kynex::search
