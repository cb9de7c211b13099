// A map's cells: a grid of candidates over a window of the plane (a crank's
// pivot) or over a range of a slider's value (one row per root), computed
// on every core, coarse first.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "map/map_candidates.h"
#include "map/worker_pool.h"

namespace kynex::map {

// Where the cells are. Columns run along x (or the slider's value), rows
// down the plane from the top, or one per root of a slider.
struct MapAxes {
  int cols = 0;
  int rows = 0;
  double x0 = 0;  // centre of column i: x0 + i dx
  double dx = 1;
  double y0 = 0;  // plane: centre of row j: y0 - j dy
  double dy = 1;
  // Slider values outside [lo, hi] are not candidates (a guide angle stays
  // short of square to the x axis).
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();

  double X(int i) const { return x0 + i * dx; }
  double Y(int j) const { return y0 - j * dy; }
  bool Inside(double value) const { return value >= lo && value <= hi; }
};

// A cell that shows nothing: not computed yet, or outside the values taken.
inline constexpr std::uint8_t kBlank = 0xFF;

// Blocks of this many cells square are shown by one candidate in the first,
// coarse step.
inline constexpr int kCoarseBlock = 4;

class MapCells {
 public:
  // `keepAngles`: each cell's least transmission angle is kept too. The
  // cells' memory is first written on the pool's threads where one is
  // given: on a large map one thread's page faults would take a good part
  // of the time the map takes on every core.
  MapCells(const CandidateSpace& space, const MapAxes& axes, bool keepAngles = false,
           WorkerPool* pool = nullptr);
  // The angles kept in `angles` instead, the caller's (a cell each, row by
  // row), which must outlive the cells: an array handed on as it is filled.
  MapCells(const CandidateSpace& space, const MapAxes& axes, std::span<double> angles,
           WorkerPool* pool = nullptr);

  const MapAxes& axes() const { return axes_; }
  const CandidateSpace& space() const { return *space_; }

  // Two steps: first one candidate per coarse block, shown over the whole
  // block; then every other cell. Each step is finished before it returns,
  // so what is shown after a number of steps does not depend on the threads.
  bool finished() const { return stepsDone_ >= 2; }
  void RunStep(WorkerPool& pool);
  void RunAll(WorkerPool& pool);

  // What cell (i, j) shows now: its own shade once computed, its block's
  // before, kBlank outside the values or before the first step.
  std::uint8_t Shown(int i, int j) const { return shown_[Index(i, j)]; }

  // The least transmission angle of a computed cell's linkage, in degrees
  // (kept when asked for; NaN for no linkage).
  double TransmissionMin(int i, int j) const { return angles_[Index(i, j)]; }

  // The candidate at the centre of a cell, computed on its own.
  Shade ShadeOfCell(int i, int j, double* transmissionMinDeg = nullptr) const;

 private:
  std::size_t Index(int i, int j) const {
    return static_cast<std::size_t>(j) * static_cast<std::size_t>(axes_.cols) +
           static_cast<std::size_t>(i);
  }
  bool InsideCell(int i) const;
  // Every cell blank, every kept angle NaN.
  void Blank(WorkerPool* pool);
  // The cells of one step, a row at a time on the pool's threads.
  void Compute(bool coarse, WorkerPool& pool);

  const CandidateSpace* space_;
  MapAxes axes_;
  int stepsDone_ = 0;
  std::size_t count_ = 0;
  std::unique_ptr<std::uint8_t[]> shown_;
  std::unique_ptr<double[]> ownAngles_;
  double* angles_ = nullptr;  // null unless kept
};

}  // namespace kynex::map
