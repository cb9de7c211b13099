// Newton iteration for both sides of the linkage: the body displacement, the
// crank and slider residuals, the step, and the iteration over both sides.
//
// Everything here is relative to the problem's size s (ProblemScale): the
// residuals are judged in units of s (a guide's residuals are lengths, the
// others areas, in s^2), the difference quotient's increment is a
// fixed share of s (or of the coordinate, where that is larger), a step is
// small when it moves the pin by a fixed share of s, and the step system is
// singular when its determinant vanishes against its own columns. Newton's
// iteration then behaves the same whatever unit the problem is typed in.
// Where it stops, the kinematics core's exact solutions of the side decide:
// the pin kept is the root in whose basin the iteration stopped, and a side
// the core finds rootless, singular or beyond double precision is reported
// as such rather than sent back for other guesses that cannot help.
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/console.h"
#include "common/record_problem.h"
#include "kinematics/displacement.h"
#include "kinematics/solve_side.h"
#include "solve/side_figures.h"
#include "solve/solver_steps.h"

namespace kynex::solve {

namespace kin = kinematics;

namespace {

constexpr int kIterationLimit = 50;  // both sides together
// Increment of the difference quotient, as a share of the problem's size or
// of the coordinate's, whichever is larger. The crank and guide-angle
// equations are linear in the pin, so their quotient is exact for any
// increment and a large one keeps rounding out of it; the slope equations of
// a given pin coordinate take the square root of the double precision.
constexpr double kLinearShare = 1.0 / 16;
const double kCurvedShare = std::ldexp(1.0, -26);
// Converged: both residuals below this, in units of the problem's size...
constexpr double kResidualLimit = 1e-12;
// ...or a step that moves the pin by less than this many problem spans.
constexpr double kStepLimit = 1e-10;
// A 2x2 step system whose determinant is this small against the product of
// its columns' sizes cannot be solved in double precision.
constexpr double kSingularLimit = kin::kRoundoffLimit;
// Newton stopped within this many spans of a root of the core: that root.
constexpr double kBasin = 1e-6;

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

constexpr const char* kSolvingLeft = "Now solving left side";
constexpr const char* kSolvingRight = "Now solving right side of linkage";
constexpr const char* kIteration = "Iteration #";
constexpr const char* kNotConverged = "Solution did not converge,        ";
constexpr const char* kTryNewGuesses = "try new guesses.                  ";
constexpr const char* kPleaseWait = "     please wait       ";
const std::string kBlankRow(73, ' ');

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// One side's equations, worked out once per solve.
struct Equations {
  int side = kLeftSide;
  bool slider = false;
  std::optional<kin::SideKind> type;  // nothing for a crank
  double value = 0;                   // slider value
  kin::Point pivot;                   // crank
  kin::CosSin guide;                  // type 1
  kin::Motion motion;
  double scale = 1;
  double unit = 1;     // what a residual of the problem's size amounts to
  bool linear = true;  // the residuals are linear in the pin
  bool known = false;  // the core knows the side (the type selects an equation)
  kin::Side coreSide;
};

Equations EquationsOf(const StageProblem& p, int side) {
  Equations eq;
  eq.side = side;
  eq.slider = p.slider(side);
  eq.type = p.sliderKind(side);
  eq.value = eq.slider ? p.side(side).value : 0;
  eq.pivot = p.side(side).pivot;
  eq.guide = kin::CosSinDeg(eq.value);
  eq.motion = kin::BodyMotion(p.problem.poses);
  eq.scale = p.scale;
  eq.unit = eq.slider && eq.type == kin::SideKind::GuideAngle ? eq.scale : eq.scale * eq.scale;
  eq.linear = !eq.slider || eq.type == kin::SideKind::GuideAngle;
  eq.known = p.known(side);
  eq.coreSide = p.side(side);
  return eq;
}

struct Trial {
  double f1 = 0;
  double f2 = 0;
  std::array<kin::Point, 3> pins{};
};

// The residuals at the trial pin (x, y) in position 1. The given coordinate
// of a type 2 or 3 slider replaces the caller's, so its derivative is 0.
Trial Evaluate(const Equations& eq, double& x, double& y) {
  if (eq.slider && eq.type == kin::SideKind::PinX) x = eq.value;
  if (eq.slider && eq.type == kin::SideKind::PinY) y = eq.value;
  Trial t;
  t.pins = eq.motion.Carry({x, y});
  const double x2 = t.pins[1].x, y2 = t.pins[1].y, x3 = t.pins[2].x, y3 = t.pins[2].y;
  if (!eq.slider) {
    const double ux = eq.pivot.x, uy = eq.pivot.y;
    auto sq = [](double a) { return a * a; };
    t.f1 = sq(x - ux) + sq(y - uy) - sq(x2 - ux) - sq(y2 - uy);
    t.f2 = sq(x - ux) + sq(y - uy) - sq(x3 - ux) - sq(y3 - uy);
  } else if (eq.type == kin::SideKind::GuideAngle) {
    // How far each move leaves the guide line, along its normal: zero
    // exactly where the slope form is, and finite at a vertical guide.
    t.f1 = (y2 - y) * eq.guide.c - (x2 - x) * eq.guide.s;
    t.f2 = (y3 - y) * eq.guide.c - (x3 - x) * eq.guide.s;
  } else if (eq.type == kin::SideKind::PinX || eq.type == kin::SideKind::PinY) {
    // The moves from position 1 to 2 and to 3 must lie on one line: their
    // cross product vanishes. Along the free coordinate it is a quadratic,
    // whose roots are the two guides, so a guess near either leads to it,
    // and unlike the difference of the moves' slopes it stays finite where
    // a guide stands upright or a move vanishes.
    t.f1 = kin::Cross(t.pins[1] - t.pins[0], t.pins[2] - t.pins[0]);
    t.f2 = 0;
  } else {
    // No equation belongs to this type; the iteration gives the side up.
    t.f1 = t.f2 = kNotANumber;
  }
  return t;
}

enum class Step { Taken, Repeated, Singular };

// The Newton step from the Jacobian and the right-hand side (-f). A step
// that is not taken leaves dx and dy as they were.
Step TakeStep(bool slider, std::optional<kin::SideKind> type, double j11, double j12, double j21,
              double j22, double r1, double r2, double& dx, double& dy) {
  if (slider) {
    // One unknown: a zero derivative applies the previous step again.
    if (type == kin::SideKind::PinX) {
      dx = 0;
      if (j12 == 0) return Step::Repeated;
      dy = r1 / j12;
      return Step::Taken;
    }
    if (type == kin::SideKind::PinY) {
      dy = 0;
      if (j11 == 0) return Step::Repeated;
      dx = r1 / j11;
      return Step::Taken;
    }
    if (type != kin::SideKind::GuideAngle) {
      dx = dy = kNotANumber;
      return Step::Taken;
    }
  }
  const double det = j11 * j22 - j12 * j21;
  const double columns = (std::fabs(j11) + std::fabs(j21)) * (std::fabs(j12) + std::fabs(j22));
  if (!(std::fabs(det) > kSingularLimit * columns)) return Step::Singular;
  dx = (r1 * j22 - r2 * j12) / det;
  dy = (j11 * r2 - r1 * j21) / det;
  return Step::Taken;
}

void PutPins(std::array<double, 7>& out, const std::array<kin::Point, 3>& pins) {
  for (int i = 0; i < 3; ++i) {
    out[static_cast<unsigned>(1 + 2 * i)] = pins[static_cast<unsigned>(i)].x;
    out[static_cast<unsigned>(2 + 2 * i)] = pins[static_cast<unsigned>(i)].y;
  }
}

// Where the iteration stopped, judged by the core's exact solutions.
void Resolve(const Equations& eq, bool exactResiduals, SideSolve& r) {
  if (!eq.known) return;  // no equation: the iteration's verdict stands
  r.exactKnown = true;
  r.exact = kin::SolveSide(eq.motion, eq.coreSide, eq.scale);
  const bool converged = r.outcome == SideOutcome::Converged;
  switch (r.exact.status) {
    case kin::SynthesisStatus::Solved: {
      if (!converged) return;
      const kin::NearestPin near = kin::NearestSolution(r.exact, r.newtonPin, eq.scale);
      if (near.index < 0 || !(near.relativeDistance <= kBasin)) {
        // Stopped where no root is (a type 2 or 3 slope can flatten far
        // out): another guess may lead to one.
        r.outcome = SideOutcome::NotConverged;
        return;
      }
      r.rootIndex = near.index;
      PutPins(r.pins, r.exact.solutions[static_cast<unsigned>(near.index)].pins);
      return;
    }
    case kin::SynthesisStatus::Singular:
      // A whole line of pins works; a trial on it that satisfies the
      // equations exactly is one of them.
      if (!(converged && exactResiduals)) r.outcome = SideOutcome::Singular;
      return;
    case kin::SynthesisStatus::IllConditioned:
      r.outcome = SideOutcome::IllConditioned;
      return;
    case kin::SynthesisStatus::NoRealRoot:
      r.outcome = SideOutcome::NoRealRoot;
      return;
    case kin::SynthesisStatus::InvalidProblem:
      return;
  }
}

// The iteration limit, or a residual or step that is not a number: the side
// is given up and the user is asked for other guesses.
void GiveUpSide(Context& ctx, int side) {
  Console& con = ctx.con;
  const int col = side == kLeftSide ? 1 : 40;
  con.Locate(12, col);
  con.PrintText(kNotConverged, true);
  con.Locate(13, col);
  con.PrintText(kTryNewGuesses, true);
  WaitForKey(ctx, 23, kPleaseWait, true);
}

}  // namespace

std::optional<kin::SideResult> ExactSide(const StageProblem& problem, int side) {
  if (!problem.known(side)) return std::nullopt;
  return kin::SolveSide(problem.problem.poses, problem.side(side), problem.scale);
}

SideSolve SolveOneSide(const StageProblem& problem, int side, double x, double y, int& k,
                       double& dx, double& dy) {
  const Equations eq = EquationsOf(problem, side);
  SideSolve r;
  r.side = side;
  r.firstShown = k;
  r.newtonPin = {x, y};
  bool converged = false;
  bool exactResiduals = false;
  for (;;) {
    if (k >= kIterationLimit) break;
    r.lastShown = k;
    const Trial t = Evaluate(eq, x, y);
    PutPins(r.pins, t.pins);
    r.newtonPin = {x, y};
    if (!Finite(t.f1, t.f2)) break;
    if (std::fabs(t.f1) < kResidualLimit * eq.unit && std::fabs(t.f2) < kResidualLimit * eq.unit) {
      converged = exactResiduals = true;
      break;
    }

    // Forward differences; the increment actually made is the one divided by.
    const double share = eq.linear ? kLinearShare : kCurvedShare;
    double xShifted = x + share * std::max(eq.scale, std::fabs(x)), yAt = y;
    const double hx = xShifted - x;
    const Trial gx = Evaluate(eq, xShifted, yAt);
    double xAt = x, yShifted = y + share * std::max(eq.scale, std::fabs(y));
    const double hy = yShifted - y;
    const Trial gy = Evaluate(eq, xAt, yShifted);
    const double j11 = (gx.f1 - t.f1) / hx, j21 = (gx.f2 - t.f2) / hx;
    const double j12 = (gy.f1 - t.f1) / hy, j22 = (gy.f2 - t.f2) / hy;
    if (!Finite(j11, j21) || !Finite(j12, j22)) break;

    const Step step = TakeStep(eq.slider, eq.type, j11, j12, j21, j22, -t.f1, -t.f2, dx, dy);
    if (step == Step::Singular) {
      r.outcome = SideOutcome::ZeroDeterminant;
      r.iterationsAfter = k;
      return r;
    }
    if (!Finite(dx, dy)) break;
    if (step == Step::Taken && std::fabs(dx) + std::fabs(dy) <= kStepLimit * eq.scale) {
      converged = true;
      r.newtonPin = {x + dx, y + dy};
      break;
    }
    x = x + dx;
    y = y + dy;
    k = k + 1;
  }
  r.iterationsAfter = k;
  r.outcome = converged ? SideOutcome::Converged : SideOutcome::NotConverged;
  Resolve(eq, exactResiduals, r);
  return r;
}

SolveRun SolveLinkage(const StageProblem& problem, const Guesses& guesses) {
  SolveRun run;
  run.right.side = kRightSide;
  int k = 0;              // shared by both sides: the limit applies to the whole solve
  double dx = 0, dy = 0;  // a step that cannot be taken applies the previous one again
  run.left = SolveOneSide(problem, kLeftSide, guesses.left.x, guesses.left.y, k, dx, dy);
  if (run.left.outcome == SideOutcome::Converged) {
    run.rightTried = true;
    run.right = SolveOneSide(problem, kRightSide, guesses.right.x, guesses.right.y, k, dx, dy);
  }

  run.linkage.caseNumber = problem.problem.caseNumber;
  run.linkage.poses = problem.problem.poses;
  run.linkage.scale = problem.scale;
  for (int side : {kLeftSide, kRightSide}) {
    const SideSolve& s = run.side(side);
    std::array<kin::Point, 3> pins{};
    for (unsigned i = 0; i < 3; ++i) pins[i] = {s.pins[1 + 2 * i], s.pins[2 + 2 * i]};
    (side == kLeftSide ? run.linkage.left : run.linkage.right) =
        SideOfPins(problem.side(side), pins);
  }
  // The first side tried that stopped short decides the flags.
  const SideSolve& last = run.rightTried ? run.right : run.left;
  run.notConverged = last.outcome == SideOutcome::NotConverged;
  run.failedSide = last.side;
  run.zeroDeterminant = last.outcome == SideOutcome::ZeroDeterminant;
  return run;
}

SolveRun SolveLinkage(const kin::Problem& problem, const Guesses& guesses) {
  return SolveLinkage(StageProblem(problem), guesses);
}

Residuals SideResiduals(const StageProblem& problem, int side, double& x, double& y) {
  const Trial t = Evaluate(EquationsOf(problem, side), x, y);
  return {t.f1, t.f2, t.pins};
}

bool SolveStep(const StageProblem& problem, int side, double j11, double j12, double j21,
               double j22, double r1, double r2, double& dx, double& dy) {
  return TakeStep(problem.slider(side), problem.sliderKind(side), j11, j12, j21, j22, r1, r2, dx,
                  dy) != Step::Singular;
}

SolveRun SolveSides(Context& ctx, const StageProblem& problem, const Guesses& guesses) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const SolveRun run = SolveLinkage(problem, guesses);
  StoreSolution(st, run);

