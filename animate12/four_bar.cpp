/*
 * Analyses the four-bar and runs its passes. RunFourBarAnimation reads the solved linkage, lets
 * FourBarConstants refuse it or fix the driving link, and has FindFourBarModes assign each body
 * position a mode. RunPasses then gets two callbacks: FourBarSweep fills the step tables and
 * ShowFourBarPass draws them. Both work on the same SweepRun, which also carries the modes, so the
 * modes must be found before the first sweep.
 */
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

// AngleOfVector takes the y difference first, then x.
double DirectionOf(kin::Point from, kin::Point to) {
  return AngleOfVector(to.y - from.y, to.x - from.x);
}

// The follower's angle, fixed pivot to moving pivot.
double FollowerAngle(const FourBarRun& run, const kin::LinkagePosition& p) {
  return run.rightDrives ? DirectionOf(p.leftGround, p.leftPin)
                         : DirectionOf(p.rightGround, p.rightPin);
}

}  // namespace

FourBarRun FourBarConstants(Context& ctx, const animation::SolvedLinkage& solved,
                            animation::SweepRun& sweep) {
  // Comes first because the arm and the core geometry below are computed from the values it
  // checks.
  animation::RefuseUnanimatable(ctx, solved, sweep);
  FourBarRun run;
  run.arm = BodyArmOnCoupler(solved);
  KeepBodyArm(sweep, run.arm);
  run.rightDrives = solved.rightLinkLength < solved.leftLinkLength;
  run.core = animation::CoreLinkageOf(solved, run.rightDrives ? kin::Hand::Right : kin::Hand::Left);
  return run;
}

// When the loop does not close, it returns before writing anything, so entry k and `compared` keep
// what they held.
bool FourBarStep(animation::StepTables& steps, const FourBarRun& run, int mode, double x, int k,
                 double& compared) {
  const kin::LinkagePosition p =
      kin::PositionAt(run.core.geometry, x, animation::CoreMode(run.core, mode));
  if (!p.closes) return false;
  const double follower = FollowerAngle(run, p);
  // The tables are kept by left and right, not by driver and follower, so the display need not
  // know which link drives.
  steps.leftStepAngle[k] = run.rightDrives ? follower : x;
  steps.rightStepAngle[k] = run.rightDrives ? x : follower;
  steps.linkAngle[k] = DirectionOf(p.leftPin, p.rightPin);
  // The body point is stored relative to the left fixed pivot, and the display measures it out
  // from there again.
  animation::SetBodyPoint(steps, k, p.leftGround, p.bodyPoint);
  compared = follower;
  return true;
}

void FindFourBarModes(const animation::SolvedLinkage& solved, const FourBarRun& run,
                      animation::SweepRun& sweep) {
  for (int i = 1; i <= 3; ++i) {
    const double x = run.rightDrives ? solved.rightLinkAngle[i] : solved.leftLinkAngle[i];
    const double given = run.rightDrives ? solved.leftLinkAngle[i] : solved.rightLinkAngle[i];
    sweep.positionMode[i] = animation::StageModeOfPosition(
        run.core, i, x, given,
        [&](const kin::LinkagePosition& p) { return FollowerAngle(run, p); });
  }
}

void FourBarSweep(Context& ctx, const animation::SolvedLinkage& solved, const FourBarRun& run,
                  animation::SweepRun& sweep) {
  int& driving = sweep.positionMode[1];
  // Written through the reference, so the switch stays in the run: with positionMode[1] at 1, this
  // pass sweeps in mode 2 and leaves 2 behind.
  if (sweep.secondModeNeeded) driving = (driving == 1) ? 2 : 1;
  const animation::PositionAngles& a =
      run.rightDrives ? solved.rightLinkAngle : solved.leftLinkAngle;
  const animation::PositionAngles& f =
      run.rightDrives ? solved.leftLinkAngle : solved.rightLinkAngle;
  const double least = animation::LeastSweepAngleOf(run.core);
  animation::SweepRange range;
  if (!animation::ChooseSweepRange(a, f, range, least))
    animation::ShowNoMotion(ctx, sweep, a, least);
  animation::SweepRules rules;
  rules.tolerance = run.rightDrives ? animation::kLooseAngleTolerance : animation::kAngleTolerance;
  // A copy, so that one sweep keeps to one mode whatever happens to positionMode meanwhile.
  const int mode = driving;
  animation::SweepThrough(sweep, range, rules, [&](int k, double x, double& compared) {
    return FourBarStep(sweep.steps, run, mode, x, k, compared);
  });
}

void RunFourBarAnimation(Context& ctx) {
  Console& con = ctx.con;
  const animation::SolvedLinkage solved = animation::ReadSolvedLinkage(ctx.st);
  animation::SweepRun sweep = animation::LoadRun(ctx.st);
  // FourBarSweep switches modes whenever it finds this flag set, so a value brought in by LoadRun
  // must not remain.
  sweep.secondModeNeeded = false;
  const FourBarRun run = FourBarConstants(ctx, solved, sweep);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  FindFourBarModes(solved, run, sweep);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  animation::RunPasses(
      ctx, sweep, [&] { FourBarSweep(ctx, solved, run, sweep); },
      [&] { ShowFourBarPass(ctx, solved, sweep); });
}

}  // namespace kynex::animate12
