#include "kinematics/check_motion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>

#include "kinematics/angles.h"
#include "kinematics/displacement.h"
#include "kinematics/position_analysis.h"

namespace kynex::kinematics {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDegrees = 180 / kPi;

double Length(Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The acute angle, in degrees, whose cosine is |q|.
double AcuteDeg(double q) { return std::acos(std::min(std::fabs(q), 1.0)) * kDegrees; }

// The greatest acute angle of cosines spanning [lo, hi]: a right angle where
// the span holds 0.
double GreatestDeg(double lo, double hi) {
  return (lo <= 0 && hi >= 0) ? 90.0 : AcuteDeg(std::min(std::fabs(lo), std::fabs(hi)));
}

// The body positions' driving and driven pins, positions 1..count.
template <int Cap>
struct PositionPins {
  std::array<Point, Cap> driving{};
  std::array<Point, Cap> driven{};
  int count = 0;
};

// The pins of side h in every position: its own three, then pin 1 carried
// with the body.
void SidePins(const Linkage& l, const PoseList& poses, Hand h,
              std::array<Point, kMaxPositions>& out) {
  const SideSolution& s = l.side(h);
  for (int i = 0; i < 3; ++i) out[static_cast<unsigned>(i)] = s.pins[static_cast<unsigned>(i)];
  for (int i = 3; i < poses.size(); ++i)
    out[static_cast<unsigned>(i)] = BodyDisplacement(l.poses[0], poses[i]).Apply(s.pins[0]);
}

// The positions in the order of `less`, least first: the first least comes
// first and the first greatest last (all equal: as numbered), the others
// between them ascending, ties as numbered. Indices 0..n-1 into `sorted`.
template <typename Less>
void SortBy(int n, const Less& less, int* sorted) {
  int lo = 0, hi = 0;
  for (int i = 1; i < n; ++i) {
    if (less(hi, i))
      hi = i;
    else if (less(i, lo))
      lo = i;
  }
  if (lo == hi) {
    for (int i = 0; i < n; ++i) sorted[i] = i;
    return;
  }
  int k = 0;
  sorted[k++] = lo;
  for (int i = 0; i < n; ++i) {
    if (i == lo || i == hi) continue;
    int j = k++;
    for (; j > 1 && less(i, sorted[j - 1]); --j) sorted[j] = sorted[j - 1];
    sorted[j] = i;
  }
  sorted[k] = hi;
}

void SortAlong(const double* key, int n, int* sorted) {
  SortBy(
      n, [key](int i, int j) { return key[i] < key[j]; }, sorted);
}

// Angles of the driving crank are compared as directions, without computing
// one: a sweep anticlockwise from direction a to direction b, in [0, 2 pi),
// is the vector |a||b| (cos, sin) of it.
Point Sweep(Point a, Point b) { return {Dot(a, b), Cross(a, b)}; }

// The sweep lies in [0, pi).
bool FirstHalf(Point r) { return r.y > 0 || (r.y == 0 && r.x >= 0); }

bool SweepLess(Point r, Point s) {
  const bool hr = FirstHalf(r), hs = FirstHalf(s);
  if (hr != hs) return hr;
  return Cross(r, s) > 0;
}

// A sweep of at most kLeastSweepAngle (|r|^2 = |a|^2 |b|^2).
bool TinySweep(Point r) {
  return r.x > 0 && r.y * r.y <= kLeastSweepAngle * kLeastSweepAngle * (r.x * r.x + r.y * r.y);
}

// Where the direction's angle in (-pi, pi], as the crank's angle is given,
// lies: in [-pi, 0) (false) or in [0, pi] (true).
bool UpperHalf(Point v) { return !(v.y < 0 || (v.y == 0 && std::signbit(v.y) && v.x < 0)); }

// Within one half: u's angle below v's.
bool LessInHalf(Point u, Point v) {
  const double c = Cross(u, v);
  if (c != 0) return c > 0;
  return Dot(u, v) < 0 && u.x > 0;  // opposite: 0 before pi
}

// The crank's angles in (-pi, pi], or in [0, 2 pi) (a turn added to the
// negative ones).
bool GivenLess(Point u, Point v) {
  const bool hu = UpperHalf(u), hv = UpperHalf(v);
  if (hu != hv) return hv;
  return LessInHalf(u, v);
}

bool TurnedLess(Point u, Point v) {
  const bool hu = UpperHalf(u), hv = UpperHalf(v);
  if (hu != hv) return hu;
  return LessInHalf(u, v);
}

// The positions in the order the driver meets them, as the animation sweeps
// them: the first (index `start`) and the last (`end`) position reached.
template <int Cap>
struct Travel {
  PerPosition<int, Cap> order;  // body positions 1..N
  int start = 0, end = 0;       // indices 0..N-1
  bool turned = false;          // a crank's span taken in [0, 2 pi)
  double from = 0;
  double to = 0;
  bool standsStill = false;
};

template <int Cap>
bool InOrder(const PerPosition<int, Cap>& order) {
  const int n = order.size();
  bool up = true, down = true;
  for (int i = 0; i < n; ++i) {
    up = up && order[i] == i + 1;
    down = down && order[i] == n - i;
  }
  return up || down;
}

// A crank sweeps from the least to the greatest of its angles (`dir`, its
// pins from its pivot), or of the angles with a turn added to the negative
// ones when that span is shorter. Ties keep the earlier position.
template <int Cap>
Travel<Cap> CrankSpan(const Point* dir, int n) {
  std::array<int, Cap> g{}, t{};
  SortBy(
      n, [dir](int i, int j) { return GivenLess(dir[i], dir[j]); }, g.data());
  const unsigned last = static_cast<unsigned>(n - 1);
  // With every angle on one side of the x axis the two spans are one.
  int upper = 0;
  for (int i = 0; i < n; ++i) upper += UpperHalf(dir[i]) ? 1 : 0;
  bool useTurned = false;
  if (upper > 0 && upper < n) {
    SortBy(
        n, [dir](int i, int j) { return TurnedLess(dir[i], dir[j]); }, t.data());
    useTurned = SweepLess(Sweep(dir[t[0]], dir[t[last]]), Sweep(dir[g[0]], dir[g[last]]));
  }
  const std::array<int, Cap>& s = useTurned ? t : g;

  Travel<Cap> travel;
  travel.turned = useTurned;
  travel.start = s[0];
  travel.end = s[last];
  travel.order.count = n;
  bool moves = s[0] != s[last];
  for (int i = 0; i < n; ++i) {
    const unsigned k = static_cast<unsigned>(i);
    travel.order[i] = s[k] + 1;
    if (i > 0) moves = moves && !TinySweep(Sweep(dir[s[k - 1]], dir[s[k]]));
  }
  travel.standsStill = !moves;
  return travel;
}

// A crank that turns fully passes its positions in turn, one way or the
// other, where going round from position 1 meets them in the order 2, 3, ...
// N, or N, ..., 3, 2. Then the travel runs upwards from position 1 to N, or
// from N to 1. False where neither holds.
template <int Cap>
bool CyclicTravel(const Point* dir, int n, Travel<Cap>& travel) {
  bool up = true, down = true;
  for (int i = 1; i < n; ++i) {
    // On from position i - 1 to i, each a sweep from position 1.
    const Point step = Sweep(dir[i - 1], dir[i]), back = Sweep(dir[i], dir[i - 1]);
    const bool further = i == 1 || SweepLess(Sweep(dir[0], dir[i - 1]), Sweep(dir[0], dir[i]));
    const bool nearer = i == 1 || SweepLess(Sweep(dir[0], dir[i]), Sweep(dir[0], dir[i - 1]));
    up = up && further && !TinySweep(step);
    down = down && nearer && !TinySweep(back);
  }
  if (!up && !down) return false;
  travel.order.count = n;
  for (int i = 0; i < n; ++i) travel.order[i] = up ? i + 1 : n - i;
  travel.start = up ? 0 : n - 1;
  travel.end = up ? n - 1 : 0;
  travel.turned = false;
  travel.standsStill = false;
  return true;
}

// Positions along a slider's guide, from the lowest to the highest (the
// guide taken pointing up, or to the right when level); ties keep the
// earlier position.
template <int Cap>
struct GuideOrder {
  std::array<int, Cap> sorted{};  // indices 0..n-1, origin first, end last
  int origin = 0, end = 0;
  double travel = 0;    // origin to end
  bool usable = false;  // distinct places in every position
};

template <int Cap>
GuideOrder<Cap> AlongGuide(const Point* pins, int n) {
  double gx = 0, gy = 0, longest = -1;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const double dx = pins[j].x - pins[i].x, dy = pins[j].y - pins[i].y;
      const double l = dx * dx + dy * dy;
      if (l > longest) longest = l, gx = dx, gy = dy;
    }
  if (gy < 0 || (gy == 0 && gx < 0)) gx = -gx, gy = -gy;
  std::array<double, Cap> height{};
  for (int i = 0; i < n; ++i)
    height[static_cast<unsigned>(i)] = (pins[i].x - pins[0].x) * gx + (pins[i].y - pins[0].y) * gy;
  GuideOrder<Cap> o;
  SortAlong(height.data(), n, o.sorted.data());
  o.origin = o.sorted[0];
  o.end = o.sorted[static_cast<unsigned>(n - 1)];
  const Point start = pins[o.origin];
  o.travel = Length(start, pins[o.end]);
  // Each place a share of the travel beyond the one before.
  bool usable = o.travel > 0;
  double before = 0;
  for (int k = 1; k < n && usable; ++k) {
    const double at =
        k + 1 < n ? Length(start, pins[o.sorted[static_cast<unsigned>(k)]]) : o.travel;
    usable = at - before > kLeastTravelShare * o.travel;
    before = at;
  }
  o.usable = usable;
  return o;
}

// The least and greatest transmission cosine over a crank's travel
// [from, to] (radians, from <= to, less than a turn): q = q0 + q1 cos(x - gamma)
// with q1 >= 0 is extreme at the ends (cosines cosFrom, cosTo) or where
// x - gamma is a whole or a half turn.
void CrankCosineSpan(const LinkageGeometry& g, double from, double to, double cosFrom, double cosTo,
                     double& lo, double& hi) {
  const double a = from - g.gamma, b = to - g.gamma;
  double cmin = std::min(cosFrom, cosTo);
  double cmax = std::max(cosFrom, cosTo);
  if (std::ceil(a / kTurn) * kTurn <= b) cmax = 1;
  if (std::ceil((a - kPi) / kTurn) * kTurn + kPi <= b) cmin = -1;
  lo = g.q0 + g.q1 * cmin;
  hi = g.q0 + g.q1 * cmax;
}

// The same for the travel anticlockwise from direction `from` to `to` (the
// driving crank's pins from its pivot), decided on the directions.
double CosineOffGround(const LinkageGeometry& g, Point pin);
Point GroundReference(const LinkageGeometry& g);

void CrankCosineSpan(const LinkageGeometry& g, Point from, Point to, double& lo, double& hi) {
  const Point e = GroundReference(g), opposite{-e.x, -e.y};
  const double cosFrom = CosineOffGround(g, g.driveBase + from);
  const double cosTo = CosineOffGround(g, g.driveBase + to);
  double cmin = std::min(cosFrom, cosTo);
  double cmax = std::max(cosFrom, cosTo);
  const Point travel = Sweep(from, to);
  if (!SweepLess(travel, Sweep(from, e))) cmax = 1;
  if (!SweepLess(travel, Sweep(from, opposite))) cmin = -1;
  lo = g.q0 + g.q1 * cmin;
  hi = g.q0 + g.q1 * cmax;
}

// The direction gamma: of the ground (driven crank) or of the driven guide's
// normal.
Point GroundReference(const LinkageGeometry& g) {
  return g.drivenSlides ? Point{-g.drivenDirection.y, g.drivenDirection.x}
                        : g.drivenBase - g.driveBase;
}

// cos(x - gamma) for the driving crank's pin at `pin`, from a dot product:
// gamma is the direction of the ground (driven crank) or of the driven
// guide's normal.
double CosineOffGround(const LinkageGeometry& g, Point pin) {
  const Point rel = pin - g.driveBase;
  const Point ref = GroundReference(g);
  const double size = Dot(rel, rel) * Dot(ref, ref);
  if (!(size > 0)) return 1;  // no ground or no crank: q1 = 0, the cosine does not count
  return std::clamp(Dot(rel, ref) / std::sqrt(size), -1.0, 1.0);
}

// The first angle at or after `from` that is `angle` plus whole turns.
double FirstAtOrAfter(double angle, double from) {
  return angle + kTurn * std::ceil((from - angle) / kTurn - 1e-12);
}

void Classify(const Linkage& l, const LinkageGeometry& g, MotionCheck& m) {
  const double slack = kDeadPointSlack;
  const bool leftSlides = CaseHasSlider(l.caseNumber, Hand::Left);
  const bool rightSlides = CaseHasSlider(l.caseNumber, Hand::Right);
  if (!leftSlides && !rightSlides) {
    const double ground = Length(l.left.pivot, l.right.pivot);
    const double links[4] = {ground, l.left.length, g.coupler, l.right.length};
    double sorted[4] = {links[0], links[1], links[2], links[3]};
    std::sort(sorted, sorted + 4);
    const double total = sorted[0] + sorted[1] + sorted[2] + sorted[3];
    const double excess = (sorted[0] + sorted[3]) - (sorted[1] + sorted[2]);
    const double tie = slack * total;
    const bool limit = std::fabs(excess) <= tie;
    // The code's links in the order ground, input (the driver), coupler,
    // output; links[] holds ground, left, coupler, right.
    const int input = g.driver == Hand::Left ? 1 : 3, output = 4 - input;
    const int codeOrder[4] = {0, input, 2, output};
    if (!limit && excess > 0) {
      m.linkageClass = LinkageClass::TripleRocker;
      static constexpr std::string_view kByLongest[4] = {"RRR1", "RRR2", "RRR3", "RRR4"};
      int longest = 0;
      for (int k = 1; k < 4; ++k)
        if (links[codeOrder[k]] > links[codeOrder[longest]] + tie) longest = k;
      m.grashofCode = kByLongest[longest];
      return;
    }
    // The shortest links turn fully against every other link (with ties on
    // Grashof's limit, each of the shortest).
    auto shortest = [&](int k) { return links[k] - sorted[0] <= tie; };
    {
      static constexpr std::string_view kGrashof[4] = {"GCCC", "GCRR", "GRCR", "GRRC"};
      static constexpr std::string_view kLimit[4] = {"SCCC", "SCRR", "SRCR", "SRRC"};
      int least = 0;
      while (!shortest(codeOrder[least])) ++least;
      // On the limit two pairs of equal links (a parallelogram or a kite)
      // have a code of their own.
      const bool pairs =
          std::fabs(sorted[0] - sorted[1]) <= tie && std::fabs(sorted[2] - sorted[3]) <= tie;
      m.grashofCode = !limit ? kGrashof[least] : pairs ? std::string_view("S2X") : kLimit[least];
    }
    m.turnsFully.left = shortest(0) || shortest(1);
    m.turnsFully.right = shortest(0) || shortest(3);
    m.turnsFully.coupler = shortest(0) || shortest(2);
    if (limit)
      m.linkageClass = LinkageClass::ChangePoint;
    else if (shortest(0))
      m.linkageClass = LinkageClass::DoubleCrank;
    else if (shortest(2))
      m.linkageClass = LinkageClass::DoubleRocker;
    else
      m.linkageClass = LinkageClass::CrankRocker;
    return;
  }
  if (leftSlides && rightSlides) {
    const bool parallel = std::fabs(g.q1) * g.coupler <= slack;
    m.linkageClass = parallel ? LinkageClass::ParallelSlider : LinkageClass::DoubleSlider;
    m.turnsFully.coupler = !parallel;
    return;
  }
  // A crank and a slider: q = q0 + q1 cos(x - gamma) with q0 the crank
  // pivot's offset from the guide and q1 the crank, both over the coupler.
  // The crank turns fully while |q| never passes 1; the coupler turns fully
  // when the crank reaches past the coupler's length on both sides.
  const double reach = std::fabs(g.q0) + g.q1;
  bool& crank = g.driver == Hand::Left ? m.turnsFully.left : m.turnsFully.right;
  crank = reach <= 1 + slack;
  m.turnsFully.coupler = 1 + std::fabs(g.q0) <= g.q1 + slack;
  if (std::fabs(reach - 1) <= slack)
    m.linkageClass = LinkageClass::ChangePoint;
  else
    m.linkageClass = reach < 1 ? LinkageClass::CrankSlider : LinkageClass::RockerSlider;
}

}  // namespace

