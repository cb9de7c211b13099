// Position analysis of a solved linkage: where every joint and the body are
// for one value of the driver, in one assembly mode, and the driver values
// at which the loop closes at all.
//
// The driver is a crank or a slider. A crank's value is its angle in
// radians, fixed pivot to pin, measured like every angle of the plane; a
// slider's value is its travel along its guide (direction guideAngle) from
// its pin in position 1.
//
// Everything a position needs is worked out once per linkage and driver
// (LinkageGeometry), so that one position costs a circle-circle or a
// line-circle intersection and the body's rigid motion.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "kinematics/types.h"

namespace kynex::kinematics {

// The loop closes where the transmission cosine (see LinkageGeometry) lies in
// [-1, 1]. Beyond that by at most this much is a dead point reached up to
// rounding, and the driven joint is placed at the dead point: the cosine is a
// ratio of the linkage's own lengths, so the allowance is the same at every
// scale.
constexpr double kDeadPointSlack = 1e-10;

// Per-linkage constants for one driver.
//
// The transmission cosine q tells whether and how the loop closes:
// - driven crank: q = cos mu, mu the angle at the driven pin between the
//   coupler and the driven crank (q = 1 folded, q = -1 stretched out);
// - driven slider: q = h / coupler, h the driving pin's signed distance from
//   the driven guide along its normal (q = +-1: the coupler stands square to
//   the guide).
// A crank driver gives q = q0 + q1 cos(x - gamma) with q1 >= 0; a slider
// driver gives q = q0 + q1 x.
struct LinkageGeometry {
  int caseNumber = 1;
  Hand driver = Hand::Left;
  bool driverSlides = false;
  bool drivenSlides = false;

  // Driving side: the crank's fixed pivot and length, or the guide's origin
  // (the pin in position 1) and unit direction.
  Point driveBase;
  double driveLength = 0;
  Point driveDirection;
  // Driven side, the same way.
  Point drivenBase;
  double drivenLength = 0;
  Point drivenDirection;

  double coupler = 0;  // pin to pin

  double q0 = 0;
  double q1 = 0;
  double gamma = 0;

  // Circle-circle intersection: c^2 - r^2 of coupler and driven crank, and
  // 1 / (2 c r) for the transmission cosine.
  double couplerMinusDrivenSquared = 0;
  double couplerPlusDrivenSquared = 0;
  double inverseTwiceCouplerDriven = 0;
  double couplerSquared = 0;
  double inverseCoupler = 0;

  // The body rides on the coupler: its reference point relative to the left
  // pin in the coupler's frame of position 1 (along the coupler, left pin to
  // right pin, and across it), and its angle in position 1.
  double bodyAlong = 0;
  double bodyAcross = 0;
  Point couplerDirection1;  // unit, left pin to right pin, position 1
  double bodyAngleDeg1 = 0;
  // With u the vector from the driving pin D to the driven one, the body
  // point is D + a u + b perp(u) for bodyOnU = (a, b), and the cosine and
  // sine of the body's turn are (k . u, k x u) for turnOnU = k.
  Point bodyOnU;
  Point turnOnU;

