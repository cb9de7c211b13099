#include "animate12/four_bar.h"

#include <algorithm>
#include <cmath>

#include "animate12/angle_match.h"
#include "animate12/body_arm.h"
#include "animate12/sweep.h"
#include "common/console.h"
#include "common/geometry.h"

namespace kynex::animate12 {

FourBarRun FourBarConstants(SharedState& st) {
  FourBarRun run;
  const double gx = st.rightPivotX() - st.leftPivotX();
  const double gy = st.rightPivotY() - st.leftPivotY();
  run.G = std::sqrt(gx * gx + gy * gy);
  run.A = st.leftLinkLength;
  run.B = st.couplerLength;
  run.C = st.rightLinkLength;
  const BodyArm arm = BodyArmOnCoupler(st);
  run.E = arm.E;
  run.epsilon = arm.epsilon;
  run.beta = arm.beta;
  AngleOfVector(st, gy, gx, run.thetaG);
  run.rightDrives = st.rightLinkLength < st.leftLinkLength;
  return run;
}

void ArcCosine(SharedState& st, const double& x, double& angle) {
  st.pi = SinglePrecisionPi();
  if (std::fabs(x) > 1) {
    st.jammed = 1;
    return;
  }
  if (x == 1)
    angle = 0;
  else if (x == -1)
    angle = st.pi;
  else
    angle = st.pi / 2 - std::atan(x / std::sqrt(1 - x * x));
}

double HalfTangentAngle(const SharedState& st, double u, double w) {
  if (w == 0) return u > 0 ? st.pi / 2 : (u < 0 ? -st.pi / 2 : 0.0);
  return std::atan(u / w);
}

namespace {

// The loop once the transmission angle is known (mu between coupler and
// right link for a left driver, lambda between left link and coupler for a
// right driver).
void LoopFromTransmission(const SharedState& st, const FourBarRun& r, double sigma, double x,
                          double angle, FourBarAngles& out) {
  const double G = r.G, A = r.A, B = r.B, C = r.C;
  if (!r.rightDrives) {
    const double phi = x - r.thetaG;
    out.theta4 = 2 * HalfTangentAngle(st, A * std::sin(phi) - sigma * B * std::sin(angle),
                                      (C - G) + A * std::cos(phi) - B * std::cos(angle)) +
                 r.thetaG;
    out.theta3 = 2 * HalfTangentAngle(st, -A * std::sin(phi) + sigma * C * std::sin(angle),
                                      G - A * std::cos(phi) - C * std::cos(angle) + B) +
                 r.thetaG;
    out.theta2 = x;
  } else {
    const double psi = x - r.thetaG;
    out.theta2 = 2 * HalfTangentAngle(st, -C * std::sin(psi) - sigma * B * std::sin(angle),
                                      (A - G) - C * std::cos(psi) - B * std::cos(angle)) +
                 r.thetaG + st.pi;
    out.theta3 = 2 * HalfTangentAngle(st, C * std::sin(psi) + sigma * A * std::sin(angle),
                                      (B + G) + C * std::cos(psi) - A * std::cos(angle)) +
                 r.thetaG;
    out.theta4 = x;
  }
}

// Cosine of the transmission angle at driving angle x.
double TransmissionCosine(const FourBarRun& r, double x) {
  const double G = r.G, A = r.A, B = r.B, C = r.C;
  if (!r.rightDrives) {
    const double d2 = G * G + A * A - 2 * G * A * std::cos(x - r.thetaG);
    return (B * B + C * C - d2) / (2 * B * C);
  }
  const double d2 = G * G + C * C + 2 * G * C * std::cos(x - r.thetaG);
  return (B * B + A * A - d2) / (2 * A * B);
}

// Beyond this the cosine at a solved body position is more than rounding.
constexpr double kRoundingSlack = 1e-6;

double Sigma(double mode) { return mode == 2 ? -1.0 : 1.0; }

}  // namespace

bool CloseFourBar(SharedState& st, const FourBarRun& run, double sigma, double x,
                  FourBarAngles& out) {
  const double q = TransmissionCosine(run, x);
  double angle = 0;
  ArcCosine(st, q, angle);
  if (st.jammed == 1) return false;
  LoopFromTransmission(st, run, sigma, x, angle, out);
  return true;
}

bool FourBarStep(SharedState& st, const FourBarRun& run, double sigma, double x, int k,
                 double& compared) {
  FourBarAngles a;
  if (!CloseFourBar(st, run, sigma, x, a)) return false;
  const double A = run.A, E = run.E;
  const double r2 = A * A + E * E + 2 * A * E * std::cos(a.theta3 + run.epsilon - a.theta2);
  if (r2 < 0) {
    st.jammed = 1;
    return false;
  }
  st.bodyPointDistance[k] = std::sqrt(r2);
  const double dy = A * std::sin(a.theta2 - run.thetaG) +
                    E * std::sin(a.theta3 - run.thetaG + run.epsilon);
  const double dx = A * std::cos(a.theta2 - run.thetaG) +
                    E * std::cos(a.theta3 - run.thetaG + run.epsilon);
  double angle = 0;
  AngleOfVector(st, dy, dx, angle);
  st.bodyPointAngle[k] = angle + run.thetaG;
  st.leftStepAngle[k] = a.theta2;
  st.linkAngle[k] = a.theta3;
  st.rightStepAngle[k] = a.theta4;
  compared = run.rightDrives ? a.theta2 : a.theta4;
  return true;
}

void FindFourBarModes(SharedState& st, const FourBarRun& run) {
  for (int i = 1; i <= 3; ++i) {
    const double x = run.rightDrives ? st.rightLinkAngle[i] : st.leftLinkAngle[i];
    const double given = run.rightDrives ? st.leftLinkAngle[i] : st.rightLinkAngle[i];
    // The solver's configuration closes by construction, so a cosine just
    // beyond +-1 is rounding; it must not count as a jam of the sweep.
    double q = TransmissionCosine(run, x);
    bool closes = std::fabs(q) <= 1 + kRoundingSlack;
    if (closes) q = std::clamp(q, -1.0, 1.0);
    bool match = false;
    if (closes) {
      double angle = 0;
      ArcCosine(st, q, angle);
      FourBarAngles a;
      LoopFromTransmission(st, run, 1.0, x, angle, a);
      const double found = run.rightDrives ? a.theta2 : a.theta4;
      match = AnglesMatch(st, found, given, kAngleTolerance);
    }
    st.positionMode[i] = match ? 1 : 2;
  }
}

void FourBarSweep(Context& ctx, const FourBarRun& run) {
  SharedState& st = ctx.st;
  if (st.secondModeNeeded == 1) st.positionMode[1] = (st.positionMode[1] == 1) ? 2 : 1;
  const PositionAngles& a = run.rightDrives ? st.rightLinkAngle : st.leftLinkAngle;
  const PositionAngles& f = run.rightDrives ? st.leftLinkAngle : st.rightLinkAngle;
  SweepRange range;
  if (!ChooseSweepRange(st, a, f, range)) ShowNoMotion(ctx, a);
  SweepRules rules;
  rules.tolerance = run.rightDrives ? kLooseAngleTolerance : kAngleTolerance;
  const double sigma = Sigma(st.positionMode[1]);
  SweepThrough(ctx, range, rules, [&](int k, double x, double& compared) {
    return FourBarStep(st, run, sigma, x, k, compared);
  });
}

void RunFourBarAnimation(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  st.secondModeNeeded = 0;
  const FourBarRun run = FourBarConstants(st);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  FindFourBarModes(st, run);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  RunPasses(ctx, [&] { FourBarSweep(ctx, run); }, [&] { ShowFourBarPass(ctx); });
}

}  // namespace kynex::animate12