  for (int side : {kLeftSide, kRightSide}) {
    if (side == kRightSide && !run.rightTried) break;
    const SideSolve& s = side == kLeftSide ? run.left : run.right;
    if (st.displayKind == kDisplayEga) con.SetColor(colour::kCyan, colour::kBlack);
    if (side == kLeftSide) {
      con.Locate(12, 1);
      con.PrintText(kSolvingLeft, true);
      con.Locate(13, 5);
    } else {
      con.Locate(12, 40);
      con.PrintText(kSolvingRight, true);
      con.Locate(13, 40);
    }
    con.PrintText(kIteration, true);
    con.Locate(21, 1);
    con.PrintText(kBlankRow, true);
    con.Locate(23, 1);
    con.PrintText(kBlankRow, true);
    for (int k = s.firstShown; k <= s.lastShown; ++k) {
      con.Locate(13, side == kLeftSide ? 17 : 52);
      con.PrintNumber(k, true);
    }

    switch (s.outcome) {
      case SideOutcome::Converged:
        con.SetColor(colour::kCyan, colour::kBlack);
        ReportSide(ctx, problem, run, side);
        break;
      case SideOutcome::NotConverged:
        GiveUpSide(ctx, side);
        return run;
      case SideOutcome::ZeroDeterminant:
      case SideOutcome::IllConditioned:
      case SideOutcome::Singular:
      case SideOutcome::NoRealRoot:
        // The main flow tells the user and goes back to the form.
        return run;
    }
  }
  return run;
}

LastTry LastTryOf(const SolveRun& run) {
  return {run.notConverged, run.failedSide, run.linkage.left.pins[0]};
}

}  // namespace kynex::solve
