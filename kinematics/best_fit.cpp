/*
 * Fits one side of the linkage, a crank or a slider, to three or more body positions by least
 * squares, so that the misses are spread over the positions. FitSide picks the fit from the side's
 * kind; the crank and guide angle fits start from a linear system, while a given pin coordinate
 * needs a search over the guide's direction. The work is done in spans (lengths divided by scale),
 * and results and errors are multiplied back. A fit that gives up returns early with its status,
 * so pin, length and errors count only when the status is Solved.
 */
#include "kinematics/best_fit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "kinematics/small_systems.h"

namespace kynex::kinematics {

namespace {

// Runs last in a fit, once the errors are filled in: it reads them for the largest absolute miss
// and only then marks the fit Solved.
void Finish(SideFit& fit, int count) {
  fit.count = count;
  fit.largestError = 0;
  for (int i = 0; i < count; ++i)
    fit.largestError = std::max(fit.largestError, std::fabs(fit.errors[static_cast<unsigned>(i)]));
  fit.status = SynthesisStatus::Solved;
}

// The guide's direction as the pins show it: along pin 1 towards pin 2 (or
// the next pin that has moved).
double AlongPins(const PositionMotion& motion, Point pin, double normalAngle, double scale) {
  // The normal turned a quarter turn gives a line with two possible senses. With a normal angle of
  // 0 this is (0, 1); if the first pin that moves goes downwards, it becomes (0, -1). Moves at
  // roundoff size are passed over because their sign means nothing.
  Point dir{-std::sin(normalAngle), std::cos(normalAngle)};
  for (int i = 1; i < motion.count; ++i) {
    const Point move = motion.Carry(i, pin) - pin;
    if (Norm1(move) <= kRoundoffLimit * scale) continue;
    if (Dot(move, dir) < 0) dir = -1.0 * dir;
    break;
  }
  return DirectionOf(dir);
}

}  // namespace

// Works in the body's frame, where the pin stands still and the pivot moves: the pivot's places
// should lie on a circle whose centre is the pin and whose radius is the crank length.
SideFit FitCrank(const PositionMotion& motion, Point pivot, double scale) {
  SideFit fit;
  fit.kind = SideKind::Crank;
  fit.pivot = pivot;
  const int n = motion.count;
  // Three unknowns, two for the pin and one for the length, need at least three positions.
  if (n < 3) {
    fit.status = SynthesisStatus::InvalidProblem;
    return fit;
  }
  // The pivot as the body sees it from position i, less the pivot, in spans:
  // a_i = R_i^T (B1 - Bi) + (R_i^T - I)(O - B1), exact 0 for position 1.
  std::array<Point, kMaxPositions> a{};
  const Point g = pivot - motion[0].from;
  Point mean;
  double spread = 0;
  for (int i = 0; i < n; ++i) {
    const Displacement& d = motion[i];
    a[static_cast<unsigned>(i)] = (1 / scale) * (d.back + d.TurnBack(g));
    mean = mean + a[static_cast<unsigned>(i)];
  }
  mean = (1.0 / n) * mean;
  for (int i = 0; i < n; ++i) spread = std::max(spread, Norm1(a[static_cast<unsigned>(i)] - mean));
  // Places that all coincide fix no circle.
  if (spread <= kRoundoffLimit) {
    fit.status = SynthesisStatus::Singular;
    return fit;
  }
  // First the algebraic circle (linear): |a - v|^2 - r^2 = |a|^2 - 2 a.v - e
  // with e = r^2 - |v|^2, about the places' mean for conditioning.
  LeastSquares3 algebraic;
  for (int i = 0; i < n; ++i) {
    const Point p = a[static_cast<unsigned>(i)] - mean;
    // One row of 2 p.v + e = |p|^2. Places (1,0), (0,1), (-1,0) and (0,-1) give v = 0 and e = 1,
    // hence r = 1.
    algebraic.Add({2 * p.x, 2 * p.y, 1}, Dot(p, p));
  }
  double x[3];
  if (!algebraic.Solve(x)) {
    fit.status = SynthesisStatus::IllConditioned;
    return fit;
  }
  Point v{x[0], x[1]};
  double r2 = x[2] + Dot(v, v);
  // Written as a negation so that a NaN is refused too. Nearly collinear places put the centre
  // very far away, which the second test catches.
  if (!(r2 > 0) || Dot(v, v) > kFarSpans * kFarSpans) {
    fit.status = SynthesisStatus::IllConditioned;
    return fit;
  }
  double r = std::sqrt(r2);
  // Then the least squares of the length misses themselves (Gauss-Newton).
  for (int iteration = 0; iteration < 30; ++iteration) {
    LeastSquares3 geometric;
    bool onPlace = false;
    for (int i = 0; i < n; ++i) {
      const Point w = a[static_cast<unsigned>(i)] - mean - v;
      const double len = std::sqrt(Dot(w, w));
      // The row below divides by len, so a centre lying on a place ends the refinement with the v
      // and r reached so far.
      if (len <= kRoundoffLimit) {
        onPlace = true;
        break;
      }
      // The miss len - r made linear: moving the centre by dv changes len by about -w.dv / len,
      // and a longer r lowers the miss one for one.
      geometric.Add({-w.x / len, -w.y / len, -1}, -(len - r));
    }
    if (onPlace) break;
    double step[3];
    if (!geometric.Solve(step)) break;
    v = v + Point{step[0], step[1]};
    r += step[2];
    if (std::fabs(step[0]) + std::fabs(step[1]) + std::fabs(step[2]) <= 4 * DBL_EPSILON * (1 + r))
      break;
  }
  // Checked again because the refinement may have moved r since the first test.
  if (!(r > 0) || r > kFarSpans) {
    fit.status = SynthesisStatus::IllConditioned;
    return fit;
  }
  // From here v is measured from the pivot, so the errors below use the places without taking the
  // mean off.
  v = v + mean;
  fit.pin = pivot + scale * v;
  fit.length = scale * r;
  for (int i = 0; i < n; ++i) {
    const Point w = a[static_cast<unsigned>(i)] - v;
    fit.errors[static_cast<unsigned>(i)] = scale * (std::sqrt(Dot(w, w)) - r);
  }
  Finish(fit, n);
  return fit;
}

SideFit FitGuideAngle(const PositionMotion& motion, double guideDeg, double scale) {
  SideFit fit;
  fit.kind = SideKind::GuideAngle;
  const int n = motion.count;
  if (n < 3) {
    fit.status = SynthesisStatus::InvalidProblem;
    return fit;
  }
  const CosSin dir = CosSinDeg(guideDeg);
  const Point normal{-dir.s, dir.c};
  // n.(P_i - P_1) = n.(B_i - B1) + ((R_i^T - I) n).u less the guide's offset
  // c from pin 1: linear in (u, c), u = pin - B1, in spans.
  LeastSquares3 system;
  // The largest coefficient of u. If the body hardly turns, the pin drops out of the equations and
  // cannot be found.
  double turn = 0;
  for (int i = 0; i < n; ++i) {
    const Displacement& d = motion[i];
    const Point t = d.TurnBack(normal);
    turn = std::max(turn, Norm1(t));
    system.Add({t.x, t.y, -1}, -Dot(normal, d.to - d.from) / scale);
  }
  double x[3];
  if (turn <= kRoundoffLimit || !system.Solve(x)) {
    fit.status = SynthesisStatus::Singular;
    return fit;
  }
  const Point u{x[0], x[1]};
  if (Dot(u, u) > kFarSpans * kFarSpans) {
    fit.status = SynthesisStatus::IllConditioned;
    return fit;
  }
  fit.pin = motion[0].from + scale * u;
  // x[2] is the guide's signed offset from pin 1 along the normal, so this point lies on the
  // fitted guide while the pin itself may miss it.
  fit.guidePoint = fit.pin + (scale * x[2]) * normal;
  for (int i = 0; i < n; ++i) {
    const Displacement& d = motion[i];
    fit.errors[static_cast<unsigned>(i)] =
        scale * (Dot(normal, d.to - d.from) / scale + Dot(d.TurnBack(normal), u) - x[2]);
  }
  fit.guideAngle = RadiansOf(guideDeg);
  Finish(fit, n);
  return fit;
}

namespace {

// For one guide normal: the best t (pin = B1 + k + t m) and guide offset,
// and the sum of squared misses.
struct LineFit {
  bool ok = false;
  double t = 0;
  double offset = 0;
  double sum = 0;
};

// For a fixed normal the misses are linear in t and c, so the best pair follows directly from
// sums, without iteration.
LineFit FitAlongNormal(const PositionMotion& motion, Point k, Point m, double angle) {
  const Point normal{std::cos(angle), std::sin(angle)};
  // residual_i = p_i + t q_i - c
  double spp = 0, spq = 0, sqq = 0, sp = 0, sq = 0;
  const int n = motion.count;
  double p[kMaxPositions], q[kMaxPositions];
  for (int i = 0; i < n; ++i) {
    const Displacement& d = motion[i];
    const Point t = d.TurnBack(normal);
    p[i] = Dot(normal, d.to - d.from) + Dot(t, k);
    q[i] = Dot(t, m);
    spp += p[i] * p[i];
    spq += p[i] * q[i];
    sqq += q[i] * q[i];
    sp += p[i];
    sq += q[i];
  }
  // Minimise over t and c: centre on the means.
  const double mp = sp / n, mq = sq / n;
  const double cqq = sqq - n * mq * mq;
  const double cpq = spq - n * mp * mq;
  const double cpp = spp - n * mp * mp;
  LineFit f;
  // If q is nearly the same at all positions, a change of t is absorbed by the offset and t is
  // undetermined; ok then stays false.
  if (!(cqq > kRoundoffLimit * kRoundoffLimit * n)) return f;
  f.ok = true;
  // With p = 0, 1, 2 and q = 0, -1, -2: cqq = 2 and cpq = -2, so t = 1, the offset is 0 and the
  // sum is 0.
  f.t = -cpq / cqq;
  f.offset = mp + f.t * mq;
  // Rounding can bring a perfect fit slightly below zero.
  f.sum = std::max(0.0, cpp - cpq * cpq / cqq);
  return f;
}

}  // namespace

SideFit FitPinCoordinate(const PositionMotion& motion, SideKind kind, double given, double scale) {
  SideFit fit;
  fit.kind = kind;
  const int n = motion.count;
  if (n < 3) {
    fit.status = SynthesisStatus::InvalidProblem;
    return fit;
  }
  const Point b1 = motion[0].from;
  const bool givenX = kind == SideKind::PinX;
  // In spans: pin - B1 = k + t m.
  const Point k = givenX ? Point{(given - b1.x) / scale, 0} : Point{0, (given - b1.y) / scale};
  // m is the coordinate left free; k holds the given one fixed.
  const Point m = givenX ? Point{0, 1} : Point{1, 0};
  // A copy with moves in spans, measured from a zero start. Only to and from are rewritten, so use
  // it just for formulas built on those and the turns.
  PositionMotion spans = motion;
  for (int i = 0; i < n; ++i) {
    Displacement& d = spans.to[static_cast<unsigned>(i)];
    d.to = (1 / scale) * (d.to - d.from);
    d.from = {};
  }
  // The guide's normal over half a turn: sampled, then narrowed down.
  constexpr int kSamples = 720;
  // A negative best means no direction has been usable yet. Half a turn is enough, since the
  // opposite normal describes the same line with the offset's sign changed.
  double best = -1, bestAngle = 0;
  for (int s = 0; s < kSamples; ++s) {
    const double angle = std::numbers::pi * s / kSamples;
    const LineFit f = FitAlongNormal(spans, k, m, angle);
    if (f.ok && (best < 0 || f.sum < best)) {
      best = f.sum;
      bestAngle = angle;
    }
  }
  if (best < 0) {
    fit.status = SynthesisStatus::Singular;
    return fit;
  }
  // One sample step, 0.25 degrees, to either side of the best sample. Running past the half turn
  // does no harm because the sum repeats there.
  double lo = bestAngle - std::numbers::pi / kSamples, hi = bestAngle + std::numbers::pi / kSamples;
  const double golden = 0.5 * (std::sqrt(5.0) - 1);
  for (int step = 0; step < 80; ++step) {
    const double x1 = hi - golden * (hi - lo), x2 = lo + golden * (hi - lo);
    const LineFit f1 = FitAlongNormal(spans, k, m, x1), f2 = FitAlongNormal(spans, k, m, x2);
    // An unusable direction counts as infinitely bad, so the bracket closes towards the usable
    // one.
    const double s1 = f1.ok ? f1.sum : INFINITY, s2 = f2.ok ? f2.sum : INFINITY;
    if (s1 < s2)
      hi = x2;
    else
      lo = x1;
  }
  double angle = 0.5 * (lo + hi);
  LineFit f = FitAlongNormal(spans, k, m, angle);
  // The narrowing can end worse than the sample it started from; the sample is then taken back.
  if (!f.ok || f.sum > best) {
    angle = bestAngle;
    f = FitAlongNormal(spans, k, m, angle);
  }
  // Then Gauss-Newton on direction, pin and offset together, for the last
  // digits the search along the direction cannot give.
  double t = f.t, offset = f.offset;
  for (int iteration = 0; iteration < 20 && f.ok; ++iteration) {
    const Point normal{std::cos(angle), std::sin(angle)};
    const Point turned{-normal.y, normal.x};
    LeastSquares3 system;
    for (int i = 0; i < n; ++i) {
      const Displacement& d = spans[i];
      const Point w = d.to + d.Turn(k + t * m);
      // w is the pin's move from position 1. The coefficients are the derivatives of the miss by
      // angle, t and offset; turned is the normal's derivative by angle.
      system.Add({Dot(turned, w), Dot(normal, d.Turn(m)), -1}, -(Dot(normal, w) - offset));
    }
    double step[3];
    if (!system.Solve(step)) break;
    angle += step[0];
    t += step[1];
    offset += step[2];
    if (std::fabs(step[0]) + std::fabs(step[1]) + std::fabs(step[2]) <=
        4 * DBL_EPSILON * (1 + std::fabs(t)))
      break;
  }
  f.t = t;
  f.offset = offset;
  const Point u = k + f.t * m;
  if (Dot(u, u) > kFarSpans * kFarSpans) {
    fit.status = SynthesisStatus::IllConditioned;
    return fit;
  }
  const Point normal{std::cos(angle), std::sin(angle)};
  // The given coordinate is copied, not recomputed, so it comes back exactly as entered.
  fit.pin = givenX ? Point{given, b1.y + scale * f.t} : Point{b1.x + scale * f.t, given};
  fit.guidePoint = fit.pin + (scale * f.offset) * normal;
  for (int i = 0; i < n; ++i) {
    const Displacement& d = spans[i];
    fit.errors[static_cast<unsigned>(i)] =
        scale * (Dot(normal, d.to) + Dot(d.TurnBack(normal), u) - f.offset);
  }
  // Takes the original motion, not spans, because the pin and scale are in the problem's own units
  // here.
  fit.guideAngle = AlongPins(motion, fit.pin, angle, scale);
  Finish(fit, n);
  return fit;
}

SideFit FitSide(const PositionMotion& motion, const Side& side, double scale) {
  switch (side.kind) {
    case SideKind::Crank:
      return FitCrank(motion, side.pivot, scale);
    case SideKind::GuideAngle:
      return FitGuideAngle(motion, side.value, scale);
    case SideKind::PinX:
    case SideKind::PinY:
      return FitPinCoordinate(motion, side.kind, side.value, scale);
  }
  // Reached only by a kind outside the cases above.
  SideFit unknown;
  unknown.status = SynthesisStatus::InvalidProblem;
  return unknown;
}

// Carries the fitted pin through the first three positions, so the pins follow the body exactly
// and any miss remains against the length or guide. The fit's status is not passed on; check it
// first.
SideSolution FitAsSolution(const SideFit& fit, const PositionMotion& motion) {
  SideSolution s;
  s.kind = fit.kind;
  s.pins = motion.FirstThree(fit.pin);
  if (fit.kind == SideKind::Crank) {
    s.pivot = fit.pivot;
    s.length = fit.length;
  } else {
    s.guideAngle = fit.guideAngle;
  }
  return s;
}

}  // namespace kynex::kinematics
