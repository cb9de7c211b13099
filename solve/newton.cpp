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
#include "common/numeric_value.h"
#include "common/record_problem.h"
#include "kinematics/displacement.h"
#include "kinematics/problem_scale.h"
#include "kinematics/solve_side.h"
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

// arctan(1) / 45 with both constants in single precision: the record's unit
// for the angles it shows.
double DegreesToRadians() {
  static const double value = static_cast<double>(std::atan(1.0f) / 45.0f);
  return value;
}

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// The displacement as the record keeps it: a point (x, y) of the body in
// position 1 lies in position i at (d0 x + d2 y + d4, d1 x + d3 y + d5).
// The turn is taken in exact degrees, modulo 360.
std::array<std::array<double, 4>, 6> DisplacementOf(const kin::Motion& motion) {
  std::array<std::array<double, 4>, 6> d{};
  for (int i = 2; i <= 3; ++i) {
    const kin::Displacement& m = motion.toPosition(i);
    d[0][i] = m.c;
    d[2][i] = -m.s;
    d[4][i] = m.to.x - (m.c * m.from.x - m.s * m.from.y);
    d[1][i] = m.s;
    d[3][i] = m.c;
    d[5][i] = m.to.y - (m.s * m.from.x + m.c * m.from.y);
  }
  return d;
}

// One side's equations, worked out once per solve.
struct Equations {
  int side = kLeftSide;
  bool slider = false;
  std::optional<kin::SideKind> type;  // nothing for a crank
  double value = 0;  // slider value
  kin::Point pivot;  // crank
  kin::CosSin guide; // type 1
  kin::Motion motion;
  double scale = 1;
  double unit = 1;  // what a residual of the problem's size amounts to
  bool linear = true;  // the residuals are linear in the pin
  bool known = false;  // the core knows the side (the type selects an equation)
  kin::Side coreSide;
};

Equations EquationsOf(const SharedState& st, int side) {
  Equations eq;
  eq.side = side;
  eq.slider = IsSliderSide(st, side);
  if (eq.slider) eq.type = SliderKind(st, side);
  eq.value = eq.slider ? SliderValue(st, side) : 0;
  eq.pivot = side == kLeftSide ? kin::Point{st.leftPivotX(), st.leftPivotY()}
                       : kin::Point{st.rightPivotX(), st.rightPivotY()};
  eq.guide = kin::CosSinDeg(eq.value);
  eq.motion = kin::BodyMotion(PosesFromRecord(st));
  eq.scale = ProblemScale(st);
  eq.unit = eq.slider && eq.type == kin::SideKind::GuideAngle ? eq.scale : eq.scale * eq.scale;
  eq.linear = !eq.slider || eq.type == kin::SideKind::GuideAngle;
  eq.known = SideFromRecord(st, HandOf(side), eq.coreSide);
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
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const int col = side == kLeftSide ? 1 : 40;
  con.Locate(12, col);
  con.PrintText(kNotConverged, true);
  con.Locate(13, col);
  con.PrintText(kTryNewGuesses, true);
  st.notConverged = 1;
  st.failedSide = static_cast<int16>(side);
  WaitForKey(ctx, 23, kPleaseWait, true);
}

}  // namespace

std::optional<kin::SideResult> ExactSide(const SharedState& st, int side) {
  kin::Side s;
  if (!SideFromRecord(st, HandOf(side), s)) return std::nullopt;
  return kin::SolveSide(PosesFromRecord(st), s, ProblemScale(st));
}

bool IsSliderSide(const SharedState& st, int side) {
  return kin::CaseHasSlider(st.caseNumber, HandOf(side));
}

std::optional<kin::SideKind> SliderKind(const SharedState& st, int side) {
  return TypedSliderKind(st, HandOf(side));
}

double SliderValue(const SharedState& st, int side) {
  return NumericValue(side == kLeftSide ? st.leftSliderValueText : st.rightSliderValueText);
}

