#include "kinematics/burmester.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "kinematics/centre_point_curve.h"
#include "kinematics/four_position_sliders.h"
#include "kinematics/plane_polynomial.h"
#include "kinematics/polynomial_roots.h"

namespace kynex::kinematics {

namespace {

// Polynomials in the slope m, coefficient k of m^k.
struct Poly {
  double c[kMaxRootDegree + 1] = {};
  int degree = 0;
};

Poly Times(const Poly& a, const Poly& b) {
  Poly r;
  r.degree = a.degree + b.degree;
  for (int i = 0; i <= a.degree; ++i)
    for (int j = 0; j <= b.degree; ++j) r.c[i + j] += a.c[i] * b.c[j];
  return r;
}

Poly Minus(const Poly& a, const Poly& b) {
  Poly r;
  r.degree = std::max(a.degree, b.degree);
  for (int i = 0; i <= r.degree; ++i)
    r.c[i] = (i <= a.degree ? a.c[i] : 0) - (i <= b.degree ? b.c[i] : 0);
  return r;
}

// The form of degree k of g on (1, m).
Poly FormOnSlope(const PlanePolynomial& g, int k) {
  Poly p;
  p.degree = k;
  for (int j = 0; j <= k; ++j) p.c[j] = g.c[static_cast<unsigned>(k - j)][static_cast<unsigned>(j)];
  return p;
}

struct Quadratic {
  double a, b, c;  // along the line: a t^2 + b t + c
};

Quadratic OnLine(const PlanePolynomial& g, Point d) {
  return {g.FormAt(3, d), g.FormAt(2, d), g.FormAt(1, d)};
}

double Length(Point p) { return std::hypot(p.x, p.y); }

// Newton's method on both curves at once.
Point OntoBoth(const PlanePolynomial& fa, const PlanePolynomial& fb, Point u) {
  for (int i = 0; i < 12; ++i) {
    const Point ga = fa.Gradient(u), gb = fb.Gradient(u);
    const double det = Cross(ga, gb);
    if (!(std::fabs(det) > 1e-300)) break;
    const double va = fa.At(u), vb = fb.At(u);
    const Point step{(va * gb.y - vb * ga.y) / det, (ga.x * vb - gb.x * va) / det};
    u = u - step;
    if (Norm1(step) <= 4 * DBL_EPSILON * (1 + Norm1(u))) break;
  }
  return u;
}

}  // namespace

BurmesterLinkages BurmesterOf(const PoseList& poses, double scale) {
  BurmesterLinkages result;
  if (poses.size() < 5) return result;
  PoseList five;
  for (int i = 0; i < 5; ++i) five.push_back(poses[i]);

  // The pencil's pole: that of the two positions with the greatest turn
  // between them; the third common position is any other.
  int p = 0, q = 1;
  double chord = -1;
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j) {
      const double c = BodyDisplacement(five[i], five[j]).chord;
      if (c > chord) {
        chord = c;
        p = i;
        q = j;
      }
    }
  if (chord <= kRoundoffLimit) {
    result.status = SynthesisStatus::Singular;
    return result;
  }
  int others[3], n = 0;
  for (int i = 0; i < 5; ++i)
    if (i != p && i != q) others[n++] = i;
  const int r = others[0], s = others[1], t = others[2];
  const Pose& base = five[p];
  const Displacement dq = BodyDisplacement(base, five[q]);
  const Displacement dr = BodyDisplacement(base, five[r]);
  const Displacement ds = BodyDisplacement(base, five[s]);
  const Displacement dt = BodyDisplacement(base, five[t]);
  bool validA = false, validB = false;
  const PlanePolynomial fa = CircleConditionCubic(dq, dr, ds, scale, validA);
  const PlanePolynomial fb = CircleConditionCubic(dq, dr, dt, scale, validB);
  result.status = SynthesisStatus::Solved;
  const PositionMotion motion = MotionOf(five);

  // Poles in u: a = back / scale + (R^T - I) u = 0.
  auto pole = [&](const Displacement& d, Point& u) {
    const double c2 = d.chord * d.chord;
    if (!(d.chord > kRoundoffLimit)) return false;
    const Point b = (1 / scale) * d.back;
    u = (-1 / c2) * Point{d.cm1 * b.x - d.s * b.y, d.s * b.x + d.cm1 * b.y};
    return true;
  };
  Point seed;
  pole(dq, seed);
  Point poleR, poleQR;
  const bool hasPoleR = pole(dr, poleR);
  // The pole of q and r, carried into position p's frame: where the pivot's
  // places from q and r coincide, a_q(u) = a_r(u).
  bool hasPoleQR = false;
  {
    const double m11 = dq.cm1 - dr.cm1, m12 = dq.s - dr.s;
    const double det = m11 * m11 + m12 * m12;  // [[m11, m12], [-m12, m11]]
    if (det > kRoundoffLimit * kRoundoffLimit) {
      const Point b = (1 / scale) * (dr.back - dq.back);
      hasPoleQR = true;
      poleQR = (1 / det) * Point{m11 * b.x - m12 * b.y, m12 * b.x + m11 * b.y};
    }
  }

  // The same point reached from two directions is kept once, the closer fit.
  constexpr double kSamePoint = 1e-6;
  auto addPoint = [&](const SideFit& fit) {
    for (int i = 0; i < result.count; ++i) {
      SideFit& o = result.points[static_cast<unsigned>(i)];
      if (o.kind != fit.kind) continue;
      const bool same = fit.kind == SideKind::Crank
                            ? Length(o.pivot - fit.pivot) <= kSamePoint * scale
                            : std::fabs(std::sin(o.guideAngle - fit.guideAngle)) <= kSamePoint;
      if (!same) continue;
      if (fit.largestError < o.largestError) o = fit;
      return;
    }
    if (result.count < kMaxBurmesterPoints)
      result.points[static_cast<unsigned>(result.count++)] = fit;
  };

