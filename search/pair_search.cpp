/*
 * Pairs each valid solution of the left grid with each of the right, judges the pairs and turns
 * the best distinct ones into results. The constructor solves both grids once and lists their
 * valid slots; RunStep shares the left ones out to the pool's threads, which gather counts and a
 * bounded heap of keys. Finish runs the remaining steps, merges the heaps, picks keys that are far
 * enough apart, refines them and drops repeats. A slot number, twice the grid point plus the root,
 * is what links a RankKey to its place and its solution.
 */
#include "search/pair_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "common/numeric_value.h"
#include "kinematics/problem_scale.h"
#include "kinematics/solve_side.h"
#include "map/value_text.h"
#include "search/linkage_judge.h"

namespace kynex::search {

using kinematics::Linkage;
using kinematics::Problem;
using kinematics::Side;
using kinematics::SideKind;
using kinematics::SideResult;
using kinematics::SynthesisStatus;

namespace {

// Each of the best that is dropped lies within two cells, on every axis, of
// one picked, or of it with its sides swapped: at most 2 * 5^4 for each.
constexpr std::size_t kNeighbourhood = 2 * 625;
// About this many steps to a whole search, for a screen's progress.
constexpr int kSteps = 20;
// The refinement halves its step from half a cell this many times.
constexpr int kRefineLevels = 7;
// Caps the moves at one step size; a level ends sooner once no neighbour is better.
constexpr int kMovesPerLevel = 64;

bool Planar(const Side& s) { return s.kind == SideKind::Crank; }

// Solves the typed side at each cell centre, replacing only its pivot or value. On a planar grid
// of 10, point 23 is column 3, row 2, and its roots go in slots 46 and 47. A point that does not
// solve leaves both slots invalid.
SideGrid MakeGrid(const Problem& problem, Hand h, const Region& region, int grid) {
  SideGrid g;
  const Side& typed = problem.side(h);
  g.planar = Planar(typed);
  g.grid = grid;
  g.region = region;
  g.points = g.planar ? grid * grid : grid;
  g.options.resize(static_cast<std::size_t>(g.points) * 2);
  g.valid.assign(static_cast<std::size_t>(g.points) * 2, 0);
  const kinematics::Motion motion = kinematics::BodyMotion(problem.poses);
  for (int k = 0; k < g.points; ++k) {
    Side s = typed;
    if (g.planar)
      s.pivot = {g.Value(0, k % grid), g.Value(1, k / grid)};
    else
      s.value = g.Value(0, k);
    const SideResult r =
        kinematics::SolveSide(motion, s, kinematics::ProblemScale(problem.poses, s));
    if (r.status != SynthesisStatus::Solved) continue;
    ++g.solvedPoints;
    // The even slot fills first, so a lone solution is never in the odd one; GridTrial's numbering
    // relies on this. A count above 2 would run into the next point's slots.
    for (unsigned i = 0; i < r.count; ++i) {
      g.options[static_cast<std::size_t>(k) * 2 + i] = r.solutions[i];
      g.valid[static_cast<std::size_t>(k) * 2 + i] = 1;
      ++g.validOptions;
    }
  }
  return g;
}

// Grid coordinates of a slot: the cell along each axis and the root.
struct Place {
  int i = 0, j = 0, root = 0;
};
// The inverse of MakeGrid's numbering: slot 47 on a planar grid of 10 is point 23, so i 3, j 2,
// root 1. With one value per point, i is the point itself and j stays 0.
Place PlaceOf(const SideGrid& g, std::uint32_t slot) {
  const int k = static_cast<int>(slot / 2);
  return g.planar ? Place{k % g.grid, k / g.grid, static_cast<int>(slot % 2)}
                  : Place{k, 0, static_cast<int>(slot % 2)};
}
// Two grid slots within two cells of each other on every axis (the cells of
// the coarser grid where two grids differ), with the same root.
bool Near(const SideGrid& g, std::uint32_t a, const SideGrid& h, std::uint32_t b) {
  const Place p = PlaceOf(g, a), q = PlaceOf(h, b);
  if (p.root != q.root) return false;
  for (int axis = 0; axis < (g.planar ? 2 : 1); ++axis) {
    // The small factor keeps centres exactly two cells apart within reach despite rounding. With
    // both spacings 0.5 the reach is 1, so cells 3 and 5 are near and 3 and 6 are not.
    const double reach = 2 * std::max(g.Spacing(axis), h.Spacing(axis)) * (1 + 1e-9);
    if (std::fabs(g.Value(axis, axis == 0 ? p.i : p.j) - h.Value(axis, axis == 0 ? q.i : q.j)) >
        reach)
      return false;
  }
  return true;
}

// The value as a seven-character field holds it and reads it back.
std::optional<double> AsField(double v) {
  const std::optional<std::string> text = map::FieldText(v, 0);
  if (!text) return std::nullopt;
  return NumericValue(*text);
}

// A refined candidate: the sides' parameters, and what they solve to.
struct Trial {
  double params[4] = {0, 0, 0, 0};  // left x (or value), left y, right x (or value), right y
  bool ok = false;
  Problem problem;
  // Zero-based; Finish adds one to each for the result.
  int leftIndex = 0, rightIndex = 0, solution = 0;
  Linkage linkage;
  Judgement judged;
  RankKey key;
};

// A search by single steps: each parameter is tried one step down and one step up, the best
// passing neighbour becomes the new place, and the step is halved when none improves. It holds
// references, so the request and both grids must outlive it. Its methods change no member, and
// Finish shares one Refiner between the pool's threads.
class Refiner {
 public:
  Refiner(const SearchRequest& request, const SideGrid& left, const SideGrid& right, double scale)
      : request_(request), left_(left), right_(right), scale_(scale) {}

