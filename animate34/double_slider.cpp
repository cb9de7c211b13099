#include "animate34/double_slider.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "animation/angle_match.h"
#include "animation/cannot_animate.h"
#include "animation/findings.h"
#include "animation/sweep.h"
#include "common/geometry.h"
#include "kinematics/angles.h"
#include "kinematics/check_motion.h"

namespace kynex::animate34 {

namespace {

namespace kin = kynex::kinematics;

// A travel, or the share of it before or after the middle, below
// kLeastTravelShare of the whole travel leaves the sweep without a usable
// step (the linkage check's own rule); so does one within the solver's
// precision.
using kin::kLeastTravelShare;

Point Pin(const std::array<double, 7>& pins, int i) { return {pins[2 * i - 1], pins[2 * i]}; }

double Distance(Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

double LeastTravel(double travel, double size) {
  return std::max(kLeastTravelShare * travel, animation::kSolverPrecision * size);
}

// Written so that a NaN counts as unusable too.
bool ScheduleUsable(const SliderGuide& g, double size) {
  const double least = LeastTravel(g.travel, size);
  return g.travel > least && g.middleTravel > least && g.travel - g.middleTravel > least;
}

SliderGuide LayGuide(const std::array<double, 7>& pins, double solverGuideAngle) {
  SliderGuide g;
  g.order = OrderAlongGuide(pins);
  g.origin = Pin(pins, g.order.origin);
  g.middle = Pin(pins, g.order.middle);
  g.end = Pin(pins, g.order.end);
  g.travel = Distance(g.origin, g.end);
  g.middleTravel = Distance(g.origin, g.middle);
  // A slider that stands still has no direction of its own: its guide is
  // the solver's.
  if (g.travel > 0)
    g.direction = AngleOfVector(g.end.y - g.origin.y, g.end.x - g.origin.x);
  else
    g.direction = solverGuideAngle;
  return g;
}

// The guide as the state dump shows it, under the names of `side`.
void KeepGuide(animation::SweepRun& sweep, const std::string& side, const SliderGuide& g) {
  sweep.shownPoints.push_back({side + "Origin", g.origin});
  sweep.shownPoints.push_back({side + "Middle", g.middle});
  sweep.shownPoints.push_back({side + "End", g.end});
  sweep.shownValues.push_back({side + "OriginPosition", static_cast<double>(g.order.origin)});
  sweep.shownValues.push_back({side + "MiddlePosition", static_cast<double>(g.order.middle)});
  sweep.shownValues.push_back({side + "EndPosition", static_cast<double>(g.order.end)});
  sweep.shownValues.push_back({side + "Direction", g.direction});
  sweep.shownValues.push_back({side + "Travel", g.travel});
}

double CouplerDirection(const kin::LinkagePosition& p) {
  return AngleOfVector(p.rightPin.y - p.leftPin.y, p.rightPin.x - p.leftPin.x);
}

constexpr std::string_view kNoSweepLines[] = {
    "A linkage of this kind is moved by sliding one slider along its guide,",
    "and neither slider passes three distinct places, so the linkage cannot",
    "be animated through the body positions. Try other slider guides or",
    "other body positions.",
};

std::string StandsStill(const char* slider, const SliderGuide& g, double size) {
  std::string where;
  const double least = LeastTravel(g.travel, size);
  if (!(g.travel > least)) {
    where = "in all three body positions.";
  } else {
    const bool atOrigin = !(g.middleTravel > least);
    const GuideOrder& o = g.order;
    int i = o.middle, j = atOrigin ? o.origin : o.end;
    if (i > j) std::swap(i, j);
    where = "in body positions " + std::to_string(i) + " and " + std::to_string(j) + ".";
  }
  return std::string("The ") + slider + " slider is at the same place " + where;
}

}  // namespace

GuideOrder OrderAlongGuide(const std::array<double, 7>& pins) {
  // The guide's direction from the two positions farthest apart, pointing
  // up, or to the right when the guide is level.
  double gx = 0, gy = 0, longest = -1;
  for (int i = 1; i <= 3; ++i)
    for (int j = i + 1; j <= 3; ++j) {
      const double dx = pins[2 * j - 1] - pins[2 * i - 1], dy = pins[2 * j] - pins[2 * i];
      const double l = dx * dx + dy * dy;
      if (l > longest) longest = l, gx = dx, gy = dy;
    }
  if (gy < 0 || (gy == 0 && gx < 0)) gx = -gx, gy = -gy;
  double height[4] = {};
  for (int i = 1; i <= 3; ++i)
    height[i] = (pins[2 * i - 1] - pins[1]) * gx + (pins[2 * i] - pins[2]) * gy;

  GuideOrder o;
  for (int i = 1; i <= 3; ++i) {
    if (height[i] < height[o.origin])
      o.origin = i;
    else if (height[i] > height[o.end])
      o.end = i;
  }
  // The middle is the position left over, also when two heights tie.
  if (o.origin != o.end) o.middle = 6 - o.origin - o.end;
  return o;
}

std::optional<DoubleSliderRun> SetUpDoubleSlider(Context& ctx,
                                                 const animation::SolvedLinkage& solved,
                                                 animation::SweepRun& sweep) {
  animation::RefuseUnanimatable(ctx, solved, sweep);
  auto keep = [&](const char* name, double value) { sweep.shownValues.push_back({name, value}); };
  const double size = solved.linkage.scale;
  DoubleSliderRun run;
  run.left = LayGuide(solved.leftMovingPoint, solved.leftGuideAngle);
  KeepGuide(sweep, "left", run.left);
  run.right = LayGuide(solved.rightMovingPoint, solved.rightGuideAngle);
  KeepGuide(sweep, "right", run.right);
  // The body position at which the right slider is lowest starts every sweep.
  sweep.startPosition = run.right.order.origin;

  // The rest of the run's constants are kept for the state dump only: the
  // core's position analysis works from the linkage itself.
  const Point L0 = run.left.origin;
  const Point R0 = run.right.origin;
  keep("originDistance", Distance(L0, R0));
  const double originAngle = AngleOfVector(R0.y - L0.y, R0.x - L0.x);
  keep("originAngle", originAngle);
  sweep.bodyOffsetAngle = solved.bodyAngle(1) * solved.degToRad - solved.couplerAngle[1];
  const Point P1 = Pin(solved.leftMovingPoint, 1);
  keep("bodyArm", Distance(P1, {solved.bodyX(1), solved.bodyY(1)}));
  const double armDirection = AngleOfVector(solved.bodyY(1) - P1.y, solved.bodyX(1) - P1.x);
  keep("bodyArmAngle", armDirection - solved.couplerAngle[1]);

  ctx.con.ClearScreen(ClearRegion::GraphicsViewport);
  ctx.con.ClearScreen(ClearRegion::TextViewport);
  ctx.con.SetScreenMode(0);

  // The slider with the longer travel drives (the right one when they are
  // equal), unless its three places do not give a sweep and the other's do.
  // The modes are found with the driving slider given, so that a mode
  // number means the same root in the mode test and in the sweep.
  const bool leftUsable = ScheduleUsable(run.left, size);
  const bool rightUsable = ScheduleUsable(run.right, size);
  if (!leftUsable && !rightUsable) return std::nullopt;
  run.leftDrives = run.left.travel > run.right.travel;
  if (run.leftDrives ? !leftUsable : !rightUsable) run.leftDrives = !run.leftDrives;
  keep("drivingSlider", run.leftDrives ? 1 : 2);

  const std::array<double, 7>& givenPins =
      run.leftDrives ? solved.leftMovingPoint : solved.rightMovingPoint;
  const SliderGuide& given = run.Driving();
  const SliderGuide& driven = run.leftDrives ? run.right : run.left;
  // Mode 1 is the driven slider's root farther along its own direction.
  run.core = animation::CoreLinkageOf(solved, run.leftDrives ? kin::Hand::Left : kin::Hand::Right,
                                      driven.direction);
  const kin::LinkageGeometry& core = run.core.geometry;
  const Point origin = given.origin;
  run.valueAtOrigin = (origin.x - core.driveBase.x) * core.driveDirection.x +
                      (origin.y - core.driveBase.y) * core.driveDirection.y;
  run.valuePerTravel = std::cos(given.direction) * core.driveDirection.x +
                       std::sin(given.direction) * core.driveDirection.y;
  for (int i = 1; i <= 3; ++i) {
    const double s = Distance(Pin(givenPins, i), origin);
    sweep.positionMode[i] = animation::StageModeOfPosition(
        run.core, i, run.DriverValue(s), solved.couplerAngle[i],
        [&](const kin::LinkagePosition& p) { return CouplerDirection(p); });
  }
  return run;
}

void SweepDoubleSlider(const animation::SolvedLinkage& solved, const DoubleSliderRun& run,
                       animation::SweepRun& sweep) {
  const SliderGuide& driving = run.Driving();
  const SliderGuide& left = run.left;
  animation::SweepRange range;
  range.min = 0;
  range.middle = driving.middleTravel;
  range.max = driving.travel;
  range.minPosition = driving.order.origin;
  range.middlePosition = driving.order.middle;
  range.maxPosition = driving.order.end;
  range.minPartner = solved.couplerAngle[driving.order.origin];
  range.middlePartner = solved.couplerAngle[driving.order.middle];
  range.maxPartner = solved.couplerAngle[driving.order.end];

  int& startMode = sweep.positionMode[sweep.startPosition];
  if (sweep.secondModeNeeded) startMode = (startMode == 1) ? 2 : 1;
  const int mode = startMode;
  animation::StepTables& steps = sweep.steps;
  if (!steps.sliderTravel) steps.sliderTravel.emplace();  // all 0 until a pass fills it
  StepTable& travel = *steps.sliderTravel;
  const int start = driving.order.origin;

  auto step = [&](int k, double s, double& compared) {
    const kin::LinkagePosition p =
        kin::PositionAt(run.core.geometry, run.DriverValue(s), animation::CoreMode(run.core, mode));
    if (!p.closes) {
      // Jammed at once: frame 1 shows the solver's configuration of the
      // position the sweep starts from, never values no step computed.
      if (k == 1) {
        const Point L = Pin(solved.leftMovingPoint, start);
        travel[1] = Distance(left.origin, L);
        steps.linkAngle[1] = solved.couplerAngle[start];
        animation::SetBodyPoint(steps, 1, {left.origin.x, left.origin.y},
                                {solved.bodyX(start), solved.bodyY(start)});
      }
      return false;
    }
    const double direction = CouplerDirection(p);
    travel[k] = run.leftDrives ? s
                               : (p.leftPin.x - left.origin.x) * std::cos(left.direction) +
                                     (p.leftPin.y - left.origin.y) * std::sin(left.direction);
    steps.linkAngle[k] = direction;
    animation::SetBodyPoint(steps, k, {left.origin.x, left.origin.y}, p.bodyPoint);
    compared = direction;
    return true;
  };
  animation::SweepRules rules;
  rules.tolerance = animation::kAngleTolerance;
  rules.singlePrecisionSteps = true;
  rules.finalChecksMiddleWhenSegmentEmpty = true;
  rules.shareThenTimesTen = true;
  animation::SweepThrough(sweep, range, rules, step);
}

void RunDoubleSliderAnimation(Context& ctx) {
  const animation::SolvedLinkage solved = animation::ReadSolvedLinkage(ctx.st);
  animation::SweepRun sweep = animation::LoadRun(ctx.st);
  const std::optional<DoubleSliderRun> run = SetUpDoubleSlider(ctx, solved, sweep);
  if (!run) {
    // No run to say why: the guides are laid out again from the pins.
    const double size = solved.linkage.scale;
    std::vector<std::string> lines{
        StandsStill("left", LayGuide(solved.leftMovingPoint, solved.leftGuideAngle), size),
        StandsStill("right", LayGuide(solved.rightMovingPoint, solved.rightGuideAngle), size)};
    for (std::string_view line : kNoSweepLines) lines.emplace_back(line);
    animation::ShowCannotAnimate(ctx, sweep, lines);
  }
  animation::RunPasses(
      ctx, sweep, [&] { SweepDoubleSlider(solved, *run, sweep); },
      [&] { ShowDoubleSliderPass(ctx, solved, *run, sweep); });
}

std::vector<animation::FindingLine> DoubleSliderFindings(const animation::SolvedLinkage& solved,
                                                         const DoubleSliderRun& run) {
  std::vector<animation::FindingLine> lines;
  const bool leftDrives = run.leftDrives;
  const kin::Linkage& l = solved.linkage;
  const auto m = kin::CheckMotion(l, leftDrives ? kin::Hand::Left : kin::Hand::Right);
  if (!m) return lines;
  constexpr int kJamRow = 18;
  constexpr int kModesRow = 21;
  if (!m->closes && !std::isnan(m->jamDriverValue)) {
    // The jam's travel from where the sweep starts, along the driving guide.
    const std::string n = leftDrives ? "left" : "right";
    const kin::SideSolution& d = l.side(leftDrives ? kin::Hand::Left : kin::Hand::Right);
    const SliderGuide& driving = run.Driving();
    const Point at{d.pins[0].x + m->jamDriverValue * std::cos(d.guideAngle),
                   d.pins[0].y + m->jamDriverValue * std::sin(d.guideAngle)};
    const double travel = (at.x - driving.origin.x) * std::cos(driving.direction) +
                          (at.y - driving.origin.y) * std::sin(driving.direction);
    lines.push_back({kJamRow, "It jams when the " + n + " slider is " +
                                  animation::ShortNumber(travel) +
                                  " from its place in body position " +
                                  std::to_string(driving.order.origin) + ":"});
    lines.push_back({kJamRow + 1, "there the connecting link stands square to the " +
                                      std::string(kin::HandWord(m->jamJoint)) + " guide."});
  }
  const std::string modes = animation::ModesLine(*m);
  if (!modes.empty()) lines.push_back({kModesRow, modes});
  return lines;
}

}  // namespace kynex::animate34
