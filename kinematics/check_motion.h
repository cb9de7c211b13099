// The linkage check: whether a solved linkage, moved by its driver the way
// the animation moves it, passes through the three body positions in one
// assembly mode and in their order without jamming, and how well it
// transmits motion on the way. Exact and in closed form; no stepping.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "kinematics/types.h"

namespace kynex::kinematics {

// The first of these that holds (two positions at one driver value give
// TwoModes, see MotionCheck::standsStill).
enum class Verdict : std::uint8_t {
  Jams,      // the loop cannot close somewhere between the first position reached and the last
  TwoModes,  // it closes, but the positions are not all in one assembly mode
  Order,     // one mode, but the body passes the positions in another order than 1 2 3 or 3 2 1
  Works,
};

// Four-bars by Grashof's rule; slider linkages by whether the crank (or, for
// two sliders, the coupler) turns fully.
enum class LinkageClass : std::uint8_t {
  CrankRocker,     // the shortest link is a side link: it turns fully
  DoubleCrank,     // the shortest link is the ground: both side links turn fully
  DoubleRocker,    // the shortest link is the coupler: only it turns fully
  TripleRocker,    // no link turns fully
  ChangePoint,     // a four-bar on Grashof's limit, or a crank and slider whose crank
                   // turns fully through a point where the two modes meet
  CrankSlider,     // the crank turns fully
  RockerSlider,    // the crank rocks between two dead points
  DoubleSlider,    // crossing guides: the coupler turns fully
  ParallelSlider,  // parallel guides: the coupler only translates
};

// What the driven joint does where the loop stops closing.
enum class DeadJoint : std::uint8_t {
  None,
  StretchedOut,   // coupler and driven crank in one line, end to end
  Folded,         // coupler and driven crank in one line, one over the other
  SquareToGuide,  // the coupler stands square to the driven slider's guide
};

// Links that can turn a whole turn relative to the frame.
struct TurningLinks {
  bool left = false;
  bool right = false;
  bool coupler = false;
};

struct MotionCheck {
  Hand driver = Hand::Left;
  bool driverSlides = false;  // the driver value is a travel, not an angle

  // Assembly mode of body positions 1, 2, 3 for this driver: +1 or -1 as
  // PositionAt names them, 0 for a position at a dead point (both modes).
  std::array<int, 3> modes{};
  // The body positions (1..3) in the order the driver reaches them, from the
  // first reached (where the animation starts) to the last.
  std::array<int, 3> order{1, 2, 3};
  // Two body positions need the same driver value, so the driver cannot
  // move the linkage between them. The verdict is then TwoModes: two
  // distinct positions at one driver value are the two modes of that value.
  bool standsStill = false;

  // Driver values at the first and the last position reached. A crank's
  // angles are taken so that the travel runs upwards from `travelFrom`; the
  // values may lie beyond pi when the travel crosses it.
  double travelFrom = 0;
  double travelTo = 0;

  bool closes = true;  // over the whole travel
  // Where the loop first stops closing on the way from the first position
  // reached (an angle in (-pi, pi], or a travel), NaN when it closes.
  double jamDriverValue = std::numeric_limits<double>::quiet_NaN();
  Hand jamJoint = Hand::Right;  // the driven pin, whose joint stretches out or folds
  DeadJoint jamKind = DeadJoint::None;

  // Transmission angle, acute, in degrees: between coupler and driven crank,
  // or between the coupler and the driven guide's normal. At the body
  // positions, and its least and greatest over the travel the linkage makes
  // (up to the jam, when it jams).
  std::array<double, 3> transmissionDeg{};
  double transmissionMinDeg = 0;
  double transmissionMaxDeg = 0;

  LinkageClass linkageClass = LinkageClass::CrankRocker;
  TurningLinks turnsFully;

  Verdict verdict = Verdict::Works;
};

// The driver the animation uses: case 1 the shorter crank (the right one only
// when strictly shorter), case 2 the left crank, case 3 the right crank,
// case 4 the slider with the longer travel (the right one when equal) unless
// only the other one passes three distinct places.
Hand DefaultDriver(const Linkage& linkage);

// The check with the animation's driver; nothing for a linkage whose coupler
// has no length.
std::optional<MotionCheck> CheckMotion(const Linkage& linkage);
// The check with a chosen driver; nothing when that side cannot drive the
// case (CanDrive) or the coupler has no length.
std::optional<MotionCheck> CheckMotion(const Linkage& linkage, Hand driver);

// The verdict and the least transmission angle alone, exactly as the whole
// check (the animation's driver) gives them, at less cost: for the pivot map,
// which checks a linkage for every candidate. False where CheckMotion gives
// nothing.
struct MotionVerdict {
  Verdict verdict = Verdict::Works;
  double transmissionMinDeg = 0;
};
bool CheckVerdict(const Linkage& linkage, MotionVerdict& out);

// "works", "two-modes", "jams", "order".
std::string_view VerdictWord(Verdict v);
// "crank-rocker", "double-crank", "double-rocker", "triple-rocker",
// "change point", "crank-slider", "rocker-slider", "double-slider",
// "parallel-slider".
std::string_view LinkageClassWord(LinkageClass c);
// "", "stretched out", "folded", "square to the guide".
std::string_view DeadJointWord(DeadJoint d);
// "left", "right".
std::string_view HandWord(Hand h);

}  // namespace kynex::kinematics
