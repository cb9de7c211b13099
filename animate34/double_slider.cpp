#include "animate34/double_slider.h"

#include <cmath>
#include <string>
#include <vector>

#include "animate12/angle_match.h"
#include "animate12/display_pass.h"
#include "animate12/sweep.h"
#include "animate34/animation34.h"
#include "animate34/slider_root.h"
#include "animate34/working_values.h"
#include "common/geometry.h"

namespace kynex::animate34 {

namespace {

// A travel, or the share of it before or after the middle, below this part of
// the whole travel leaves the sweep without a usable step.
constexpr double kLeastTravelShare = 1e-9;

Point Pin(const std::array<double, 7>& pins, int i) { return {pins[2 * i - 1], pins[2 * i]}; }

double Distance(Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Written so that a NaN counts as unusable too.
bool ScheduleUsable(double travel, double middleTravel) {
  return travel > 0 && middleTravel > kLeastTravelShare * travel &&
         travel - middleTravel > kLeastTravelShare * travel;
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

// b and q of the slider equation of the slider that is not given.
void SlideEquation(const DoubleSliderGeometry& g, bool leftGiven, double s, double& b,
                   double& q) {
  const double across = std::cos(g.thetaR - g.thetaL);
  if (leftGiven) {
    b = 2 * g.d * std::cos(g.thetaR - g.alpha) - 2 * s * across;
    q = g.d * g.d + s * s - g.c * g.c - 2 * g.d * s * std::cos(g.thetaL - g.alpha);
  } else {
    b = -2 * g.d * std::cos(g.thetaL - g.alpha) - 2 * s * across;
    q = g.d * g.d + s * s - g.c * g.c + 2 * g.d * s * std::cos(g.thetaR - g.alpha);
  }
}

// Direction of the coupler, left pin to right pin, at travels sL and sR.
double CouplerDirection(SharedState& st, const DoubleSliderGeometry& g, double sL, double sR) {
  const double dy = g.d * std::sin(g.alpha) + sR * std::sin(g.thetaR) - sL * std::sin(g.thetaL);
  const double dx = g.d * std::cos(g.alpha) + sR * std::cos(g.thetaR) - sL * std::cos(g.thetaL);
  double direction = 0;
  AngleOfVector(st, dy, dx, direction);
  return direction;
}

double CouplerDirectionGiven(SharedState& st, const DoubleSliderGeometry& g, double s,
                             double r) {
  return g.leftDrives ? CouplerDirection(st, g, s, r) : CouplerDirection(st, g, r, s);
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
                        double middleTravel) {
  std::string where;
  if (!(travel > 0)) {
    where = "in all three body positions.";
  } else {
    const bool atOrigin = !(middleTravel > kLeastTravelShare * travel);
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

bool CloseDoubleSlider(SharedState& st, const DoubleSliderGeometry& g, double s, double mode,
                       double& sL, double& direction) {
  double b = 0, q = 0, r = 0;
  SlideEquation(g, g.leftDrives, s, b, q);
  if (!SliderRoot(b, q, mode, r)) return false;
  sL = g.leftDrives ? s : r;
  direction = CouplerDirectionGiven(st, g, s, r);
  return true;
}

bool SetUpDoubleSlider(Context& ctx) {
  SharedState& st = ctx.st;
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
  const bool leftUsable = ScheduleUsable(left.travel, left.middleTravel);
  const bool rightUsable = ScheduleUsable(right.travel, right.middleTravel);
  if (!leftUsable && !rightUsable) return false;
  bool leftDrives = left.travel > right.travel;
  if (leftDrives ? !leftUsable : !rightUsable) leftDrives = !leftDrives;
  Value(st, "drivingSlider") = leftDrives ? 1 : 2;

  const DoubleSliderGeometry g = LoadDoubleSliderGeometry(st);
  const Side& given = leftDrives ? left : right;
  const Point origin = Pin(given.pins, given.order.origin);
  for (int i = 1; i <= 3; ++i) {
    const double s = Distance(Pin(given.pins, i), origin);
    double b = 0, q = 0;
    SlideEquation(g, leftDrives, s, b, q);
    const double direction = CouplerDirectionGiven(st, g, s, SliderRootAtPosition(b, q));
    st.positionMode[i] =
        animate12::AnglesMatch(st, direction, st.couplerAngle[i], animate12::kAngleTolerance)
            ? 1
            : 2;
  }
  return true;
}

void SweepDoubleSlider(Context& ctx) {
  SharedState& st = ctx.st;
  const DoubleSliderGeometry g = LoadDoubleSliderGeometry(st);
  animate12::SweepRange range;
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
    double sL = 0, direction = 0;
    if (!CloseDoubleSlider(st, g, s, mode, sL, direction)) {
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
    travel[k] = sL;
    st.linkAngle[k] = direction;
    const double arm = direction + g.bodyArmAngle;
    StoreBodyPoint(st, k, sL * std::cos(g.thetaL) + g.bodyArm * std::cos(arm),
                   sL * std::sin(g.thetaL) + g.bodyArm * std::sin(arm));
    compared = direction;
    return true;
  };
  animate12::SweepRules rules;
  rules.tolerance = animate12::kAngleTolerance;
  rules.singlePrecisionSteps = true;
  rules.finalChecksMiddleWhenSegmentEmpty = true;
  rules.shareThenTimesTen = true;
  animate12::SweepThrough(ctx, range, rules, step);
}

void RunDoubleSliderAnimation(Context& ctx) {
  SharedState& st = ctx.st;
  if (!SetUpDoubleSlider(ctx)) {
    const std::string n[2] = {"left", "right"};
    std::vector<std::string> lines;
    for (const std::string& side : n) {
      const GuideOrder o{static_cast<int>(ValueOf(st, side + "OriginPosition")),
                         static_cast<int>(ValueOf(st, side + "MiddlePosition")),
                         static_cast<int>(ValueOf(st, side + "EndPosition"))};
      const double travel = ValueOf(st, side + "Travel");
      const double middle =
          Distance(LoadPoint(st, side + "Origin"), LoadPoint(st, side + "Middle"));
      lines.push_back(StandsStill(side.c_str(), o, travel, middle));
    }
    for (std::string_view line : kNoSweepLines) lines.emplace_back(line);
    animate12::ShowCannotAnimate(ctx, lines);
  }
  animate12::RunPasses(ctx, [&] { SweepDoubleSlider(ctx); }, [&] { ShowDoubleSliderPass(ctx); });
}

}  // namespace kynex::animate34