namespace {

// The one side that can drive; of two cranks the shorter; of two sliders the
// one with the longer usable travel along the pins it passes.
template <int Cap>
Hand DefaultDriverOf(const Linkage& l, const Point* left, const Point* right, int n) {
  const CaseSpec* c = FindCase(l.caseNumber);
  if (c == nullptr) return Hand::Left;
  if (c->leftDrives != c->rightDrives) return c->leftDrives ? Hand::Left : Hand::Right;
  if (!c->slides(Hand::Left)) return l.right.length < l.left.length ? Hand::Right : Hand::Left;
  const GuideOrder<Cap> lo = AlongGuide<Cap>(left, n), ro = AlongGuide<Cap>(right, n);
  const bool leftLonger = lo.travel > ro.travel;
  const bool chosenUsable = leftLonger ? lo.usable : ro.usable;
  const bool otherUsable = leftLonger ? ro.usable : lo.usable;
  const bool leftDrives = (chosenUsable || !otherUsable) ? leftLonger : !leftLonger;
  return leftDrives ? Hand::Left : Hand::Right;
}

}  // namespace

Hand DefaultDriver(const Linkage& l) {
  return DefaultDriverOf<3>(l, l.left.pins.data(), l.right.pins.data(), 3);
}

Hand DefaultDriver(const Linkage& l, const PoseList& poses) {
  const CaseSpec* c = FindCase(l.caseNumber);
  const bool twoSliders = c != nullptr && c->slides(Hand::Left) && c->slides(Hand::Right);
  if (!twoSliders || poses.size() < 3) return DefaultDriver(l);
  std::array<Point, kMaxPositions> left{}, right{};
  SidePins(l, poses, Hand::Left, left);
  SidePins(l, poses, Hand::Right, right);
  return DefaultDriverOf<kMaxPositions>(l, left.data(), right.data(), poses.size());
}

