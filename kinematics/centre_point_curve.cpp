#include "kinematics/centre_point_curve.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "kinematics/polynomial_roots.h"

namespace kynex::kinematics {

PlanePolynomial CircleConditionCubic(const Displacement& to2, const Displacement& to3,
                                     const Displacement& to4, double scale, bool& valid) {
  // Row i: a_i = b_i + T_i u with b_i = back / scale and T_i = R_i^T - I =
  // [[cm1, s], [-s, cm1]], and |a_i|^2 / 2 = W0 + W1 . u + W2 |u|^2. The
  // determinant, expanded along its last column, is the sum over the three
  // rows of |a_i|^2 / 2 times the cross product of the other two rows'
  // a's, K0 + K1 . u + K2 |u|^2 (two T's cross to a multiple of |u|^2).
  // The |u|^4 terms cancel; the cubic terms are |u|^2 times a linear form,
  // so the curve is a circular cubic.
  const Displacement* d[3] = {&to2, &to3, &to4};
  Point b[3];
  double size[3];
  for (int i = 0; i < 3; ++i) {
    b[i] = (1 / scale) * d[i]->back;
    size[i] = Norm1(b[i]) + d[i]->chord;
  }
  auto turnBackT = [](const Displacement& t, Point v) {  // T^T v
    return Point{t.cm1 * v.x - t.s * v.y, t.s * v.x + t.cm1 * v.y};
  };
  auto crossLinear = [](Point v,
                        const Displacement& t) {  // Cross(v, T u) as a form in u
    return Point{-t.s * v.x - t.cm1 * v.y, t.cm1 * v.x - t.s * v.y};
  };
  double c0 = 0, q = 0, qxx = 0, qxy = 0, qyy = 0;
  Point lin, cub;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    const Displacement& ti = *d[i];
    const Displacement& tj = *d[j];
    const Displacement& tk = *d[k];
    const double w0 = 0.5 * Dot(b[i], b[i]);
    const Point w1 = turnBackT(ti, b[i]);
    const double w2 = 0.5 * ti.chord * ti.chord;
    const double k0 = Cross(b[j], b[k]);
    const Point k1 = crossLinear(b[j], tk) - crossLinear(b[k], tj);
    const double k2 = tj.s * tk.cm1 - tj.cm1 * tk.s;
    c0 += w0 * k0;
    lin = lin + w0 * k1 + k0 * w1;
    qxx += w1.x * k1.x;
    qxy += w1.x * k1.y + w1.y * k1.x;
    qyy += w1.y * k1.y;
    q += w0 * k2 + w2 * k0;
    cub = cub + k2 * w1 + w2 * k1;
  }
  PlanePolynomial f;
  f.c[0][0] = c0;
  f.c[1][0] = lin.x;
  f.c[0][1] = lin.y;
  f.c[2][0] = qxx + q;
  f.c[1][1] = qxy;
  f.c[0][2] = qyy + q;
  f.c[3][0] = cub.x;
  f.c[2][1] = cub.y;
  f.c[1][2] = cub.x;
  f.c[0][3] = cub.y;
  const double largest = f.LargestCoefficient();
  const double typical = size[0] * size[1] * size[2] * std::max({size[0], size[1], size[2]});
  valid = largest > 1e-12 * typical && std::isfinite(largest);
  if (valid) f = (1 / largest) * f;
  return f;
}

