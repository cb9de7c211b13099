/*
 * Offers candidate tick steps for an axis and formats the labels, with angles folded into one
 * turn.
 */
#include "plots/ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kynex::plots {

double ReducedDegrees(double d) {
  // The remainder lies in [-180, 180]: 270 gives -90, and 540 gives -180, which the next line
  // makes 180.
  double r = std::remainder(d, 360.0);
  if (r <= -180) r += 360;
  return r == 0 ? 0 : r;
}

std::vector<double> NiceSteps(bool angles, double span) {
  std::vector<double> out;
  if (angles)
    for (double s : {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 45.0, 60.0,
                     90.0, 180.0, 360.0})
      out.push_back(s);
  // Starts three decades below the span's own: a span of 250 gives 0.1. The floor of 1e-300 keeps
  // log10 finite for a zero span.
  const double base = std::pow(10.0, std::floor(std::log10(std::max(span, 1e-300))) - 3);
  for (double p = base; out.size() < 40; p *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if (!angles || m * p > 360) out.push_back(m * p);
  std::sort(out.begin(), out.end());
  return out;
}

std::string TickText(double v, double step, bool angles) {
  if (angles && std::fabs(v) > 180) v = ReducedDegrees(v);
  int decimals = 0;
  // A step of 0.25 needs 2 decimals, since 25 is the first whole multiple.
  while (decimals < 6 && std::fabs(step * std::pow(10.0, decimals) -
                                   std::round(step * std::pow(10.0, decimals))) > 1e-6)
    ++decimals;
  // Rounding residue just below zero would otherwise print as "-0".
  if (std::fabs(v) < step * 1e-9) v = 0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace kynex::plots
