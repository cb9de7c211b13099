#include "kinematics/polynomial_roots.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <numbers>

namespace kynex::kinematics {

namespace {

using Complex = std::complex<double>;

// p(z) and p'(z) by Horner's rule.
void ValueAndSlope(const double* a, int n, Complex z, Complex& p, Complex& dp) {
  p = a[n];
  dp = 0;
  for (int k = n - 1; k >= 0; --k) {
    dp = dp * z + p;
    p = p * z + a[k];
  }
}

// Plain complex division: the library's guards against overflow cost more
// than the whole iteration, and these values stay far from it.
Complex Divide(Complex a, Complex b) {
  const double n = b.real() * b.real() + b.imag() * b.imag();
  return {(a.real() * b.real() + a.imag() * b.imag()) / n,
          (a.imag() * b.real() - a.real() * b.imag()) / n};
}

double Magnitude(Complex a) { return std::sqrt(a.real() * a.real() + a.imag() * a.imag()); }

}  // namespace

double PolynomialAt(const double* coef, int degree, double x, double* slope) {
  double p = coef[degree], dp = 0;
  for (int k = degree - 1; k >= 0; --k) {
    dp = dp * x + p;
    p = p * x + coef[k];
  }
  if (slope) *slope = dp;
  return p;
}

int RealRoots(const double* coef, int degree, double* roots) {
  double largest = 0;
  for (int k = 0; k <= degree; ++k) largest = std::max(largest, std::fabs(coef[k]));
  if (largest == 0) return 0;
  int n = degree;
  while (n > 0 && std::fabs(coef[n]) <= 1e-15 * largest) --n;
  // Roots at zero come off exactly.
  int zeros = 0;
  while (zeros < n && coef[zeros] == 0) ++zeros;
  double a[kMaxRootDegree + 1];
  const int m = n - zeros;
  for (int k = 0; k <= m; ++k) a[k] = coef[k + zeros] / coef[n];
  int count = 0;
  for (int k = 0; k < zeros; ++k) roots[count++] = 0;
  if (m == 0) return count;
  if (m == 1) {
    roots[count++] = -a[0];
    std::sort(roots, roots + count);
    return count;
  }

  // Aberth-Ehrlich: start on a circle of the roots' size, turned off the axes.
  // The roots' geometric mean size; zero roots came off above.
  const double bound = std::pow(std::fabs(a[0]), 1.0 / m);
  Complex z[kMaxRootDegree];
  for (int k = 0; k < m; ++k) z[k] = std::polar(bound, (2 * std::numbers::pi * k + 0.7) / m);
  bool settled[kMaxRootDegree] = {};
  for (int iteration = 0; iteration < 200; ++iteration) {
    bool all = true;
    for (int k = 0; k < m; ++k) {
      if (settled[k]) continue;
      Complex p, dp;
      ValueAndSlope(a, m, z[k], p, dp);
      // Settled once the value is down to its own rounding.
      double size = 0, power = 1;
      const double r = Magnitude(z[k]);
      for (int j = 0; j <= m; ++j, power *= r) size += std::fabs(a[j]) * power;
      if (Magnitude(p) <= 8 * DBL_EPSILON * size) {
        settled[k] = true;
        continue;
      }
      const Complex ratio = Divide(p, dp);
      Complex sum = 0;
      for (int j = 0; j < m; ++j)
        if (j != k) sum += Divide(1.0, z[k] - z[j]);
      const Complex step = Divide(ratio, 1.0 - ratio * sum);
      z[k] -= step;
      if (Magnitude(step) <= 1e-15 * std::max(1.0, Magnitude(z[k])))
        settled[k] = true;
      else
        all = false;
    }
    if (all) break;
  }

  for (int k = 0; k < m; ++k) {
    const double size = std::max(1.0, Magnitude(z[k]));
    if (std::fabs(z[k].imag()) > 1e-7 * size) continue;
    double x = z[k].real();
    for (int polish = 0; polish < 4; ++polish) {
      double dp;
      const double p = PolynomialAt(a, m, x, &dp);
      if (dp == 0) break;
      const double next = x - p / dp;
      // A double root lets Newton wander: keep only steps that stay close.
      if (std::fabs(next - x) > 1e-6 * size) break;
      x = next;
    }
    roots[count++] = x;
  }
  std::sort(roots, roots + count);
  return count;
}

}  // namespace kynex::kinematics
