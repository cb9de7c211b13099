// What solving one side gives: a status and up to two solutions, in a fixed
// small value (the pivot map solves sides millions of times a second), and
// the limits that decide the status. Every limit is relative: lengths are
// measured in problem spans (ProblemScale), directions by the sine between
// them.
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <new>

#include "kinematics/types.h"

namespace kynex::kinematics {

enum class SynthesisStatus : std::uint8_t {
  Solved,          // count >= 1 solutions, each exact to rounding
  Singular,        // the conditions do not fix the pin: a whole line (or plane)
                   // of pins, or none, e.g. two equal body positions
  NoRealRoot,      // a slider with a given pin coordinate: no finite pin exists
  IllConditioned,  // a pin exists but double precision cannot carry it at this
                   // scale: too far away, or too nearly singular
  InvalidProblem,  // (whole problems only) a case outside 1..4, or a side whose
                   // kind the case does not allow
};

// Below this, relative to its own unit, a quantity is zero to the precision of
// the data: a determinant against the product of its rows, a row against the
// problem span, a turn's chord. Then the side is Singular.
inline constexpr double kRoundoffLimit = 64 * DBL_EPSILON;  // 1.4e-14
// Below this (same units) the answer would keep fewer than about 8 of its 16
// digits: IllConditioned.
inline constexpr double kIllConditionedLimit = 1e-8;
// A pin farther than this many problem spans from the body's reference point
// in position 1 (a crank's: from its pivot) is IllConditioned; a root of a
// given-coordinate slider that far out is the useless root at infinity and is
// left out (IllConditioned when no root is left).
inline constexpr double kFarSpans = 1e7;

// Room for the two solutions a side can have. Only those a result counts are
// ever made or read; the others are left unmade, so a result costs nothing
// to create beyond what it holds (zeroing two unused solutions on every call
// would cost more than solving a crank side).
class SolutionSlots {
 public:
  // Puts a solution in slot i.
  void Put(std::size_t i, const SideSolution& s) {
    ::new (raw_ + i * sizeof(SideSolution)) SideSolution(s);
  }
  // A slot that has been made.
  SideSolution& operator[](std::size_t i) {
    return *std::launder(reinterpret_cast<SideSolution*>(raw_ + i * sizeof(SideSolution)));
  }
  const SideSolution& operator[](std::size_t i) const {
    return *std::launder(reinterpret_cast<const SideSolution*>(raw_ + i * sizeof(SideSolution)));
  }

 private:
  alignas(SideSolution) std::byte raw_[2 * sizeof(SideSolution)];
};

struct SideResult {
  SynthesisStatus status = SynthesisStatus::Singular;
  std::uint8_t count = 0;   // solutions[0 .. count) are made, none unless Solved
  SolutionSlots solutions;  // ascending free coordinate for PinX / PinY
};

}  // namespace kynex::kinematics
