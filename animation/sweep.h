// The sweep of a driving link through the three body positions, shared by
// every linkage that is driven by a turning link: the range it covers (the
// shorter way round), the step angles, the checks against the solver's
// configuration and the jam rule. What a step computes is passed in.
#pragma once

#include <array>
#include <functional>

#include "animation/angle_match.h"
#include "common/stage.h"

namespace kynex::animation {

// Driving angles closer than this leave the sweep without a usable step,
// whatever the linkage (LeastSweepAngleOf gives a linkage's own, coarser).
constexpr double kLeastSweepAngle = 1e-9;

// Angles of the three body positions, indices 1..3 (0 unused).
using PositionAngles = std::array<double, 4>;

struct SweepRange {
  double min = 0;
  double middle = 0;
  double max = 0;
  // The angles the solver found for the compared link at those positions.
  double minPartner = 0;
  double middlePartner = 0;
  double maxPartner = 0;
  // Body positions at the minimum, middle and maximum.
  int minPosition = 1;
  int middlePosition = 0;
  int maxPosition = 1;
  bool normalised = false;  // the range runs across +-pi
};

// The range of the driving angles a(1..3) with their partners f(1..3): the
// given angles, or the angles with a full turn added to the negative ones
// when that range is shorter. Returns false when the angles leave no middle
// or two of them lie within leastAngle (the linkage does not move).
bool ChooseSweepRange(const SharedState& st, const PositionAngles& a, const PositionAngles& f,
                      SweepRange& range, double leastAngle = kLeastSweepAngle);

// What differs between the sweeps of the linkages.
struct SweepRules {
  double tolerance = kAngleTolerance;  // of the three mismatch checks
  bool singlePrecisionSteps = false;   // step lengths rounded to single precision
  // The final step is also checked against the middle when the second
  // segment had no step.
  bool finalChecksMiddleWhenSegmentEmpty = false;
  // The share of the second segment is taken as (max - middle) / span * 10
  // rather than 10 * (max - middle) / span: the two can differ in the last
  // bit, and so round to different step counts exactly at a half.
  bool shareThenTimesTen = false;
};

// The passes of an animation: sweep, show, and again in the other mode while
// a pass asks for it (the display's end sequence allows two at most); then
// backFromAnimation = 1.
void RunPasses(Context& ctx, const std::function<void()>& sweep,
               const std::function<void()>& show);

// Computes step k at driving angle x into the step tables; returns false when
// the loop cannot be closed there (a jam). `compared` receives the angle the
// checks compare with the partners.
using SweepStep = std::function<bool(int k, double x, double& compared)>;

// Runs the steps of one pass: segment 1 from min up to the middle, segment 2
// from the middle on, the final step at max, by repeated addition of the two
// step lengths. Sets frameCount; a mismatch sets secondModeNeeded = 1; a jam
// stops the pass with frameCount = good steps (at least 1), jammed = 1 and
// secondModeNeeded = 1.
void SweepThrough(Context& ctx, const SweepRange& range, const SweepRules& rules,
                  const SweepStep& step);

}  // namespace kynex::animation