  // The kept pair of grid slots refined; ok false when no value about it,
  // as the fields hold it, passes.
  Trial Refine(const RankKey& start) const {
    Trial best;
    // The first pins of the grid's own solutions; Evaluate uses them to stay on the same root
    // while the parameters move.
    const kinematics::Point startPins[2] = {left_.options[start.left].pins[0],
                                            right_.options[start.right].pins[0]};
    double step[4] = {0, 0, 0, 0};
    double p[4] = {0, 0, 0, 0};
    int d = 0;
    for (int s = 0; s < 2; ++s) {
      const SideGrid& g = s == 0 ? left_ : right_;
      const Place place = PlaceOf(g, s == 0 ? start.left : start.right);
      p[d] = g.Value(0, place.i), step[d] = g.Spacing(0) / 2, ++d;
      // A side with one value still takes up two places, the second with step 0, so the left side
      // is always at 0 and 1 and the right at 2 and 3.
      if (g.planar) p[d] = g.Value(1, place.j), step[d] = g.Spacing(1) / 2;
      ++d;
    }
    // The centre may fail once its values are rounded to field text. Then best.ok stays false and
    // the moves below start from p.
    Evaluate(p, p, startPins, start, best);
    for (int level = 0; level < kRefineLevels; ++level) {
      for (int move = 0; move < kMovesPerLevel; ++move) {
        Trial bestMove;
        for (int axis = 0; axis < 4; ++axis) {
          if (step[axis] == 0) continue;
          for (double sign : {-1.0, 1.0}) {
            double q[4] = {best.params[0], best.params[1], best.params[2], best.params[3]};
            // A failed trial's params may be only partly written, so they cannot serve as a
            // starting place.
            if (!best.ok) std::copy(p, p + 4, q);
            q[axis] += sign * step[axis];
            Trial t;
            if (!Evaluate(q, p, startPins, start, t)) continue;
            if (!bestMove.ok || t.key < bestMove.key) bestMove = t;
          }
        }
        // A move must be strictly better, so equal keys cannot send the search back and forth.
        // While nothing has passed yet, the first passing move is taken whatever its rank.
        if (!bestMove.ok || (best.ok && !(bestMove.key < best.key))) break;
        best = bestMove;
      }
      // The seven levels use steps of 1/2, 1/4 and so on down to 1/128 of a cell.
      for (double& s : step) s /= 2;
    }
    return best;
  }

