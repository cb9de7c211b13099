// Polynomials in two variables of total degree up to four, in a fixed small
// value: the circle conditions of four positions multiply out to one, and
// the centre-point cubic is read off it.
#pragma once

#include <array>
#include <cmath>

#include "kinematics/types.h"

namespace kynex::kinematics {

inline constexpr int kPlaneDegree = 4;

struct PlanePolynomial {
  // c[i][j]: the coefficient of x^i y^j, i + j <= kPlaneDegree.
  std::array<std::array<double, kPlaneDegree + 1>, kPlaneDegree + 1> c{};

  static PlanePolynomial Affine(double constant, double x, double y) {
    PlanePolynomial p;
    p.c[0][0] = constant;
    p.c[1][0] = x;
    p.c[0][1] = y;
    return p;
  }

  double At(Point u) const {
    // Horner in y inside Horner in x.
    double sum = 0;
    for (int i = kPlaneDegree; i >= 0; --i) {
      double row = 0;
      for (int j = kPlaneDegree - i; j >= 0; --j) row = row * u.y + c[i][j];
      sum = sum * u.x + row;
    }
    return sum;
  }

  Point Gradient(Point u) const {
    double px[kPlaneDegree + 1], py[kPlaneDegree + 1];
    Powers(u, px, py);
    Point g;
    for (int i = 0; i <= kPlaneDegree; ++i)
      for (int j = 0; i + j <= kPlaneDegree; ++j) {
        if (i > 0) g.x += i * c[i][j] * px[i - 1] * py[j];
        if (j > 0) g.y += j * c[i][j] * px[i] * py[j - 1];
      }
    return g;
  }

  // The part of total degree k, evaluated on a direction d.
  double FormAt(int k, Point d) const {
    double px[kPlaneDegree + 1], py[kPlaneDegree + 1];
    Powers(d, px, py);
    double sum = 0;
    for (int i = 0; i <= k; ++i) sum += c[i][k - i] * px[i] * py[k - i];
    return sum;
  }

  static void Powers(Point u, double* px, double* py) {
    px[0] = py[0] = 1;
    for (int i = 1; i <= kPlaneDegree; ++i) {
      px[i] = px[i - 1] * u.x;
      py[i] = py[i - 1] * u.y;
    }
  }

  // The part of degree k as coefficients of m^j in FormAt(k, (1, m)).
  void FormInSlope(int k, double* out) const {
    for (int j = 0; j <= k; ++j) out[j] = c[k - j][j];
  }

  double LargestCoefficient() const {
    double m = 0;
    for (const auto& row : c)
      for (double v : row) m = std::fmax(m, std::fabs(v));
    return m;
  }

  // q(w) = p(s + w), by the binomial expansion of every term.
  PlanePolynomial Shifted(Point s) const;
};

PlanePolynomial operator+(const PlanePolynomial& a, const PlanePolynomial& b);
PlanePolynomial operator-(const PlanePolynomial& a, const PlanePolynomial& b);
// Terms beyond kPlaneDegree are dropped: callers keep within it.
PlanePolynomial operator*(const PlanePolynomial& a, const PlanePolynomial& b);
PlanePolynomial operator*(double k, const PlanePolynomial& a);

}  // namespace kynex::kinematics

namespace kynex::kinematics {

// The directions (angles in [0, pi)) on which the part of degree `degree`
// (1 to 3) of p vanishes; how many. Nothing when that part is zero.
int FormZeros(const PlanePolynomial& p, int degree, double angles[3]);

}  // namespace kynex::kinematics
