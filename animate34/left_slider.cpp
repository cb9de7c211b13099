#include "animate34/left_slider.h"

#include <cmath>

#include "animate12/angle_match.h"
#include "animate12/sweep.h"
#include "animate34/animation34.h"
#include "animate34/slider_root.h"
#include "animate34/working_values.h"
#include "common/geometry.h"

namespace kynex::animate34 {

namespace {

// b and q of the slider equation with the crank at angle x: the pin
// P1 + r u(slide) lies at distance c from the crank end O + a u(x).
void SlideEquation(const LeftSliderGeometry& g, double x, double& b, double& q) {
  b = 2 * g.d * std::cos(g.slide - g.delta) - 2 * g.a * std::cos(g.slide - x);
  q = g.d * g.d + g.a * g.a - g.c * g.c - 2 * g.d * g.a * std::cos(x - g.delta);
}

double CouplerDirection(SharedState& st, const LeftSliderGeometry& g, double x, double r) {
  const double dy = g.d * std::sin(g.delta) - g.a * std::sin(x) + r * std::sin(g.slide);
  const double dx = g.d * std::cos(g.delta) - g.a * std::cos(x) + r * std::cos(g.slide);
  double direction = 0;
  AngleOfVector(st, dy, dx, direction);
  return direction;
}

// The body reference point about O, in polar form, into step k.
void StoreBodyPoint(SharedState& st, int k, double vx, double vy) {
  AngleOfVector(st, vy, vx, st.bodyPointAngle[k]);
  st.bodyPointDistance[k] = std::sqrt(vx * vx + vy * vy);
}

animate12::PositionAngles CrankAngles(const SharedState& st) {
  return {0, st.rightLinkAngle[1], st.rightLinkAngle[2], st.rightLinkAngle[3]};
}

}  // namespace

LeftSliderGeometry LoadLeftSliderGeometry(const SharedState& st) {
  LeftSliderGeometry g;
  g.O = {st.rightPivotX(), st.rightPivotY()};
  g.P1 = {st.leftMovingPoint[1], st.leftMovingPoint[2]};
  g.a = st.rightLinkLength;
  g.c = st.couplerLength;
  g.d = ValueOf(st, "pinDistance");
  g.delta = ValueOf(st, "pinDirection");
  g.slide = ValueOf(st, "slideDirection");
  g.bodyArm = ValueOf(st, "bodyArm");
  g.bodyArmAngle = ValueOf(st, "bodyArmAngle");
  return g;
}

bool CloseLeftSlider(SharedState& st, const LeftSliderGeometry& g, double x, double mode,
                     double& direction) {
  double b = 0, q = 0, r = 0;
  SlideEquation(g, x, b, q);
  if (!SliderRoot(b, q, mode, r)) return false;
  direction = CouplerDirection(st, g, x, r);
  return true;
}

void SetUpLeftSlider(Context& ctx) {
  SharedState& st = ctx.st;
  const double Ox = st.rightPivotX(), Oy = st.rightPivotY();
  const double P1x = st.leftMovingPoint[1], P1y = st.leftMovingPoint[2];
  const double Q1x = st.rightMovingPoint[1], Q1y = st.rightMovingPoint[2];

  const double dx = P1x - Ox, dy = P1y - Oy;
  Value(st, "pinDistance") = std::sqrt(dx * dx + dy * dy);
  AngleOfVector(st, dy, dx, Value(st, "pinDirection"));
  Value(st, "slideDirection") = st.leftGuideAngle + st.pi;

  // The coupler of this linkage runs from the crank end to the pin, the
  // reverse of the solver's coupler angle, hence the half turns.
  const double ex = st.bodyX(1) - Q1x, ey = st.bodyY(1) - Q1y;
  Value(st, "bodyArm") = std::sqrt(ex * ex + ey * ey);
  double armDirection = 0;
  AngleOfVector(st, ey, ex, armDirection);
  Value(st, "bodyArmAngle") = armDirection - st.couplerAngle[1] + st.pi;
  st.bodyOffsetAngle = st.bodyAngle(1) * st.degToRad - st.couplerAngle[1] + st.pi;

  ctx.con.ClearScreen(ClearRegion::GraphicsViewport);
  ctx.con.ClearScreen(ClearRegion::TextViewport);
  ctx.con.SetScreenMode(0);

  const LeftSliderGeometry g = LoadLeftSliderGeometry(st);
  for (int i = 1; i <= 3; ++i) {
    const double x = st.rightLinkAngle[i];
    double b = 0, q = 0;
    SlideEquation(g, x, b, q);
    const double direction = CouplerDirection(st, g, x, SliderRootAtPosition(b, q));
    st.positionMode[i] = animate12::AnglesMatch(st, direction, st.couplerAngle[i] + st.pi,
                                                animate12::kAngleTolerance)
                             ? 1
                             : 2;
  }

  ctx.con.ClearScreen(ClearRegion::GraphicsViewport);
  ctx.con.ClearScreen(ClearRegion::TextViewport);
}

bool SweepLeftSlider(Context& ctx) {
  SharedState& st = ctx.st;
  const animate12::PositionAngles a = CrankAngles(st);
  animate12::PositionAngles f{};
  for (int i = 1; i <= 3; ++i) f[i] = st.couplerAngle[i] + st.pi;
  animate12::SweepRange range;
  if (!animate12::ChooseSweepRange(st, a, f, range)) return false;

  if (st.secondModeNeeded == 1) {
    double& mode = st.positionMode[static_cast<int>(st.startPosition)];
    mode = (mode == 1) ? 2 : 1;
  }
  st.startPosition = range.minPosition;

  const LeftSliderGeometry g = LoadLeftSliderGeometry(st);
  const double mode = st.positionMode[range.minPosition];
  std::vector<double>& crank = Table(st, "crankStepAngle");
  const int start = range.minPosition;

  auto step = [&](int k, double x, double& compared) {
    crank[k] = x;
    double direction = 0;
    if (!CloseLeftSlider(st, g, x, mode, direction)) {
      // Jammed at once: frame 1 shows the solver's configuration of the
      // position the sweep starts from, never values no step computed.
      if (k == 1) {
        st.linkAngle[1] = st.couplerAngle[start] + st.pi;
        StoreBodyPoint(st, 1, st.bodyX(start) - g.O.x, st.bodyY(start) - g.O.y);
      }
      return false;
    }
    st.linkAngle[k] = direction;
    const double arm = direction + g.bodyArmAngle;
    StoreBodyPoint(st, k, g.a * std::cos(x) + g.bodyArm * std::cos(arm),
                   g.a * std::sin(x) + g.bodyArm * std::sin(arm));
    compared = direction;
    return true;
  };
  animate12::SweepRules rules;
  rules.tolerance = animate12::kAngleTolerance;
  rules.singlePrecisionSteps = true;
  rules.finalChecksMiddleWhenSegmentEmpty = true;
  animate12::SweepThrough(ctx, range, rules, step);
  return true;
}

void RunLeftSliderAnimation(Context& ctx) {
  SharedState& st = ctx.st;
  SetUpLeftSlider(ctx);
  animate12::RunPasses(
      ctx, [&] { if (!SweepLeftSlider(ctx)) animate12::ShowNoMotion(ctx, CrankAngles(st)); },
      [&] { ShowLeftSliderPass(ctx); });
}

}  // namespace kynex::animate34
