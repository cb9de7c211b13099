// kynex.map: the pivot map of one side, computed on every core as `kynex
// map` computes it, as numpy arrays.
#include <array>
#include <cstring>
#include <mutex>
#include <span>

#include <unistd.h>

#include <pybind11/numpy.h>

#include "cli/commands.h"
#include "cli/map_command.h"
#include "map/map_candidates.h"
#include "map/map_cells.h"
#include "map/worker_pool.h"
#include "python/bindings.h"

namespace kynex::python {

namespace {

using kinematics::Hand;

// The verdict codes of the arrays: indices into kynex.VERDICTS, the words
// of the map's CSV table.
// Rows of cells whose verdicts are read off per piece of work.
constexpr std::size_t kCopyRowsAPiece = 16;

constexpr std::array<const char*, 5> kVerdicts = {"works", "two-modes", "jams", "order", "none"};

std::uint8_t VerdictCode(std::uint8_t shown) {
  switch (static_cast<map::Shade>(shown)) {
    case map::Shade::WorksWell:
    case map::Shade::WorksFair:
    case map::Shade::WorksPoor:
      return 0;
    case map::Shade::TwoModes:
      return 1;
    case map::Shade::Jams:
      return 2;
    case map::Shade::Order:
      return 3;
    case map::Shade::None:
      break;
  }
  return 4;
}

// The command line's message for an option, without its dashes.
[[noreturn]] void Refuse(const CLI::Error& e) {
  std::string why = e.what();
  if (why.rfind("--", 0) == 0) why.erase(0, 2);
  throw py::value_error(why);
}

cli::Grid GridOf(const py::object& grid) {
  const py::sequence wh = SequenceOf(grid, 2, "grid", "(width, height) is 2 whole numbers");
  try {
    return cli::ParseGrid(WholeNumberText(wh[0], "grid width") + "x" +
                          WholeNumberText(wh[1], "grid height"));
  } catch (const CLI::Error& e) {
    Refuse(e);
  }
}

cli::Window WindowOf(const py::object& window) {
  if (window.is_none()) return {};
  const py::sequence w = SequenceOf(window, 4, "window", "(x0, y0, x1, y1) is 4 numbers");
  std::string text;
  for (std::size_t i = 0; i < 4; ++i) text += (i ? "," : "") + NumberText(NumberOf(w[i], "window"));
  try {
    return cli::ParseWindow(text);
  } catch (const CLI::Error& e) {
    Refuse(e);
  }
}

py::object Map(const ProblemValue& v, const std::string& sideName, const py::object& grid,
               const py::object& window) {
  if (sideName != "left" && sideName != "right")
    throw py::value_error("side: " + sideName + " not in {left,right}");
  const Hand side = sideName == "left" ? Hand::Left : Hand::Right;
  const cli::Grid g = GridOf(grid);
  const cli::Window w = WindowOf(window);

  const map::CandidateSpace space(v.problem, side);
  const cli::MapRegion region = cli::MapRegionFor(g, w, v.problem, side, space);
  const map::MapAxes& a = region.axes;
  const py::ssize_t rows = a.rows, cols = a.cols;
  py::array_t<std::uint8_t> verdict({rows, cols});
  py::array_t<double> angle({rows, cols});
  std::uint8_t* verdictOut = verdict.mutable_data();
  double* angleOut = angle.mutable_data();
  {
    py::gil_scoped_release free;
    std::lock_guard<std::mutex> one(SharedPoolLock());
    // The angles go straight into their array; the verdicts are read off
    // the shades on every core (the arrays' memory is new, and one thread's
    // page faults on it would take a good part of the map's own time).
    const std::size_t n = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    map::MapCells cells(space, a, std::span<double>(angleOut, n), &SharedPool());
    cells.RunAll(SharedPool());
    SharedPool().ForEach(
        static_cast<std::size_t>(a.rows), kCopyRowsAPiece, [&](std::size_t begin, std::size_t end) {
          for (int j = static_cast<int>(begin); j < static_cast<int>(end); ++j)
            for (int i = 0; i < a.cols; ++i)
              verdictOut[static_cast<std::size_t>(j) * static_cast<std::size_t>(a.cols) +
                         static_cast<std::size_t>(i)] = VerdictCode(cells.Shown(i, j));
        });
  }
  py::array_t<double> xs(cols);
  for (py::ssize_t i = 0; i < cols; ++i) xs.mutable_at(i) = a.X(static_cast<int>(i));
  py::dict d;
  d["side"] = sideName;
  d["verdict"] = verdict;
  d["transmissionAngleMin"] = angle;
  if (space.planar()) {
    py::array_t<double> ys(rows);
    for (py::ssize_t j = 0; j < rows; ++j) ys.mutable_at(j) = a.Y(static_cast<int>(j));
    d["x"] = xs;
    d["y"] = ys;
    d["window"] = py::make_tuple(region.x0, region.y0, region.x1, region.y1);
  } else {
    py::array_t<std::int64_t> roots(rows);
    for (py::ssize_t j = 0; j < rows; ++j) roots.mutable_at(j) = j + 1;
    d["value"] = xs;
    d["root"] = roots;
    d["window"] = py::make_tuple(region.x0, region.x1);
  }
  return RecordClass("PivotMap")(d);
}

}  // namespace

namespace {

// The pool of this process: a child forked from it (multiprocessing) has
// none of its parent's threads and starts its own. A pool is never ended:
// its threads may be gone, and they idle until the process ends.
struct ProcessPool {
  pid_t owner = 0;
  map::WorkerPool* pool = nullptr;
  std::mutex* lock = nullptr;
};

ProcessPool& Current() {
  static ProcessPool current;
  if (current.owner != ::getpid()) current = {::getpid(), new map::WorkerPool, new std::mutex};
  return current;
}

}  // namespace

map::WorkerPool& SharedPool() { return *Current().pool; }

std::mutex& SharedPoolLock() { return *Current().lock; }

void BindMap(py::module_& m) {
  py::tuple words(kVerdicts.size());
  for (std::size_t i = 0; i < kVerdicts.size(); ++i) words[i] = py::str(kVerdicts[i]);
  m.attr("VERDICTS") = words;
  m.def("map", &Map, py::arg("problem"), py::arg("side"),
        py::arg("grid") = py::make_tuple(200, 150), py::arg("window") = py::none(),
        "The pivot map of one side ('left' or 'right'), as `kynex map` computes it:\n"
        "a PivotMap with verdict (uint8, indices into kynex.VERDICTS) and\n"
        "transmissionAngleMin (float64 degrees, NaN for no linkage), both of shape\n"
        "(rows, columns). A crank's pivots: grid=(width, height) cells over\n"
        "window=(x0, y0, x1, y1), row 0 at the top, with the cell centres x and y\n"
        "and the window used. A slider's value: width cells over the window's x\n"
        "range (its y range for pin_y), one row per root, with value, root and the\n"
        "range (lo, hi) used. Computed on every core without the GIL.");
}

}  // namespace kynex::python
