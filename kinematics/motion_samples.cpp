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

}  // namespace

namespace {

MotionSpans SpansFrom(const LinkageGeometry& g, const MotionCheck& check) {
  MotionSpans s;
  s.driverSlides = g.driverSlides;
  s.travel = {check.travelFrom, check.travelTo};
  s.turnsFully = !g.driverSlides && ClosingRangeOf(g).everywhere;
  s.turn = {check.travelFrom, check.travelFrom + 2 * kPi};
  for (int k = 0; k < check.order.size(); ++k) {
    const int m = check.modes[check.order[k] - 1];
    if (m != 0) {
      s.mode = m;
      break;
    }
  }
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

bool SampleMotion(const Linkage& linkage, Hand driver, SampleSpan span, int mode,
                  std::span<MotionSample> out) {
  const std::optional<LinkageGeometry> geometry = MakeLinkageGeometry(linkage, driver);
  if (!geometry) return false;
  const LinkageGeometry& g = *geometry;
  const Hand driven = driver == Hand::Left ? Hand::Right : Hand::Left;
  const std::size_t n = out.size();
  double previous = kNaN;  // the driven crank's angle at the last sample that closed
  for (std::size_t k = 0; k < n; ++k) {
    MotionSample& s = out[k];
    // From the ends inwards, so that both ends are the span's own values.
    const double t = n > 1 ? static_cast<double>(k) / static_cast<double>(n - 1) : 0.0;
    s.driverValue = k + 1 == n && n > 1 ? span.to : span.from + t * (span.to - span.from);
    s.joints = PositionAt(g, s.driverValue, mode);
    s.closes = s.joints.closes;
    if (!s.closes) {
      s.body = {{kNaN, kNaN}, kNaN};
      s.transmissionDeg = kNaN;
      s.drivenValue = kNaN;
      continue;
    }
    s.body = BodyPose(g, s.joints);
    const double q = TransmissionCosine(g, s.driverValue);
    s.transmissionDeg = std::acos(std::fmin(std::fabs(q), 1.0)) * kDegrees;
    const Point pin = driven == Hand::Left ? s.joints.leftPin : s.joints.rightPin;
    if (g.drivenSlides) {
      s.drivenValue = (pin.x - g.drivenBase.x) * g.drivenDirection.x +
                      (pin.y - g.drivenBase.y) * g.drivenDirection.y;
    } else {
      double a = std::atan2(pin.y - g.drivenBase.y, pin.x - g.drivenBase.x);
      if (!std::isnan(previous)) a += 2 * kPi * std::round((previous - a) / (2 * kPi));
      s.drivenValue = a;
      previous = a;
    }
  }
  return true;
}

}  // namespace kynex::kinematics
