#include "kinematics/travel_samples.h"

#include <cmath>
#include <limits>

namespace kynex::kinematics {

int TravelMode(const MotionCheck& check) {
  for (int position : check.order) {
    const int mode = check.modes[static_cast<unsigned>(position - 1)];
    if (mode != 0) return mode;
  }
  return 1;
}

bool SampleTravel(const Linkage& linkage, const MotionCheck& check, std::span<TravelSample> out) {
  const std::optional<LinkageGeometry> g = MakeLinkageGeometry(linkage, check.driver);
  if (!g || out.empty()) return false;
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const int mode = TravelMode(check);
  const std::size_t n = out.size();
  const double span = check.travelTo - check.travelFrom;
  bool turned = false;  // a body angle has been given, so the next follows on from it
  double lastAngle = 0;
  for (std::size_t k = 0; k < n; ++k) {
    TravelSample& s = out[k];
    // The ends exactly, so that the first and last samples are the body positions.
    s.driverValue = k + 1 == n && n > 1 ? check.travelTo
                                        : check.travelFrom + span * (static_cast<double>(k) /
                                                                     static_cast<double>(n - 1 ? n - 1 : 1));
    s.position = PositionAt(*g, s.driverValue, mode);
    if (!s.position.closes) {
      s.body = {{nan, nan}, nan};
      continue;
    }
    s.body = BodyPose(*g, s.position);
    if (turned) s.body.angleDeg = lastAngle + std::remainder(s.body.angleDeg - lastAngle, 360.0);
    lastAngle = s.body.angleDeg;
    turned = true;
  }
  return true;
}

}  // namespace kynex::kinematics
