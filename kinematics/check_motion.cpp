#include "kinematics/check_motion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "kinematics/position_analysis.h"

namespace kynex::kinematics {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDegrees = 180 / kPi;

// Driver angles of two positions this close leave the animation no sweep
// between them; for a slider, the same share of its travel.
constexpr double kLeastSweepAngle = 1e-9;
constexpr double kLeastTravelShare = 1e-9;

Hand Other(Hand h) { return h == Hand::Left ? Hand::Right : Hand::Left; }

double Length(Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

double Reduced(double angle) {
  double r = std::remainder(angle, kTurn);
  if (r <= -kPi) r += kTurn;
  return r;
}

// The acute angle, in degrees, whose cosine is |q|.
double AcuteDeg(double q) { return std::acos(std::min(std::fabs(q), 1.0)) * kDegrees; }

// The driver values of the three positions in the order the driver meets
// them, as the animation sweeps them.
struct Travel {
  std::array<int, 3> order{1, 2, 3};  // body positions 1..3
  double from = 0;
  double to = 0;
  bool standsStill = false;
};

// A crank sweeps from the least to the greatest of its three angles, or of
// the angles with a turn added to the negative ones when that span is
// shorter. Ties keep the earlier position.
Travel CrankTravel(const std::array<double, 3>& given) {
  auto extremes = [](const std::array<double, 3>& a, int& lo, int& mid, int& hi) {
    lo = hi = 0;
    for (int i = 1; i < 3; ++i) {
      if (a[i] > a[hi])
        hi = i;
      else if (a[i] < a[lo])
        lo = i;
    }
    mid = -1;
    for (int i = 0; i < 3; ++i)
      if (a[i] > a[lo] && a[i] < a[hi]) mid = i;
  };
  std::array<double, 3> turned = given;
  for (double& a : turned)
    if (a < 0) a += kTurn;
  int gl, gm, gh, tl, tm, th;
  extremes(given, gl, gm, gh);
  extremes(turned, tl, tm, th);
  const bool useTurned = turned[th] - turned[tl] < given[gh] - given[gl];
  const std::array<double, 3>& a = useTurned ? turned : given;
  const int lo = useTurned ? tl : gl, mid = useTurned ? tm : gm, hi = useTurned ? th : gh;

  Travel t;
  t.from = a[lo];
  t.to = a[hi];
  // Written so that a NaN angle counts as standing still too.
  t.standsStill = !(mid >= 0 && a[mid] - a[lo] > kLeastSweepAngle &&
                    a[hi] - a[mid] > kLeastSweepAngle);
  const int middle = mid >= 0 ? mid : (lo != hi ? 3 - lo - hi : 1);
  t.order = {lo + 1, middle + 1, hi == lo ? 3 : hi + 1};
  return t;
}

// Positions along a slider's guide, from the lowest to the highest (the
// guide taken pointing up, or to the right when level); ties keep the
// earlier position.
struct GuideOrder {
  int origin = 0, middle = 0, end = 0;
  double travel = 0;        // origin to end
  double middleTravel = 0;  // origin to middle
  bool usable = false;      // three distinct places
};

GuideOrder AlongGuide(const std::array<Point, 3>& pins) {
  double gx = 0, gy = 0, longest = -1;
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) {
      const double dx = pins[j].x - pins[i].x, dy = pins[j].y - pins[i].y;
      const double l = dx * dx + dy * dy;
      if (l > longest) longest = l, gx = dx, gy = dy;
    }
  if (gy < 0 || (gy == 0 && gx < 0)) gx = -gx, gy = -gy;
  std::array<double, 3> height{};
  for (int i = 0; i < 3; ++i)
    height[i] = (pins[i].x - pins[0].x) * gx + (pins[i].y - pins[0].y) * gy;
  GuideOrder o;
  for (int i = 0; i < 3; ++i) {
    if (height[i] < height[o.origin])
      o.origin = i;
    else if (height[i] > height[o.end])
      o.end = i;
  }
  o.middle = o.origin != o.end ? 3 - o.origin - o.end : 0;
  o.travel = Length(pins[o.origin], pins[o.end]);
  o.middleTravel = Length(pins[o.origin], pins[o.middle]);
  o.usable = o.travel > 0 && o.middleTravel > kLeastTravelShare * o.travel &&
             o.travel - o.middleTravel > kLeastTravelShare * o.travel;
  return o;
}

// The least and greatest transmission cosine over a crank's travel
// [from, to] (radians, from <= to, less than a turn): q = q0 + q1 cos(x - gamma)
// with q1 >= 0 is extreme at the ends or where x - gamma is a whole or a
// half turn.
void CrankCosineSpan(const LinkageGeometry& g, double from, double to, double& lo, double& hi) {
  const double a = from - g.gamma, b = to - g.gamma;
  double cmin = std::min(std::cos(a), std::cos(b));
  double cmax = std::max(std::cos(a), std::cos(b));
  if (std::ceil(a / kTurn) * kTurn <= b) cmax = 1;
  if (std::ceil((a - kPi) / kTurn) * kTurn + kPi <= b) cmin = -1;
  lo = g.q0 + g.q1 * cmin;
  hi = g.q0 + g.q1 * cmax;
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
    if (!limit && excess > 0) {
      m.linkageClass = LinkageClass::TripleRocker;
      return;
    }
    // The shortest links turn fully against every other link (with ties on
    // Grashof's limit, each of the shortest).
    auto shortest = [&](int k) { return links[k] - sorted[0] <= tie; };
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

Hand DefaultDriver(const Linkage& l) {
  const CaseSpec* c = FindCase(l.caseNumber);
  if (c == nullptr) return Hand::Left;
  // The one side that can drive; of two cranks the shorter; of two sliders
  // the one with the longer usable travel.
  if (c->leftDrives != c->rightDrives) return c->leftDrives ? Hand::Left : Hand::Right;
  if (!c->slides(Hand::Left)) return l.right.length < l.left.length ? Hand::Right : Hand::Left;
  const GuideOrder left = AlongGuide(l.left.pins), right = AlongGuide(l.right.pins);
  const bool leftLonger = left.travel > right.travel;
  const bool chosenUsable = leftLonger ? left.usable : right.usable;
  const bool otherUsable = leftLonger ? right.usable : left.usable;
  const bool leftDrives = (chosenUsable || !otherUsable) ? leftLonger : !leftLonger;
  return leftDrives ? Hand::Left : Hand::Right;
}

std::optional<MotionCheck> CheckMotion(const Linkage& linkage) {
  return CheckMotion(linkage, DefaultDriver(linkage));
}

namespace {

// The check; `full` false leaves out what the verdict and the least
// transmission angle do not need: the transmission at each position, its
// greatest, where a jam is, the class.
void Check(const Linkage& l, const LinkageGeometry& g, Hand driver, bool full, MotionCheck& m) {
  m.driver = driver;
  m.driverSlides = g.driverSlides;
  m.jamJoint = Other(driver);
  m.jamDriverValue = kNaN;

  std::array<double, 3> value{};
  for (int i = 0; i < 3; ++i) {
    value[i] = DriverValueAt(g, l, i);
    m.modes[i] = ModeAt(g, l, i);
    if (full) m.transmissionDeg[i] = AcuteDeg(TransmissionCosine(g, value[i]));
  }

  Travel travel;
  if (g.driverSlides) {
    const GuideOrder o = AlongGuide(l.side(driver).pins);
    travel.order = {o.origin + 1, o.middle + 1, o.end + 1};
    if (o.origin == o.end) travel.order = {1, 2, 3};
    travel.from = value[o.origin];
    travel.to = value[o.end];
    travel.standsStill = !o.usable;
  } else {
    travel = CrankTravel(value);
  }
  m.order = travel.order;
  m.standsStill = travel.standsStill;
  m.travelFrom = travel.from;
  m.travelTo = travel.to;

  // The transmission cosine over the travel, and where it first leaves
  // [-1, 1]: the loop closes over the whole travel unless it does.
  double lo = 0, hi = 0;
  const double top = 1 + kDeadPointSlack;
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
    CrankCosineSpan(g, travel.from, travel.to, lo, hi);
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
      m.jamDriverValue = Reduced(first + g.gamma);
      if (g.drivenSlides)
        m.jamKind = DeadJoint::SquareToGuide;
      else
        m.jamKind = edge > 0 ? DeadJoint::Folded : DeadJoint::StretchedOut;
      CrankCosineSpan(g, travel.from, first + g.gamma, lo, hi);
    }
  }
  // At a jam the driven joint lines up: no transmission at all.
  m.transmissionMinDeg = m.closes ? AcuteDeg(std::max(std::fabs(lo), std::fabs(hi))) : 0.0;
  if (full) {
    m.transmissionMaxDeg =
        (lo <= 0 && hi >= 0) ? 90.0 : AcuteDeg(std::min(std::fabs(lo), std::fabs(hi)));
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
  else if (m.order[1] != 2)
    m.verdict = Verdict::Order;
  else
    m.verdict = Verdict::Works;
}

}  // namespace

std::optional<MotionCheck> CheckMotion(const Linkage& l, Hand driver) {
  const std::optional<LinkageGeometry> geometry = MakeLinkageGeometry(l, driver);
  if (!geometry) return std::nullopt;
  MotionCheck m;
  Check(l, *geometry, driver, true, m);
  return m;
}

bool CheckVerdict(const Linkage& l, MotionVerdict& out) {
  const Hand driver = DefaultDriver(l);
  const std::optional<LinkageGeometry> geometry = MakeLinkageGeometry(l, driver);
  if (!geometry) return false;
  MotionCheck m;
  Check(l, *geometry, driver, false, m);
  out.verdict = m.verdict;
  out.transmissionMinDeg = m.transmissionMinDeg;
  return true;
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
