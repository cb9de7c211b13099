#include "animate34/double_slider.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "animate34/working_values.h"
#include "animation/angle_match.h"
#include "animation/cannot_animate.h"
#include "animation/findings.h"
#include "animation/sweep.h"
#include "common/geometry.h"
#include "common/record_problem.h"
#include "kinematics/check_motion.h"

namespace kynex::animate34 {

namespace {

namespace kin = kynex::kinematics;

// A travel, or the share of it before or after the middle, below this part of
// the whole travel leaves the sweep without a usable step (the linkage
// check's own rule); so does one within the solver's precision.
constexpr double kLeastTravelShare = 1e-9;

Point Pin(const std::array<double, 7>& pins, int i) { return {pins[2 * i - 1], pins[2 * i]}; }

double Distance(Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

double LeastTravel(double travel, double size) {
  return std::max(kLeastTravelShare * travel, animation::kSolverPrecision * size);
}

// Written so that a NaN counts as unusable too.
bool ScheduleUsable(double travel, double middleTravel, double size) {
  const double least = LeastTravel(travel, size);
  return travel > least && middleTravel > least && travel - middleTravel > least;
}

struct Side {
  const char* name;  // "left" or "right"
  const std::array<double, 7>& pins;
  double solverGuideAngle;
  GuideOrder order;
  double travel = 0;
  double middleTravel = 0;
  double direction = 0;
};

void LaySide(SharedState& st, Side& s) {
  s.order = OrderAlongGuide(s.pins);
  const Point origin = Pin(s.pins, s.order.origin);
  const Point end = Pin(s.pins, s.order.end);
  s.travel = Distance(origin, end);
  s.middleTravel = Distance(origin, Pin(s.pins, s.order.middle));
  // A slider that stands still has no direction of its own: its guide is
  // the solver's.
  if (s.travel > 0)
    AngleOfVector(st, end.y - origin.y, end.x - origin.x, s.direction);
  else
    s.direction = s.solverGuideAngle;
  const std::string n = s.name;
  StorePoint(st, n + "Origin", origin);
  StorePoint(st, n + "Middle", Pin(s.pins, s.order.middle));
  StorePoint(st, n + "End", end);
  Value(st, n + "OriginPosition") = s.order.origin;
  Value(st, n + "MiddlePosition") = s.order.middle;
  Value(st, n + "EndPosition") = s.order.end;
  Value(st, n + "Direction") = s.direction;
  Value(st, n + "Travel") = s.travel;
}

double CouplerDirection(SharedState& st, const kin::LinkagePosition& p) {
  double direction = 0;
  AngleOfVector(st, p.rightPin.y - p.leftPin.y, p.rightPin.x - p.leftPin.x, direction);
  return direction;
}

// The body reference point about leftOrigin, in polar form, into step k.
void StoreBodyPoint(SharedState& st, int k, double vx, double vy) {
  AngleOfVector(st, vy, vx, st.bodyPointAngle[k]);
  st.bodyPointDistance[k] = std::sqrt(vx * vx + vy * vy);
}

constexpr std::string_view kNoSweepLines[] = {
    "A linkage of this kind is moved by sliding one slider along its guide,",
    "and neither slider passes three distinct places, so the linkage cannot",
    "be animated through the body positions. Try other slider guides or",
    "other body positions.",
};

std::string StandsStill(const char* slider, const GuideOrder& o, double travel,
                        double middleTravel, double size) {
  std::string where;
  const double least = LeastTravel(travel, size);
  if (!(travel > least)) {
    where = "in all three body positions.";
  } else {
    const bool atOrigin = !(middleTravel > least);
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

DoubleSliderGeometry LoadDoubleSliderGeometry(const SharedState& st) {
  DoubleSliderGeometry g;
  g.leftOrigin = LoadPoint(st, "leftOrigin");
  g.rightOrigin = LoadPoint(st, "rightOrigin");
  g.c = st.couplerLength;
  g.d = ValueOf(st, "originDistance");
  g.alpha = ValueOf(st, "originAngle");
  g.thetaL = ValueOf(st, "leftDirection");
  g.thetaR = ValueOf(st, "rightDirection");
  g.bodyArm = ValueOf(st, "bodyArm");
  g.bodyArmAngle = ValueOf(st, "bodyArmAngle");
  g.leftDrives = ValueOf(st, "drivingSlider") == 1;
  const std::string n = g.leftDrives ? "left" : "right";
  g.driving.origin = static_cast<int>(ValueOf(st, n + "OriginPosition"));
  g.driving.middle = static_cast<int>(ValueOf(st, n + "MiddlePosition"));
  g.driving.end = static_cast<int>(ValueOf(st, n + "EndPosition"));
  g.travel = ValueOf(st, n + "Travel");
  g.middleTravel = Distance(LoadPoint(st, n + "Origin"), LoadPoint(st, n + "Middle"));
  return g;
}

std::optional<DoubleSliderRun> SetUpDoubleSlider(Context& ctx) {
  SharedState& st = ctx.st;
  animation::RefuseUnanimatable(ctx);
  const double size = animation::ProblemSizeOf(LinkageFromRecord(st));
  Side left{"left", st.leftMovingPoint, st.leftGuideAngle, {}};
  Side right{"right", st.rightMovingPoint, st.rightGuideAngle, {}};
  LaySide(st, left);
  LaySide(st, right);
  // The body position at which the right slider is lowest starts every sweep.
  st.startPosition = right.order.origin;

  const Point L0 = Pin(st.leftMovingPoint, left.order.origin);
  const Point R0 = Pin(st.rightMovingPoint, right.order.origin);
  Value(st, "originDistance") = Distance(L0, R0);
  AngleOfVector(st, R0.y - L0.y, R0.x - L0.x, Value(st, "originAngle"));
  st.bodyOffsetAngle = st.bodyAngle(1) * st.degToRad - st.couplerAngle[1];
  const Point P1 = Pin(st.leftMovingPoint, 1);
  Value(st, "bodyArm") = Distance(P1, {st.bodyX(1), st.bodyY(1)});
  double armDirection = 0;
  AngleOfVector(st, st.bodyY(1) - P1.y, st.bodyX(1) - P1.x, armDirection);
  Value(st, "bodyArmAngle") = armDirection - st.couplerAngle[1];

  ctx.con.ClearScreen(ClearRegion::GraphicsViewport);
  ctx.con.ClearScreen(ClearRegion::TextViewport);
  ctx.con.SetScreenMode(0);

  // The slider with the longer travel drives (the right one when they are
  // equal), unless its three places do not give a sweep and the other's do.
  // The modes are found with the driving slider given, so that a mode
  // number means the same root in the mode test and in the sweep.
  const bool leftUsable = ScheduleUsable(left.travel, left.middleTravel, size);
  const bool rightUsable = ScheduleUsable(right.travel, right.middleTravel, size);
  if (!leftUsable && !rightUsable) return std::nullopt;
  bool leftDrives = left.travel > right.travel;
  if (leftDrives ? !leftUsable : !rightUsable) leftDrives = !leftDrives;
  Value(st, "drivingSlider") = leftDrives ? 1 : 2;

  DoubleSliderRun run;
  run.g = LoadDoubleSliderGeometry(st);
  const Side& given = leftDrives ? left : right;
  const Side& driven = leftDrives ? right : left;
  // Mode 1 is the driven slider's root farther along its own direction.
  run.core = animation::CoreLinkageOf(st, leftDrives ? kin::Hand::Left : kin::Hand::Right,
                                      driven.direction);
  const kin::LinkageGeometry& core = run.core.geometry;
  const Point origin = Pin(given.pins, given.order.origin);
  run.valueAtOrigin = (origin.x - core.driveBase.x) * core.driveDirection.x +
                      (origin.y - core.driveBase.y) * core.driveDirection.y;
  run.valuePerTravel = std::cos(given.direction) * core.driveDirection.x +
                       std::sin(given.direction) * core.driveDirection.y;
  for (int i = 1; i <= 3; ++i) {
    const double s = Distance(Pin(given.pins, i), origin);
    st.positionMode[i] = animation::StageModeOfPosition(
        run.core, i, run.DriverValue(s), st.couplerAngle[i], st,
        [&](const kin::LinkagePosition& p) { return CouplerDirection(st, p); });
  }
  return run;
}

void SweepDoubleSlider(Context& ctx, const DoubleSliderRun& run) {
  SharedState& st = ctx.st;
  const DoubleSliderGeometry& g = run.g;
  animation::SweepRange range;
  range.min = 0;
  range.middle = g.middleTravel;
  range.max = g.travel;
  range.minPosition = g.driving.origin;
  range.middlePosition = g.driving.middle;
  range.maxPosition = g.driving.end;
  range.minPartner = st.couplerAngle[g.driving.origin];
  range.middlePartner = st.couplerAngle[g.driving.middle];
  range.maxPartner = st.couplerAngle[g.driving.end];

  if (st.secondModeNeeded == 1) {
    double& mode = st.positionMode[static_cast<int>(st.startPosition)];
    mode = (mode == 1) ? 2 : 1;
  }
  const double mode = st.positionMode[static_cast<int>(st.startPosition)];
  std::vector<double>& travel = Table(st, "sliderTravel");
  const int start = g.driving.origin;

  auto step = [&](int k, double s, double& compared) {
    const kin::LinkagePosition p = kin::PositionAt(run.core.geometry, run.DriverValue(s),
                                                   animation::CoreMode(run.core, mode));
    if (!p.closes) {
      // Jammed at once: frame 1 shows the solver's configuration of the
      // position the sweep starts from, never values no step computed.
      if (k == 1) {
        const Point L = Pin(st.leftMovingPoint, start);
        travel[1] = Distance(g.leftOrigin, L);
        st.linkAngle[1] = st.couplerAngle[start];
        StoreBodyPoint(st, 1, st.bodyX(start) - g.leftOrigin.x,
                       st.bodyY(start) - g.leftOrigin.y);
      }
      return false;
    }
    const double direction = CouplerDirection(st, p);
    travel[k] = g.leftDrives ? s
                             : (p.leftPin.x - g.leftOrigin.x) * std::cos(g.thetaL) +
                                   (p.leftPin.y - g.leftOrigin.y) * std::sin(g.thetaL);
    st.linkAngle[k] = direction;
    StoreBodyPoint(st, k, p.bodyPoint.x - g.leftOrigin.x, p.bodyPoint.y - g.leftOrigin.y);
    compared = direction;
    return true;
  };
  animation::SweepRules rules;
  rules.tolerance = animation::kAngleTolerance;
  rules.singlePrecisionSteps = true;
  rules.finalChecksMiddleWhenSegmentEmpty = true;
  rules.shareThenTimesTen = true;
  animation::SweepThrough(ctx, range, rules, step);
}

void RunDoubleSliderAnimation(Context& ctx) {
  SharedState& st = ctx.st;
  const std::optional<DoubleSliderRun> run = SetUpDoubleSlider(ctx);
  if (!run) {
    const double size = animation::ProblemSizeOf(LinkageFromRecord(st));
    const std::string n[2] = {"left", "right"};
    std::vector<std::string> lines;
    for (const std::string& side : n) {
      const GuideOrder o{static_cast<int>(ValueOf(st, side + "OriginPosition")),
                         static_cast<int>(ValueOf(st, side + "MiddlePosition")),
                         static_cast<int>(ValueOf(st, side + "EndPosition"))};
      const double travel = ValueOf(st, side + "Travel");
      const double middle =
          Distance(LoadPoint(st, side + "Origin"), LoadPoint(st, side + "Middle"));
      lines.push_back(StandsStill(side.c_str(), o, travel, middle, size));
    }
    for (std::string_view line : kNoSweepLines) lines.emplace_back(line);
    animation::ShowCannotAnimate(ctx, lines);
  }
  animation::RunPasses(ctx, [&] { SweepDoubleSlider(ctx, *run); },
                       [&] { ShowDoubleSliderPass(ctx); });
}

std::vector<animation::FindingLine> DoubleSliderFindings(const SharedState& st) {
  std::vector<animation::FindingLine> lines;
  const bool leftDrives = ValueOf(st, "drivingSlider") == 1;
  const kin::Linkage l = LinkageFromRecord(st);
  const auto m = kin::CheckMotion(l, leftDrives ? kin::Hand::Left : kin::Hand::Right);
  if (!m) return lines;
  constexpr int kJamRow = 18;
  constexpr int kModesRow = 21;
  if (!m->closes && !std::isnan(m->jamDriverValue)) {
    // The jam's travel from where the sweep starts, along the driving guide.
    const std::string n = leftDrives ? "left" : "right";
    const kin::SideSolution& d = l.side(leftDrives ? kin::Hand::Left : kin::Hand::Right);
    const Point origin = LoadPoint(st, n + "Origin");
    const double direction = ValueOf(st, n + "Direction");
    const Point at{d.pins[0].x + m->jamDriverValue * std::cos(d.guideAngle),
                   d.pins[0].y + m->jamDriverValue * std::sin(d.guideAngle)};
    const double travel =
        (at.x - origin.x) * std::cos(direction) + (at.y - origin.y) * std::sin(direction);
    const int from = static_cast<int>(ValueOf(st, n + "OriginPosition"));
    lines.push_back({kJamRow, "It jams when the " + n + " slider is " +
                                  animation::ShortNumber(travel) +
                                  " from its place in body position " + std::to_string(from) +
                                  ":"});
    lines.push_back({kJamRow + 1, "there the connecting link stands square to the " +
                                      std::string(kin::HandWord(m->jamJoint)) + " guide."});
  }
  const std::string modes = animation::ModesLine(*m);
  if (!modes.empty()) lines.push_back({kModesRow, modes});
  return lines;
}

}  // namespace kynex::animate34
