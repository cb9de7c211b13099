#include "animate34/left_slider.h"

#include <cmath>

#include "animation/angle_match.h"
#include "animation/cannot_animate.h"
#include "animation/sweep.h"
#include "common/geometry.h"

namespace kynex::animate34 {

namespace {

namespace kin = kynex::kinematics;

// The coupler of this linkage runs from the crank end to the slider pin.
double CouplerDirection(const kin::LinkagePosition& p) {
  return AngleOfVector(p.leftPin.y - p.rightPin.y, p.leftPin.x - p.rightPin.x);
}

animation::PositionAngles CrankAngles(const animation::SolvedLinkage& s) {
  return {0, s.rightLinkAngle[1], s.rightLinkAngle[2], s.rightLinkAngle[3]};
}

}  // namespace

animation::CoreLinkage SetUpLeftSlider(Context& ctx, const animation::SolvedLinkage& s,
                                       animation::SweepRun& sweep) {
  animation::RefuseUnanimatable(ctx, s, sweep);
  auto keep = [&](const char* name, double value) { sweep.shownValues.push_back({name, value}); };
  const double Ox = s.linkage.right.pivot.x, Oy = s.linkage.right.pivot.y;
  const double P1x = s.leftMovingPoint[1], P1y = s.leftMovingPoint[2];
  const double Q1x = s.rightMovingPoint[1], Q1y = s.rightMovingPoint[2];

  // The run's constants as the state dump shows them; the core's position
  // analysis works from the linkage itself and needs only the direction the
  // slider's travel is measured along.
  const double dx = P1x - Ox, dy = P1y - Oy;
  keep("pinDistance", std::sqrt(dx * dx + dy * dy));
  const double pinDirection = AngleOfVector(dy, dx);
  keep("pinDirection", pinDirection);
  // The slider's travel is measured along the guide turned half a turn.
  const double slideDirection = s.leftGuideAngle + kRecordPi;
  keep("slideDirection", slideDirection);

  // The coupler of this linkage runs from the crank end to the pin, the
  // reverse of the solver's coupler angle, hence the half turns.
  const double ex = s.bodyX(1) - Q1x, ey = s.bodyY(1) - Q1y;
  keep("bodyArm", std::sqrt(ex * ex + ey * ey));
  const double armDirection = AngleOfVector(ey, ex);
  keep("bodyArmAngle", armDirection - s.couplerAngle[1] + kRecordPi);
  sweep.bodyOffsetAngle = s.bodyAngle(1) * s.degToRad - s.couplerAngle[1] + kRecordPi;

  ctx.con.ClearScreen(ClearRegion::GraphicsViewport);
  ctx.con.ClearScreen(ClearRegion::TextViewport);
  ctx.con.SetScreenMode(0);

  const animation::CoreLinkage core = animation::CoreLinkageOf(s, kin::Hand::Right, slideDirection);
  for (int i = 1; i <= 3; ++i)
    sweep.positionMode[i] = animation::StageModeOfPosition(
        core, i, s.rightLinkAngle[i], s.couplerAngle[i] + kRecordPi,
        [&](const kin::LinkagePosition& p) { return CouplerDirection(p); });

  ctx.con.ClearScreen(ClearRegion::GraphicsViewport);
  ctx.con.ClearScreen(ClearRegion::TextViewport);
  return core;
}

bool SweepLeftSlider(const animation::SolvedLinkage& s, const animation::CoreLinkage& core,
                     animation::SweepRun& sweep) {
  const animation::PositionAngles a = CrankAngles(s);
  animation::PositionAngles f{};
  for (int i = 1; i <= 3; ++i) f[i] = s.couplerAngle[i] + kRecordPi;
  animation::SweepRange range;
  if (!animation::ChooseSweepRange(a, f, range, animation::LeastSweepAngleOf(core))) return false;

  if (sweep.secondModeNeeded) {
    int& mode = sweep.positionMode[sweep.startPosition];
    mode = (mode == 1) ? 2 : 1;
  }
  sweep.startPosition = range.minPosition;

  const kin::Point O = core.geometry.driveBase;
  const int mode = sweep.positionMode[range.minPosition];
  animation::StepTables& steps = sweep.steps;
  if (!steps.crankStepAngle) steps.crankStepAngle.emplace();  // all 0 until a pass fills it
  StepTable& crank = *steps.crankStepAngle;
  const int start = range.minPosition;

  auto step = [&](int k, double x, double& compared) {
    crank[k] = x;
    const kin::LinkagePosition p =
        kin::PositionAt(core.geometry, x, animation::CoreMode(core, mode));
    if (!p.closes) {
      // Jammed at once: frame 1 shows the solver's configuration of the
      // position the sweep starts from, never values no step computed.
      if (k == 1) {
        steps.linkAngle[1] = s.couplerAngle[start] + kRecordPi;
        animation::SetBodyPoint(steps, 1, {O.x, O.y}, {s.bodyX(start), s.bodyY(start)});
      }
      return false;
    }
    const double direction = CouplerDirection(p);
    steps.linkAngle[k] = direction;
    animation::SetBodyPoint(steps, k, {O.x, O.y}, p.bodyPoint);
    compared = direction;
    return true;
  };
  animation::SweepRules rules;
  rules.tolerance = animation::kAngleTolerance;
  rules.singlePrecisionSteps = true;
  rules.finalChecksMiddleWhenSegmentEmpty = true;
  animation::SweepThrough(sweep, range, rules, step);
  return true;
}

void RunLeftSliderAnimation(Context& ctx) {
  const animation::SolvedLinkage solved = animation::ReadSolvedLinkage(ctx.st);
  animation::SweepRun sweep = animation::LoadRun(ctx.st);
  const animation::CoreLinkage core = SetUpLeftSlider(ctx, solved, sweep);
  animation::RunPasses(
      ctx, sweep,
      [&] {
        if (!SweepLeftSlider(solved, core, sweep))
          animation::ShowNoMotion(ctx, sweep, CrankAngles(solved),
                                  animation::LeastSweepAngleOf(core));
      },
      [&] { ShowLeftSliderPass(ctx, solved, sweep); });
}

}  // namespace kynex::animate34
