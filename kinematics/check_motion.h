// The linkage check: whether a solved linkage, moved by its driver the way
// the animation moves it, passes through the body positions (three, or up to
// kMaxPositions) in one assembly mode and in their order without jamming, and
// how well it transmits motion on the way. Exact and in closed form; no
// stepping.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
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
  Order,     // one mode, but the body passes the positions in another order than
             // 1 2 ... N or N ... 2 1 (a driver that turns fully: in neither sense)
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

// One value per body position, positions 1..count at indices 0..count-1, in
// a value of fixed capacity (no allocation on the map's hot path).
template <typename T, int Capacity = kMaxPositions>
struct PerPosition {
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  std::array<T, Capacity> items{};
  int count = 0;

  PerPosition() = default;
  PerPosition(std::initializer_list<T> values) {
    for (const T& v : values) items[static_cast<unsigned>(count++)] = v;
  }
  int size() const { return count; }
  T& operator[](int i) { return items[static_cast<unsigned>(i)]; }
  const T& operator[](int i) const { return items[static_cast<unsigned>(i)]; }
  T* begin() { return items.data(); }
  T* end() { return items.data() + count; }
  const T* begin() const { return items.data(); }
  const T* end() const { return items.data() + count; }
  bool operator==(const PerPosition& o) const {
    if (count != o.count) return false;
    for (int i = 0; i < count; ++i)
      if (!(items[static_cast<unsigned>(i)] == o.items[static_cast<unsigned>(i)])) return false;
    return true;
  }
  template <std::size_t N>
  bool operator==(const std::array<T, N>& o) const {
    if (count != static_cast<int>(N)) return false;
    for (int i = 0; i < count; ++i)
      if (!(items[static_cast<unsigned>(i)] == o[static_cast<unsigned>(i)])) return false;
    return true;
  }
};

struct MotionCheck {
  Hand driver = Hand::Left;
  bool driverSlides = false;  // the driver value is a travel, not an angle
  // The driving crank turns a whole turn with the loop closed: it reaches
  // the positions cyclically, and its travel is the arc that passes them in
  // turn where one does.
  bool driverTurnsFully = false;

  int positionCount = 3;
  // Assembly mode of each body position for this driver: +1 or -1 as
  // PositionAt names them, 0 for a position at a dead point (both modes).
  PerPosition<int> modes{0, 0, 0};
  // The body positions (1..positionCount) in the order the driver reaches
  // them, from the first reached (where the animation starts) to the last.
  // In order means 1 2 ... N or N ... 2 1.
  PerPosition<int> order{1, 2, 3};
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
  PerPosition<double> transmissionDeg{0.0, 0.0, 0.0};
  double transmissionMinDeg = 0;
  double transmissionMaxDeg = 0;
  // Its least and greatest over a whole turn of a driver that turns fully;
  // NaN for any other driver.
  double transmissionMinFullTurnDeg = std::numeric_limits<double>::quiet_NaN();
  double transmissionMaxFullTurnDeg = std::numeric_limits<double>::quiet_NaN();

  LinkageClass linkageClass = LinkageClass::CrankRocker;
  // A four-bar's code, its links named in the order ground, input (this
  // driver), coupler, output, C for a link that turns fully and R for one
  // that rocks: G and three letters within Grashof's rule (GCCC, GCRR, GRCR,
  // GRRC), S and three on its limit (SCCC, SCRR, SRCR, SRRC, S2X for two
  // pairs of equal links), and for a triple-rocker RRR and the place of its
  // longest link in that order (RRR1 ground ... RRR4 output). Empty for a
  // linkage with a slider.
  std::string_view grashofCode;
  TurningLinks turnsFully;

  Verdict verdict = Verdict::Works;
};

// The driver the animation uses: case 1 the shorter crank (the right one only
// when strictly shorter), case 2 the left crank, case 3 the right crank,
// case 4 the slider with the longer travel (the right one when equal) unless
// only the other one passes distinct places in every position.
Hand DefaultDriver(const Linkage& linkage);
// The same over body positions 1..N (see CheckMotion below).
Hand DefaultDriver(const Linkage& linkage, const PoseList& poses);

// The check with the animation's driver; nothing for a linkage whose coupler
// has no length.
std::optional<MotionCheck> CheckMotion(const Linkage& linkage);
// The check with a chosen driver; nothing when that side cannot drive the
// case (CanDrive) or the coupler has no length.
std::optional<MotionCheck> CheckMotion(const Linkage& linkage, Hand driver);

// The check along body positions 1..N, 3 <= N <= kMaxPositions. The first
// three are the linkage's own (its pins are those of linkage.poses); in
// positions 4..N each side's pin is its pin of position 1 carried with the
// body from linkage.poses[0] to that pose. Nothing, besides the cases above,
// for fewer than three positions. With poses equal to linkage.poses the
// answer is the three-position one.
std::optional<MotionCheck> CheckMotion(const Linkage& linkage, const PoseList& poses);
std::optional<MotionCheck> CheckMotion(const Linkage& linkage, const PoseList& poses, Hand driver);

// The verdict and the least transmission angle alone, exactly as the whole
// check (the animation's driver) gives them, at less cost: for the pivot map,
// which checks a linkage for every candidate. False where CheckMotion gives
// nothing.
struct MotionVerdict {
  Verdict verdict = Verdict::Works;
  double transmissionMinDeg = 0;
};
bool CheckVerdict(const Linkage& linkage, MotionVerdict& out);
// The same along body positions 1..N, as CheckMotion(linkage, poses) gives it.
bool CheckVerdict(const Linkage& linkage, const PoseList& poses, MotionVerdict& out);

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