 private:
  // Where parameter `axis` may go: its grid cell (half a spacing about the
  // cell's centre, so that picks that are distinct on the grid stay so),
  // within the region.
  void Bounds(int axis, const double* start, double& lo, double& hi) const {
    // The centre is the grid value, not the current best, so repeated moves cannot drift out of
    // the cell. With spacing 2 and centre 3 the range is 2 to 4.
    const SideGrid& g = axis < 2 ? left_ : right_;
    const double half = g.Spacing(axis % 2) / 2;
    lo = std::max(axis % 2 == 0 ? g.region.x0 : g.region.y0, start[axis] - half);
    hi = std::min(axis % 2 == 0 ? g.region.x1 : g.region.y1, start[axis] + half);
  }

  // Solves and judges the problem at these parameters and returns t.ok. After a failure t is
  // partly filled, and only ok may be relied on.
  bool Evaluate(const double* raw, const double* centre, const kinematics::Point* pins,
                const RankKey& start, Trial& t) const {
    t.ok = false;
    for (int axis = 0; axis < 4; ++axis) {
      double lo = 0, hi = 0;
      Bounds(axis, centre, lo, hi);
      const bool used = axis % 2 == 0 || (axis < 2 ? left_ : right_).planar;
      if (!used) {
        t.params[axis] = 0;
        continue;
      }
      // Rounding to field text comes before solving, so the linkage judged is the one these field
      // values give, not one from digits the field would lose.
      const std::optional<double> v = AsField(std::clamp(raw[axis], lo, hi));
      if (!v) return false;
      t.params[axis] = *v;
    }
    t.problem = request_.problem;
    for (int s = 0; s < 2; ++s) {
      Side& side = s == 0 ? t.problem.left : t.problem.right;
      if (Planar(side))
        side.pivot = {t.params[2 * s], t.params[2 * s + 1]};
      else
        side.value = t.params[2 * s];
    }
    const kinematics::ProblemResult r = kinematics::SolveProblem(t.problem);
    if (r.status != SynthesisStatus::Solved) return false;
    // The root is chosen by where its pin lies, not by its index, so the trial follows the
    // solution the grid found. A negative index fails the trial.
    const kinematics::NearestPin nl = kinematics::NearestSolution(r.left, pins[0], r.scale);
    const kinematics::NearestPin nr = kinematics::NearestSolution(r.right, pins[1], r.scale);
    if (nl.index < 0 || nr.index < 0) return false;
    t.leftIndex = nl.index;
    t.rightIndex = nr.index;
    // Left solutions are outermost: with two on the right, left 1 and right 0 give linkage 2.
    t.solution = nl.index * r.right.count + nr.index;
    t.linkage = r.linkages[static_cast<std::size_t>(t.solution)];
    t.judged = Judge(request_, t.linkage);
    if (t.judged.outcome != Outcome::Kept) return false;
    RankParts(request_.ranking, t.judged.transmissionMinDeg, t.judged.longestLink / scale_,
              t.key.primary, t.key.secondary);
    // Every trial from one start carries the same slots, so moves are compared by rank alone,
    // while trials from different starts still have a tie-break.
    t.key.left = start.left;
    t.key.right = start.right;
    t.ok = true;
    return true;
  }

