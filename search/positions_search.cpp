/*
 * Turns a four- or five-position problem into two lists of side candidates, joins them into
 * linkages and returns the best ones that lie apart from each other. Four positions give
 * independent lists that are fully crossed, while five give a fixed list of pairs. Each pair is
 * judged on the worker pool into slots of its own row, and the slots are then merged and sorted on
 * one thread. The rank keys carry candidate indices, so the candidate lists must not change
 * between judging and the final assembly of the picked linkages.
 */
#include "search/positions_search.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "kinematics/burmester.h"
#include "kinematics/centre_point_curve.h"
#include "kinematics/four_position_sliders.h"
#include "kinematics/linkage_case.h"
#include "kinematics/position_motion.h"
#include "search/linkage_judge.h"
#include "search/pair_search.h"

namespace kynex::search {

using kinematics::IsSlider;
using kinematics::Linkage;
using kinematics::PoseList;
using kinematics::PositionMotion;
using kinematics::SideFit;
using kinematics::SideKind;
using kinematics::SynthesisStatus;

namespace {

// A slider's searched value: its guide as a line in (-90, 90] degrees, or
// its pin's coordinate in position 1.
double SliderValue(const SideFit& fit, SideKind kind) {
  // A guide has no direction, so angles half a turn apart are one value. The remainder lands in
  // [-90, 90] and -90 is folded onto 90: 135 degrees gives -45, and 270 gives -90 and so 90.
  switch (kind) {
    case SideKind::PinX:
      return fit.pin.x;
    case SideKind::PinY:
      return fit.pin.y;
    default: {
      double line = std::remainder(fit.guideAngle * 180 / std::numbers::pi, 180.0);
      return line <= -90 ? line + 180 : line;
    }
  }
}

bool InRegion(const SideFit& fit, SideKind kind, const Region& r) {
  // All bounds are inclusive. A slider has one searched value, so only x0 and x1 of its region are
  // read and the y bounds play no part.
  if (kind == SideKind::Crank)
    return fit.pivot.x >= r.x0 && fit.pivot.x <= r.x1 && fit.pivot.y >= r.y0 && fit.pivot.y <= r.y1;
  const double v = SliderValue(fit, kind);
  return v >= r.x0 && v <= r.x1;
}

// Returns a reference into the request, which must outlive its use.
const Region& RegionOf(const SearchRequest& request, Hand h) {
  return h == Hand::Left ? request.left : request.right;
}

// The candidates as pairs: every left with every right (four positions) or
// the listed pairs (five).
struct Candidates {
  // Index 0 is the left side and 1 the right, both here and in every array that goes with it.
  SideCandidates sides[2];
  bool cross = true;
  std::vector<std::pair<int, int>> pairs;
};

Candidates FivePositionCandidates(const SearchRequest& request, const PoseList& poses,
                                  double scale) {
  Candidates c;
  c.cross = false;
  const kinematics::BurmesterLinkages b = kinematics::BurmesterOf(poses, scale);
  // With no solution the pair list stays empty and cross stays false, so the search ends with zero
  // counts.
  if (b.status != SynthesisStatus::Solved) return c;
  const kinematics::Problem& p = request.problem;
  // Each Burmester point once per side it may stand on.
  int index[2][kinematics::kMaxBurmesterPoints];
  // The table maps a Burmester point's number to its place in this side's fits, or -1 where the
  // point has the wrong kind or lies outside the region. The linkages below name points by number,
  // while the rest of the search uses places in fits.
  for (int s = 0; s < 2; ++s) {
    const Hand h = s == 0 ? Hand::Left : Hand::Right;
    for (int i = 0; i < b.count; ++i) {
      const SideFit& fit = b.points[static_cast<unsigned>(i)];
      index[s][i] = -1;
      if (IsSlider(fit.kind) != IsSlider(p.side(h).kind) ||
          !InRegion(fit, p.side(h).kind, RegionOf(request, h)))
        continue;
      index[s][i] = static_cast<int>(c.sides[s].fits.size());
      c.sides[s].fits.push_back(fit);
    }
    c.sides[s].points = static_cast<int>(c.sides[s].fits.size());
  }
  // A linkage names two points without saying which is left, so both orders are tried. Points 0
  // and 2 may give left 0 with right 2 and also left 2 with right 0, each only if both points
  // passed their side's region.
  for (int k = 0; k < b.linkageCount; ++k) {
    const auto& pair = b.pairs[static_cast<unsigned>(k)];
    for (const auto& [l, r] : {std::pair{pair[0], pair[1]}, std::pair{pair[1], pair[0]}})
      if (index[0][l] >= 0 && index[1][r] >= 0) c.pairs.emplace_back(index[0][l], index[1][r]);
  }
  return c;
}

// Two candidates the same or within two steps of each other.
bool Near(const SideFit& a, const SideFit& b, int ia, int ib, bool sameList, double step,
          double scale) {
  // Sliders have no distance here: they match only as the same entry of the same list. With
  // sameList false, as in the swapped comparison, they never match.
  if (a.kind != SideKind::Crank || b.kind != SideKind::Crank) return sameList && ia == ib;
  // The small factor keeps pivots exactly two steps apart within reach: a step of 0.5 reaches just
  // over 1. Without a step, as with five positions, only pivots equal to within rounding are near.
  const double reach = step > 0 ? 2 * step * (1 + 1e-9) : 1e-9 * scale;
  return std::hypot(a.pivot.x - b.pivot.x, a.pivot.y - b.pivot.y) <= reach;
}

}  // namespace

// A slider side takes the finite set of exact sliders and leaves step at 0. A crank side walks the
// centre-point curve and sets step, which later decides how far apart picked linkages must be.
SideCandidates FourPositionCandidates(const SearchRequest& request, Hand h) {
  SideCandidates out;
  const kinematics::Problem& p = request.problem;
  const PoseList poses = p.AllPoses();
  const double scale = kinematics::PositionsScale(poses, p.left, p.right);
  const Region& r = RegionOf(request, h);
  const SideKind kind = p.side(h).kind;
  if (kind != SideKind::Crank) {
    const kinematics::FourPositionSliders sliders =
        kinematics::SlidersOfFourPositions(poses, scale);
    if (sliders.status != SynthesisStatus::Solved) return out;
    for (int i = 0; i < sliders.count; ++i) {
      const SideFit& fit = sliders.sliders[static_cast<unsigned>(i)];
      if (InRegion(fit, kind, r)) out.fits.push_back(fit);
    }
    out.points = static_cast<int>(out.fits.size());
    return out;
  }
  const kinematics::CentrePointCurve curve = kinematics::MakeCentrePointCurve(poses, scale);
  if (!curve.valid) return out;
  // The clamp also keeps the division below away from zero.
  const int grid = std::clamp(request.grid, kLeastGrid, kGreatestGrid);
  // The longer edge sets the spacing: a region 30 by 10 with a grid of 20 gives steps of 1.5.
  out.step = std::max(r.x1 - r.x0, r.y1 - r.y0) / grid;
  const kinematics::Point centre{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
  // The trace works in a circle, so it gets the one through the rectangle's corners, a hair larger
  // against rounding. A region 40 by 30 has a radius of 25.
  const double radius = std::hypot(r.x1 - r.x0, r.y1 - r.y0) / 2 * (1 + 1e-9);
  auto trace = std::make_unique<kinematics::CurveTrace>();
  kinematics::TraceCurve(curve, centre, radius, out.step, *trace);
  for (int i = 0; i < trace->count; ++i) {
    const kinematics::Point at = trace->points[static_cast<unsigned>(i)].at;
    // The circle reaches past the rectangle's edges, so points outside it are dropped here.
    if (!(at.x >= r.x0 && at.x <= r.x1 && at.y >= r.y0 && at.y <= r.y1)) continue;
    // Counted before the fit is solved, so that points minus fits is the number that failed.
    ++out.points;
    const SideFit fit = kinematics::CirclePointOf(curve, at);
    if (fit.status == SynthesisStatus::Solved && kinematics::FitIsExact(fit, scale))
      out.fits.push_back(fit);
  }
  return out;
}

// The pool only runs the judging; candidates, merging and picking stay on the calling thread. Any
// number of positions other than four or five leaves both lists empty and gives a result with no
// linkages.
PositionsSearchResult SearchPositions(const SearchRequest& request, map::WorkerPool& pool) {
  PositionsSearchResult result;
  const kinematics::Problem& p = request.problem;
  result.poses = p.AllPoses();
  // Two scales are in use: this one divides the link lengths for ranking and display, while the
  // one below serves the geometric tolerances.
  result.scale = SearchScale(request);
  const PoseList& poses = result.poses;
  const double scale = kinematics::PositionsScale(poses, p.left, p.right);
  const PositionMotion motion = kinematics::MotionOf(poses);
  const int top = std::clamp(request.top, 1, kGreatestTop);

  Candidates c;
  if (poses.size() == 4) {
    c.sides[0] = FourPositionCandidates(request, Hand::Left);
    c.sides[1] = FourPositionCandidates(request, Hand::Right);
  } else if (poses.size() == 5) {
    c = FivePositionCandidates(request, poses, scale);
  }
  const std::vector<SideFit>& lefts = c.sides[0].fits;
  const std::vector<SideFit>& rights = c.sides[1].fits;
  std::vector<kinematics::SideSolution> leftSolved, rightSolved;
  // One solution per fit in the same order, so one index serves both lists.
  for (const SideFit& f : lefts) leftSolved.push_back(kinematics::FitAsSolution(f, motion));
  for (const SideFit& f : rights) rightSolved.push_back(kinematics::FitAsSolution(f, motion));

  SearchCounts& counts = result.counts;
  if (c.cross) {
    // Curve points that gave no fit still count as pairs. With 10 points of which 8 solved against
    // 5 all solved, there are 50 pairs, 40 linkages and 10 unsolved.
    counts.pairs = static_cast<std::uint64_t>(c.sides[0].points) *
                   static_cast<std::uint64_t>(c.sides[1].points);
    counts.linkages = static_cast<std::uint64_t>(lefts.size()) * rights.size();
  } else {
    counts.pairs = counts.linkages = c.pairs.size();
  }
  counts.unsolved = counts.pairs - counts.linkages;

  // Each left candidate's kept pairs and counts, gathered apart so that the
  // result does not depend on how the threads share them.
  const std::size_t rows = c.cross ? lefts.size() : c.pairs.size();
  std::vector<std::vector<RankKey>> kept(rows);
  std::vector<SearchCounts> rowCounts(rows);
  Linkage base;
  base.caseNumber = p.caseNumber;
  base.poses = p.poses;
  // Writes only to its own row's slots and reads everything else, so rows can run on different
  // threads without a lock. A pair that is not kept is still tallied by its outcome.
  auto judge = [&](std::size_t row, int l, int r) {
    Linkage linkage = base;
    linkage.left = leftSolved[static_cast<std::size_t>(l)];
    linkage.right = rightSolved[static_cast<std::size_t>(r)];
    const Judgement j = Judge(request, linkage, &poses);
    SearchCounts& n = rowCounts[row];
    if (!Tally(n, j.outcome)) return;
    RankKey key;
    RankParts(request.ranking, j.transmissionMinDeg, j.longestLink / result.scale, key.primary,
              key.secondary);
    key.left = static_cast<std::uint32_t>(l);
    key.right = static_cast<std::uint32_t>(r);
    kept[row].push_back(key);
  };
  pool.ForEach(rows, 1, [&](std::size_t b, std::size_t e) {
    for (std::size_t row = b; row < e; ++row) {
      if (!c.cross) {
        judge(row, c.pairs[row].first, c.pairs[row].second);
        continue;
      }
      for (std::size_t r = 0; r < rights.size(); ++r)
        judge(row, static_cast<int>(row), static_cast<int>(r));
    }
  });
  std::vector<RankKey> all;
  for (std::size_t row = 0; row < rows; ++row) {
    AddOutcomes(counts, rowCounts[row]);
    all.insert(all.end(), kept[row].begin(), kept[row].end());
  }
  std::sort(all.begin(), all.end());

  // The best first; each one near a better one picked is dropped, and two
  // cranks swapped are the same four-bar.
  const bool swappable = p.caseNumber == 1;
  const double stepL = c.sides[0].step, stepR = c.sides[1].step;
  const double stepBoth = std::max(stepL, stepR);
  result.spacing = stepBoth;
  std::vector<RankKey> picked;
  // Each linkage is compared with the picked ones only, not with dropped ones. With a reach of 2
  // and left pivots at 0, 2 and 4 in rank order over one right pivot, 2 is dropped but 4 is
  // picked, being too far from 0.
  for (const RankKey& k : all) {
    if (static_cast<int>(picked.size()) >= top) break;
    const SideFit& kl = lefts[k.left];
    const SideFit& kr = rights[k.right];
    const bool near = std::any_of(picked.begin(), picked.end(), [&](const RankKey& q) {
      const SideFit& ql = lefts[q.left];
      const SideFit& qr = rights[q.right];
      return (Near(ql, kl, static_cast<int>(q.left), static_cast<int>(k.left), true, stepL,
                   scale) &&
              Near(qr, kr, static_cast<int>(q.right), static_cast<int>(k.right), true, stepR,
                   scale)) ||
             (swappable && Near(ql, kr, 0, 0, false, stepBoth, scale) &&
              Near(qr, kl, 0, 0, false, stepBoth, scale));
    });
    if (!near) picked.push_back(k);
  }

  // Worked out once, as the sliders depend on the positions alone and serve every picked linkage.
  const kinematics::FourPositionSliders sliders =
      poses.size() == 4 ? kinematics::SlidersOfFourPositions(poses, scale)
                        : kinematics::FourPositionSliders{};
  for (const RankKey& k : picked) {
    kinematics::PositionsSide sides[2];
    for (int s = 0; s < 2; ++s) {
      kinematics::PositionsSide& side = sides[s];
      side.fit = s == 0 ? lefts[k.left] : rights[k.right];
      side.exact = true;
      if (poses.size() != 4) continue;
      if (side.fit.kind == SideKind::Crank) {
        // The pivot came from the curve itself, so the typed pivot and the nearest curve point are
        // the same.
        side.onCurveQuestion = true;
        side.typedPivot = side.nearestCurvePoint = side.fit.pivot;
      } else {
        side.exactSliders = sliders;
      }
    }
    PositionsFound f;
    f.solution = kinematics::AssemblePositions(p.caseNumber, poses, motion, sides[0], sides[1]);
    f.solution.burmester = poses.size() == 5;
    // The rank key holds no plain length, so the assembled linkage is judged once more to get its
    // longest link.
    Linkage linkage = base;
    linkage.left = f.solution.linkage.left;
    linkage.right = f.solution.linkage.right;
    f.longestLink = Judge(request, linkage, &poses).longestLink;
    f.relativeLongest = f.longestLink / result.scale;
    result.best.push_back(f);
  }
  return result;
}

}  // namespace kynex::search
