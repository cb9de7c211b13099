// The size of a problem, the unit every tolerance of the synthesis is
// relative to: the span of the points the user typed.
#pragma once

#include "kinematics/types.h"

namespace kynex::kinematics {

// The larger of the x and y extents of the three body points, each crank
// side's pivot and each given pin coordinate (an x widens only the x extent,
// a y only the y extent). Where all of them coincide, the largest coordinate
// magnitude among them stands in, and 1 where that is 0 too: never 0.
// A side's kind decides what it adds.
double ProblemScale(const Poses& poses, const Side& left, const Side& right);
double ProblemScale(const Problem& problem);
// The same for a problem of which only one side is known.
double ProblemScale(const Poses& poses, const Side& side);

}  // namespace kynex::kinematics
