#include "animate34/left_slider.h"

#include <cmath>

#include "animate12/angle_match.h"
#include "animate12/sweep.h"
#include "animate34/animation34.h"
#include "animate34/working_values.h"
#include "common/geometry.h"

namespace kynex::animate34 {

namespace {

namespace kin = kynex::kinematics;

// The coupler of this linkage runs from the crank end to the slider pin.
double CouplerDirection(SharedState& st, const kin::LinkagePosition& p) {
  double direction = 0;
  AngleOfVector(st, p.leftPin.y - p.rightPin.y, p.leftPin.x - p.rightPin.x, direction);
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

animate12::CoreLinkage SetUpLeftSlider(Context& ctx) {
  SharedState& st = ctx.st;
  animate12::RefuseUnanimatable(ctx);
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

  // The slider's travel is measured along the guide turned half a turn.
  const animate12::CoreLinkage core =
      animate12::CoreLinkageOf(st, kin::Hand::Right, ValueOf(st, "slideDirection"));
  for (int i = 1; i <= 3; ++i)
    st.positionMode[i] = animate12::StageModeOfPosition(
        core, i, st.rightLinkAngle[i], st.couplerAngle[i] + st.pi, st,
        [&](const kin::LinkagePosition& p) { return CouplerDirection(st, p); });

  ctx.con.ClearScreen(ClearRegion::GraphicsViewport);
  ctx.con.ClearScreen(ClearRegion::TextViewport);
  return core;
}

bool SweepLeftSlider(Context& ctx, const animate12::CoreLinkage& core) {
  SharedState& st = ctx.st;
  const animate12::PositionAngles a = CrankAngles(st);
  animate12::PositionAngles f{};
  for (int i = 1; i <= 3; ++i) f[i] = st.couplerAngle[i] + st.pi;
  animate12::SweepRange range;
  if (!animate12::ChooseSweepRange(st, a, f, range, animate12::LeastSweepAngleOf(core)))
    return false;

  if (st.secondModeNeeded == 1) {
    double& mode = st.positionMode[static_cast<int>(st.startPosition)];
    mode = (mode == 1) ? 2 : 1;
  }
  st.startPosition = range.minPosition;

  const kin::Point O = core.geometry.driveBase;
  const double mode = st.positionMode[range.minPosition];
  std::vector<double>& crank = Table(st, "crankStepAngle");
  const int start = range.minPosition;

  auto step = [&](int k, double x, double& compared) {
    crank[k] = x;
    const kin::LinkagePosition p =
        kin::PositionAt(core.geometry, x, animate12::CoreMode(core, mode));
    if (!p.closes) {
      // Jammed at once: frame 1 shows the solver's configuration of the
      // position the sweep starts from, never values no step computed.
      if (k == 1) {
        st.linkAngle[1] = st.couplerAngle[start] + st.pi;
        StoreBodyPoint(st, 1, st.bodyX(start) - O.x, st.bodyY(start) - O.y);
      }
      return false;
    }
    const double direction = CouplerDirection(st, p);
    st.linkAngle[k] = direction;
    StoreBodyPoint(st, k, p.bodyPoint.x - O.x, p.bodyPoint.y - O.y);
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
  const animate12::CoreLinkage core = SetUpLeftSlider(ctx);
  animate12::RunPasses(
      ctx,
      [&] {
        if (!SweepLeftSlider(ctx, core))
          animate12::ShowNoMotion(ctx, CrankAngles(st), animate12::LeastSweepAngleOf(core));
      },
      [&] { ShowLeftSliderPass(ctx); });
}

}  // namespace kynex::animate34
