// The motion of a solved linkage sampled over its driver's travel: where
// every joint and the body are at evenly spaced driver values, with the
// transmission angle and the driven side's value, for plots and drawings.
#pragma once

#include <optional>
#include <span>

#include "kinematics/position_analysis.h"
#include "kinematics/types.h"

namespace kynex::kinematics {

struct MotionSample {
  double driverValue = 0;  // a crank's angle (radians) or a slider's travel
  bool closes = false;     // false: only the driving pin is meaningful
  LinkagePosition joints;
  // NaN where the loop does not close. The angle (degrees) runs on
  // continuously from sample to sample (it may pass a half turn), starting
  // within a half turn of position 1's.
  Pose body;
  // Acute, in degrees, as the check measures it; NaN where it does not close.
  double transmissionDeg = 0;
  // The driven crank's angle (radians, kept continuous from sample to
  // sample), or the driven slider's travel along its guide from its pin in
  // position 1; NaN where the loop does not close.
  double drivenValue = 0;
};

struct SampleSpan {
  double from = 0;
  double to = 0;
};

// The spans a plot of the motion shows for one driver: the travel the
// check finds (first position reached to the last), and a whole turn from
// the travel's start when the driver is a crank whose loop closes at every
// angle. `mode` is the assembly mode of the first position reached (of the
// next when that one is a dead point), in which the travel is sampled.
struct MotionSpans {
  SampleSpan travel;
  bool turnsFully = false;
  SampleSpan turn;
  int mode = 1;
  bool driverSlides = false;
};

// Nothing when the side cannot drive the case or the coupler has no length.
std::optional<MotionSpans> SpansOf(const Linkage& linkage, Hand driver);
// The same for the travel through body positions 1..N.
std::optional<MotionSpans> SpansOf(const Linkage& linkage, const PoseList& poses, Hand driver);

// The k-th of n driver values evenly spaced over the span (0 <= k < n), the
// last the span's end itself rather than a sum that rounds.
double SpanValue(SampleSpan span, std::size_t k, std::size_t n);

// What one sample carries on to the next: the angles it keeps continuous.
struct SampleTrail {
  bool started = false;  // a sample that closes has been taken
  double drivenAngle = 0;
  double bodyAngleDeg = 0;
};

// The linkage at one driver value in assembly mode `mode`, following on
// from `trail` (and updating it).
MotionSample SampleAt(const LinkageGeometry& g, double value, int mode, SampleTrail& trail);

// The linkage at out.size() driver values evenly spaced from span.from to
// span.to (both included; one sample takes span.from), in assembly mode
// `mode` (+1 or -1, as PositionAt names them). False, and nothing written,
// when the side cannot drive the case or the coupler has no length.
bool SampleMotion(const Linkage& linkage, Hand driver, SampleSpan span, int mode,
                  std::span<MotionSample> out);

}  // namespace kynex::kinematics