std::optional<MotionCheck> CheckMotion(const Linkage& linkage) {
  return CheckMotion(linkage, DefaultDriver(linkage));
}

namespace {

// The check; `full` false leaves out what the verdict and the least
// transmission angle do not need: the transmission at each position, its
// greatest, where a jam is, the class.
template <bool full, int Cap, typename M>
void Check(const Linkage& l, const LinkageGeometry& g, const PositionPins<Cap>& pins, Hand driver,
           M& m) {
  const int n = pins.count;
  m.driver = driver;
  m.driverSlides = g.driverSlides;
  m.jamJoint = Other(driver);
  m.jamDriverValue = kNaN;
  m.positionCount = n;
  m.modes.count = n;
  if constexpr (full) m.transmissionDeg.count = n;

  // A slider's travel, or (whole check only) a crank's angle, at each
  // position; a crank's pins seen from its pivot.
  std::array<double, Cap> value{};
  std::array<Point, Cap> dir{};
  for (int i = 0; i < n; ++i) {
    const unsigned k = static_cast<unsigned>(i);
    dir[k] = pins.driving[k] - g.driveBase;
    if (full || g.driverSlides) value[k] = DriverValueOf(g, pins.driving[k]);
    m.modes[i] = ModeOf(g, pins.driving[k], pins.driven[k]);
    if constexpr (full) m.transmissionDeg[i] = AcuteDeg(TransmissionCosine(g, value[k]));
  }

  // The driving crank turns fully where the loop closes all the way round.
  const double top = 1 + kDeadPointSlack;
  m.driverTurnsFully = !g.driverSlides && g.q0 + g.q1 <= top && g.q0 - g.q1 >= -top;

  Travel<Cap> travel;
  if (g.driverSlides) {
    const GuideOrder<Cap> o = AlongGuide<Cap>(pins.driving.data(), n);
    travel.order.count = n;
    for (int i = 0; i < n; ++i) travel.order[i] = o.sorted[static_cast<unsigned>(i)] + 1;
    travel.start = o.origin;
    travel.end = o.end;
    travel.from = value[static_cast<unsigned>(o.origin)];
    travel.to = value[static_cast<unsigned>(o.end)];
    travel.standsStill = !o.usable;
  } else {
    travel = CrankSpan<Cap>(dir.data(), n);
    // Going round, a crank that turns fully may pass its positions in turn
    // where the span does not.
    if (m.driverTurnsFully && !travel.standsStill && !InOrder(travel.order))
      CyclicTravel(dir.data(), n, travel);
    if constexpr (full) {
      // The angles: upwards from the first position reached.
      const Point sweep =
          Sweep(dir[static_cast<unsigned>(travel.start)], dir[static_cast<unsigned>(travel.end)]);
      double along = std::atan2(sweep.y, sweep.x);
      // The last reached may lie a rounding before the first.
      if (along < 0)
        along = TinySweep(Sweep(dir[static_cast<unsigned>(travel.end)],
                                dir[static_cast<unsigned>(travel.start)]))
                    ? 0
                    : along + kTurn;
      travel.from = value[static_cast<unsigned>(travel.start)];
      if (travel.turned && travel.from < 0) travel.from += kTurn;
      travel.to = travel.from + along;
    }
  }
  m.order.count = n;
  for (int i = 0; i < n; ++i) m.order[i] = travel.order[i];
  m.standsStill = travel.standsStill;
  m.travelFrom = travel.from;
  m.travelTo = travel.to;

  // The transmission cosine over the travel, and where it first leaves
  // [-1, 1]: the loop closes over the whole travel unless it does.
  double lo = 0, hi = 0;
  if (g.driverSlides) {
    const double qa = TransmissionCosine(g, travel.from), qb = TransmissionCosine(g, travel.to);
    lo = std::min(qa, qb);
    hi = std::max(qa, qb);
    if (!full && (hi > top || lo < -top)) {
      m.closes = false;
    } else if (hi > top || lo < -top) {
      // Linear in the travel: the first of the two dead points passed.
      const double dir = travel.to >= travel.from ? 1 : -1;
      double best = kNaN;
      for (double edge : {1.0, -1.0}) {
        if (!(edge > 0 ? hi > top : lo < -top)) continue;
        const double t = (edge - g.q0) / g.q1;
        if (std::isnan(best) || (t - best) * dir < 0) best = t;
      }
      m.closes = false;
      m.jamDriverValue = best;
      m.jamKind = DeadJoint::SquareToGuide;
      const double qj = TransmissionCosine(g, best);
      lo = std::min(qa, qj);
      hi = std::max(qa, qj);
    }
  } else {
    const Point startPin = pins.driving[static_cast<unsigned>(travel.start)];
    CrankCosineSpan(g, dir[static_cast<unsigned>(travel.start)],
                    dir[static_cast<unsigned>(travel.end)], lo, hi);
    const bool overHigh = hi > top, overLow = lo < -top;
    if (!full && (overHigh || overLow)) {
      m.closes = false;
    } else if (overHigh || overLow) {
      // q = +1 is passed on the way up where sin(x - gamma) < 0, q = -1 on
      // the way down where it is > 0.
      const double start = travel.from - g.gamma;
      double first = kNaN;
      int edge = 0;
      if (overHigh) {
        const double v = (1 - g.q0) / g.q1;
        if (std::fabs(v) < 1) first = FirstAtOrAfter(-std::acos(v), start), edge = 1;
      }
      if (overLow) {
        const double v = (-1 - g.q0) / g.q1;
        if (std::fabs(v) < 1) {
          const double at = FirstAtOrAfter(std::acos(v), start);
          if (std::isnan(first) || at < first) first = at, edge = -1;
        }
      }
      if (std::isnan(first)) first = start;  // the travel starts at its dead point
      m.closes = false;
      m.jamDriverValue = ReducedAngle(first + g.gamma);
      if (g.drivenSlides)
        m.jamKind = DeadJoint::SquareToGuide;
      else
        m.jamKind = edge > 0 ? DeadJoint::Folded : DeadJoint::StretchedOut;
      CrankCosineSpan(g, travel.from, first + g.gamma, CosineOffGround(g, startPin),
                      std::cos(first), lo, hi);
    }
  }
  // At a jam the driven joint lines up: no transmission at all.
  m.transmissionMinDeg = m.closes ? AcuteDeg(std::max(std::fabs(lo), std::fabs(hi))) : 0.0;
  if constexpr (full) {
    m.transmissionMaxDeg = GreatestDeg(lo, hi);
    m.transmissionMinFullTurnDeg = kNaN;
    m.transmissionMaxFullTurnDeg = kNaN;
    if (m.driverTurnsFully) {
      const double turnLo = g.q0 - g.q1, turnHi = g.q0 + g.q1;
      m.transmissionMinFullTurnDeg = AcuteDeg(std::max(std::fabs(turnLo), std::fabs(turnHi)));
      m.transmissionMaxFullTurnDeg = GreatestDeg(turnLo, turnHi);
    }
    Classify(l, g, m);
  }

  int mode = 0;
  bool oneMode = true;
  for (int v : m.modes) {
    if (v == 0) continue;
    if (mode != 0 && v != mode) oneMode = false;
    mode = v;
  }
  if (m.standsStill)
    m.verdict = Verdict::TwoModes;
  else if (!m.closes)
    m.verdict = Verdict::Jams;
  else if (!oneMode)
    m.verdict = Verdict::TwoModes;
  else if (!InOrder(m.order))
    m.verdict = Verdict::Order;
  else
    m.verdict = Verdict::Works;
}

}  // namespace

