// Newton iteration for both sides of the linkage: the body displacement, the
// crank and slider residuals, the step, and the iteration over both sides.
#include <cmath>
#include <limits>

#include "common/console.h"
#include "common/numeric_value.h"
#include "solve/solver.h"

namespace kynex::solve {

namespace {

// Single-precision constants, widened as the iteration has always used them.
const double kStep = static_cast<double>(1e-6f);           // forward-difference increment
const double kTolerance = static_cast<double>(1e-5f);      // on each residual
const double kSingularLimit = static_cast<double>(1e-4f);  // smallest accepted |determinant|
constexpr int kIterationLimit = 50;                        // both sides together

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

constexpr const char* kSolvingLeft = "Now solving left side";
constexpr const char* kSolvingRight = "Now solving right side of linkage";
constexpr const char* kIteration = "Iteration #";
constexpr const char* kNotConverged = "Solution did not converge,        ";
constexpr const char* kTryNewGuesses = "try new guesses.                  ";
constexpr const char* kPleaseWait = "     please wait       ";
const std::string kBlankRow(73, ' ');

// arctan(1) / 45 with both constants in single precision.
double DegreesToRadians() {
  static const double value = static_cast<double>(std::atan(1.0f) / 45.0f);
  return value;
}

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// The iteration limit, or a residual or step that is not a number: the side
// is given up and the user is asked for other guesses.
void GiveUpSide(Context& ctx, int side) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const int col = side == 1 ? 1 : 40;
  con.Locate(12, col);
  con.PrintText(kNotConverged, true);
  con.Locate(13, col);
  con.PrintText(kTryNewGuesses, true);
  st.notConverged = 1;
  st.failedSide = static_cast<int16>(side);
  WaitForKey(ctx, 23, kPleaseWait, true);
}

}  // namespace

bool IsSliderSide(const SharedState& st, int side) {
  if (side == 1) return st.caseNumber == 3 || st.caseNumber == 4;
  return st.caseNumber == 2 || st.caseNumber == 4;
}

double SliderType(const SharedState& st, int side) {
  return NumericValue(side == 1 ? st.leftSliderTypeText : st.rightSliderTypeText);
}

double SliderValue(const SharedState& st, int side) {
  return NumericValue(side == 1 ? st.leftSliderValueText : st.rightSliderValueText);
}

void SideResiduals(Context& ctx, double& x, double& y, double& f1, double& f2, int side) {
  SharedState& st = ctx.st;
  st.degToRad = DegreesToRadians();

  const bool slider = IsSliderSide(st, side);
  const double type = slider ? SliderType(st, side) : 0;
  const double value = slider ? SliderValue(st, side) : 0;
  // The given coordinate replaces the caller's, so its derivative is 0.
  if (slider && type == 2) x = value;
  if (slider && type == 3) y = value;

  auto& d = st.displacement;
  for (int i = 2; i <= 3; ++i) {
    const double t = (st.bodyAngle(i) - st.bodyAngle(1)) * st.degToRad;
    d[0][i] = std::cos(t);
    d[2][i] = -std::sin(t);
    d[4][i] = st.bodyX(i) - std::cos(t) * st.bodyX(1) + std::sin(t) * st.bodyY(1);
    d[1][i] = -d[2][i];
    d[3][i] = d[0][i];
    d[5][i] = st.bodyY(i) - std::sin(t) * st.bodyX(1) - std::cos(t) * st.bodyY(1);
  }
  const double x2 = d[0][2] * x + d[2][2] * y + d[4][2];
  const double y2 = d[1][2] * x + d[3][2] * y + d[5][2];
  const double x3 = d[0][3] * x + d[2][3] * y + d[4][3];
  const double y3 = d[1][3] * x + d[3][3] * y + d[5][3];

  if (!slider) {
    const double ux = side == 1 ? st.leftPivotX() : st.rightPivotX();
    const double uy = side == 1 ? st.leftPivotY() : st.rightPivotY();
    auto sq = [](double a) { return a * a; };
    f1 = sq(x - ux) + sq(y - uy) - sq(x2 - ux) - sq(y2 - uy);
    f2 = sq(x - ux) + sq(y - uy) - sq(x3 - ux) - sq(y3 - uy);
  } else if (type == 1) {
    const double t = std::tan(value * st.degToRad);
    f1 = (y2 - y) - (x2 - x) * t;
    f2 = (y3 - y) - (x3 - x) * t;
  } else if (type == 2) {
    f1 = (y - y2) / (value - x2) - (y - y3) / (value - x3);
    f2 = 0;
  } else if (type == 3) {
    f1 = (value - y2) / (x - x2) - (value - y3) / (x - x3);
    f2 = 0;
  } else {
    // No equation belongs to this type; the iteration gives the side up.
    f1 = f2 = kNotANumber;
  }

  auto& pin = side == 1 ? st.leftMovingPoint : st.rightMovingPoint;
  pin[1] = x;
  pin[2] = y;
  pin[3] = x2;
  pin[4] = y2;
  pin[5] = x3;
  pin[6] = y3;
}

