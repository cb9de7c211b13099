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

double CouplerAngle(const kin::LinkagePosition& p) {
  return AngleOfVector(p.rightPin.y - p.leftPin.y, p.rightPin.x - p.leftPin.x);
}

}  // namespace

RightSliderRun RightSliderConstants(Context& ctx) {
  SharedState& st = ctx.st;
  animation::RefuseUnanimatable(ctx);
  RightSliderRun run;
  run.arm = BodyArmOnCoupler(st);
  // The slider's travel is measured along the solver's guide direction.
  run.core = animation::CoreLinkageOf(st, kin::Hand::Left, st.rightGuideAngle);
  return run;
}

bool RightSliderStep(SharedState& st, const RightSliderRun& run, double mode, double x, int k,
                     double& compared) {
  const kin::LinkagePosition p =
      kin::PositionAt(run.core.geometry, x, animation::CoreMode(run.core, mode));
  if (!p.closes) return false;
  const double theta3 = CouplerAngle(p);
  animation::StoreBodyPoint(st, k, p.leftGround, p.bodyPoint);
  st.leftStepAngle[k] = x;
  st.linkAngle[k] = theta3;
  compared = theta3;
  return true;
}

void FindRightSliderModes(SharedState& st, const RightSliderRun& run) {
  for (int i = 1; i <= 3; ++i)
    st.positionMode[i] =
        animation::StageModeOfPosition(run.core, i, st.leftLinkAngle[i], st.couplerAngle[i],
                            [&](const kin::LinkagePosition& p) { return CouplerAngle(p); });
}

void RightSliderSweep(Context& ctx, const RightSliderRun& run) {
  SharedState& st = ctx.st;
  const double least = animation::LeastSweepAngleOf(run.core);
  animation::SweepRange range;
  if (!animation::ChooseSweepRange(st.leftLinkAngle, st.couplerAngle, range, least))
    animation::ShowNoMotion(ctx, st.leftLinkAngle, least);
  // The angles never change between passes, so the start position found now
  // is also the one the previous pass used.
  st.startPosition = range.minPosition;
  const int start = range.minPosition;
  if (st.secondModeNeeded == 1) st.positionMode[start] = (st.positionMode[start] == 1) ? 2 : 1;
  const double mode = st.positionMode[start];
  animation::SweepThrough(ctx, range, animation::SweepRules{},
                          [&](int k, double x, double& compared) {
                            return RightSliderStep(st, run, mode, x, k, compared);
                          });
}

void RunRightSliderAnimation(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const RightSliderRun run = RightSliderConstants(ctx);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  con.SetScreenMode(0);
  FindRightSliderModes(st, run);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  animation::RunPasses(ctx, [&] { RightSliderSweep(ctx, run); }, [&] { ShowRightSliderPass(ctx); });
}

}  // namespace kynex::animate12