namespace {

// What the lean check keeps of the whole one, for three positions.
struct LeanState {
  Hand driver = Hand::Left;
  bool driverSlides = false;
  bool driverTurnsFully = false;
  int positionCount = 3;
  PerPosition<int, 3> modes;
  PerPosition<int, 3> order;
  bool standsStill = false;
  double travelFrom = 0;
  double travelTo = 0;
  bool closes = true;
  double jamDriverValue = kNaN;
  Hand jamJoint = Hand::Right;
  DeadJoint jamKind = DeadJoint::None;
  double transmissionMinDeg = 0;
  Verdict verdict = Verdict::Works;
};

// The pins of both sides in positions 1..N; false for fewer than three.
bool PinsFor(const Linkage& l, const PoseList& poses, Hand driver,
             PositionPins<kMaxPositions>& pins) {
  if (poses.size() < 3) return false;
  pins.count = poses.size();
  SidePins(l, poses, driver, pins.driving);
  SidePins(l, poses, Other(driver), pins.driven);
  return true;
}

PositionPins<3> ThreePins(const Linkage& l, Hand driver) {
  PositionPins<3> pins;
  pins.count = 3;
  pins.driving = l.side(driver).pins;
  pins.driven = l.side(Other(driver)).pins;
  return pins;
}

template <int Cap>
std::optional<MotionCheck> WholeCheck(const Linkage& l, const PositionPins<Cap>& pins,
                                      Hand driver) {
  const std::optional<LinkageGeometry> geometry = MakeLinkageGeometry(l, driver);
  if (!geometry) return std::nullopt;
  MotionCheck m;
  Check<true>(l, *geometry, pins, driver, m);
  return m;
}

template <int Cap, typename State>
bool LeanCheck(const Linkage& l, const PositionPins<Cap>& pins, Hand driver, MotionVerdict& out) {
  // Without gamma and the body: the lean check decides on directions.
  LinkageGeometry geometry;
  if (!MakeLinkageGeometry(l, driver, geometry, !std::is_same_v<State, MotionCheck>)) return false;
  State m;
  Check<false>(l, geometry, pins, driver, m);
  out.verdict = m.verdict;
  out.transmissionMinDeg = m.transmissionMinDeg;
  return true;
}

}  // namespace

