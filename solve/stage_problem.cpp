/*
 * Turns the shared record into the values a solve works from: the problem with its tolerance
 * scale, the starting guesses and the last solve's outcome.
 */
#include "solve/stage_problem.h"

#include "common/record_problem.h"
#include "kinematics/problem_scale.h"
#include "solve/solver_steps.h"

namespace kynex::solve {

namespace kin = kinematics;

StageProblem::StageProblem(const kin::Problem& p) : problem(p), scale(kin::ProblemScale(p)) {}

const kin::Side& StageProblem::side(int side) const { return problem.side(HandOf(side)); }

bool StageProblem::known(int side) const { return side == kLeftSide ? leftKnown : rightKnown; }

bool StageProblem::slider(int side) const {
  return kin::CaseHasSlider(problem.caseNumber, HandOf(side));
}

std::optional<kin::SideKind> StageProblem::sliderKind(int side) const {
  if (!slider(side) || !known(side)) return std::nullopt;
  return this->side(side).kind;
}

StageProblem StageProblemFromRecord(const SharedState& st) {
  StageProblem p;
  if (!ProblemFromRecord(st, p.problem)) {
    // A slider type that selects no equation: each side on its own.
    for (int side : {kLeftSide, kRightSide}) {
      kin::Side& s = side == kLeftSide ? p.problem.left : p.problem.right;
      const bool known = SideFromRecord(st, HandOf(side), s);
      // Replaces the whole side, so nothing a failed read left there reaches the scale.
      if (!known) s = {kin::SideKind::GuideAngle, {}, 0};
      (side == kLeftSide ? p.leftKnown : p.rightKnown) = known;
    }
  }
  // Must follow the loop, as the scale is worked out from both final sides.
  p.scale = kin::ProblemScale(p.problem);
  return p;
}

LastTry LastTryFromRecord(const SharedState& st) {
  // failedSide may date from an earlier failure, so it counts only while notConverged is set.
  return {st.notConverged == 1, st.failedSide, {st.leftMovingPoint[1], st.leftMovingPoint[2]}};
}

Guesses GuessesFromRecord(const SharedState& st) {
  return {{st.guessLeftX, st.guessLeftY}, {st.guessRightX, st.guessRightY}};
}

}  // namespace kynex::solve
