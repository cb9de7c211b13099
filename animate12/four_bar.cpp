#include "animate12/four_bar.h"

#include <cmath>

#include "animate12/body_arm.h"
#include "animation/angle_match.h"
#include "animation/cannot_animate.h"
#include "animation/sweep.h"
#include "common/console.h"
#include "common/geometry.h"

namespace kynex::animate12 {

namespace kin = kynex::kinematics;

namespace {

double DirectionOf(kin::Point from, kin::Point to) {
  return AngleOfVector(to.y - from.y, to.x - from.x);
}

// The follower's angle, fixed pivot to moving pivot.
double FollowerAngle(const FourBarRun& run, const kin::LinkagePosition& p) {
  return run.rightDrives ? DirectionOf(p.leftGround, p.leftPin)
                         : DirectionOf(p.rightGround, p.rightPin);
}

}  // namespace

FourBarRun FourBarConstants(Context& ctx) {
  SharedState& st = ctx.st;
  animation::RefuseUnanimatable(ctx);
  FourBarRun run;
  run.arm = BodyArmOnCoupler(st);
  run.rightDrives = st.rightLinkLength < st.leftLinkLength;
  run.core = animation::CoreLinkageOf(st, run.rightDrives ? kin::Hand::Right : kin::Hand::Left);
  return run;
}

bool FourBarStep(SharedState& st, const FourBarRun& run, double mode, double x, int k,
                 double& compared) {
  const kin::LinkagePosition p =
      kin::PositionAt(run.core.geometry, x, animation::CoreMode(run.core, mode));
  if (!p.closes) return false;
  const double follower = FollowerAngle(run, p);
  st.leftStepAngle[k] = run.rightDrives ? follower : x;
  st.rightStepAngle[k] = run.rightDrives ? x : follower;
  st.linkAngle[k] = DirectionOf(p.leftPin, p.rightPin);
  animation::StoreBodyPoint(st, k, p.leftGround, p.bodyPoint);
  compared = follower;
  return true;
}

void FindFourBarModes(SharedState& st, const FourBarRun& run) {
  for (int i = 1; i <= 3; ++i) {
    const double x = run.rightDrives ? st.rightLinkAngle[i] : st.leftLinkAngle[i];
    const double given = run.rightDrives ? st.leftLinkAngle[i] : st.rightLinkAngle[i];
    st.positionMode[i] = animation::StageModeOfPosition(
        run.core, i, x, given,
        [&](const kin::LinkagePosition& p) { return FollowerAngle(run, p); });
  }
}

void FourBarSweep(Context& ctx, const FourBarRun& run) {
  SharedState& st = ctx.st;
  if (st.secondModeNeeded == 1) st.positionMode[1] = (st.positionMode[1] == 1) ? 2 : 1;
  const animation::PositionAngles& a = run.rightDrives ? st.rightLinkAngle : st.leftLinkAngle;
  const animation::PositionAngles& f = run.rightDrives ? st.leftLinkAngle : st.rightLinkAngle;
  const double least = animation::LeastSweepAngleOf(run.core);
  animation::SweepRange range;
  if (!animation::ChooseSweepRange(a, f, range, least)) animation::ShowNoMotion(ctx, a, least);
  animation::SweepRules rules;
  rules.tolerance = run.rightDrives ? animation::kLooseAngleTolerance : animation::kAngleTolerance;
  const double mode = st.positionMode[1];
  animation::SweepThrough(ctx, range, rules, [&](int k, double x, double& compared) {
    return FourBarStep(st, run, mode, x, k, compared);
  });
}

void RunFourBarAnimation(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  st.secondModeNeeded = 0;
  const FourBarRun run = FourBarConstants(ctx);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  FindFourBarModes(st, run);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  animation::RunPasses(ctx, [&] { FourBarSweep(ctx, run); }, [&] { ShowFourBarPass(ctx); });
}

}  // namespace kynex::animate12
