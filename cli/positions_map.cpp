/*
 * Maps where a crank's fixed pivot can lie for four or five positions, as a CSV table or a PNG
 * picture. RunPositionsMap refuses problems without such a map, settles the window, has
 * MapPositions compute the points, and then writes one of the two outputs. WriteCurveCsv picks its
 * columns by the number of positions.
 */
#include "cli/positions_map.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "cli/command_text.h"
#include "cli/export_file.h"
#include "kinematics/check_motion.h"
#include "map/curve_map.h"
#include "map/curve_picture.h"
#include "map/map_axes.h"
#include "map/map_window.h"
#include "platform/png_writer.h"

namespace kynex::cli {

namespace {

using kinematics::Hand;

// Points of the curve for a picture: about two per pixel along its border.
constexpr int kCurvePoints = 2000;

bool WriteCurveCsv(const map::PositionsMap& m, const std::string& path) {
  std::ostringstream out;
  if (m.positionCount == 4) {
    out << "x,y,run,verdict,transmissionAngleMin\n";
    int run = 0;
    for (const map::CurveMapPoint& p : m.curves[0]) {
      // A negative `previous` marks a point with no predecessor, which starts a new run: -1, 0, 1,
      // -1 gives runs 1, 1, 1, 2.
      if (p.previous < 0) ++run;
      out << ShortestNumber(p.at.x) << ',' << ShortestNumber(p.at.y) << ',' << run << ','
          << map::ShadeVerdictWord(p.shade) << ','
          << (std::isnan(p.transmissionMinDeg) ? "" : ShortestNumber(p.transmissionMinDeg)) << '\n';
    }
  } else {
    out << "kind,x,y,pinX,pinY,guideAngle\n";
    // Both kinds fill six columns: a slider leaves x and y empty, a crank leaves guideAngle empty.
    // The angle is converted from radians to degrees.
    for (const kinematics::SideFit& b : m.burmester) {
      const bool crank = b.kind == kinematics::SideKind::Crank;
      out << (crank ? "crank," + ShortestNumber(b.pivot.x) + ',' + ShortestNumber(b.pivot.y)
                    : std::string("slider,,"))
          << ',' << ShortestNumber(b.pin.x) << ',' << ShortestNumber(b.pin.y) << ','
          << (crank ? "" : ShortestNumber(b.guideAngle * 180 / std::numbers::pi)) << '\n';
    }
  }
  return WriteWholeFile(path, out.str());
}

}  // namespace

int RunPositionsMap(const MapOptions& c, const kinematics::Problem& p, const std::string& unit,
                    const std::string& file) {
  const Hand side = c.side;
  const int n = p.positionCount();
  if (n > 5)
    return Fail(file + ": " + std::to_string(n) +
                " positions: only four (the centre-point curve) or five (the "
                "Burmester points) "
                "have a map; kynex solve gives the best fit");
  // This must precede the window's fitting, which uses the side's pivot.
  if (p.side(side).kind != kinematics::SideKind::Crank)
    return Fail(file + ": the " + std::string(kinematics::HandWord(side)) +
                " side is a slider: with more than three positions only a "
                "crank's fixed pivot "
                "has a curve to map");
  // A given window is used as it stands, even if its cells are not square; only the fitted one is
  // adjusted to the grid.
  const map::PlaneWindow w =
      c.window.given ? map::PlaneWindow{c.window.x0, c.window.y0, c.window.x1, c.window.y1}
                     : map::SquareCells(map::FittedWindow(p, side, p.side(side).pivot),
                                        c.grid.width, c.grid.height);
  // The CSV table gets the same sampling as the picture.
  const map::PositionsMap m = map::MapPositions(p, side, w, kCurvePoints);
  if (!m.valid)
    return Fail(file +
                ": the positions have no centre-point curve (the body "
                "does not turn, or "
                "positions repeat)");
  // A CSV path takes precedence: no picture is made then.
  if (!c.csv.empty()) return WriteCurveCsv(m, c.csv) ? 0 : Fail("cannot write " + c.csv);
  // The picture's pixel i spans [x0 + i dx, x0 + (i + 1) dx): its centre is
  // what the axes place at column i.
  map::MapAxes axes;
  axes.cols = c.grid.width;
  axes.rows = c.grid.height;
  // For x from -10 to 10 over 200 columns, dx is 0.1 and the first centre is -9.95. Rows start at
  // the top edge, so y0 is measured down from y1.
  axes.dx = (w.x1 - w.x0) / c.grid.width;
  axes.dy = (w.y1 - w.y0) / c.grid.height;
  axes.x0 = w.x0 + axes.dx / 2;
  axes.y0 = w.y1 - axes.dy / 2;
  const Picture picture = map::WithAxes(map::PositionsPicture(m, w, c.grid.width, c.grid.height),
                                        axes, true, p, side, unit);
  return WritePng(picture, c.png) ? 0 : Fail("cannot write " + c.png);
}

}  // namespace kynex::cli
