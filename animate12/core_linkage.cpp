/*
 * Judges whether a solved record can be shown moving, and derives from it what the sweeps and
 * finding lines need. WhyNotAnimatable looks first for values that are not finite, then for links
 * of no usable length; RefuseUnanimatable puts its answer on the screen. CoreLinkageOf joins the
 * linkage with the core's geometry and settles which of the core's roots is mode 1, a choice
 * StageModeOfPosition relies on. The refusal belongs before CoreLinkageOf, whose value() call
 * throws when the core gives no geometry. The remaining functions turn a motion check into text.
 */
#include "animate12/core_linkage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "animate12/angle_match.h"
#include "animate12/display_pass.h"
#include "common/record_problem.h"
#include "kinematics/problem_scale.h"

namespace kynex::animate12 {

namespace kin = kynex::kinematics;
using kin::Hand;

namespace {

// What the animation reads of the record, by what the user knows it as.
struct Reading {
  const char* what;  // "The moving pivots"
  std::vector<double> values;
};

// An empty list passes, so a linkage with two cranks is not refused for its empty list of guide
// angles.
bool AllFinite(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// Both ends are included, and the indices are those of the record, whose entries are used from 1
// up.
std::vector<double> Entries(const auto& a, int from, int to) {
  std::vector<double> v;
  for (int i = from; i <= to; ++i) v.push_back(a[i]);
  return v;
}

// Collects only what the linkage kind uses: a slider side adds no fixed pivot, link angle or link
// length, so an unused field there cannot cause a refusal. The order matters, since
// WhyNotAnimatable names the first group with a bad value.
std::vector<Reading> Readings(const SharedState& st) {
  const int c = st.caseNumber;
  const bool leftCrank = !kin::CaseHasSlider(c, Hand::Left);
  const bool rightCrank = !kin::CaseHasSlider(c, Hand::Right);
  std::vector<Reading> r;
  std::vector<double> body;
  for (int i = 1; i <= 3; ++i)
    for (int j = kX; j <= kAngle; ++j) body.push_back(st.bodyPose[i][j]);
  r.push_back({"The body positions", body});
  std::vector<double> pivots;
  if (leftCrank) pivots.insert(pivots.end(), {st.leftPivotX(), st.leftPivotY()});
  if (rightCrank) pivots.insert(pivots.end(), {st.rightPivotX(), st.rightPivotY()});
  r.push_back({"The fixed pivots", pivots});
  // Entries 1 to 6 are x and y in turn for positions 1 to 3; position 2, for example, is at 3 and
  // 4.
  std::vector<double> pins = Entries(st.leftMovingPoint, 1, 6);
  const std::vector<double> right = Entries(st.rightMovingPoint, 1, 6);
  pins.insert(pins.end(), right.begin(), right.end());
  r.push_back({"The moving pivots", pins});
  std::vector<double> angles = Entries(st.couplerAngle, 1, 3);
  if (leftCrank) {
    const std::vector<double> a = Entries(st.leftLinkAngle, 1, 3);
    angles.insert(angles.end(), a.begin(), a.end());
  }
  if (rightCrank) {
    const std::vector<double> a = Entries(st.rightLinkAngle, 1, 3);
    angles.insert(angles.end(), a.begin(), a.end());
  }
  r.push_back({"The link angles", angles});
  std::vector<double> lengths{st.couplerLength};
  if (leftCrank) lengths.push_back(st.leftLinkLength);
  if (rightCrank) lengths.push_back(st.rightLinkLength);
  r.push_back({"The link lengths", lengths});
  std::vector<double> guides;
  if (!leftCrank) guides.push_back(st.leftGuideAngle);
  if (!rightCrank) guides.push_back(st.rightGuideAngle);
  r.push_back({"The slider guide angles", guides});
  // The slider locus is drawn from the body displacements.
  if (!leftCrank || !rightCrank) {
    std::vector<double> d;
    for (int row = 4; row <= 5; ++row)
      for (int i = 2; i <= 3; ++i) d.push_back(st.displacement[row][i]);
    r.push_back({"The body displacements", d});
  }
  return r;
}

}  // namespace

double ProblemSizeOf(const kin::Linkage& l) {
  // ProblemScale takes descriptions of the two sides, not a solved linkage, so each is rebuilt
  // from the case number and the pivot.
  kin::Side left, right;
  left.kind = kin::CaseHasSlider(l.caseNumber, Hand::Left) ? kin::SideKind::GuideAngle
                                                           : kin::SideKind::Crank;
  right.kind = kin::CaseHasSlider(l.caseNumber, Hand::Right) ? kin::SideKind::GuideAngle
                                                             : kin::SideKind::Crank;
  left.pivot = l.left.pivot;
  right.pivot = l.right.pivot;
  return kin::ProblemScale(l.poses, left, right);
}

namespace {

double Distance(kin::Point a, kin::Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

const std::vector<std::string> kNoLengthAdvice = {
    "A linkage with a link of no length has no definite position, so there is",
    "nothing to show moving. Try other fixed pivots, guides or body positions.",
};

// Gives "positions 1, 2 and 3" for {1, 2, 3} with the word, "position 2" for {2}, and "1 and 3"
// for {1, 3} without it.
std::string PositionList(const std::vector<int>& p, bool withWord) {
  std::string s = withWord ? (p.size() == 1 ? "position " : "positions ") : "";
  for (std::size_t k = 0; k < p.size(); ++k) {
    if (k > 0) s += (k + 1 == p.size()) ? " and " : ", ";
    s += std::to_string(p[k]);
  }
  return s;
}

}  // namespace

// An empty result means the linkage can be animated. Finiteness is tested first, so that the
// length tests below work on finite readings and a bad value is reported as such, not as a missing
// link.
std::vector<std::string> WhyNotAnimatable(const SharedState& st) {
  for (const Reading& r : Readings(st))
    if (!AllFinite(r.values))
      return {"The solved linkage cannot be animated:",
              std::string(r.what) + " hold a value that is not a finite number.",
              "Such a value leaves no position of the linkage to show. Try other data",
              "(other fixed pivots, guides or body positions) and solve it again."};

  const kin::Linkage l = LinkageFromRecord(st);
  // The limit grows with the size of the problem, so what counts as no length is relative, not a
  // fixed distance.
  const double least = kSolverPrecision * ProblemSizeOf(l);
  const bool leftCrank = !kin::CaseHasSlider(l.caseNumber, Hand::Left);
  const bool rightCrank = !kin::CaseHasSlider(l.caseNumber, Hand::Right);
  // Measured between the pins of the first position, not taken from the record's couplerLength.
  const double coupler = Distance(l.left.pins[0], l.right.pins[0]);
  std::vector<std::string> lines{"The solved linkage cannot be animated:"};
  // Shared pivots alone are no reason to refuse; the connecting link must have vanished too. This
  // comes before the single links because it can name the cause.
  if (leftCrank && rightCrank && Distance(l.left.pivot, l.right.pivot) <= least &&
      coupler <= least) {
    lines.push_back("both fixed pivots are at one point (a field left blank reads as 0), so");
    lines.push_back("the two links come out the same and the connecting link has no length.");
  } else {
    const char* link = nullptr;
    // Written as "not greater", so that a NaN length also counts as none. The first failing link
    // in the order left, right, connecting is the one named.
    if (leftCrank && !(l.left.length > least))
      link = rightCrank ? "left link" : "crank";
    else if (rightCrank && !(l.right.length > least))
      link = leftCrank ? "right link" : "crank";
    else if (!(coupler > least))
      link = "connecting link";
    if (link == nullptr) return {};
    lines.push_back(std::string("its ") + link + " has no length.");
  }
  lines.insert(lines.end(), kNoLengthAdvice.begin(), kNoLengthAdvice.end());
  return lines;
}

void RefuseUnanimatable(Context& ctx) {
  const std::vector<std::string> why = WhyNotAnimatable(ctx.st);
  if (!why.empty()) ShowCannotAnimate(ctx, why);
}

// For a sliding driven side, mode 1 is made the root farther along drivenTravelDirection. The sum
// below is the dot product of that direction with the core's own: a travel direction of 180
// degrees against a core direction of (1, 0) gives -1, so modeOne is -1. A square angle counts as
// 1. A driven crank leaves modeOne at its default.
CoreLinkage CoreLinkageOf(const SharedState& st, Hand driver, double drivenTravelDirection) {
  CoreLinkage c;
  c.linkage = LinkageFromRecord(st);
  c.scale = ProblemSizeOf(c.linkage);
  c.geometry = kin::MakeLinkageGeometry(c.linkage, driver).value();
  if (c.geometry.drivenSlides) {
    const kin::Point w = c.geometry.drivenDirection;
    c.modeOne = std::cos(drivenTravelDirection) * w.x + std::sin(drivenTravelDirection) * w.y >= 0
                    ? 1
                    : -1;
  }
  return c;
}

double StageModeOfPosition(const CoreLinkage& c, int i, double value, double given,
                           const SharedState& st, const ComparedAngle& compared) {
  // Only mode 1 is computed: if its compared angle agrees with the solver's, the position is in
  // mode 1, otherwise it must be in the other.
  const kin::LinkagePosition p = kin::PositionAt(c.geometry, value, c.modeOne);
  if (p.closes) return AnglesMatch(st, compared(p), given, kAngleTolerance) ? 1 : 2;
  // Where the loop does not close at this value there is no angle to compare, so the core's own
  // sign for the position decides. The core counts positions from 0, hence i - 1; a sign of 0,
  // where the modes meet, gives mode 1.
  return kin::ModeAt(c.geometry, c.linkage, i - 1) == -c.modeOne ? 2 : 1;
}

double LeastSweepAngleOf(const CoreLinkage& c) {
  // Never finer than the linkage check's own least angle, so that whatever
  // the check finds standing still, the sweep finds so too.
  constexpr double kCheckLeastAngle = 1e-9;
  // Dividing a length by the driving link's length turns it into an angle: a precision of 0.001 on
  // a link of length 2 gives 0.0005 rad, well above the floor of 1e-9.
  return std::max(kCheckLeastAngle, kSolverPrecision * c.scale / c.geometry.driveLength);
}

// Returns text only when the positions really lie in both modes; if they share one, or all lie
// where the modes meet, the result is empty.
std::string ModesLine(const kin::MotionCheck& m) {
  std::vector<int> one, other, meet;
  const auto firstSided = std::find_if(m.modes.begin(), m.modes.end(), [](int v) { return v != 0; });
  if (firstSided == m.modes.end()) return "";
  // The first position with a side defines "one mode", so the wording does not depend on the
  // core's sign.
  const int first = *firstSided;
  for (int i = 0; i < 3; ++i) {
    if (m.modes[i] == 0)
      meet.push_back(i + 1);
    else
      (m.modes[i] == first ? one : other).push_back(i + 1);
  }
  // Past this test both groups have a member, so at most one of the three positions is left for
  // meet, and the singular "is" below fits.
  if (one.empty() || other.empty()) return "";
  // Modes {1, 1, -1} read "Body positions 1 and 2 are in one mode, position 3 in the other."
  std::string s = "Body " + PositionList(one, true) + (one.size() == 1 ? " is" : " are") +
                  " in one mode, ";
  if (meet.empty()) return s + PositionList(other, true) + " in the other.";
  return s + PositionList(other, false) + " in the other; " + PositionList(meet, false) +
         " is where they meet.";
}

std::vector<std::string> CrankJamLines(const kin::MotionCheck& m, const std::string& driverName,
                                       bool oneLine) {
  // A NaN jam value means there is no angle to name, so nothing is said even though the motion
  // does not close.
  if (m.closes || std::isnan(m.jamDriverValue)) return {};
  char angle[32];
  std::snprintf(angle, sizeof angle, "%.1f", m.jamDriverValue * 180 / std::numbers::pi);
  const std::string first = "It jams at a " + driverName + " angle of " + angle + " deg:";
  std::string joint;
  // This kind concerns the link and the guide, so it gets its own wording; the other kinds name
  // the joint and its state.
  if (m.jamKind == kin::DeadJoint::SquareToGuide)
    joint = "the connecting link stands square to the guide";
  else
    joint = "the " + std::string(kin::HandWord(m.jamJoint)) + " joint is " +
            std::string(kin::DeadJointWord(m.jamKind));
  // The single line serves a screen with one free row; otherwise the sentence is split after the
  // colon.
  if (oneLine) return {first + " " + joint + "."};
  return {first, "there " + joint + "."};
}

// Four significant digits, not four decimals: 12.3456 becomes "12.35".
std::string ShortNumber(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.4g", v);
  return s;
}

}  // namespace kynex::animate12
