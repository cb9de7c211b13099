#include "kinematics/position_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "kinematics/angles.h"

namespace kynex::kinematics {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

Point Sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
Point Unit(double angle) { return {std::cos(angle), std::sin(angle)}; }

DriverInterval Arc(double from, double length) {
  const double start = ReducedAngle(from);
  return {start, start + length};
}

}  // namespace

std::optional<LinkageGeometry> MakeLinkageGeometry(const Linkage& linkage, Hand driver) {
  LinkageGeometry g;
  if (!MakeLinkageGeometry(linkage, driver, g)) return std::nullopt;
  return g;
}

bool MakeLinkageGeometry(const Linkage& linkage, Hand driver, LinkageGeometry& g, bool loopOnly) {
  if (!CanDrive(linkage.caseNumber, driver)) return false;
  const Hand driven = Other(driver);
  const SideSolution& a = linkage.side(driver);
  const SideSolution& b = linkage.side(driven);

  g = LinkageGeometry{};
  g.caseNumber = linkage.caseNumber;
  g.driver = driver;
  g.driverSlides = CaseHasSlider(linkage.caseNumber, driver);
  g.drivenSlides = CaseHasSlider(linkage.caseNumber, driven);
  if (g.driverSlides) {
    g.driveBase = a.pins[0];
    g.driveDirection = Unit(a.guideAngle);
  } else {
    g.driveBase = a.pivot;
    g.driveLength = a.length;
  }
  if (g.drivenSlides) {
    g.drivenBase = b.pins[0];
    g.drivenDirection = Unit(b.guideAngle);
  } else {
    g.drivenBase = b.pivot;
    g.drivenLength = b.length;
  }

  const Point L1 = linkage.left.pins[0];
  const Point R1 = linkage.right.pins[0];
  const double c = std::hypot(R1.x - L1.x, R1.y - L1.y);
  if (!(c > 0)) return false;
  g.coupler = c;
  g.couplerSquared = c * c;
  g.inverseCoupler = 1 / c;

  if (!g.drivenSlides) {
    // Both cranks: the driving pin's distance d from the driven pivot gives
    // cos mu = (c^2 + r^2 - d^2) / (2 c r), and d^2 = G^2 + R^2 - 2 G R
    // cos(x - gamma) for the ground G from the driving pivot.
    const double R = g.driveLength, r = g.drivenLength;
    const Point ground = Sub(g.drivenBase, g.driveBase);
    const double G = std::hypot(ground.x, ground.y);
    g.couplerMinusDrivenSquared = c * c - r * r;
    g.couplerPlusDrivenSquared = c * c + r * r;
    g.inverseTwiceCouplerDriven = 1 / (2 * c * r);
    g.q0 = (c * c + r * r - G * G - R * R) * g.inverseTwiceCouplerDriven;
    g.q1 = 2 * G * R * g.inverseTwiceCouplerDriven;
    if (!loopOnly) g.gamma = std::atan2(ground.y, ground.x);
  } else {
    // The driving pin's distance from the driven guide, along its normal n.
    const Point n{-g.drivenDirection.y, g.drivenDirection.x};
    const double h0 = Dot(n, Sub(g.driveBase, g.drivenBase));
    g.q0 = h0 / c;
    if (g.driverSlides) {
      g.q1 = Dot(n, g.driveDirection) / c;
    } else {
      g.q1 = g.driveLength / c;
      if (!loopOnly) g.gamma = std::atan2(n.y, n.x);
    }
  }
  if (loopOnly) return true;

  g.couplerDirection1 = {(R1.x - L1.x) / c, (R1.y - L1.y) / c};
  const Point arm = Sub(linkage.poses[0].point, L1);
  g.bodyAlong = Dot(arm, g.couplerDirection1);
  g.bodyAcross = Cross(g.couplerDirection1, arm);
  g.bodyAngleDeg1 = linkage.poses[0].angleDeg;
  // The coupler direction is u / c from a left driver, -u / c from a right
  // one, and the left pin is D or D + u.
  const double along = g.bodyAlong / c, across = g.bodyAcross / c;
  if (driver == Hand::Left) {
    g.bodyOnU = {along, across};
    g.turnOnU = {g.couplerDirection1.x / c, g.couplerDirection1.y / c};
  } else {
    g.bodyOnU = {1 - along, -across};
    g.turnOnU = {-g.couplerDirection1.x / c, -g.couplerDirection1.y / c};
  }

  g.leftGround =
      CaseHasSlider(linkage.caseNumber, Hand::Left) ? linkage.left.pins[0] : linkage.left.pivot;
  g.rightGround =
      CaseHasSlider(linkage.caseNumber, Hand::Right) ? linkage.right.pins[0] : linkage.right.pivot;
  return true;
}

