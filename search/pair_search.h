// The search itself: each side's region cut into a grid, each grid point's
// solutions computed once, every pair of them checked exactly, the kept
// ones ranked, the best distinct ones refined, each within its grid cell.
// Run in steps so that a screen can show its progress; the result does not
// depend on the number of threads or on how the steps fall.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "kinematics/displacement.h"
#include "kinematics/types.h"
#include "map/worker_pool.h"
#include "search/search_request.h"

namespace kynex::search {

// One side's grid: every point's solutions, a slot per root.
struct SideGrid {
  bool planar = true;  // a crank's pivot: points i + grid * j
  int grid = 0;
  Region region;
  int points = 0;                                 // grid or grid * grid
  std::vector<kinematics::SideSolution> options;  // 2 slots a point: root 0, root 1
  std::vector<std::uint8_t> valid;                // per slot
  int solvedPoints = 0;
  int validOptions = 0;
  double Spacing(int axis) const;
  double Value(int axis, int index) const;  // the centre of cell `index` along an axis
};

// The rank of a kept linkage, all of it compared: lower is better.
struct RankKey {
  std::int64_t primary = 0;
  double secondary = 0;
  std::uint32_t left = 0;  // option slot of each side: ties break by grid place
  std::uint32_t right = 0;
};
bool operator<(const RankKey& a, const RankKey& b);

class PairSearch {
 public:
  // `request` must have regions without a RegionFault and 2 <= grid <= 200.
  explicit PairSearch(const SearchRequest& request);
  ~PairSearch();

  // The pairs of linkages to check, and how many have been.
  std::uint64_t total() const { return total_; }
  std::uint64_t checked() const { return checked_; }
  bool finished() const { return next_ >= static_cast<int>(leftOptions_.size()); }

  // Checks the next share of the pairs (about a twentieth) on every thread.
  void RunStep(map::WorkerPool& pool);
  // Runs what is left, then ranks, picks and refines.
  SearchResult Finish(map::WorkerPool& pool);

  const SideGrid& grid(Hand h) const { return h == Hand::Left ? left_ : right_; }

 private:
  struct Slot;
  void CheckLeftOptions(std::size_t begin, std::size_t end);

  SearchRequest request_;
  double scale_ = 1;
  SideGrid left_, right_;
  std::vector<std::uint32_t> leftOptions_, rightOptions_;  // valid slots
  std::uint64_t total_ = 0;
  std::uint64_t checked_ = 0;
  int next_ = 0;          // next entry of leftOptions_
  std::size_t keep_ = 0;  // how many of the best each thread keeps
  std::mutex slotsMutex_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<Slot*> freeSlots_;
};

// The whole search at once.
SearchResult Search(const SearchRequest& request, map::WorkerPool& pool);

// The search's size unit: the larger extent of the body points and the
// regions of crank pivots and pin coordinates.
double SearchScale(const SearchRequest& request);

}  // namespace kynex::search
