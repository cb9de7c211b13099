/*
 * Turns a solved linkage into the text of a DXF drawing. LinkageDxf has dxflib write the sections
 * in their fixed order (header, tables, blocks, entities, objects) to a scratch file, then reads
 * that file back into a string. WriteEntities works out the geometry and hands it to Drawing,
 * which puts each entity on a named layer. Colour and line type come from the layer, so a layer
 * used for an entity must also be declared in the layer table. An empty string reports failure.
 */
#include "cli/dxf_writer.h"

#include <dxflib/dl_dxf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <vector>

#include "kinematics/check_motion.h"
#include "kinematics/motion_samples.h"

namespace kynex::cli {

namespace {

namespace kin = kinematics;

// 241 samples bound 240 intervals, so the path has at most 240 lines.
constexpr std::size_t kPathSamples = 241;
// Colours of the drawing's layers (the CAD programs' colour numbers).
constexpr int kGroundColour = 1;                           // red
constexpr int kPathColour = 30;                            // orange
constexpr std::array<int, 3> kPositionColour = {5, 3, 6};  // blue, green, magenta

// The angle is in radians. A negative length goes the opposite way, which the guide's lower end
// and the block's corners rely on.
kin::Point Along(kin::Point p, double length, double angle) {
  return {p.x + length * std::cos(angle), p.y + length * std::sin(angle)};
}

// Entities go to whatever section the writer has open, so this is used between sectionEntities and
// sectionEnd. It holds references only and must not outlive the two objects it is given.
class Drawing {
 public:
  Drawing(DL_Dxf& dxf, DL_WriterA& w) : dxf_(dxf), w_(w) {}
  void Line(kin::Point a, kin::Point b, const std::string& layer) {
    dxf_.writeLine(w_, DL_LineData(a.x, a.y, 0, b.x, b.y, 0), Attributes(layer));
  }
  void Circle(kin::Point c, double r, const std::string& layer) {
    dxf_.writeCircle(w_, DL_CircleData(c.x, c.y, 0, r), Attributes(layer));
  }
  void Dot(kin::Point p, const std::string& layer) {
    dxf_.writePoint(w_, DL_PointData(p.x, p.y, 0), Attributes(layer));
  }

 private:
  static DL_Attributes Attributes(const std::string& layer) {
    return DL_Attributes(layer, 256, -1, "BYLAYER", 1.0);  // colour and line type by layer
  }
  DL_Dxf& dxf_;
  DL_WriterA& w_;
};

// A temporary file beside nothing of the user's: dxflib writes to a named
// file only.
struct ScratchFile {
  // Empty when no file could be made; the destructor and LinkageDxf both test for that.
  std::string path;
  ScratchFile() {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/kynex-dxf-XXXXXX";
    // mkstemp overwrites the X's in place, so afterwards `pattern` holds the real name. The
    // descriptor is closed at once because dxflib opens the file by name.
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
      ::close(fd);
      path = pattern;
    }
  }
  ~ScratchFile() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
  }
};

void WriteEntities(Drawing& d, const kin::Linkage& l) {
  const bool slider[2] = {kin::IsSlider(l.left.kind), kin::IsSlider(l.right.kind)};
  const kin::SideSolution* side[2] = {&l.left, &l.right};

  // The size of the drawing, for the joints' circles and the body's angle line.
  double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
  auto take = [&](kin::Point p) {
    xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  };
  for (int i = 0; i < 3; ++i) {
    take(l.left.pins[static_cast<unsigned>(i)]);
    take(l.right.pins[static_cast<unsigned>(i)]);
    take(l.poses[static_cast<unsigned>(i)].point);
  }
  // A slider has no fixed pivot to draw, so its pivot must not stretch the extents either.
  for (int s = 0; s < 2; ++s)
    if (!slider[s]) take(side[s]->pivot);
  double size = std::max(xmax - xmin, ymax - ymin);
  // The negated test also catches NaN. Size 1 keeps the circles and marks from vanishing when all
  // the points coincide.
  if (!(size > 0) || !std::isfinite(size)) size = 1;
  // For extents of 200 by 120 the size is 200: joints get radius 2, pivots 3, and the angle line
  // is 40 long.
  const double joint = size / 100, mark = size / 5;

  for (int s = 0; s < 2; ++s)
    if (!slider[s]) d.Circle(side[s]->pivot, 1.5 * joint, kGroundLayer);

  for (int i = 0; i < 3; ++i) {
    const unsigned u = static_cast<unsigned>(i);
    const std::string layer = PositionLayer(i + 1);
    const kin::Point L = l.left.pins[u], R = l.right.pins[u];
    const kin::Pose& pose = l.poses[u];
    // The two pins and the body point form the moving body's triangle.
    d.Line(L, R, layer);
    d.Line(L, pose.point, layer);
    d.Line(R, pose.point, layer);
    for (int s = 0; s < 2; ++s) {
      const kin::Point pin = side[s]->pins[u];
      d.Circle(pin, joint, layer);
      if (!slider[s]) {
        d.Line(side[s]->pivot, pin, layer);
        continue;
      }
      // The guide through the pin's three places, and the block on it.
      const double g = side[s]->guideAngle;
      const kin::Point p1 = side[s]->pins[0];
      double lo = 0, hi = 0;
      for (const kin::Point& p : side[s]->pins) {
        // The pin's signed distance along the guide from the first pin. That pin itself lies at 0,
        // hence the start values of lo and hi. Distances 0, 30 and -10 with a mark of 40 give a
        // guide from -50 to 70.
        const double t = (p.x - p1.x) * std::cos(g) + (p.y - p1.y) * std::sin(g);
        lo = std::min(lo, t), hi = std::max(hi, t);
      }
      d.Line(Along(p1, lo - mark, g), Along(p1, hi + mark, g), layer);
      // Half the block's length and half its width; n is the direction across the guide.
      const double a = size / 40, b = size / 60, n = g + std::numbers::pi / 2;
      const std::array<kin::Point, 4> c = {
          Along(Along(pin, a, g), b, n), Along(Along(pin, -a, g), b, n),
          Along(Along(pin, -a, g), -b, n), Along(Along(pin, a, g), -b, n)};
      // The corners are listed in order round the block, so the modulo joins the last to the first
      // and closes it.
      for (unsigned k = 0; k < 4; ++k) d.Line(c[k], c[(k + 1) % 4], layer);
    }
    d.Dot(pose.point, layer);
    d.Line(pose.point, Along(pose.point, mark, pose.angleDeg * std::numbers::pi / 180), layer);
  }

  // The body point's path over the travel of the animation's driver.
  const kin::Hand driver = kin::DefaultDriver(l);
  // Without spans the path is left out, but the three positions are still drawn.
  if (const auto spans = kin::SpansOf(l, driver)) {
    std::vector<kin::MotionSample> samples(kPathSamples);
    kin::SampleMotion(l, driver, spans->travel, spans->mode, samples);
    // A line needs both its ends to close, so a stretch where the linkage cannot be assembled
    // stays a gap.
    for (std::size_t k = 1; k < samples.size(); ++k)
      if (samples[k - 1].closes && samples[k].closes)
        d.Line(samples[k - 1].body.point, samples[k].body.point, kPathLayer);
  }
}

}  // namespace

