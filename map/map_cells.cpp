#include "map/map_cells.h"

#include <algorithm>
#include <stdexcept>

namespace kynex::map {

namespace {

// Cells per piece of work handed to a thread: large enough that sharing
// them out costs nothing to speak of, small enough to keep every core busy.
constexpr std::size_t kGrain = 128;
// Cells blanked per piece of work: some pages of memory each.
constexpr std::size_t kBlankGrain = 1 << 16;

std::size_t CellCount(const MapAxes& axes) {
  return static_cast<std::size_t>(std::max(axes.cols, 0)) *
         static_cast<std::size_t>(std::max(axes.rows, 0));
}

}  // namespace

MapCells::MapCells(const CandidateSpace& space, const MapAxes& axes, bool keepAngles,
                   WorkerPool* pool)
    : space_(&space),
      axes_(axes),
      count_(CellCount(axes)),
      shown_(std::make_unique_for_overwrite<std::uint8_t[]>(count_)),
      ownAngles_(keepAngles ? std::make_unique_for_overwrite<double[]>(count_) : nullptr),
      angles_(ownAngles_.get()) {
  Blank(pool);
}

MapCells::MapCells(const CandidateSpace& space, const MapAxes& axes, std::span<double> angles,
                   WorkerPool* pool)
    : space_(&space),
      axes_(axes),
      count_(CellCount(axes)),
      shown_(std::make_unique_for_overwrite<std::uint8_t[]>(count_)),
      angles_(angles.data()) {
  if (angles.size() < count_) throw std::invalid_argument("fewer angles than cells");
  Blank(pool);
}

void MapCells::Blank(WorkerPool* pool) {
  auto blank = [this](std::size_t begin, std::size_t end) {
    std::fill(shown_.get() + begin, shown_.get() + end, kBlank);
    if (angles_)
      std::fill(angles_ + begin, angles_ + end, std::numeric_limits<double>::quiet_NaN());
  };
  if (pool)
    pool->ForEach(count_, kBlankGrain, blank);
  else
    blank(0, count_);
}

bool MapCells::InsideCell(int i) const { return space_->planar() || axes_.Inside(axes_.X(i)); }

Shade MapCells::ShadeOfCell(int i, int j, double* transmissionMinDeg) const {
  if (space_->planar()) return space_->ShadeAt(Point{axes_.X(i), axes_.Y(j)}, transmissionMinDeg);
  return space_->ShadeAt(axes_.X(i), j + 1, transmissionMinDeg);
}

void MapCells::Compute(bool coarse, WorkerPool& pool) {
  // Rows of a slider's map are its roots: only the columns make blocks.
  const int rowBlock = space_->planar() ? kCoarseBlock : 1;
  const std::size_t grain = std::max<std::size_t>(1, kGrain / std::max(axes_.cols, 1));
  pool.ForEach(
      static_cast<std::size_t>(axes_.rows), grain, [&](std::size_t begin, std::size_t end) {
        for (int j = static_cast<int>(begin); j < static_cast<int>(end); ++j) {
          if (coarse && j % rowBlock != 0) continue;
          for (int i = 0; i < axes_.cols; ++i) {
            const bool sample = i % kCoarseBlock == 0 && j % rowBlock == 0;
            if (sample != coarse || !InsideCell(i)) continue;
            const std::size_t c = Index(i, j);
            shown_[c] =
                static_cast<std::uint8_t>(ShadeOfCell(i, j, angles_ ? &angles_[c] : nullptr));
          }
          if (!coarse) continue;
          // Each block shows its first cell's shade until its own cells come.
          for (int i = 0; i < axes_.cols; i += kCoarseBlock) {
            const std::uint8_t s = shown_[Index(i, j)];
            for (int jj = j; jj < std::min(j + rowBlock, axes_.rows); ++jj)
              for (int ii = i; ii < std::min(i + kCoarseBlock, axes_.cols); ++ii)
                if (InsideCell(ii)) shown_[Index(ii, jj)] = s;
          }
        }
      });
}

void MapCells::RunStep(WorkerPool& pool) {
  if (finished()) return;
  Compute(stepsDone_ == 0, pool);
  ++stepsDone_;
}

void MapCells::RunAll(WorkerPool& pool) {
  while (!finished()) RunStep(pool);
}

}  // namespace kynex::map