namespace {

// The forms of degree 1, 2, 3 of a polynomial on a direction, for the
// pencil of lines through a point of the curve.
struct Forms {
  double f1[2], f2[3], f3[4];  // fk[i]: coefficient of dx^i dy^(k-i)
  explicit Forms(const PlanePolynomial& g) {
    for (int i = 0; i < 2; ++i) f1[i] = g.c[static_cast<unsigned>(i)][static_cast<unsigned>(1 - i)];
    for (int i = 0; i < 3; ++i) f2[i] = g.c[static_cast<unsigned>(i)][static_cast<unsigned>(2 - i)];
    for (int i = 0; i < 4; ++i) f3[i] = g.c[static_cast<unsigned>(i)][static_cast<unsigned>(3 - i)];
  }
  double A(Point d) const {
    return ((f3[3] * d.x + f3[2] * d.y) * d.x + f3[1] * d.y * d.y) * d.x + f3[0] * d.y * d.y * d.y;
  }
  double B(Point d) const { return (f2[2] * d.x + f2[1] * d.y) * d.x + f2[0] * d.y * d.y; }
  double C(Point d) const { return f1[1] * d.x + f1[0] * d.y; }
};

double Length(Point p) { return std::hypot(p.x, p.y); }

// A regular point of the curve near the origin: where a line through the
// origin meets it with the curve's gradient clearly non-zero.
bool FindSeed(const PlanePolynomial& f, Point& seed) {
  double bestScore = 0;
  for (int k = 0; k < 7; ++k) {
    const double angle = 0.3 + k * std::numbers::pi / 7;
    const Point d{std::cos(angle), std::sin(angle)};
    // F(t d) = sum of the forms of degree j times t^j.
    double coef[4];
    for (int j = 0; j <= 3; ++j) coef[j] = f.FormAt(j, d);
    double roots[3];
    const int n = RealRoots(coef, 3, roots);
    for (int r = 0; r < n; ++r) {
      const Point p = roots[r] * d;
      const double lift = 1 + Dot(p, p);
      const double score = Length(f.Gradient(p)) / lift / (1 + std::fabs(roots[r]));
      if (score > bestScore) {
        bestScore = score;
        seed = p;
      }
    }
  }
  return bestScore > 1e-9;
}

}  // namespace

CentrePointCurve MakeCentrePointCurve(const PoseList& poses, double scale) {
  CentrePointCurve curve;
  curve.scale = scale;
  if (poses.size() < 4) return curve;
  PoseList four;
  for (int i = 0; i < 4; ++i) four.push_back(poses[i]);
  curve.motion = MotionOf(four);
  curve.origin = poses[0].point;
  bool valid = false;
  curve.cubic =
      CircleConditionCubic(curve.motion[1], curve.motion[2], curve.motion[3], scale, valid);
  curve.valid = valid && FindSeed(curve.cubic, curve.seed);
  return curve;
}

double CurveResidual(const CentrePointCurve& curve, Point pivot) {
  if (!curve.valid) return 0;
  const Point u = (1 / curve.scale) * (pivot - curve.origin);
  const double lift = 1 + Dot(u, u);
  return curve.cubic.At(u) / (lift * std::sqrt(lift));
}

SideFit CirclePointOf(const CentrePointCurve& curve, Point pivot) {
  return FitCrank(curve.motion, pivot, curve.scale);
}

namespace {

constexpr int kBaseSamples = 180;
constexpr int kMaxDepth = 22;

// The two points where a line through the seed meets the curve again.
struct LineRoots {
  int n = 0;  // 0 or 2
  double a = 0;
  double t[2] = {};
  Point p[2];
};

class Tracer {
 public:
  Tracer(const CentrePointCurve& curve, Point centre, double radius, double step, CurveTrace& out)
      : forms_(curve.cubic.Shifted(curve.seed)),
        seed_(curve.seed),
        centre_(centre),
        radius_(radius),
        step_(step),
        out_(out) {}

  void Run() {
    LineRoots a = At(0);
    if (a.n == 2) Open(a);
    for (int k = 1; k <= kBaseSamples; ++k) {
      const LineRoots b = At(std::numbers::pi * k / kBaseSamples);
      Step(std::numbers::pi * (k - 1) / kBaseSamples, a, std::numbers::pi * k / kBaseSamples, b, 0);
      a = b;
    }
  }

 private:
  struct RunState {
    bool open = false;
    Point last;
    bool lastInside = false;
    int lastIndex = -1;
  };

