/*
 * Arithmetic on polynomials in x and y, stored as c[i][j] for x^i y^j with i + j up to
 * kPlaneDegree, and the zero directions of a homogeneous one. The loops stay within that triangle
 * of coefficients.
 */
#include "kinematics/plane_polynomial.h"

namespace kynex::kinematics {

namespace {
// After step i, r is itself a binomial coefficient, so each division comes out whole: for n = 3, k
// = 2 it runs 1, 2, 3.
constexpr double Binomial(int n, int k) {
  double r = 1;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}
}  // namespace

// The result takes w and equals this polynomial at s + w, by expanding each term binomially: x^2
// shifted by s.x = 3 becomes 9 + 6 wx + wx^2.
PlanePolynomial PlanePolynomial::Shifted(Point s) const {
  double px[kPlaneDegree + 1], py[kPlaneDegree + 1];
  Powers(s, px, py);
  PlanePolynomial q;
  for (int i = 0; i <= kPlaneDegree; ++i)
    for (int j = 0; i + j <= kPlaneDegree; ++j) {
      const double a = c[i][j];
      if (a == 0) continue;
      // (s.x + wx)^i (s.y + wy)^j
      for (int p = 0; p <= i; ++p)
        for (int r = 0; r <= j; ++r)
          q.c[p][r] += a * Binomial(i, p) * Binomial(j, r) * px[i - p] * py[j - r];
    }
  return q;
}

PlanePolynomial operator+(const PlanePolynomial& a, const PlanePolynomial& b) {
  PlanePolynomial r;
  for (int i = 0; i <= kPlaneDegree; ++i)
    for (int j = 0; i + j <= kPlaneDegree; ++j) r.c[i][j] = a.c[i][j] + b.c[i][j];
  return r;
}

PlanePolynomial operator-(const PlanePolynomial& a, const PlanePolynomial& b) {
  return a + (-1.0) * b;
}

PlanePolynomial operator*(double k, const PlanePolynomial& a) {
  PlanePolynomial r;
  for (int i = 0; i <= kPlaneDegree; ++i)
    for (int j = 0; i + j <= kPlaneDegree; ++j) r.c[i][j] = k * a.c[i][j];
  return r;
}

// Terms above total degree kPlaneDegree are dropped, so the product is complete only if the
// factors' degrees add up to no more than that.
PlanePolynomial operator*(const PlanePolynomial& a, const PlanePolynomial& b) {
  PlanePolynomial r;
  for (int i = 0; i <= kPlaneDegree; ++i)
    for (int j = 0; i + j <= kPlaneDegree; ++j) {
      if (a.c[i][j] == 0) continue;
      for (int p = 0; i + p <= kPlaneDegree; ++p)
        for (int q = 0; i + j + p + q <= kPlaneDegree; ++q)
          r.c[i + p][j + q] += a.c[i][j] * b.c[p][q];
    }
  return r;
}

}  // namespace kynex::kinematics

#include <algorithm>
#include <numbers>

#include "kinematics/polynomial_roots.h"

namespace kynex::kinematics {

// Reads only the terms of total degree `degree`, which may be at most 3 because the coefficient
// arrays hold four entries.
int FormZeros(const PlanePolynomial& p, int degree, double angles[3]) {
  // As a polynomial in the slope m = tan for |m| <= 1, and in 1/m for the
  // steeper directions (the vertical one included).
  double slope[4] = {}, steep[4] = {};
  for (int j = 0; j <= degree; ++j) {
    // Setting x = 1, y = m leaves x^(degree - j) y^j as the m^j term; steep swaps the roles of x
    // and y.
    slope[j] = p.c[static_cast<unsigned>(degree - j)][static_cast<unsigned>(j)];
    steep[j] = p.c[static_cast<unsigned>(j)][static_cast<unsigned>(degree - j)];
  }
  int count = 0;
  double roots[3];
  int n = RealRoots(slope, degree, roots);
  for (int i = 0; i < n && count < 3; ++i)
    if (std::fabs(roots[i]) <= 1) angles[count++] = std::atan(roots[i]);
  // The bound is strict here and inclusive above, so a diagonal with slope exactly 1 or -1 is not
  // counted twice. A root of 0 gives the vertical, pi / 2.
  n = RealRoots(steep, degree, roots);
  for (int i = 0; i < n && count < 3; ++i)
    if (std::fabs(roots[i]) < 1) angles[count++] = std::atan2(1.0, roots[i]);
  // Opposite directions are the same zero, so a negative angle moves up by pi: -pi / 4 becomes 3
  // pi / 4.
  for (int i = 0; i < count; ++i)
    if (angles[i] < 0) angles[i] += std::numbers::pi;
  std::sort(angles, angles + count);
  return count;
}

}  // namespace kynex::kinematics
