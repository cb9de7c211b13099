#include "animation/sweep.h"

#include <cmath>
#include <limits>

#include "common/geometry.h"

namespace kynex::animation {

namespace {

struct Extremes {
  double min, middle, max;
  double minPartner, middlePartner, maxPartner;
  int minPosition, middlePosition, maxPosition;
};

// max and min start at position 1; a later angle replaces the max when it is
// larger, else the min when it is smaller. The middle is the one strictly
// between them.
Extremes FindExtremes(const PositionAngles& a, const PositionAngles& f) {
  Extremes e{a[1], 0, a[1], f[1], 0, f[1], 1, 0, 1};
  for (int i = 2; i <= 3; ++i) {
    if (a[i] > e.max) {
      e.max = a[i];
      e.maxPartner = f[i];
      e.maxPosition = i;
    } else if (a[i] < e.min) {
      e.min = a[i];
      e.minPartner = f[i];
      e.minPosition = i;
    }
  }
  for (int i = 1; i <= 3; ++i) {
    if (a[i] > e.min && a[i] < e.max) {
      e.middle = a[i];
      e.middlePartner = f[i];
      e.middlePosition = i;
    }
  }
  return e;
}

void Adopt(const Extremes& e, bool normalised, SweepRange& range) {
  range.min = e.min;
  range.middle = e.middle;
  range.max = e.max;
  range.minPartner = e.minPartner;
  range.middlePartner = e.middlePartner;
  range.maxPartner = e.maxPartner;
  range.minPosition = e.minPosition;
  range.middlePosition = e.middlePosition;
  range.maxPosition = e.maxPosition;
  range.normalised = normalised;
}

constexpr double none = std::numeric_limits<double>::quiet_NaN();

double SingleRounded(double x) { return static_cast<double>(static_cast<float>(x)); }

}  // namespace

bool ChooseSweepRange(const PositionAngles& a, const PositionAngles& f, SweepRange& range,
                      double leastAngle) {
  const Extremes given = FindExtremes(a, f);
  PositionAngles n = a;
  for (int i = 1; i <= 3; ++i)
    if (n[i] < 0) n[i] += 2 * kRecordPi;
  const Extremes turned = FindExtremes(n, f);
  // The crank sweeps the shorter way, across +-pi when that is shorter.
  const bool useTurned = (turned.max - turned.min) < (given.max - given.min);
  Adopt(useTurned ? turned : given, useTurned, range);
  // Written so that a NaN angle counts as "no sweep" too.
  return range.middlePosition != 0 && range.middle - range.min > leastAngle &&
         range.max - range.middle > leastAngle;
}

void RunPasses(Context& ctx, SweepRun& run, const std::function<void()>& sweep,
               const std::function<void()>& show) {
  for (;;) {
    sweep();
    show();
    run.jammed = false;
    if (!run.secondModeNeeded) break;
  }
  StoreRun(ctx.st, run);
  ctx.st.backFromAnimation = 1;
}

void SweepThrough(SweepRun& run, const SweepRange& range, const SweepRules& rules,
                  const SweepStep& step) {
  const double span = range.max - range.min;
  const double share = rules.shareThenTimesTen ? (range.max - range.middle) / span * 10
                                               : 10 * (range.max - range.middle) / span;
  double n = std::nearbyint(share);  // half to even
  if (n == 0) n = 1;
  double s1 = (range.middle - range.min) / (11 - n);
  double s2 = (range.max - range.middle) / n;
  if (rules.singlePrecisionSteps) {
    s1 = SingleRounded(s1);
    s2 = SingleRounded(s2);
  }

  int k = 0;
  // One step, checked against up to two partners (NaN: no check); false on a
  // jam, which ends the pass at once.
  auto take = [&](double x, double partner, double otherPartner = none) {
    ++k;
    double compared = 0;
    // A sweep has at most 13 steps; the table bound is only a safeguard.
    if (k >= kStepTableSize || !step(k, x, compared)) {
      run.jammed = true;
      run.frameCount = (k - 1 == 0) ? 1 : k - 1;
      run.secondModeNeeded = true;
      return false;
    }
    for (double p : {partner, otherPartner})
      if (!std::isnan(p) && AnglesMismatch(compared, p, rules.tolerance))
        run.secondModeNeeded = true;
    return true;
  };

  for (double x = range.min; x <= range.middle; x += s1)
    if (!take(x, k == 0 ? range.minPartner : none)) return;
  bool segmentTwoEmpty = true;
  for (double x = range.middle; x <= range.max - s2; x += s2) {
    if (!take(x, segmentTwoEmpty ? range.middlePartner : none)) return;
    segmentTwoEmpty = false;
  }
  const bool alsoMiddle = segmentTwoEmpty && rules.finalChecksMiddleWhenSegmentEmpty;
  if (!take(range.max, range.maxPartner, alsoMiddle ? range.middlePartner : none)) return;
  run.frameCount = k;
}

}  // namespace kynex::animation
