/*
 * Samples a linkage's motion by solving its position at successive driver values, and finds the
 * spans worth sampling from the motion check. SampleMotion builds the geometry once and hands one
 * trail through its SampleAt calls. Each closed sample is unwrapped against the one before, so
 * samples sharing a trail must be taken in order along the span.
 */
#include "kinematics/motion_samples.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "kinematics/check_motion.h"

namespace kynex::kinematics {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;
constexpr double kDegrees = 180 / kPi;

// The assembly mode the travel is made in: that of the first position
// reached which is not at a dead point (+1 when all are).
int TravelMode(const MotionCheck& check) {
  // Positions are visited in the order the travel reaches them, not by number; mode 0 marks a dead
  // point, which cannot tell the two assemblies apart.
  for (int position : check.order) {
    const int mode = check.modes[static_cast<unsigned>(position - 1)];
    if (mode != 0) return mode;
  }
  return 1;
}

}  // namespace

namespace {

MotionSpans SpansFrom(const LinkageGeometry& g, const MotionCheck& check) {
  MotionSpans s;
  s.driverSlides = g.driverSlides;
  s.travel = {check.travelFrom, check.travelTo};
  // The closing range is asked for only when the driver is a crank.
  s.turnsFully = !g.driverSlides && ClosingRangeOf(g).everywhere;
  // Filled in even when turnsFully is false, so that flag has to be read before this span is used.
  s.turn = {check.travelFrom, check.travelFrom + 2 * kPi};
  s.mode = TravelMode(check);
  return s;
}

}  // namespace

std::optional<MotionSpans> SpansOf(const Linkage& linkage, Hand driver) {
  const std::optional<LinkageGeometry> g = MakeLinkageGeometry(linkage, driver);
  const std::optional<MotionCheck> check = CheckMotion(linkage, driver);
  if (!g || !check) return std::nullopt;
  return SpansFrom(*g, *check);
}

std::optional<MotionSpans> SpansOf(const Linkage& linkage, const PoseList& poses, Hand driver) {
  const std::optional<LinkageGeometry> g = MakeLinkageGeometry(linkage, driver);
  const std::optional<MotionCheck> check = CheckMotion(linkage, poses, driver);
  if (!g || !check) return std::nullopt;
  return SpansFrom(*g, *check);
}

double SpanValue(SampleSpan span, std::size_t k, std::size_t n) {
  if (n > 1 && k + 1 == n) return span.to;
  // A single sample takes t = 0, which avoids dividing by n - 1 = 0. With n = 5, k = 2 lies
  // halfway along the span.
  const double t = n > 1 ? static_cast<double>(k) / static_cast<double>(n - 1) : 0.0;
  return span.from + t * (span.to - span.from);
}

MotionSample SampleAt(const LinkageGeometry& g, double value, int mode, SampleTrail& trail) {
  MotionSample s;
  s.driverValue = value;
  s.joints = PositionAt(g, value, mode);
  s.closes = s.joints.closes;
  // Returning here leaves the trail untouched, so after a gap the angles continue from the last
  // sample that closed.
  if (!s.closes) {
    s.body = {{kNaN, kNaN}, kNaN};
    s.transmissionDeg = kNaN;
    s.drivenValue = kNaN;
    return s;
  }
  s.body = BodyPose(g, s.joints);
  const double q = TransmissionCosine(g, value);
  s.transmissionDeg = std::acos(std::fmin(std::fabs(q), 1.0)) * kDegrees;
  const Point pin = g.driver == Hand::Left ? s.joints.rightPin : s.joints.leftPin;
  // A driven slider's value is its pin's offset from the base projected on the guide direction; it
  // needs no unwrapping, unlike the crank angle below, which shifts by whole turns. After 3.1, a
  // raw -3.1 becomes about 3.18.
  if (g.drivenSlides) {
    s.drivenValue = (pin.x - g.drivenBase.x) * g.drivenDirection.x +
                    (pin.y - g.drivenBase.y) * g.drivenDirection.y;
  } else {
    s.drivenValue = std::atan2(pin.y - g.drivenBase.y, pin.x - g.drivenBase.x);
    if (trail.started)
      s.drivenValue += 2 * kPi * std::round((trail.drivenAngle - s.drivenValue) / (2 * kPi));
  }
  // The step from the previous angle is cut to at most a half turn: after 170, a raw -170 gives a
  // step of 20 and so 190.
  if (trail.started)
    s.body.angleDeg =
        trail.bodyAngleDeg + std::remainder(s.body.angleDeg - trail.bodyAngleDeg, 360.0);
  trail = {true, s.drivenValue, s.body.angleDeg};
  return s;
}

bool SampleMotion(const Linkage& linkage, Hand driver, SampleSpan span, int mode,
                  std::span<MotionSample> out) {
  const std::optional<LinkageGeometry> geometry = MakeLinkageGeometry(linkage, driver);
  if (!geometry) return false;
  SampleTrail trail;
  for (std::size_t k = 0; k < out.size(); ++k)
    out[k] = SampleAt(*geometry, SpanValue(span, k, out.size()), mode, trail);
  return true;
}

}  // namespace kynex::kinematics
