// Plain value types of the kinematics core: a problem of three-position
// rigid-body guidance, the solution of one side, and a solved linkage.
// Lengths are in the user's own units; body angles are in degrees as typed,
// every other angle is in radians.
#pragma once

#include <array>
#include <cstdint>

namespace kynex::kinematics {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

// A body position: its reference point and its angle in degrees.
struct Pose {
  Point point;
  double angleDeg = 0;
  bool operator==(const Pose&) const = default;
};

using Poses = std::array<Pose, 3>;  // body positions 1, 2, 3 at indices 0, 1, 2

// Three positions fix a side exactly from any pivot; four and five fix it
// exactly only on the centre-point curve or at the Burmester points; up to
// kMaxPositions are taken by a best fit.
inline constexpr int kMaxExactPositions = 5;
inline constexpr int kMaxPositions = 32;

// Any number of body positions up to kMaxPositions, in a value of fixed
// capacity so that the hot paths never allocate. Index 0 is position 1.
struct PoseList {
  std::array<Pose, kMaxPositions> items{};
  int count = 0;

  PoseList() = default;
  explicit PoseList(const Poses& three) : count(3) {
    for (int i = 0; i < 3; ++i) items[static_cast<unsigned>(i)] = three[static_cast<unsigned>(i)];
  }
  int size() const { return count; }
  bool empty() const { return count == 0; }
  const Pose& operator[](int i) const { return items[static_cast<unsigned>(i)]; }
  Pose& operator[](int i) { return items[static_cast<unsigned>(i)]; }
  // False, and nothing added, when the list is full.
  bool push_back(const Pose& p) {
    if (count >= kMaxPositions) return false;
    items[static_cast<unsigned>(count++)] = p;
    return true;
  }
  const Pose* begin() const { return items.data(); }
  const Pose* end() const { return items.data() + count; }
  bool operator==(const PoseList& o) const {
    if (count != o.count) return false;
    for (int i = 0; i < count; ++i)
      if (!((*this)[i] == o[i])) return false;
    return true;
  }
};

enum class SideKind : std::uint8_t {
  Crank,       // a link from a fixed pivot to a pin on the body
  GuideAngle,  // a slider whose guide direction is given
  PinX,        // a slider whose pin has a given x in position 1
  PinY,        // a slider whose pin has a given y in position 1
};

constexpr bool IsSlider(SideKind kind) { return kind != SideKind::Crank; }

// What the user gives for one side.
struct Side {
  SideKind kind = SideKind::Crank;
  Point pivot;       // Crank: the fixed pivot
  double value = 0;  // GuideAngle: degrees; PinX / PinY: the given coordinate
  bool operator==(const Side&) const = default;
};

enum class Hand : std::uint8_t { Left, Right };
constexpr Hand Other(Hand h) { return h == Hand::Left ? Hand::Right : Hand::Left; }

// caseNumber: a case of kCases (linkage_case.h).
struct Problem {
  int caseNumber = 1;
  Poses poses{};   // positions 1, 2, 3: what the three-position synthesis takes
  PoseList extra;  // positions 4, 5, ... in order; empty for a three-position problem
  Side left;
  Side right;
  const Side& side(Hand h) const { return h == Hand::Left ? left : right; }
  int positionCount() const { return 3 + extra.count; }
  // Every position, 1 to positionCount().
  PoseList AllPoses() const {
    PoseList all(poses);
    for (const Pose& p : extra) all.push_back(p);
    return all;
  }
};

// One solution of one side: the pin on the body in the three positions.
struct SideSolution {
  SideKind kind = SideKind::Crank;
  std::array<Point, 3> pins{};  // positions 1, 2, 3
  Point pivot;                  // Crank: the fixed pivot
  double length = 0;            // Crank: pivot to pin
  double guideAngle = 0;        // slider: direction of the guide, pin 1 towards pin 2,
                                // in (-pi, pi]; for a guide-angle side the typed one
  bool operator==(const SideSolution&) const = default;
};

// A solved linkage: the body positions and the two sides, and the size of
// the problem it solves (ProblemScale), which every tolerance on it is
// relative to.
struct Linkage {
  int caseNumber = 1;
  Poses poses{};
  SideSolution left;
  SideSolution right;
  double scale = 1;
  const SideSolution& side(Hand h) const { return h == Hand::Left ? left : right; }
};

}  // namespace kynex::kinematics

// What each case is, for every user of these types.
#include "kinematics/linkage_case.h"  // IWYU pragma: export
