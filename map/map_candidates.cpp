/*
 * Judges one candidate for the mapped side, a pivot or a slider value, by solving it together with
 * the other side and checking the linkages they make. ShadeAt and Evaluate both put the candidate
 * into a copy of the mapped side and run Solve: ShadeAt for a shade and an angle alone, Evaluate
 * to fill a Candidate with the linkage, its check and the reason for a failure. As both use the
 * same steps, a cell's shade and the details shown for it agree. The body's motion is worked out
 * once, in the constructor.
 */
#include "map/map_candidates.h"

#include <limits>

#include "kinematics/problem_scale.h"
#include "kinematics/solve_side.h"

namespace kynex::map {

using kinematics::Linkage;
using kinematics::MotionCheck;
using kinematics::Side;
using kinematics::SideKind;
using kinematics::SideResult;
using kinematics::SynthesisStatus;
using kinematics::Verdict;

namespace {

// Higher is better: a linkage that works, then one that only passes the
// positions out of order, then one that needs both modes, then one that jams.
int VerdictRank(Verdict v) {
  switch (v) {
    case Verdict::Works:
      return 3;
    case Verdict::Order:
      return 2;
    case Verdict::TwoModes:
      return 1;
    case Verdict::Jams:
      break;
  }
  return 0;
}

}  // namespace

// The three grades of a working linkage share one word; the grade itself is lost here.
std::string_view ShadeVerdictWord(Shade s) {
  switch (s) {
    case Shade::WorksWell:
    case Shade::WorksFair:
    case Shade::WorksPoor:
      return "works";
    case Shade::TwoModes:
      return "two-modes";
    case Shade::Jams:
      return "jams";
    case Shade::Order:
      return "order";
    case Shade::None:
      break;
  }
  return "none";
}

Shade ShadeOf(const kinematics::MotionVerdict& check) {
  switch (check.verdict) {
    case Verdict::Works:
      // The limits belong to the better grade: an angle of exactly kWellDeg is WorksWell.
      return check.transmissionMinDeg >= kWellDeg   ? Shade::WorksWell
             : check.transmissionMinDeg >= kFairDeg ? Shade::WorksFair
                                                    : Shade::WorksPoor;
    case Verdict::TwoModes:
      return Shade::TwoModes;
    case Verdict::Jams:
      return Shade::Jams;
    case Verdict::Order:
      break;
  }
  return Shade::Order;
}

// A strict comparison: equals are not better, so the first one found stays. The angle counts only
// between two that work: Works at 5 degrees beats Order at 60, and Jams at 50 does not beat Jams
// at 20.
bool Better(const kinematics::MotionVerdict& a, const kinematics::MotionVerdict& b) {
  const int ra = VerdictRank(a.verdict), rb = VerdictRank(b.verdict);
  if (ra != rb) return ra > rb;
  return a.verdict == Verdict::Works && a.transmissionMinDeg > b.transmissionMinDeg;
}

CandidateSpace::CandidateSpace(const kinematics::Problem& problem, Hand mapped)
    : problem_(problem), mapped_(mapped), motion_(kinematics::BodyMotion(problem.poses)) {}

// The roots are numbered from 1, as Solve takes them; a pivot or a guide angle has just the one.
int CandidateSpace::roots() const {
  const SideKind k = kind();
  return k == SideKind::PinX || k == SideKind::PinY ? 2 : 1;
}

Side CandidateSpace::SideWith(Point pivot) const {
  Side s = problem_.side(mapped_);
  s.pivot = pivot;
  return s;
}

Side CandidateSpace::SideWith(double value) const {
  Side s = problem_.side(mapped_);
  s.value = value;
  return s;
}

// The problem as the solver would take it with this side: the same scale,
// both sides solved, every combination of their solutions checked with the
// animation's driver.
template <bool kFull>
Shade CandidateSpace::Solve(const Side& side, int root, Candidate* out, double* angle) const {
  if (angle) *angle = std::numeric_limits<double>::quiet_NaN();
  const bool left = mapped_ == Hand::Left;
  const Side& other = problem_.side(left ? Hand::Right : Hand::Left);
  // ProblemScale takes the left side first. The candidate stands in for the stored side, so the
  // scale can differ from one candidate to the next.
  const double scale = left ? kinematics::ProblemScale(problem_.poses, side, other)
                            : kinematics::ProblemScale(problem_.poses, other, side);
  const SideResult mine = kinematics::SolveSide(motion_, side, scale);
  // The quick pass stops before solving the other side for nothing. The full one goes on, because
  // it reports that side's status and count too.
  if constexpr (!kFull) {
    if (mine.status != SynthesisStatus::Solved) return Shade::None;
  }
  const SideResult theirs = kinematics::SolveSide(motion_, other, scale);
  if constexpr (kFull) {
    const SideResult& l = left ? mine : theirs;
    const SideResult& r = left ? theirs : mine;
    // A failure on the left is reported before one on the right. With both solved, failedSide
    // still reads Right, so it has a meaning only beside a status other than Solved.
    out->status = l.status != SynthesisStatus::Solved ? l.status : r.status;
    out->failedSide = l.status != SynthesisStatus::Solved ? Hand::Left : Hand::Right;
    out->otherSolutions = theirs.count;
  }
  if (mine.status != SynthesisStatus::Solved || theirs.status != SynthesisStatus::Solved)
    return Shade::None;

  Linkage linkage;
  linkage.caseNumber = problem_.caseNumber;
  linkage.poses = problem_.poses;
  // Root 2 is the last solution: index 1 of two, but index 0 when there is only one, the same as
  // root 1. This relies on a solved side having at least one solution.
  const unsigned mineIndex = root == 2 ? mine.count - 1u : 0u;
  (left ? linkage.left : linkage.right) = mine.solutions[mineIndex];
  kinematics::SideSolution& otherSlot = left ? linkage.right : linkage.left;

  // The map's own pass needs only the verdict; the cross-hair's status the
  // whole check of the linkage shown.
  kinematics::MotionVerdict best;
  bool found = false;
  unsigned bestIndex = 0;
  // The mapped side's solution stays fixed while each one of the other side is tried; those that
  // CheckVerdict refuses are passed over.
  for (unsigned j = 0; j < theirs.count; ++j) {
    otherSlot = theirs.solutions[j];
    kinematics::MotionVerdict v;
    if (kinematics::CheckVerdict(linkage, v) && (!found || Better(v, best))) {
      best = v;
      found = true;
      bestIndex = j;
    }
  }
  if (!found) {
    if constexpr (kFull) out->pinsCoincide = true;
    return Shade::None;
  }
  const Shade shade = ShadeOf(best);
  if (angle) *angle = best.transmissionMinDeg;
  if constexpr (kFull) {
    // The loop leaves the last solution tried in the slot, so the best one has to go back before
    // the linkage is copied and checked in full. With two solutions and the first one best, the
    // slot would otherwise hold the second.
    otherSlot = theirs.solutions[bestIndex];
    out->shade = shade;
    out->linkage = linkage;
    out->check = *kinematics::CheckMotion(linkage);
    (left ? out->leftSolution : out->rightSolution) = static_cast<int>(mineIndex) + 1;
    (left ? out->rightSolution : out->leftSolution) = static_cast<int>(bestIndex) + 1;
  }
  return shade;
}

// The null Candidate is fine here: Solve touches `out` only in its full form.
Shade CandidateSpace::ShadeAt(Point pivot, double* transmissionMinDeg) const {
  return Solve<false>(SideWith(pivot), 1, nullptr, transmissionMinDeg);
}

Shade CandidateSpace::ShadeAt(double value, int root, double* transmissionMinDeg) const {
  return Solve<false>(SideWith(value), root, nullptr, transmissionMinDeg);
}

Candidate CandidateSpace::Evaluate(Point pivot) const {
  Candidate c;
  // Solve writes the shade into `c` only on success; assigning its result also covers the early
  // returns.
  c.shade = Solve<true>(SideWith(pivot), 1, &c, nullptr);
  return c;
}

Candidate CandidateSpace::Evaluate(double value, int root) const {
  Candidate c;
  c.shade = Solve<true>(SideWith(value), root, &c, nullptr);
  return c;
}

}  // namespace kynex::map