  LineRoots At(double phi) const {
    const Point d{std::cos(phi), std::sin(phi)};
    LineRoots r;
    double a = forms_.A(d);
    const double b = forms_.B(d), c = forms_.C(d);
    // On an asymptote's direction one root is at infinity: keep it finite
    // and far, so that the runs break there by distance alone.
    const double size = std::fabs(a) + std::fabs(b) + std::fabs(c);
    if (std::fabs(a) <= 1e-300 + 1e-17 * size) a = std::copysign(1e-17 * size + 1e-300, a);
    r.a = a;
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return r;
    const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
    double t0 = q / a, t1 = q != 0 ? c / q : 0;
    if (t0 > t1) std::swap(t0, t1);
    r.n = 2;
    r.t[0] = t0;
    r.t[1] = t1;
    r.p[0] = seed_ + t0 * d;
    r.p[1] = seed_ + t1 * d;
    return r;
  }

  bool Inside(Point p) const { return Length(p - centre_) <= radius_; }

  void Emit(int run, Point p) {
    RunState& s = runs_[run];
    const bool inside = Inside(p);
    if (s.open) {
      if (inside || s.lastInside) {
        if (s.lastIndex < 0) s.lastIndex = Push(s.last, -1);
        s.lastIndex = Push(p, s.lastIndex);
      } else {
        s.lastIndex = -1;
      }
    } else {
      s.lastIndex = inside ? Push(p, -1) : -1;
    }
    s.open = true;
    s.last = p;
    s.lastInside = inside;
  }

  int Push(Point p, int previous) {
    if (out_.count >= kMaxCurvePoints) {
      out_.full = true;
      return -1;
    }
    out_.points[static_cast<unsigned>(out_.count)] = {p, previous};
    return out_.count++;
  }

  void Open(const LineRoots& s) {
    runs_[0].open = runs_[1].open = false;
    runOf_[0] = 0;
    runOf_[1] = 1;
    Emit(0, s.p[0]);
    Emit(1, s.p[1]);
  }

  bool Near(Point pa, Point pb, double gap) const {
    return std::min(Length(pa - centre_), Length(pb - centre_)) - gap <= radius_;
  }

  // Where the pair of roots appears or vanishes between `real` (two roots)
  // and `none`: the line through the seed that touches the curve.
  LineRoots Touching(double real, double none, double& phi) const {
    for (int i = 0; i < 60; ++i) {
      const double mid = 0.5 * (real + none);
      if (mid == real || mid == none) break;
      (At(mid).n == 2 ? real : none) = mid;
    }
    phi = real;
    LineRoots r = At(real);
    // The two roots are one there: take their mean for both.
    const Point m = 0.5 * (r.p[0] + r.p[1]);
    r.p[0] = r.p[1] = m;
    return r;
  }

  void Step(double fa, const LineRoots& a, double fb, const LineRoots& b, int depth) {
    const double mid = 0.5 * (fa + fb);
    const bool canSplit = depth < kMaxDepth;
    if (a.n == 0 && b.n == 0) return;
    if (a.n == 2 && b.n == 0) {
      double phi = fa;
      const LineRoots t = Touching(fa, fb, phi);
      Step(fa, a, phi, t, depth + 1);
      runs_[0].open = runs_[1].open = false;
      return;
    }
    if (a.n == 0 && b.n == 2) {
      double phi = fb;
      const LineRoots t = Touching(fb, fa, phi);
      Open(t);
      Step(phi, t, fb, b, depth + 1);
      return;
    }
    // Two roots at both ends.
    if ((a.a > 0) == (b.a > 0)) {
      bool split = false;
      for (int k = 0; k < 2; ++k) {
        const double gap = Length(a.p[k] - b.p[k]);
        if (gap > step_ && Near(a.p[k], b.p[k], gap)) split = true;
      }
      if (split && canSplit) {
        const LineRoots m = At(mid);
        Step(fa, a, mid, m, depth + 1);
        Step(mid, m, fb, b, depth + 1);
        return;
      }
      Emit(runOf_[0], b.p[0]);
      Emit(runOf_[1], b.p[1]);
      return;
    }
    // One root passes through infinity: split until it is far beyond the
    // region on both sides, then break its run there.
    const int jumpA = std::fabs(a.t[0]) > std::fabs(a.t[1]) ? 0 : 1;
    const int jumpB = std::fabs(b.t[0]) > std::fabs(b.t[1]) ? 0 : 1;
    const bool farA = Length(a.p[jumpA] - centre_) > 2 * radius_ + step_;
    const bool farB = Length(b.p[jumpB] - centre_) > 2 * radius_ + step_;
    const double finiteGap = Length(a.p[1 - jumpA] - b.p[1 - jumpB]);
    if (canSplit && (!farA || !farB || finiteGap > step_)) {
      const LineRoots m = At(mid);
      Step(fa, a, mid, m, depth + 1);
      Step(mid, m, fb, b, depth + 1);
      return;
    }
    const int finiteRun = runOf_[1 - jumpA];
    const int jumpRun = runOf_[jumpA];
    runOf_[1 - jumpB] = finiteRun;
    runOf_[jumpB] = jumpRun;
    Emit(finiteRun, b.p[1 - jumpB]);
    runs_[jumpRun].open = false;
    Emit(jumpRun, b.p[jumpB]);
  }