std::optional<MotionCheck> CheckMotion(const Linkage& l, Hand driver) {
  return WholeCheck(l, ThreePins(l, driver), driver);
}

std::optional<MotionCheck> CheckMotion(const Linkage& l, const PoseList& poses) {
  if (poses.size() < 3) return std::nullopt;
  return CheckMotion(l, poses, DefaultDriver(l, poses));
}

std::optional<MotionCheck> CheckMotion(const Linkage& l, const PoseList& poses, Hand driver) {
  PositionPins<kMaxPositions> pins;
  if (!PinsFor(l, poses, driver, pins)) return std::nullopt;
  return WholeCheck(l, pins, driver);
}

bool CheckVerdict(const Linkage& l, MotionVerdict& out) {
  const Hand driver = DefaultDriver(l);
  return LeanCheck<3, LeanState>(l, ThreePins(l, driver), driver, out);
}

bool CheckVerdict(const Linkage& l, const PoseList& poses, MotionVerdict& out) {
  if (poses.size() < 3) return false;
  const Hand driver = DefaultDriver(l, poses);
  PositionPins<kMaxPositions> pins;
  PinsFor(l, poses, driver, pins);
  return LeanCheck<kMaxPositions, MotionCheck>(l, pins, driver, out);
}

std::string_view VerdictWord(Verdict v) {
  switch (v) {
    case Verdict::Jams:
      return "jams";
    case Verdict::TwoModes:
      return "two-modes";
    case Verdict::Order:
      return "order";
    case Verdict::Works:
      break;
  }
  return "works";
}

std::string_view LinkageClassWord(LinkageClass c) {
  switch (c) {
    case LinkageClass::CrankRocker:
      return "crank-rocker";
    case LinkageClass::DoubleCrank:
      return "double-crank";
    case LinkageClass::DoubleRocker:
      return "double-rocker";
    case LinkageClass::TripleRocker:
      return "triple-rocker";
    case LinkageClass::ChangePoint:
      return "change point";
    case LinkageClass::CrankSlider:
      return "crank-slider";
    case LinkageClass::RockerSlider:
      return "rocker-slider";
    case LinkageClass::DoubleSlider:
      return "double-slider";
    case LinkageClass::ParallelSlider:
      break;
  }
  return "parallel-slider";
}

std::string_view DeadJointWord(DeadJoint d) {
  switch (d) {
    case DeadJoint::StretchedOut:
      return "stretched out";
    case DeadJoint::Folded:
      return "folded";
    case DeadJoint::SquareToGuide:
      return "square to the guide";
    case DeadJoint::None:
      break;
  }
  return "";
}

std::string_view HandWord(Hand h) { return h == Hand::Left ? "left" : "right"; }

}  // namespace kynex::kinematics
