#include "kinematics/travel_samples.h"

#include "kinematics/motion_samples.h"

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
  const int mode = TravelMode(check);
  const SampleSpan span{check.travelFrom, check.travelTo};
  SampleTrail trail;
  for (std::size_t k = 0; k < out.size(); ++k) {
    const MotionSample m = SampleAt(*g, SpanValue(span, k, out.size()), mode, trail);
    out[k] = {m.driverValue, m.joints, m.body};
  }
  return true;
}

}  // namespace kynex::kinematics