Pose BodyPose(const LinkageGeometry& g, const LinkagePosition& p) {
  const double turn = std::atan2(p.bodyTurn.y, p.bodyTurn.x);
  return {p.bodyPoint, g.bodyAngleDeg1 + turn * (180 / kPi)};
}

double DriverValueAt(const LinkageGeometry& g, const Linkage& linkage, int i) {
  return DriverValueOf(g, linkage.side(g.driver).pins[i]);
}

double DriverValueOf(const LinkageGeometry& g, Point pin) {
  const Point rel = Sub(pin, g.driveBase);
  if (g.driverSlides) return Dot(rel, g.driveDirection);
  return std::atan2(rel.y, rel.x);
}

int ModeAt(const LinkageGeometry& g, const Linkage& linkage, int i) {
  return ModeOf(g, linkage.side(g.driver).pins[i], linkage.side(Other(g.driver)).pins[i]);
}

int ModeOf(const LinkageGeometry& g, Point D, Point X) {
  const Point toPin = Sub(X, D);
  // |side| against the slack times the lengths it is a product of, compared
  // squared: no square roots on the map's path.
  double side = 0, sizeSquared = 0;
  if (!g.drivenSlides) {
    const Point v = Sub(g.drivenBase, D);
    side = Cross(v, toPin);
    sizeSquared = Dot(v, v) * Dot(toPin, toPin);
  } else {
    side = Dot(toPin, g.drivenDirection);
    sizeSquared = g.couplerSquared;
  }
  if (!(side * side > kDeadPointSlack * kDeadPointSlack * sizeSquared)) return 0;
  return side > 0 ? 1 : -1;
}

double TransmissionCosine(const LinkageGeometry& g, double value) {
  if (g.driverSlides) return g.q0 + g.q1 * value;
  return g.q0 + g.q1 * std::cos(value - g.gamma);
}

ClosingRange ClosingRangeOf(const LinkageGeometry& g) {
  ClosingRange range;
  if (g.q1 == 0) {
    // The transmission does not depend on the driver.
    if (std::fabs(g.q0) <= 1 + kDeadPointSlack) {
      range.everywhere = true;
      range.count = 1;
      range.parts[0] = g.driverSlides ? DriverInterval{-std::numeric_limits<double>::infinity(),
                                                       std::numeric_limits<double>::infinity()}
                                      : DriverInterval{-kPi, kPi};
    }
    return range;
  }
  // The ends are the exact dead points; the allowance only decides whether
  // an end is reached at all (a touch joins two arcs into one).
  double lo = (-1 - g.q0) / g.q1;
  double hi = (1 - g.q0) / g.q1;
  if (g.driverSlides) {
    if (lo > hi) std::swap(lo, hi);
    range.count = 1;
    range.parts[0] = {lo, hi};
    return range;
  }
  // cos(x - gamma) in [lo, hi] (q1 > 0).
  const double slack = kDeadPointSlack / g.q1;
  const double lowEnd = std::acos(std::clamp(lo, -1.0, 1.0));   // cos = lo
  const double highEnd = std::acos(std::clamp(hi, -1.0, 1.0));  // cos = hi
  if (lo <= -1 + slack && hi >= 1 - slack) {
    range.everywhere = true;
    range.count = 1;
    range.parts[0] = {-kPi, kPi};
  } else if (hi < -1 - slack || lo > 1 + slack) {
    range.count = 0;
  } else if (hi >= 1 - slack) {
    range.count = 1;
    range.parts[0] = Arc(g.gamma - lowEnd, 2 * lowEnd);
  } else if (lo <= -1 + slack) {
    range.count = 1;
    range.parts[0] = Arc(g.gamma + highEnd, 2 * (kPi - highEnd));
  } else {
    range.count = 2;
    range.parts[0] = Arc(g.gamma + highEnd, lowEnd - highEnd);
    range.parts[1] = Arc(g.gamma - lowEnd, lowEnd - highEnd);
  }
  return range;
}

}  // namespace kynex::kinematics
