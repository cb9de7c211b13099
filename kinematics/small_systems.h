// Least squares of up to kMaxPositions rows in three unknowns, by
// Householder reflections (the normal equations would square the
// condition and cost the fits of exact positions their last digits).
#pragma once

#include <array>
#include <cmath>

#include "kinematics/types.h"

namespace kynex::kinematics {

class LeastSquares3 {
 public:
  void Add(const std::array<double, 3>& row, double rhs) {
    if (rows_ >= kMaxPositions) return;
    for (int j = 0; j < 3; ++j) a_[rows_][j] = row[static_cast<unsigned>(j)];
    b_[rows_] = rhs;
    ++rows_;
  }
  // False when the columns are dependent to double precision (a column's
  // remainder below 1e-13 of its own size) or fewer rows than unknowns.
  bool Solve(double x[3]) {
    if (rows_ < 3) return false;
    double norms[3] = {};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < rows_; ++i) norms[j] = std::fmax(norms[j], std::fabs(a_[i][j]));
    for (int k = 0; k < 3; ++k) {
      double alpha = 0;
      for (int i = k; i < rows_; ++i) alpha += a_[i][k] * a_[i][k];
      alpha = std::sqrt(alpha);
      if (!(alpha > 1e-13 * norms[k])) return false;
      if (a_[k][k] > 0) alpha = -alpha;
      // v = column - alpha e_k, applied as I - 2 v v^T / v^T v.
      double v[kMaxPositions];
      for (int i = k; i < rows_; ++i) v[i] = a_[i][k];
      v[k] -= alpha;
      double vv = 0;
      for (int i = k; i < rows_; ++i) vv += v[i] * v[i];
      for (int j = k; j < 3; ++j) {
        double s = 0;
        for (int i = k; i < rows_; ++i) s += v[i] * a_[i][j];
        s = 2 * s / vv;
        for (int i = k; i < rows_; ++i) a_[i][j] -= s * v[i];
      }
      double s = 0;
      for (int i = k; i < rows_; ++i) s += v[i] * b_[i];
      s = 2 * s / vv;
      for (int i = k; i < rows_; ++i) b_[i] -= s * v[i];
    }
    for (int k = 2; k >= 0; --k) {
      double s = b_[k];
      for (int j = k + 1; j < 3; ++j) s -= a_[k][j] * x[j];
      x[k] = s / a_[k][k];
    }
    return std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]);
  }

 private:
  double a_[kMaxPositions][3] = {};
  double b_[kMaxPositions] = {};
  int rows_ = 0;
};

}  // namespace kynex::kinematics
