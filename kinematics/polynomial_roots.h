// Real roots of polynomials in one variable of small degree, without
// allocation: the Burmester directions come from one of degree eight, the
// slider directions of four positions from a cubic.
#pragma once

namespace kynex::kinematics {

inline constexpr int kMaxRootDegree = 8;

// The real roots of sum coef[k] x^k (k = 0 .. degree), ascending, in `roots`
// (room for `degree`); how many. Leading coefficients that are zero against
// the largest one lower the degree (those roots are at infinity). A root
// pair that double precision cannot tell from a double real root is given
// twice. Complex roots are found simultaneously (Aberth's iteration) and
// each real one polished by Newton's method.
int RealRoots(const double* coef, int degree, double* roots);

// The polynomial's value and derivative at x.
double PolynomialAt(const double* coef, int degree, double x, double* slope = nullptr);

}  // namespace kynex::kinematics