  Forms forms_;
  Point seed_, centre_;
  double radius_, step_;
  CurveTrace& out_;
  RunState runs_[2];
  int runOf_[2] = {0, 1};
};

}  // namespace

void TraceCurve(const CentrePointCurve& curve, Point centre, double radius, double step,
                CurveTrace& out) {
  out.count = 0;
  out.full = false;
  if (!curve.valid || !(radius > 0) || !(step > 0)) return;
  const double k = 1 / curve.scale;
  Tracer tracer(curve, k * (centre - curve.origin), k * radius, k * step, out);
  tracer.Run();
  for (int i = 0; i < out.count; ++i) {
    Point& p = out.points[static_cast<unsigned>(i)].at;
    p = curve.origin + curve.scale * p;
  }
}

void TraceCurvePoints(const CentrePointCurve& curve, Point centre, double radius, int points,
                      CurveTrace& out) {
  // A coarse trace measures the curve's length in the region.
  TraceCurve(curve, centre, radius, radius / 8, out);
  double length = 0;
  for (int i = 0; i < out.count; ++i) {
    const CurvePoint& p = out.points[static_cast<unsigned>(i)];
    if (p.previous >= 0) length += Length(p.at - out.points[static_cast<unsigned>(p.previous)].at);
  }
  if (length <= 0 || points <= 0) return;
  // Splitting leaves joined points between half a step and a step apart.
  TraceCurve(curve, centre, radius, 1.4 * length / points, out);
}

Point NearestCurvePoint(const CentrePointCurve& curve, Point pivot) {
  if (!curve.valid) return pivot;
  const PlanePolynomial& f = curve.cubic;
  const double k = 1 / curve.scale;
  const Point q = k * (pivot - curve.origin);
  // The seed is on the curve, so a region reaching it holds the nearest point.
  const double reach = Length(q - curve.seed) * 1.001 + 1e-9;
  CurveTrace trace;
  TraceCurve(curve, pivot, reach * curve.scale, reach * curve.scale / 256, trace);
  Point p = curve.seed;
  double best = Length(q - p);
  for (int i = 0; i < trace.count; ++i) {
    const Point u = k * (trace.points[static_cast<unsigned>(i)].at - curve.origin);
    const double dist = Length(q - u);
    if (dist < best) {
      best = dist;
      p = u;
    }
  }
  auto project = [&](Point u) {
    for (int i = 0; i < 3; ++i) {
      const Point g = f.Gradient(u);
      const double gg = Dot(g, g);
      if (!(gg > 0)) break;
      u = u - (f.At(u) / gg) * g;
    }
    return u;
  };
  for (int iteration = 0; iteration < 50; ++iteration) {
    p = project(p);
    const Point g = f.Gradient(p);
    const double gl = Length(g);
    if (!(gl > 0)) break;
    const Point tangent{-g.y / gl, g.x / gl};
    const double slide = Dot(q - p, tangent);
    p = p + slide * tangent;
    if (std::fabs(slide) <= 1e-15 * (1 + Length(p))) break;
  }
  p = project(p);
  return curve.origin + curve.scale * p;
}

int CurveDirectionsToInfinity(const CentrePointCurve& curve, double angles[3]) {
  return curve.valid ? FormZeros(curve.cubic, 3, angles) : 0;
}

}  // namespace kynex::kinematics
