/*
 * Analyses a left crank with a right slider and runs its passes. The crank angle drives the sweep,
 * and the coupler angle takes the place of a follower angle, both for telling the modes apart and
 * for recognising the body positions. RunRightSliderAnimation calls for the constants, then the
 * modes, then the passes; the sweep and the display share one SweepRun, so that order must hold.
 */
#include "animate12/right_slider.h"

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

// Taken from the left pin to the right one; the reverse would turn it by half a turn and spoil the
// comparison with the solver's coupler angles.
double CouplerAngle(const kin::LinkagePosition& p) {
  return AngleOfVector(p.rightPin.y - p.leftPin.y, p.rightPin.x - p.leftPin.x);
}

}  // namespace

RightSliderRun RightSliderConstants(Context& ctx, const animation::SolvedLinkage& solved,
                                    animation::SweepRun& sweep) {
  // Must precede the arm and the core linkage, which are computed from the values it checks.
  animation::RefuseUnanimatable(ctx, solved, sweep);
  RightSliderRun run;
  run.arm = BodyArmOnCoupler(solved);
  KeepBodyArm(sweep, run.arm);
  // The slider's travel is measured along the solver's guide direction.
  run.core = animation::CoreLinkageOf(solved, kin::Hand::Left, solved.rightGuideAngle);
  return run;
}

bool RightSliderStep(animation::StepTables& steps, const RightSliderRun& run, int mode, double x,
                     int k, double& compared) {
  const kin::LinkagePosition p =
      kin::PositionAt(run.core.geometry, x, animation::CoreMode(run.core, mode));
  // Leaves entry k and `compared` untouched when the loop does not close.
  if (!p.closes) return false;
  const double theta3 = CouplerAngle(p);
  animation::SetBodyPoint(steps, k, p.leftGround, p.bodyPoint);
  steps.leftStepAngle[k] = x;
  steps.linkAngle[k] = theta3;
  compared = theta3;
  return true;
}

void FindRightSliderModes(const animation::SolvedLinkage& solved, const RightSliderRun& run,
                          animation::SweepRun& sweep) {
  for (int i = 1; i <= 3; ++i)
    sweep.positionMode[i] = animation::StageModeOfPosition(
        run.core, i, solved.leftLinkAngle[i], solved.couplerAngle[i],
        [&](const kin::LinkagePosition& p) { return CouplerAngle(p); });
}

void RightSliderSweep(Context& ctx, const animation::SolvedLinkage& solved,
                      const RightSliderRun& run, animation::SweepRun& sweep) {
  const double least = animation::LeastSweepAngleOf(run.core);
  animation::SweepRange range;
  if (!animation::ChooseSweepRange(solved.leftLinkAngle, solved.couplerAngle, range, least))
    animation::ShowNoMotion(ctx, sweep, solved.leftLinkAngle, least);
  // The angles never change between passes, so the start position found now
  // is also the one the previous pass used.
  sweep.startPosition = range.minPosition;
  // The mode is that of the position the sweep starts from, so the range has to be chosen first.
  // With minPosition 2 and positionMode[2] at 1, a second pass runs in mode 2 and leaves 2 stored.
  int& driving = sweep.positionMode[range.minPosition];
  if (sweep.secondModeNeeded) driving = (driving == 1) ? 2 : 1;
  // Copied so that the steps of one sweep all use the same mode.
  const int mode = driving;
  animation::SweepThrough(sweep, range, animation::SweepRules{},
                          [&](int k, double x, double& compared) {
                            return RightSliderStep(sweep.steps, run, mode, x, k, compared);
                          });
}

void RunRightSliderAnimation(Context& ctx) {
  Console& con = ctx.con;
  const animation::SolvedLinkage solved = animation::ReadSolvedLinkage(ctx.st);
  animation::SweepRun sweep = animation::LoadRun(ctx.st);
  const RightSliderRun run = RightSliderConstants(ctx, solved, sweep);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  con.SetScreenMode(0);
  // Fills the modes that RightSliderSweep reads, so it has to run before RunPasses.
  FindRightSliderModes(solved, run, sweep);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  animation::RunPasses(
      ctx, sweep, [&] { RightSliderSweep(ctx, solved, run, sweep); },
      [&] { ShowRightSliderPass(ctx, solved, sweep); });
}

}  // namespace kynex::animate12
