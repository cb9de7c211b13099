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

FourBarRun FourBarConstants(Context& ctx, animation::SweepRun& sweep) {
  const SharedState& st = ctx.st;
  animation::RefuseUnanimatable(ctx, sweep);
  FourBarRun run;
  run.arm = BodyArmOnCoupler(st);
  KeepBodyArm(sweep, run.arm);
  run.rightDrives = st.rightLinkLength < st.leftLinkLength;
  run.core = animation::CoreLinkageOf(st, run.rightDrives ? kin::Hand::Right : kin::Hand::Left);
  return run;
}

bool FourBarStep(animation::StepTables& steps, const FourBarRun& run, int mode, double x, int k,
                 double& compared) {
  const kin::LinkagePosition p =
      kin::PositionAt(run.core.geometry, x, animation::CoreMode(run.core, mode));
  if (!p.closes) return false;
  const double follower = FollowerAngle(run, p);
  steps.leftStepAngle[k] = run.rightDrives ? follower : x;
  steps.rightStepAngle[k] = run.rightDrives ? x : follower;
  steps.linkAngle[k] = DirectionOf(p.leftPin, p.rightPin);
  animation::SetBodyPoint(steps, k, p.leftGround, p.bodyPoint);
  compared = follower;
  return true;
}

void FindFourBarModes(const SharedState& st, const FourBarRun& run, animation::SweepRun& sweep) {
  for (int i = 1; i <= 3; ++i) {
    const double x = run.rightDrives ? st.rightLinkAngle[i] : st.leftLinkAngle[i];
    const double given = run.rightDrives ? st.leftLinkAngle[i] : st.rightLinkAngle[i];
    sweep.positionMode[i] = animation::StageModeOfPosition(
        run.core, i, x, given,
        [&](const kin::LinkagePosition& p) { return FollowerAngle(run, p); });
  }
}

void FourBarSweep(Context& ctx, const FourBarRun& run, animation::SweepRun& sweep) {
  const SharedState& st = ctx.st;
  int& driving = sweep.positionMode[1];
  if (sweep.secondModeNeeded) driving = (driving == 1) ? 2 : 1;
  const animation::PositionAngles& a = run.rightDrives ? st.rightLinkAngle : st.leftLinkAngle;
  const animation::PositionAngles& f = run.rightDrives ? st.leftLinkAngle : st.rightLinkAngle;
  const double least = animation::LeastSweepAngleOf(run.core);
  animation::SweepRange range;
  if (!animation::ChooseSweepRange(a, f, range, least))
    animation::ShowNoMotion(ctx, sweep, a, least);
  animation::SweepRules rules;
  rules.tolerance = run.rightDrives ? animation::kLooseAngleTolerance : animation::kAngleTolerance;
  const int mode = driving;
  animation::SweepThrough(sweep, range, rules, [&](int k, double x, double& compared) {
    return FourBarStep(sweep.steps, run, mode, x, k, compared);
  });
}

void RunFourBarAnimation(Context& ctx) {
  Console& con = ctx.con;
  animation::SweepRun sweep = animation::LoadRun(ctx.st);
  sweep.secondModeNeeded = false;
  const FourBarRun run = FourBarConstants(ctx, sweep);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  FindFourBarModes(ctx.st, run, sweep);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  animation::RunPasses(ctx, sweep, [&] { FourBarSweep(ctx, run, sweep); },
                       [&] { ShowFourBarPass(ctx, sweep); });
}

}  // namespace kynex::animate12
