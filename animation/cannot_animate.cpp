/*
 * Decides whether a solved linkage can be animated and, if not, shows the reason and ends the
 * animation. The figures are gathered into named groups and tested for being finite first; only
 * then are the link lengths measured against a small threshold. A sweep that fails later because
 * driving angles coincide takes the same way out through ShowCannotAnimate, which stores the run,
 * waits for the user and finishes. Setup code may therefore go on only because RefuseUnanimatable
 * returned.
 */
#include "animation/cannot_animate.h"

#include <algorithm>
#include <cmath>

#include "animation/angle_match.h"
#include "animation/core_linkage.h"
#include "animation/display_pass.h"
#include "animation/finish.h"
#include "common/console.h"
#include "common/message_screen.h"

namespace kynex::animation {

namespace kin = kynex::kinematics;
using kin::Hand;

namespace {

// A group of the solved linkage's figures, by what the user knows it as.
struct Reading {
  const char* what;  // "The moving pivots"
  std::vector<double> values;
};

bool AllFinite(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// Both bounds are included, as the solved tables are read from index 1: from 1 to 6 gives six
// values, the x and y of three pins.
std::vector<double> Entries(const auto& a, int from, int to) {
  std::vector<double> v;
  for (int i = from; i <= to; ++i) v.push_back(a[i]);
  return v;
}

// Collects the figures that matter for the case: a sliding side adds its guide angle, a turning
// side its pivot, link angles and link length. A bad value in a field the case does not use
// therefore refuses nothing. A group may stay empty, such as the pivots when both sides slide, and
// it passes because all_of holds for an empty range.
std::vector<Reading> Readings(const SolvedLinkage& s) {
  const int c = s.linkage.caseNumber;
  const bool leftCrank = !kin::CaseHasSlider(c, Hand::Left);
  const bool rightCrank = !kin::CaseHasSlider(c, Hand::Right);
  std::vector<Reading> r;
  std::vector<double> body;
  for (int i = 1; i <= 3; ++i)
    for (int j = kX; j <= kAngle; ++j) body.push_back(s.bodyPose[i][j]);
  r.push_back({"The body positions", body});
  std::vector<double> pivots;
  const Point leftPivot = s.linkage.left.pivot;
  const Point rightPivot = s.linkage.right.pivot;
  if (leftCrank) pivots.insert(pivots.end(), {leftPivot.x, leftPivot.y});
  if (rightCrank) pivots.insert(pivots.end(), {rightPivot.x, rightPivot.y});
  r.push_back({"The fixed pivots", pivots});
  std::vector<double> pins = Entries(s.leftMovingPoint, 1, 6);
  const std::vector<double> right = Entries(s.rightMovingPoint, 1, 6);
  pins.insert(pins.end(), right.begin(), right.end());
  r.push_back({"The moving pivots", pins});
  std::vector<double> angles = Entries(s.couplerAngle, 1, 3);
  if (leftCrank) {
    const std::vector<double> a = Entries(s.leftLinkAngle, 1, 3);
    angles.insert(angles.end(), a.begin(), a.end());
  }
  if (rightCrank) {
    const std::vector<double> a = Entries(s.rightLinkAngle, 1, 3);
    angles.insert(angles.end(), a.begin(), a.end());
  }
  r.push_back({"The link angles", angles});
  std::vector<double> lengths{s.couplerLength};
  if (leftCrank) lengths.push_back(s.leftLinkLength);
  if (rightCrank) lengths.push_back(s.rightLinkLength);
  r.push_back({"The link lengths", lengths});
  std::vector<double> guides;
  if (!leftCrank) guides.push_back(s.leftGuideAngle);
  if (!rightCrank) guides.push_back(s.rightGuideAngle);
  r.push_back({"The slider guide angles", guides});
  // The slider locus is drawn from the body displacements.
  if (!leftCrank || !rightCrank) {
    std::vector<double> d;
    for (int row = 4; row <= 5; ++row)
      for (int i = 2; i <= 3; ++i) d.push_back(s.displacement[row][i]);
    r.push_back({"The body displacements", d});
  }
  return r;
}

double Distance(kin::Point a, kin::Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

const std::vector<std::string> kNoLengthAdvice = {
    "A linkage with a link of no length has no definite position, so there is",
    "nothing to show moving. Try other fixed pivots, guides or body positions.",
};

}  // namespace

// An empty result means the linkage can be animated. Only the first failing group or link is
// named, so the order of the tests decides what the user reads.
std::vector<std::string> WhyNotAnimatable(const SolvedLinkage& s) {
  for (const Reading& r : Readings(s))
    if (!AllFinite(r.values))
      return {"The solved linkage cannot be animated:",
              std::string(r.what) + " hold a value that is not a finite number.",
              "Such a value leaves no position of the linkage to show. Try other data",
              "(other fixed pivots, guides or body positions) and solve it again."};

  const kin::Linkage& l = s.linkage;
  // The threshold grows with the linkage's scale, so a small linkage is not refused merely for its
  // size.
  const double least = kSolverPrecision * l.scale;
  const bool leftCrank = !kin::CaseHasSlider(l.caseNumber, Hand::Left);
  const bool rightCrank = !kin::CaseHasSlider(l.caseNumber, Hand::Right);
  const double coupler = Distance(l.left.pins[0], l.right.pins[0]);
  std::vector<std::string> lines{"The solved linkage cannot be animated:"};
  // Tested ahead of the single links, because otherwise the message would name just one link and
  // not the shared pivot point behind it.
  if (leftCrank && rightCrank && Distance(l.left.pivot, l.right.pivot) <= least &&
      coupler <= least) {
    lines.push_back("both fixed pivots are at one point (a field left blank reads as 0), so");
    lines.push_back("the two links come out the same and the connecting link has no length.");
  } else {
    const char* link = nullptr;
    // Written as "not greater" so that a length that is not a number is refused too; a plain <=
    // would let it pass.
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

void RefuseUnanimatable(Context& ctx, const SolvedLinkage& solved, const SweepRun& run) {
  const std::vector<std::string> why = WhyNotAnimatable(solved);
  if (!why.empty()) ShowCannotAnimate(ctx, run, why);
}

void ShowCannotAnimate(Context& ctx, const SweepRun& run, const std::vector<std::string>& lines) {
  // Stored before finishing, since control does not come back to a caller that could do it.
  StoreRun(ctx.st, run);
  Console& con = ctx.con;
  con.SetScreenMode(0);
  con.ClearScreen(ClearRegion::All);
  con.SetColor(colour::kCyan, colour::kBlack);
  ShowMessageAndWait(con, 10, lines, kContinueLine);
  ctx.st.backFromAnimation = 1;
  FinishAndReturn(ctx);
}

void ShowNoMotion(Context& ctx, const SweepRun& run, const PositionAngles& a, double leastAngle) {
  // Angles a whole turn apart count as equal: 0.1 and 6.383 differ by about 0 once reduced. A
  // difference of exactly leastAngle is still close.
  auto close = [&](int i, int j) { return !(std::fabs(ReduceAngle(a[i] - a[j])) > leastAngle); };
  std::string first;
  // The triple is tested first, otherwise the match of positions 1 and 2 would hide it.
  if (close(1, 2) && close(2, 3))
    first = "The driving link has the same angle in all three body positions.";
  else if (close(1, 2))
    first = "The driving link has the same angle in body positions 1 and 2.";
  else if (close(1, 3))
    first = "The driving link has the same angle in body positions 1 and 3.";
  else if (close(2, 3))
    first = "The driving link has the same angle in body positions 2 and 3.";
  else
    first = "The driving link has the same angle in two of the body positions.";
  ShowCannotAnimate(ctx, run,
                    {first, "A linkage of this kind moves only by turning its driving link, so it",
                     "does not move between those positions: it cannot be animated through",
                     "them. Try other fixed pivots or other body positions."});
}

}  // namespace kynex::animation