  const SearchRequest& request_;
  const SideGrid& left_;
  const SideGrid& right_;
  double scale_;
};

// A kept pair as the grid has it, numbered as the solver numbers a
// problem's linkages: the left side's solutions outermost.
Trial GridTrial(const SearchRequest& request, const SideGrid& left, const SideGrid& right,
                const RankKey& key) {
  Trial t;
  t.problem = request.problem;
  for (int s = 0; s < 2; ++s) {
    const SideGrid& g = s == 0 ? left : right;
    const Place place = PlaceOf(g, s == 0 ? key.left : key.right);
    Side& side = s == 0 ? t.problem.left : t.problem.right;
    if (g.planar)
      side.pivot = {g.Value(0, place.i), g.Value(1, place.j)};
    else
      side.value = g.Value(0, place.i);
  }
  t.leftIndex = static_cast<int>(key.left % 2);
  t.rightIndex = static_cast<int>(key.right % 2);
  // Clearing the root gives the point's even slot, and the two valid flags from there add up to
  // the right side's solution count. Left root 1 with right root 0 is solution 2 when that count
  // is 2, and solution 1 when it is 1.
  const std::uint32_t point = key.right - key.right % 2;
  const int rightCount = right.valid[point] + right.valid[point + 1];
  t.solution = t.leftIndex * rightCount + t.rightIndex;
  t.linkage.caseNumber = request.problem.caseNumber;
  t.linkage.poses = request.problem.poses;
  t.linkage.left = left.options[key.left];
  t.linkage.right = right.options[key.right];
  // The key does not hold the longest link that Finish reports, so the pair is judged again. Its
  // outcome needs no test, as keys come only from kept pairs.
  t.judged = Judge(request, t.linkage);
  t.key = key;
  t.ok = true;
  return t;
}

}  // namespace

double SideGrid::Spacing(int axis) const {
  return axis == 0 ? (region.x1 - region.x0) / grid : (region.y1 - region.y0) / grid;
}

// From 0 to 10 with a grid of 5 the spacing is 2, so index 0 gives 1 and index 4 gives 9; the
// region's edges are not sampled.
double SideGrid::Value(int axis, int index) const {
  return axis == 0 ? region.x0 + (index + 0.5) * Spacing(0)
                   : region.y0 + (index + 0.5) * Spacing(1);
}

// The slots settle the last ties, so the order of two different pairs does not hang on which
// thread found them.
bool operator<(const RankKey& a, const RankKey& b) {
  if (a.primary != b.primary) return a.primary < b.primary;
  if (a.secondary != b.secondary) return a.secondary < b.secondary;
  if (a.left != b.left) return a.left < b.left;
  return a.right < b.right;
}

// What one thread gathers while it checks: its counts and its best keys, a
// heap with the worst kept on top. A cache line of its own, so that no two
// threads write one.
struct alignas(64) PairSearch::Slot {
  SearchCounts counts;
  std::vector<RankKey> best;
};

double SearchScale(const SearchRequest& request) {
  double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
  auto addX = [&](double v) { x0 = std::min(x0, v), x1 = std::max(x1, v); };
  auto addY = [&](double v) { y0 = std::min(y0, v), y1 = std::max(y1, v); };
  for (const kinematics::Pose& pose : request.problem.poses) addX(pose.point.x), addY(pose.point.y);
  for (Hand h : {Hand::Left, Hand::Right}) {
    const Region& r = h == Hand::Left ? request.left : request.right;
    switch (request.problem.side(h).kind) {
      case SideKind::Crank:
        addX(r.x0), addX(r.x1), addY(r.y0), addY(r.y1);
        break;
      case SideKind::PinX:
        addX(r.x0), addX(r.x1);
        break;
      case SideKind::PinY:
        // A pin's single range is stored in x0 and x1 even when it is a y coordinate.
        addY(r.x0), addY(r.x1);
        break;
      case SideKind::GuideAngle:
        break;
    }
  }
  // Extents of 8 in x and 5 in y give 8. The fallback covers points and regions that all coincide,
  // since lengths are later divided by this value.
  const double span = std::max(x1 - x0, y1 - y0);
  return span > 0 ? span : kinematics::ProblemScale(request.problem);
}

PairSearch::PairSearch(const SearchRequest& request)
    : request_(request), scale_(SearchScale(request)) {
  // Both are clamped before use: the grid sizes the option arrays and top sizes keep_.
  request_.grid = std::clamp(request_.grid, kLeastGrid, kGreatestGrid);
  request_.top = std::clamp(request_.top, 1, kGreatestTop);
  left_ = MakeGrid(request_.problem, Hand::Left, request_.left, request_.grid);
  right_ = MakeGrid(request_.problem, Hand::Right, request_.right, request_.grid);
  for (std::uint32_t s = 0; s < left_.valid.size(); ++s)
    if (left_.valid[s]) leftOptions_.push_back(s);
  for (std::uint32_t s = 0; s < right_.valid.size(); ++s)
    if (right_.valid[s]) rightOptions_.push_back(s);
  // Two cranks at grid 200 can have 80000 options each, which makes 6400000000 pairs, more than 32
  // bits hold.
  total_ = static_cast<std::uint64_t>(leftOptions_.size()) * rightOptions_.size();
  // For a top of 3 this is 3751 keys. Each thread keeps that many, so the overall best 3751
  // survive however the pairs were shared out, and picks that each drop a full neighbourhood still
  // do not use up the list.
  keep_ = static_cast<std::size_t>(request_.top) * kNeighbourhood + 1;
}

// Defined here because destroying the slots needs the full Slot type, which the header only
// declares.
PairSearch::~PairSearch() = default;

// Runs on several threads at once, each call holding one Slot to itself. The mutex guards only the
// two slot lists, not the checking.
void PairSearch::CheckLeftOptions(std::size_t begin, std::size_t end) {
  Slot* slot = nullptr;
  {
    std::lock_guard lock(slotsMutex_);
    if (freeSlots_.empty()) {
      slots_.push_back(std::make_unique<Slot>());
      // The pointer stays good when slots_ grows, since the vector moves the unique_ptrs and not
      // the Slots.
      slot = slots_.back().get();
    } else {
      slot = freeSlots_.back();
      freeSlots_.pop_back();
    }
  }
  // Counted here and added once: a thread's counts stay in its own cache.
  SearchCounts c;
  std::vector<RankKey>& best = slot->best;
  Linkage linkage;
  linkage.caseNumber = request_.problem.caseNumber;
  linkage.poses = request_.problem.poses;
  for (std::size_t a = begin; a < end; ++a) {
    const std::uint32_t ls = leftOptions_[a];
    linkage.left = left_.options[ls];
    for (const std::uint32_t rs : rightOptions_) {
      linkage.right = right_.options[rs];
      const Judgement j = Judge(request_, linkage);
      if (!Tally(c, j.outcome)) continue;
      RankKey key;
      RankParts(request_.ranking, j.transmissionMinDeg, j.longestLink / scale_, key.primary,
                key.secondary);
      key.left = ls;
      key.right = rs;
      if (best.size() < keep_) {
        best.push_back(key);
        std::push_heap(best.begin(), best.end());
      } else if (key < best.front()) {
        // The front is the worst key kept; pop_heap moves it to the back, where the better key
        // overwrites it.
        std::pop_heap(best.begin(), best.end());
        best.back() = key;
        std::push_heap(best.begin(), best.end());
      }
    }
  }
  // This must come before the slot goes back on the free list, where another thread may take it at
  // once.
  AddOutcomes(slot->counts, c);
  std::lock_guard lock(slotsMutex_);
  freeSlots_.push_back(slot);
}

void PairSearch::RunStep(map::WorkerPool& pool) {
  if (finished()) return;
  const int count = static_cast<int>(leftOptions_.size());
  // Rounded up, so there are at most twenty steps: 45 left options make shares of 3 and 15 steps.
  const int share = std::max(1, (count + kSteps - 1) / kSteps);
  const int begin = next_, end = std::min(count, begin + share);
  pool.ForEach(static_cast<std::size_t>(end - begin), 1, [&](std::size_t b, std::size_t e) {
    CheckLeftOptions(static_cast<std::size_t>(begin) + b, static_cast<std::size_t>(begin) + e);
  });
  // Progress moves on only after the whole share, outside the threads' work.
  next_ = end;
  checked_ += static_cast<std::uint64_t>(end - begin) * rightOptions_.size();
}

SearchResult PairSearch::Finish(map::WorkerPool& pool) {
  while (!finished()) RunStep(pool);
  SearchResult result;
  result.scale = scale_;
  SearchCounts& c = result.counts;
  c.pairs = static_cast<std::uint64_t>(left_.points) * static_cast<std::uint64_t>(right_.points);
  // Pairs of grid points where at least one side has no solution: 100 points a side with 90 and 80
  // solved leave 10000 - 7200 = 2800.
  c.unsolved = c.pairs - static_cast<std::uint64_t>(left_.solvedPoints) *
                             static_cast<std::uint64_t>(right_.solvedPoints);
  c.linkages = total_;
  std::vector<RankKey> all;
  for (const auto& s : slots_) {
    AddOutcomes(c, s->counts);
    all.insert(all.end(), s->best.begin(), s->best.end());
  }
  std::sort(all.begin(), all.end());
  // More threads leave more keys behind; cutting to the overall best keep_ makes the list the same
  // for any number of them.
  if (all.size() > keep_) all.resize(keep_);

  // The best first; each one near a better one picked is dropped.
  std::vector<RankKey> picked;
  for (const RankKey& k : all) {
    if (static_cast<int>(picked.size()) >= request_.top) break;
    // Two cranks swapped are the same four-bar.
    const bool swappable = request_.problem.caseNumber == 1;
    // Keys are compared with those picked, not with those dropped, so a key close to a dropped one
    // can still be picked.
    const bool near = std::any_of(picked.begin(), picked.end(), [&](const RankKey& p) {
      return (Near(left_, p.left, left_, k.left) && Near(right_, p.right, right_, k.right)) ||
             (swappable && Near(left_, p.left, right_, k.right) &&
              Near(right_, p.right, left_, k.left));
    });
    if (!near) picked.push_back(k);
  }

  const Refiner refiner(request_, left_, right_, scale_);
  // Sized beforehand so that each thread writes its own elements and the order follows the picks.
  std::vector<Trial> refined(picked.size());
  pool.ForEach(picked.size(), 1, [&](std::size_t b, std::size_t e) {
    for (std::size_t i = b; i < e; ++i)
      refined[i] = request_.refine ? refiner.Refine(picked[i])
                                   : GridTrial(request_, left_, right_, picked[i]);
  });
  // Refining can change the order, so the trials are sorted again, with failed ones last.
  std::stable_sort(refined.begin(), refined.end(),
                   [](const Trial& a, const Trial& b) { return a.ok && (!b.ok || a.key < b.key); });
  for (const Trial& t : refined) {
    if (!t.ok) continue;
    // Near keeps different roots apart, so two picks may share a cell and refine to the same
    // values. They repeat only if the solution numbers agree too, and the better one, already in
    // the list, stays. The result can therefore hold fewer than top.
    const bool repeated =
        std::any_of(result.best.begin(), result.best.end(), [&](const FoundLinkage& f) {
          return f.problem.left == t.problem.left && f.problem.right == t.problem.right &&
                 f.leftSolution == t.leftIndex + 1 && f.rightSolution == t.rightIndex + 1;
        });
    if (repeated) continue;
    FoundLinkage f;
    f.problem = t.problem;
    f.leftSolution = t.leftIndex + 1;
    f.rightSolution = t.rightIndex + 1;
    f.solution = t.solution + 1;
    f.linkage = t.linkage;
    f.check = *kinematics::CheckMotion(t.linkage);
    f.longestLink = t.judged.longestLink;
    f.relativeLongest = t.judged.longestLink / scale_;
    result.best.push_back(f);
  }
  return result;
}

SearchResult Search(const SearchRequest& request, map::WorkerPool& pool) {
  PairSearch search(request);
  return search.Finish(pool);
}

}  // namespace kynex::search