  if (validA && validB) {
    const PlanePolynomial ga = fa.Shifted(seed), gb = fb.Shifted(seed);
    const Poly a3 = FormOnSlope(ga, 3), a2 = FormOnSlope(ga, 2), a1 = FormOnSlope(ga, 1);
    const Poly b3 = FormOnSlope(gb, 3), b2 = FormOnSlope(gb, 2), b1 = FormOnSlope(gb, 1);
    const Poly ac = Minus(Times(a3, b1), Times(b3, a1));
    const Poly ab = Minus(Times(a3, b2), Times(b3, a2));
    const Poly bc = Minus(Times(a2, b1), Times(b2, a1));
    const Poly res = Minus(Times(ac, ac), Times(ab, bc));
    double roots[kMaxRootDegree + 1];
    int count = RealRoots(res.c, res.degree, roots);
    // A vertical direction shows as a lost leading coefficient: try it too.
    Point directions[kMaxRootDegree + 1];
    for (int i = 0; i < count; ++i) {
      const double len = std::hypot(1.0, roots[i]);
      directions[i] = {1 / len, roots[i] / len};
    }
    directions[count++] = {0, 1};

    const double polesApart = 1e-6;
    for (int i = 0; i < count; ++i) {
      const Point d = directions[i];
      const Quadratic qa = OnLine(ga, d), qb = OnLine(gb, d);
      // Both curves go to infinity this way: a slider across it.
      const double sa = std::fabs(qa.a) + std::fabs(qa.b) + std::fabs(qa.c);
      const double sb = std::fabs(qb.a) + std::fabs(qb.b) + std::fabs(qb.c);
      if (std::fabs(qa.a) <= 1e-6 * sa && std::fabs(qb.a) <= 1e-6 * sb) {
        const SideFit slider = SliderAcross(motion, std::atan2(d.y, d.x), scale);
        if (FitIsExact(slider, scale)) addPoint(slider);
      }
      // The common root of the two quadratics.
      const double den = qa.a * qb.b - qb.a * qa.b;
      const double num = -(qa.a * qb.c - qb.a * qa.c);
      double along[3];
      int candidates = 0;
      // The common root directly; where the two quadratics come near
      // proportional that is lost, and the first one's roots stand in.
      if (std::fabs(den) > 1e-6 * (std::fabs(qa.a * qb.b) + std::fabs(qb.a * qa.b)))
        along[candidates++] = num / den;
      const double disc = qa.b * qa.b - 4 * qa.a * qa.c;
      if (candidates == 0 && disc >= 0 && qa.a != 0) {
        const double qq = -0.5 * (qa.b + std::copysign(std::sqrt(disc), qa.b));
        along[candidates++] = qq / qa.a;
        if (qq != 0) along[candidates++] = qa.c / qq;
      }
      for (int k = 0; k < candidates; ++k) {
        if (!std::isfinite(along[k]) || std::fabs(along[k]) > kFarSpans) continue;
        const Point u = OntoBoth(fa, fb, seed + along[k] * d);
        if (!std::isfinite(u.x) || !std::isfinite(u.y) || Length(u) > kFarSpans) continue;
        if (Length(u - seed) <= polesApart * (1 + Length(u))) continue;
        if (hasPoleR && Length(u - poleR) <= polesApart * (1 + Length(u))) continue;
        if (hasPoleQR && Length(u - poleQR) <= polesApart * (1 + Length(u))) continue;
        // Newton's method left the curves (a root of the resultant that
        // only complex points share), or the point is known already.
        const double lift = 1 + Dot(u, u);
        const double off =
            std::fmax(std::fabs(fa.At(u)), std::fabs(fb.At(u))) / (lift * std::sqrt(lift));
        if (!(off <= 1e-10)) continue;
        const Point pivot = base.point + scale * u;
        bool known = false;
        for (int j = 0; j < result.count; ++j)
          known = known || (result.points[static_cast<unsigned>(j)].kind == SideKind::Crank &&
                            Length(result.points[static_cast<unsigned>(j)].pivot - pivot) <=
                                kSamePoint * scale);
        if (known) continue;
        const SideFit crank = FitCrank(motion, pivot, scale);
        if (FitIsExact(crank, scale)) addPoint(crank);
      }
    }
  }

  std::sort(result.points.begin(), result.points.begin() + result.count,
            [](const SideFit& x, const SideFit& y) {
              if ((x.kind == SideKind::Crank) != (y.kind == SideKind::Crank))
                return x.kind == SideKind::Crank;
              if (x.kind != SideKind::Crank) return x.guideAngle < y.guideAngle;
              return x.pivot.x != y.pivot.x ? x.pivot.x < y.pivot.x : x.pivot.y < y.pivot.y;
            });

  Poses three{};
  for (int i = 0; i < 3; ++i) three[static_cast<unsigned>(i)] = five[i];
  for (int i = 0; i < result.count; ++i)
    for (int j = i + 1; j < result.count; ++j) {
      const SideFit& left = result.points[static_cast<unsigned>(i)];
      const SideFit& right = result.points[static_cast<unsigned>(j)];
      Linkage l;
      const bool ls = left.kind != SideKind::Crank, rs = right.kind != SideKind::Crank;
      l.caseNumber = ls && rs ? 4 : (ls || rs ? 2 : 1);
      l.poses = three;
      l.left = FitAsSolution(left, motion);
      l.right = FitAsSolution(right, motion);
      const unsigned k = static_cast<unsigned>(result.linkageCount++);
      result.linkages[k] = l;
      result.pairs[k] = {i, j};
    }
  return result;
}

}  // namespace kynex::kinematics
