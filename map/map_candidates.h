// The candidates of a pivot map: the problem with one side's parameter free
// (a crank's fixed pivot, or a slider's guide angle or given pin coordinate),
// each value solved and checked as the solver and the animation would, and
// shown as one of a few shades.
#pragma once

#include <cstdint>
#include <string_view>

#include "kinematics/check_motion.h"
#include "kinematics/displacement.h"
#include "kinematics/side_result.h"
#include "kinematics/types.h"

namespace kynex::map {

using kinematics::Hand;
using kinematics::Point;

// What a candidate shows as: a linkage that works, by its least transmission
// angle, the verdict of one that does not, or no linkage at all.
enum class Shade : std::uint8_t {
  WorksWell,  // least transmission angle 40 degrees or more
  WorksFair,  // 20 to 40 degrees
  WorksPoor,  // below 20 degrees
  TwoModes,
  Jams,
  Order,
  None,  // a side is singular, ill-conditioned or has no real root, or the pins coincide
};
inline constexpr int kShadeCount = 7;
inline constexpr double kWellDeg = 40;
inline constexpr double kFairDeg = 20;

// "works", "two-modes", "jams", "order", "none".
std::string_view ShadeVerdictWord(Shade s);

// Everything about one candidate, for the status of the cross-hair.
struct Candidate {
  Shade shade = Shade::None;
  // Solved when both sides are; otherwise the status of the first that is not.
  kinematics::SynthesisStatus status = kinematics::SynthesisStatus::Singular;
  Hand failedSide = Hand::Left;
  bool pinsCoincide = false;      // both sides solved, but the coupler has no length
  kinematics::Linkage linkage;    // the linkage shown (meaningful unless None)
  kinematics::MotionCheck check;  // its check (meaningful unless None)
  // The solution of each side the linkage uses, from 1 (a side with one
  // solution: 1); 0 where the side has none.
  int leftSolution = 0;
  int rightSolution = 0;
  int otherSolutions = 0;  // how many solutions the other side has
};

// The problem with the parameter of side `mapped` free. The parameter a
// value stands for follows the side's kind: a crank's pivot (x, y), a guide
// angle in degrees, a pin's given x or y. A slider with a given pin
// coordinate has up to two roots, ascending in the free coordinate: root 1
// is the lower and root 2 the higher (the same one when there is only one).
// Where the other side has two solutions, each is checked and the best is
// shown: one that works before one that does not, a larger least
// transmission angle first; then order, two-modes, jams.
class CandidateSpace {
 public:
  // `problem`'s sides must be of the kinds its case allows; the mapped
  // side's own value is ignored.
  CandidateSpace(const kinematics::Problem& problem, Hand mapped);

  Hand mapped() const { return mapped_; }
  kinematics::SideKind kind() const { return problem_.side(mapped_).kind; }
  bool planar() const { return kind() == kinematics::SideKind::Crank; }
  // Roots a value has: 2 for a slider with a given pin coordinate, else 1.
  int roots() const;
  const kinematics::Problem& problem() const { return problem_; }

  // A crank's pivot. The least transmission angle of the linkage shown
  // goes to `transmissionMinDeg` where one is given (NaN for none).
  Shade ShadeAt(Point pivot, double* transmissionMinDeg = nullptr) const;
  Candidate Evaluate(Point pivot) const;
  // A slider's value, root 1 or 2.
  Shade ShadeAt(double value, int root, double* transmissionMinDeg = nullptr) const;
  Candidate Evaluate(double value, int root) const;

 private:
  kinematics::Side SideWith(Point pivot) const;
  kinematics::Side SideWith(double value) const;
  template <bool kFull>
  Shade Solve(const kinematics::Side& side, int root, Candidate* out, double* angle) const;

  kinematics::Problem problem_;
  Hand mapped_;
  kinematics::Motion motion_;
};

// The shade of a checked linkage.
Shade ShadeOf(const kinematics::MotionVerdict& check);
// Whether linkage check a is better than b, by the rule above.
bool Better(const kinematics::MotionVerdict& a, const kinematics::MotionVerdict& b);

}  // namespace kynex::map