// Positions count from 1. The layer table and the entities both get their names here, which keeps
// them matching.
std::string PositionLayer(int position) { return "POSITION-" + std::to_string(position); }

// The match is exact and case-sensitive: "mm" gives 4, "MM" gives 0.
int DxfUnitCode(const std::string& unit) {
  static const struct {
    const char* name;
    int code;
  } kUnits[] = {{"in", 1}, {"inch", 1}, {"ft", 2},  {"mi", 3},  {"mm", 4},  {"cm", 5},
                {"m", 6},  {"km", 7},   {"yd", 10}, {"um", 13}, {"µm", 13}, {"dm", 14}};
  for (const auto& u : kUnits)
    if (unit == u.name) return u.code;
  return 0;
}

std::string LinkageDxf(const kin::Linkage& linkage, const std::string& unit) {
  ScratchFile scratch;
  if (scratch.path.empty()) return "";
  {
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> w(dxf.out(scratch.path.c_str(), DL_Codes::AC1015));
    if (!w) return "";
    dxf.writeHeader(*w);
    const int code = DxfUnitCode(unit);
    // Group 9 names a header variable and the next group holds its value, so each pair must stay
    // together and come before the section ends.
    w->dxfString(9, "$INSUNITS");
    w->dxfInt(70, code);
    // Metric unless the unit is imperial.
    w->dxfString(9, "$MEASUREMENT");
    // Feet (2) and yards (10) give 0, millimetres (4) give 1; a unit without a code (0) counts as
    // metric.
    w->dxfInt(70, (code >= 1 && code <= 3) || code == 10 ? 0 : 1);
    w->sectionEnd();

    w->sectionTables();
    dxf.writeVPort(*w);
    w->tableLinetypes(3);
    dxf.writeLinetype(*w, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(*w, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(*w, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    w->tableEnd();
    // Six is layer "0", the ground, three positions and the path; the count must follow any change
    // to the calls below.
    w->tableLayers(6);
    auto layer = [&](const std::string& name, int colour) {
      dxf.writeLayer(*w, DL_LayerData(name, 0), DL_Attributes("", colour, 0, "CONTINUOUS", 1.0));
    };
    layer("0", 7);
    layer(kGroundLayer, kGroundColour);
    for (int i = 1; i <= 3; ++i)
      layer(PositionLayer(i), kPositionColour[static_cast<unsigned>(i - 1)]);
    layer(kPathLayer, kPathColour);
    w->tableEnd();
    w->tableStyle(1);
    dxf.writeStyle(*w, DL_StyleData("standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    w->tableEnd();
    dxf.writeView(*w);
    dxf.writeUcs(*w);
    w->tableAppid(1);
    dxf.writeAppid(*w, "ACAD");
    w->tableEnd();
    dxf.writeDimStyle(*w, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(*w);
    w->tableEnd();
    w->sectionEnd();

    w->sectionBlocks();
    dxf.writeBlock(*w, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*w, "*Model_Space");
    dxf.writeBlock(*w, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*w, "*Paper_Space");
    dxf.writeBlock(*w, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*w, "*Paper_Space0");
    w->sectionEnd();

    w->sectionEntities();
    Drawing d(dxf, *w);
    WriteEntities(d, linkage);
    w->sectionEnd();
    dxf.writeObjects(*w);
    dxf.writeObjectsEnd(*w);
    w->dxfEOF();
    // The file must be closed before it is read back, or buffered text could be missing.
    w->close();
  }
  std::ifstream in(scratch.path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // The text is copied out before `scratch` goes out of scope and removes the file.
  return in ? text.str() : "";
}

}  // namespace kynex::cli
