/*
 * Puts one linkage through the request's criteria in a fixed order and stops at the first that
 * fails, so it counts under a single outcome. Figures found before a failure stay in the result. A
 * kept linkage's angle and longest link, the latter divided by the caller's scale, go into
 * RankParts, which turns them into two sort parts.
 */
#include "search/linkage_judge.h"

#include <algorithm>
#include <cmath>

#include "kinematics/check_motion.h"

namespace kynex::search {

using kinematics::Verdict;

Judgement Judge(const SearchRequest& request, const kinematics::Linkage& linkage,
                const kinematics::PoseList* poses) {
  Judgement j;
  kinematics::MotionVerdict v;
  if (!(poses ? kinematics::CheckVerdict(linkage, *poses, v)
              : kinematics::CheckVerdict(linkage, v)))
    return j;
  j.transmissionMinDeg = v.transmissionMinDeg;
  const bool verdictTaken =
      v.verdict == Verdict::Works || (request.allowTwoModes && v.verdict == Verdict::TwoModes);
  if (!verdictTaken) {
    j.outcome = Outcome::Verdict;
    return j;
  }
  // The negated >= also turns away an angle that is NaN.
  if (!(v.transmissionMinDeg >= request.minTransmissionDeg)) {
    j.outcome = Outcome::Transmission;
    return j;
  }
  const kinematics::Point a = linkage.left.pins[0], b = linkage.right.pins[0];
  const double coupler = std::hypot(b.x - a.x, b.y - a.y);
  double shortest = coupler, longest = coupler;
  // Only cranks add a length here; the connecting link has already set both ends.
  for (const kinematics::SideSolution* s : {&linkage.left, &linkage.right})
    if (s->kind == kinematics::SideKind::Crank) {
      shortest = std::min(shortest, s->length);
      longest = std::max(longest, s->length);
    }
  j.longestLink = longest;
  if (shortest < request.minLength || longest > request.maxLength) {
    j.outcome = Outcome::Length;
    return j;
  }
  if (request.linkageClass) {
    const std::optional<kinematics::MotionCheck> m =
        poses ? kinematics::CheckMotion(linkage, *poses) : kinematics::CheckMotion(linkage);
    if (!m || m->linkageClass != *request.linkageClass) {
      j.outcome = Outcome::Class;
      return j;
    }
  }
  j.outcome = Outcome::Kept;
  return j;
}

void RankParts(Ranking ranking, double transmissionMinDeg, double relativeLongest,
               std::int64_t& primary, double& secondary) {
  if (ranking == Ranking::Compact) {
    // Rounding lets close lengths tie: 1.2341 and 1.2344 both give 1234, and the larger angle then
    // wins.
    primary = std::llround(relativeLongest * 1000);
    secondary = -transmissionMinDeg;
  } else {
    primary = -std::llround(transmissionMinDeg * 10);
    secondary = relativeLongest;
  }
}

}  // namespace kynex::search