SideSolve SolveOneSide(const SharedState& st, int side, double x, double y, int& k, double& dx,
                       double& dy) {
  const Equations eq = EquationsOf(st, side);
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

SolveRun SolveLinkage(const SharedState& st) {
  SolveRun run;
  const kin::Motion motion = kin::BodyMotion(PosesFromRecord(st));
  run.scale = ProblemScale(st);
  run.degToRad = DegreesToRadians();
  run.displacement = DisplacementOf(motion);
  int k = 0;              // shared by both sides: the limit applies to the whole solve
  double dx = 0, dy = 0;  // a step that cannot be taken applies the previous one again
  run.left = SolveOneSide(st, kLeftSide, st.guessLeftX, st.guessLeftY, k, dx, dy);
  if (run.left.outcome == SideOutcome::Converged) {
    run.rightTried = true;
    run.right = SolveOneSide(st, kRightSide, st.guessRightX, st.guessRightY, k, dx, dy);
  }
  return run;
}

void StoreSide(SharedState& st, const SideSolve& s) {
  auto& pins = s.side == kLeftSide ? st.leftMovingPoint : st.rightMovingPoint;
  for (int i = 1; i <= 6; ++i) pins[static_cast<unsigned>(i)] = s.pins[static_cast<unsigned>(i)];
  switch (s.outcome) {
    case SideOutcome::Converged:
      StoreSideResults(st, s.side);
      if (s.side == kRightSide) StoreCoupler(st);
      break;
    case SideOutcome::NotConverged:
      st.notConverged = 1;
      st.failedSide = static_cast<int16>(s.side);
      break;
    case SideOutcome::ZeroDeterminant:
      st.zeroDeterminant = 1;
      break;
    case SideOutcome::IllConditioned:
    case SideOutcome::Singular:
    case SideOutcome::NoRealRoot:
      break;
  }
}

void StoreLinkage(SharedState& st, const kin::Linkage& linkage) {
  st.degToRad = DegreesToRadians();
  st.displacement = DisplacementOf(kin::BodyMotion(linkage.poses));
  for (int side : {kLeftSide, kRightSide}) {
    const kin::SideSolution& s = linkage.side(HandOf(side));
    auto& pins = side == kLeftSide ? st.leftMovingPoint : st.rightMovingPoint;
    for (int i = 1; i <= 3; ++i) {
      pins[static_cast<unsigned>(2 * i - 1)] = s.pins[static_cast<unsigned>(i - 1)].x;
      pins[static_cast<unsigned>(2 * i)] = s.pins[static_cast<unsigned>(i - 1)].y;
    }
    StoreSideResults(st, side);
  }
  StoreCoupler(st);
}

void StoreSolution(SharedState& st, const SolveRun& run) {
  st.degToRad = run.degToRad;
  st.displacement = run.displacement;
  StoreSide(st, run.left);
  if (run.rightTried) StoreSide(st, run.right);
}

void SideResiduals(Context& ctx, double& x, double& y, double& f1, double& f2, int side) {
  SharedState& st = ctx.st;
  st.degToRad = DegreesToRadians();
  const Equations eq = EquationsOf(st, side);
  st.displacement = DisplacementOf(eq.motion);
  const Trial t = Evaluate(eq, x, y);
  f1 = t.f1;
  f2 = t.f2;
  PutPins(side == kLeftSide ? st.leftMovingPoint : st.rightMovingPoint, t.pins);
}

void SolveStep(Context& ctx, double j11, double j12, double j21, double j22, double r1, double r2,
               double& dx, double& dy, int side) {
  SharedState& st = ctx.st;
  const bool slider = IsSliderSide(st, side);
  if (TakeStep(slider, slider ? SliderKind(st, side) : std::nullopt, j11, j12, j21, j22, r1, r2, dx,
               dy) == Step::Singular)
    st.zeroDeterminant = 1;
}

SolveRun SolveSides(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const SolveRun run = SolveLinkage(st);
  st.degToRad = run.degToRad;
  st.displacement = run.displacement;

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

    StoreSide(st, s);
    switch (s.outcome) {
      case SideOutcome::Converged:
        con.SetColor(colour::kCyan, colour::kBlack);
        ReportSide(ctx, side);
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

}  // namespace kynex::solve
