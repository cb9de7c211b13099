#include "animate12/right_slider.h"

#include <cmath>

#include "animate12/angle_match.h"
#include "animate12/body_arm.h"
#include "animate12/sweep.h"
#include "common/console.h"
#include "common/geometry.h"

namespace kynex::animate12 {

namespace {

// A discriminant this small against p^2 + 4|q| is rounding.
constexpr double kRoundingSlack = 1e-6;

double Sigma(double mode) { return mode == 2 ? -1.0 : 1.0; }

}  // namespace

RightSliderRun RightSliderConstants(SharedState& st) {
  RightSliderRun run;
  run.A = st.leftLinkLength;
  run.B = st.couplerLength;
  const double sx = st.rightMovingPoint[1] - st.leftPivotX();
  const double sy = st.rightMovingPoint[2] - st.leftPivotY();
  run.G = std::sqrt(sx * sx + sy * sy);
  AngleOfVector(st, sy, sx, run.delta);
  run.g = st.rightGuideAngle;
  const BodyArm arm = BodyArmOnCoupler(st);
  run.E = arm.E;
  run.epsilon = arm.epsilon;
  run.beta = arm.beta;
  return run;
}

void SliderQuadratic(const RightSliderRun& r, double theta2, double& p, double& q) {
  p = 2 * r.G * std::cos(r.g - r.delta) - 2 * r.A * std::cos(r.g - theta2);
  q = r.G * r.G + r.A * r.A - r.B * r.B - 2 * r.G * r.A * std::cos(theta2 - r.delta);
}

double SliderCouplerAngle(SharedState& st, const RightSliderRun& r, double theta2, double s) {
  const double dy = s * std::sin(r.g) - r.A * std::sin(theta2) + r.G * std::sin(r.delta);
  const double dx = s * std::cos(r.g) - r.A * std::cos(theta2) + r.G * std::cos(r.delta);
  double angle = 0;
  AngleOfVector(st, dy, dx, angle);
  return angle;
}

bool RightSliderStep(SharedState& st, const RightSliderRun& run, double sigma, double x, int k,
                     double& compared) {
  double p = 0;
  double q = 0;
  SliderQuadratic(run, x, p, q);
  if (4 * q > p * p) {  // the connecting link cannot reach the guide
    st.jammed = 1;
    return false;
  }
  const double s = (-p + sigma * std::sqrt(p * p - 4 * q)) / 2;
  const double theta3 = SliderCouplerAngle(st, run, x, s);
  const double Y = run.A * std::sin(x) + run.E * std::sin(theta3 + run.epsilon);
  const double X = run.A * std::cos(x) + run.E * std::cos(theta3 + run.epsilon);
  double angle = 0;
  AngleOfVector(st, Y, X, angle);
  st.bodyPointAngle[k] = angle;
  st.bodyPointDistance[k] = std::sqrt(X * X + Y * Y);
  st.leftStepAngle[k] = x;
  st.linkAngle[k] = theta3;
  compared = theta3;
  return true;
}

void FindRightSliderModes(SharedState& st, const RightSliderRun& run) {
  for (int i = 1; i <= 3; ++i) {
    const double x = st.leftLinkAngle[i];
    double p = 0;
    double q = 0;
    SliderQuadratic(run, x, p, q);
    double disc = p * p - 4 * q;
    // The solver's configuration lies on the guide by construction: a
    // negative discriminant of rounding size means a double root.
    if (disc < 0 && -disc <= kRoundingSlack * (p * p + 4 * std::fabs(q))) disc = 0;
    bool match = false;
    if (disc >= 0) {
      const double s = (-p + std::sqrt(disc)) / 2;
      match = AnglesMatch(st, SliderCouplerAngle(st, run, x, s), st.couplerAngle[i],
                          kAngleTolerance);
    }
    st.positionMode[i] = match ? 1 : 2;
  }
}

void RightSliderSweep(Context& ctx, const RightSliderRun& run) {
  SharedState& st = ctx.st;
  SweepRange range;
  if (!ChooseSweepRange(st, st.leftLinkAngle, st.couplerAngle, range))
    ShowNoMotion(ctx, st.leftLinkAngle);
  // The angles never change between passes, so the start position found now
  // is also the one the previous pass used.
  st.startPosition = range.minPosition;
  const int start = range.minPosition;
  if (st.secondModeNeeded == 1) st.positionMode[start] = (st.positionMode[start] == 1) ? 2 : 1;
  const double sigma = Sigma(st.positionMode[start]);
  SweepThrough(ctx, range, SweepRules{}, [&](int k, double x, double& compared) {
    return RightSliderStep(st, run, sigma, x, k, compared);
  });
}

void RunRightSliderAnimation(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const RightSliderRun run = RightSliderConstants(st);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  con.SetScreenMode(0);
  FindRightSliderModes(st, run);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  RunPasses(ctx, [&] { RightSliderSweep(ctx, run); }, [&] { ShowRightSliderPass(ctx); });
}

}  // namespace kynex::animate12
