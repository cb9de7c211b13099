// The sweep of the driver through the three body positions, shared by every
// linkage: the range a turning link covers (the shorter way round), the
// steps, the checks against the solver's configuration and the jam rule.
// What a step computes is passed in; a sliding driver brings its own range.
#pragma once

#include <array>
#include <functional>

#include "animation/angle_match.h"
#include "animation/sweep_run.h"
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
bool ChooseSweepRange(const PositionAngles& a, const PositionAngles& f, SweepRange& range,
                      double leastAngle = kLeastSweepAngle);

// What differs between the sweeps of the linkages. Each rule shapes a
// linkage's step schedule, and so how many frames its display shows and
// which body positions a pass compares with the solver's.
struct SweepRules {
  double tolerance = kAngleTolerance;  // of the three mismatch checks
  // The two step lengths are rounded to single precision before they are
  // added up, as the slider-link-link and double-slider schedules are: the
  // rounding decides whether the last step of a segment still lands inside
  // it, so such a pass has 11 to 13 steps.
  bool singlePrecisionSteps = false;
  // When the second segment has no step (the middle lies within one step of
  // the end), the final step is compared with the middle position's angle as
  // well, so that the middle body position is still checked.
  bool finalChecksMiddleWhenSegmentEmpty = false;
  // The second segment's share of the ten steps is taken as
  // (max - middle) / span * 10, the double slider's form, rather than
  // 10 * (max - middle) / span: the two can differ in the last bit, and so
  // round to different step counts exactly at a half.
  bool shareThenTimesTen = false;
};

// The passes of an animation on `run`: sweep, show, and again in the other
// mode while a pass asks for it (the display's end sequence allows two at
// most); then the run is stored and backFromAnimation = 1.
void RunPasses(Context& ctx, SweepRun& run, const std::function<void()>& sweep,
               const std::function<void()>& show);

// Computes step k at driving angle x into the run's step tables; returns false when
// the loop cannot be closed there (a jam). `compared` receives the angle the
// checks compare with the partners.
using SweepStep = std::function<bool(int k, double x, double& compared)>;

// Runs the steps of one pass: segment 1 from min up to the middle, segment 2
// from the middle on, the final step at max, by repeated addition of the two
// step lengths. Sets the run's frameCount; a mismatch sets secondModeNeeded;
// a jam stops the pass with frameCount = good steps (at least 1), jammed and
// secondModeNeeded.
void SweepThrough(SweepRun& run, const SweepRange& range, const SweepRules& rules,
                  const SweepStep& step);

}  // namespace kynex::animation
