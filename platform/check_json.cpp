/*
 * Turns the results of the linkage calculations into JSON values for output. CheckToJson writes
 * the same keys for every check and puts null where a value does not apply, so a reader can rely
 * on each key being there. SliderSolutionsToJson gives a bare list of points, which is empty when
 * nothing was solved.
 */
#include "platform/check_json.h"

#include <cmath>
#include <numbers>

namespace kynex {

using nlohmann::json;

namespace {

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

template <typename T>
json ListOf(const kinematics::PerPosition<T>& values) {
  json list = json::array();
  for (const T& v : values) list.push_back(v);
  return list;
}

// A number, or null where there is none.
json NumberOrNull(double v) { return std::isfinite(v) ? json(v) : json(nullptr); }

}  // namespace

json CheckToJson(const kinematics::MotionCheck& c) {
  json j;
  j["driver"] = std::string(kinematics::HandWord(c.driver));
  j["driverSlides"] = c.driverSlides;
  j["modes"] = ListOf(c.modes);
  j["order"] = ListOf(c.order);
  j["standsStill"] = c.standsStill;
  j["verdict"] = std::string(kinematics::VerdictWord(c.verdict));
  j["closes"] = c.closes;
  // The jam fields are filled only when the loop fails to close and a finite driver value was
  // recorded. At most one of angle and travel is then a number: a turning driver that jams at pi/2
  // gives jamDriverAngle 90 and a null jamDriverTravel, while a sliding one gives its travel
  // unconverted.
  const bool jam = !c.closes && std::isfinite(c.jamDriverValue);
  j["jamDriverAngle"] = jam && !c.driverSlides ? json(Degrees(c.jamDriverValue)) : json(nullptr);
  j["jamDriverTravel"] = jam && c.driverSlides ? json(c.jamDriverValue) : json(nullptr);
  j["jamJoint"] = jam ? json(std::string(kinematics::HandWord(c.jamJoint))) : json(nullptr);
  j["jamKind"] = jam ? json(std::string(kinematics::DeadJointWord(c.jamKind))) : json(nullptr);
  j["transmissionAngles"] = ListOf(c.transmissionDeg);
  j["transmissionAngleMin"] = c.transmissionMinDeg;
  j["transmissionAngleMax"] = c.transmissionMaxDeg;
  j["transmissionAngleMinFullTurn"] = NumberOrNull(c.transmissionMinFullTurnDeg);
  j["transmissionAngleMaxFullTurn"] = NumberOrNull(c.transmissionMaxFullTurnDeg);
  j["linkageClass"] = std::string(kinematics::LinkageClassWord(c.linkageClass));
  j["grashofCode"] = c.grashofCode.empty() ? json(nullptr) : json(std::string(c.grashofCode));
  j["turnsFully"] = {{"left", c.turnsFully.left},
                     {"right", c.turnsFully.right},
                     {"coupler", c.turnsFully.coupler}};
  return j;
}

json SliderSolutionsToJson(const kinematics::SideResult& result) {
  // Only the first `count` solutions are read, and only when the status is Solved; each becomes a
  // two-number array.
  json roots = json::array();
  if (result.status == kinematics::SynthesisStatus::Solved)
    for (int i = 0; i < result.count; ++i)
      roots.push_back({result.solutions[i].pins[0].x, result.solutions[i].pins[0].y});
  return roots;
}

}  // namespace kynex