  // Fixed joints: crank pivots, or the guide's origin for a slider.
  Point leftGround;
  Point rightGround;
};

// The constants for `driver`; nothing when that side cannot drive the case
// (CanDrive), or when the coupler has no length.
std::optional<LinkageGeometry> MakeLinkageGeometry(const Linkage& linkage, Hand driver);
// The same into `out`, false for nothing: no copy on the map's path. With
// `loopOnly` only what tells whether and how the loop closes (the sides, the
// coupler, q0 and q1): no gamma and nothing of the body.
bool MakeLinkageGeometry(const Linkage& linkage, Hand driver, LinkageGeometry& out,
                         bool loopOnly = false);

// One position of the linkage.
struct LinkagePosition {
  bool closes = false;  // false: no joint but the driving pin is meaningful
  Point leftGround;
  Point rightGround;
  Point leftPin;
  Point rightPin;
  // The body's rigid motion from position 1: where its reference point is,
  // and the cosine and sine of the angle it has turned through.
  Point bodyPoint;
  Point bodyTurn;
};

// The linkage with the driver at `value`, in assembly mode `mode` (+1 or -1):
// - driven crank: +1 puts the driven pin to the left of the line from the
//   driving pin to the driven crank's fixed pivot, -1 to its right;
// - driven slider: +1 puts the driven pin farther along its guide's
//   direction than the foot of the perpendicular from the driving pin, -1
//   short of it.
// Where the loop does not close (or the driven crank's pivot lies on the
// driving pin, where no position is determined), closes is false and the
// driven pin and the body are NaN.
// Inline (below): a position is cheap enough for a call to show.
inline LinkagePosition PositionAt(const LinkageGeometry& g, double value, int mode);

// The body's pose in a position that closes, its angle in degrees within a
// half turn of position 1's. Kept apart from PositionAt: the arctangent costs
// more than the rest of a position, and a drawing needs only the turn.
Pose BodyPose(const LinkageGeometry& g, const LinkagePosition& p);

// The driver's value in body position i (0, 1, 2) of the linkage.
double DriverValueAt(const LinkageGeometry& g, const Linkage& linkage, int i);
// The same where the driving pin is at `pin`.
double DriverValueOf(const LinkageGeometry& g, Point pin);

// The assembly mode in which the linkage sits in body position i: +1 or -1
// as for PositionAt, 0 when the position is a dead point (both modes meet).
int ModeAt(const LinkageGeometry& g, const Linkage& linkage, int i);
// The same with the driving pin at `driving` and the driven one at `driven`.
int ModeOf(const LinkageGeometry& g, Point driving, Point driven);

// The transmission cosine at a driver value.
double TransmissionCosine(const LinkageGeometry& g, double value);

// Driver values at which the loop closes: whole turns or the whole guide, at
// most two arcs of a crank's angle, at most one interval of a slider's
// travel. An arc runs from `from` in (-pi, pi] up to `to` (to > from, less
// than a turn later); an interval may be unbounded (parallel guides).
struct DriverInterval {
  double from = 0;
  double to = 0;
};
struct ClosingRange {
  bool everywhere = false;  // then count is 1 and the part is the whole turn or line
  int count = 0;
  std::array<DriverInterval, 2> parts{};
};
ClosingRange ClosingRangeOf(const LinkageGeometry& g);

inline LinkagePosition PositionAt(const LinkageGeometry& g, double value, int mode) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  LinkagePosition p;
  p.leftGround = g.leftGround;
  p.rightGround = g.rightGround;

  Point D;
  if (g.driverSlides) {
    D = {g.driveBase.x + value * g.driveDirection.x, g.driveBase.y + value * g.driveDirection.y};
  } else {
    D = {g.driveBase.x + g.driveLength * std::cos(value),
         g.driveBase.y + g.driveLength * std::sin(value)};
  }

  // u runs from the driving pin to the driven one.
  const double sigma = mode < 0 ? -1.0 : 1.0;
  double ux = nan, uy = nan;
  if (!g.drivenSlides) {
    // The circle of the coupler about D meets that of the driven crank.
    const double vx = g.drivenBase.x - D.x, vy = g.drivenBase.y - D.y;
    const double d2 = vx * vx + vy * vy;
    const double q = (g.couplerPlusDrivenSquared - d2) * g.inverseTwiceCouplerDriven;
    p.closes = std::fabs(q) <= 1 + kDeadPointSlack && d2 > 0;
    if (p.closes) {
      const double inv = 1 / d2;
      const double along = 0.5 * (g.couplerMinusDrivenSquared + d2) * inv;
      const double h2 = g.couplerSquared * inv - along * along;
      const double h = sigma * std::sqrt(h2 > 0 ? h2 : 0);  // a dead point, up to rounding
      ux = along * vx - h * vy;
      uy = along * vy + h * vx;
    }
  } else {
    // The circle of the coupler about D meets the driven guide S + s w.
    const Point w = g.drivenDirection;
    const double ex = D.x - g.drivenBase.x, ey = D.y - g.drivenBase.y;
    const double en = w.x * ey - w.y * ex;
    p.closes = std::fabs(en * g.inverseCoupler) <= 1 + kDeadPointSlack;
    if (p.closes) {
      const double h2 = g.couplerSquared - en * en;
      const double s = sigma * std::sqrt(h2 > 0 ? h2 : 0);
      // The foot of the perpendicular from D is D - en n, n = (-w.y, w.x).
      ux = s * w.x + en * w.y;
      uy = s * w.y - en * w.x;
    }
  }
  const Point X{D.x + ux, D.y + uy};
  if (g.driver == Hand::Left) {
    p.leftPin = D;
    p.rightPin = X;
  } else {
    p.leftPin = X;
    p.rightPin = D;
  }
  // The rigid motion of the coupler from position 1 carries the body; both
  // are linear in u (NaN where the loop does not close).
  p.bodyPoint = {D.x + g.bodyOnU.x * ux - g.bodyOnU.y * uy,
                 D.y + g.bodyOnU.x * uy + g.bodyOnU.y * ux};
  p.bodyTurn = {g.turnOnU.x * ux + g.turnOnU.y * uy, g.turnOnU.x * uy - g.turnOnU.y * ux};
  return p;
}

}  // namespace kynex::kinematics
