// The problem the solver stage solves, read from the record once when the
// stage starts, and the starting guesses of a solve.
#pragma once

#include <optional>

#include "common/shared_state.h"
#include "kinematics/types.h"

namespace kynex::solve {

struct StageProblem {
  StageProblem() = default;
  // A problem whose every slider type selects an equation.
  explicit StageProblem(const kinematics::Problem& p);

  kinematics::Problem problem;
  // Whether each side's slider type selects an equation. One that selects
  // none stands in as a guide of angle 0, which adds nothing to the size;
  // its iteration gives up, and the user is asked for other guesses.
  bool leftKnown = true;
  bool rightKnown = true;
  double scale = 1;  // kinematics::ProblemScale: the unit of every tolerance

  // `side` is kLeftSide or kRightSide, as the record numbers sides.
  const kinematics::Side& side(int side) const;
  bool known(int side) const;
  bool slider(int side) const;
  // A slider's kind; nothing for a crank or a type that selects no equation.
  std::optional<kinematics::SideKind> sliderKind(int side) const;
};

// The one reading of the record's problem (ProblemFromRecord) for the stage.
StageProblem StageProblemFromRecord(const SharedState& st);

// Where each side's iteration starts: its pin in position 1.
struct Guesses {
  kinematics::Point left;
  kinematics::Point right;
};

// The guesses as the record keeps them (guessLeftX ... guessRightY).
Guesses GuessesFromRecord(const SharedState& st);

}  // namespace kynex::solve
