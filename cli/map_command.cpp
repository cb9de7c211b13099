#include "cli/map_command.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <iostream>
#include <optional>

#include "cli/command_text.h"
#include "cli/plot_command.h"
#include "common/atomic_file.h"
#include "common/record_problem.h"
#include "map/map_axes.h"
#include "map/map_candidates.h"
#include "map/map_cells.h"
#include "map/map_picture.h"
#include "map/map_window.h"
#include "map/picture_png.h"
#include "map/worker_pool.h"

namespace kynex::cli {

namespace {

using kinematics::Hand;
using kinematics::SideKind;

}  // namespace

// The cells the command line asks for: the window given, or the screen's
// first window with square cells; for a slider, the window's extent along
// the given coordinate (a guide angle reads X0..X1 as degrees), one row of
// W cells per root.
MapRegion MapRegionFor(const Grid& grid, const Window& window, const kinematics::Problem& p,
                       Hand side, const map::CandidateSpace& space) {
  const kinematics::Side& s = p.side(side);
  if (space.planar()) {
    const map::PlaneWindow w =
        window.given
            ? map::PlaneWindow{window.x0, window.y0, window.x1, window.y1}
            : map::SquareCells(map::FittedWindow(p, side, s.pivot), grid.width, grid.height);
    return {map::PlaneAxes(w, grid.width, grid.height), w.x0, w.y0, w.x1, w.y1};
  }
  double lo = 0, hi = 0;
  if (window.given) {
    const bool alongY = s.kind == SideKind::PinY;
    lo = alongY ? window.y0 : window.x0;
    hi = alongY ? window.y1 : window.x1;
  } else {
    // A given coordinate widens the region along its own axis only.
    const std::optional<kinematics::Point> current =
        s.kind == SideKind::GuideAngle ? std::nullopt
                                       : std::optional<kinematics::Point>({s.value, s.value});
    map::SliderRange(p, side, map::FittedWindow(p, side, current), lo, hi);
  }
  return {map::SliderAxes(lo, hi, grid.width, space.roots(), -INFINITY, INFINITY), lo, 0, hi, 0};
}

namespace {

// The table row by row into the file; false at the first row that could
// not be written.
bool PutCsv(const map::MapCells& cells, std::FILE* out) {
  const map::MapAxes& a = cells.axes();
  const bool planar = cells.space().planar();
  std::string line =
      planar ? "x,y,verdict,transmissionAngleMin\n" : "value,root,verdict,transmissionAngleMin\n";
  if (std::fputs(line.c_str(), out) < 0) return false;
  for (int j = 0; j < a.rows; ++j)
    for (int i = 0; i < a.cols; ++i) {
      const map::Shade s = static_cast<map::Shade>(cells.Shown(i, j));
      const double angle = cells.TransmissionMin(i, j);
      line = ShortestNumber(a.X(i)) + ',' +
             (planar ? ShortestNumber(a.Y(j)) : std::to_string(j + 1)) + ',' +
             std::string(map::ShadeVerdictWord(s)) + ',' +
             (std::isnan(angle) ? "" : ShortestNumber(angle)) + '\n';
      if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) return false;
    }
  return true;
}

bool WriteCsv(const map::MapCells& cells, const std::string& path, std::string& why) {
  AtomicFile file(path);
  if (file.ok() && !PutCsv(cells, file.stream())) file.Fail(std::strerror(errno ? errno : EIO));
  if (file.ok() && file.Commit()) return true;
  why = CannotWrite(path, file.error());
  return false;
}

}  // namespace

int RunMap(const MapOptions& c, const LoadedProblem& loaded) {
  if (!loaded.sidesKnown) return Fail(loaded.file + ": a slider type selects no equation");
  const kinematics::Problem& p = loaded.problem;
  const Hand side = c.side;
  const map::CandidateSpace space(p, side);
  map::WorkerPool pool;
  map::MapCells cells(space, MapRegionFor(c.grid, c.window, p, side, space).axes, !c.csv.empty(),
                      &pool);
  std::string why;
  if (!c.csv.empty()) {
    cells.RunAll(pool);
    return WriteCsv(cells, c.csv, why) ? 0 : Fail(why);
  }
  // The picture's memory is laid out beside the map's computation: one
  // thread's page faults on a large picture would otherwise take a good
  // part of the time the map takes on every core. Drawn and encoded on
  // every core too, for the same reason.
  std::future<Picture> canvas =
      std::async(std::launch::async, map::MapAxesCanvas, std::cref(cells));
  cells.RunAll(pool);
  Picture picture = canvas.get();
  map::DrawMapWithAxes(picture, cells, p, side, UnitOf(loaded), &pool);
  return map::WritePng(picture, c.png, pool, why) ? 0 : Fail(why);
}

}  // namespace kynex::cli