void SolveStep(Context& ctx, double j11, double j12, double j21, double j22, double r1, double r2,
               double& dx, double& dy, int side) {
  SharedState& st = ctx.st;
  if (IsSliderSide(st, side)) {
    const double type = SliderType(st, side);
    // One unknown: a zero derivative leaves the previous step in place.
    if (type == 2) {
      dx = 0;
      if (j12 != 0) dy = r1 / j12;
      return;
    }
    if (type == 3) {
      dy = 0;
      if (j11 != 0) dx = r1 / j11;
      return;
    }
    if (type != 1) {
      dx = dy = kNotANumber;
      return;
    }
  }
  const double det = j11 * j22 - j12 * j21;
  if (std::fabs(det) < kSingularLimit) {
    st.zeroDeterminant = 1;
    return;
  }
  dx = (r1 * j22 - r2 * j12) / det;
  dy = (j11 * r2 - r1 * j21) / det;
}

void SolveSides(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  int k = 0;  // shared by both sides: the limit applies to the whole solve
  double dx = 0, dy = 0;  // a step SolveStep does not write is applied again

  for (int side = 1; side <= 2; ++side) {
    double x = side == 1 ? st.guessLeftX : st.guessRightX;
    double y = side == 1 ? st.guessLeftY : st.guessRightY;
    if (st.displayKind == 1) con.SetColor(3, 0);
    if (side == 1) {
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

    for (;;) {
      if (k >= kIterationLimit) {
        GiveUpSide(ctx, side);
        return;
      }
      con.Locate(13, side == 1 ? 17 : 52);
      con.PrintNumber(k, true);

      double f1 = 0, f2 = 0;
      SideResiduals(ctx, x, y, f1, f2, side);
      if (!Finite(f1, f2)) {
        GiveUpSide(ctx, side);
        return;
      }
      if (std::fabs(f1) < kTolerance && std::fabs(f2) < kTolerance) {
        con.SetColor(3, 0);
        ReportSide(ctx, side);
        break;
      }

      double g1 = 0, g2 = 0;
      double xShifted = x + kStep;
      SideResiduals(ctx, xShifted, y, g1, g2, side);
      const double j11 = (g1 - f1) / kStep;
      const double j21 = (g2 - f2) / kStep;
      double yShifted = y + kStep;
      SideResiduals(ctx, x, yShifted, g1, g2, side);
      const double j12 = (g1 - f1) / kStep;
      const double j22 = (g2 - f2) / kStep;
      if (!Finite(j11, j21) || !Finite(j12, j22)) {
        GiveUpSide(ctx, side);
        return;
      }

      SolveStep(ctx, j11, j12, j21, j22, -f1, -f2, dx, dy, side);
      if (st.zeroDeterminant == 1) return;
      if (!Finite(dx, dy)) {
        GiveUpSide(ctx, side);
        return;
      }
      x = x + dx;
      y = y + dy;
      k = k + 1;
    }
  }
}

}  // namespace kynex::solve
