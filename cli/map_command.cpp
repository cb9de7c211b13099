#include "cli/map_command.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>

#include "common/record_problem.h"
#include "cli/plot_command.h"
#include "map/map_axes.h"
#include "map/map_candidates.h"
#include "map/map_cells.h"
#include "map/map_picture.h"
#include "map/map_window.h"
#include "map/worker_pool.h"
#include "platform/png_writer.h"

namespace kynex::cli {

namespace {

using kinematics::Hand;
using kinematics::SideKind;

int Fail(const std::string& why) {
  std::cerr << "kynex: " << why << "\n";
  return 1;
}

// The shortest text that reads back as the same number.
std::string Number(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The cells the command line asks for: the window given, or the screen's
// first window with square cells; for a slider, the window's extent along
// the given coordinate (a guide angle reads X0..X1 as degrees), one row of
// W cells per root.
map::MapAxes AxesFor(const CommandChoice& c, const kinematics::Problem& p, Hand side,
                     const map::CandidateSpace& space) {
  const kinematics::Side& s = p.side(side);
  if (space.planar()) {
    const map::PlaneWindow w =
        c.window.given ? map::PlaneWindow{c.window.x0, c.window.y0, c.window.x1, c.window.y1}
                       : map::SquareCells(map::FittedWindow(p, side, s.pivot), c.grid.width,
                                          c.grid.height);
    return map::PlaneAxes(w, c.grid.width, c.grid.height);
  }
  double lo = 0, hi = 0;
  if (c.window.given) {
    const bool alongY = s.kind == SideKind::PinY;
    lo = alongY ? c.window.y0 : c.window.x0;
    hi = alongY ? c.window.y1 : c.window.x1;
  } else {
    // A given coordinate widens the region along its own axis only.
    const std::optional<kinematics::Point> current =
        s.kind == SideKind::GuideAngle ? std::nullopt
                                       : std::optional<kinematics::Point>({s.value, s.value});
    map::SliderRange(p, side, map::FittedWindow(p, side, current), lo, hi);
  }
  return map::SliderAxes(lo, hi, c.grid.width, space.roots(), -INFINITY, INFINITY);
}

bool WriteCsv(const map::MapCells& cells, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const map::MapAxes& a = cells.axes();
  const bool planar = cells.space().planar();
  out << (planar ? "x,y,verdict,transmissionAngleMin\n" : "value,root,verdict,transmissionAngleMin\n");
  for (int j = 0; j < a.rows; ++j)
    for (int i = 0; i < a.cols; ++i) {
      const map::Shade s = static_cast<map::Shade>(cells.Shown(i, j));
      const double angle = cells.TransmissionMin(i, j);
      out << Number(a.X(i)) << ',' << (planar ? Number(a.Y(j)) : std::to_string(j + 1)) << ','
          << map::ShadeVerdictWord(s) << ',' << (std::isnan(angle) ? "" : Number(angle)) << '\n';
    }
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int RunMap(const CommandChoice& c, const LoadedProblem& loaded) {
  kinematics::Problem p;
  if (!ProblemFromRecord(loaded.record, p))
    return Fail(loaded.file + ": a slider type selects no equation");
  const Hand side = c.side == "left" ? Hand::Left : Hand::Right;
  const map::CandidateSpace space(p, side);
  map::MapCells cells(space, AxesFor(c, p, side, space), !c.csv.empty());
  map::WorkerPool pool;
  cells.RunAll(pool);
  if (!c.csv.empty()) return WriteCsv(cells, c.csv) ? 0 : Fail("cannot write " + c.csv);
  const Picture picture = map::WithAxes(map::MapPicture(cells), cells, p, side, UnitOf(loaded));
  return WritePng(picture, c.png) ? 0 : Fail("cannot write " + c.png);
}

}  // namespace kynex::cli
