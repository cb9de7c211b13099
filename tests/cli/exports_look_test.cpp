// The exports as a viewer shows them: the SVG alike in rsvg-convert, the GIF
// at the screen's 4:3 shape without prompts for a key, the plots, the DXF
// read back by another reader.
#include <fstream>

#include "cli/animation_frames.h"
#include "cli/dxf_writer.h"
#include "cli/problem_loading.h"
#include "cli/solutions.h"
#include "tests/cli/cli_runs.h"

namespace kynex::cli_test {
namespace {

using ExportsLook = InFolder;

// The share of an image's pixels that are not white, on white, by ImageMagick.
double InkShare(const std::string& png) {
  const auto r =
      xvfb::RunTool({"convert", png, "-background", "white", "-flatten", "-fuzz", "3%", "-fill",
                     "black", "+opaque", "white", "-format", "%[fx:1-mean]", "info:"},
                    "");
  EXPECT_EQ(r.code, 0) << r.out;
  return r.code == 0 ? std::stod(r.out) : 1.0;
}

// Lines about two pixels wide and labels drawn as letters: the hood's three
// positions leave most of the picture white in rsvg-convert, and the body
// point's path is there.
TEST_F(ExportsLook, TheSvgRendersAsLinesInRsvgConvert) {
  ASSERT_EQ(RunKynex({"animate", kHood, "--svg", "hood.svg"}).code, 0);
  const auto render = xvfb::RunTool({"rsvg-convert", "hood.svg", "-o", "hood.png"}, "");
  ASSERT_EQ(render.code, 0) << render.out;
  EXPECT_LT(InkShare("hood.png"), 0.08);
  const std::string svg = ReadWholeFile("hood.svg");
  EXPECT_NE(svg.find("class=\"path body\""), std::string::npos);
  EXPECT_EQ(svg.find("vector-effect"), std::string::npos);
}

// The animation's frames are kept without the key prompt on row 24: its
// cells hold no lit pixel, while the linkage is drawn above it.
TEST_F(ExportsLook, GifFramesCarryNoPromptForAKey) {
  std::string why;
  const auto problem = cli::LoadProblem(kHood, why);
  ASSERT_TRUE(problem) << why;
  const cli::Solutions solutions = cli::SolvedRecords(*problem);
  const cli::AnimationFrames a = cli::CaptureAnimation(solutions.records.at(0));
  ASSERT_FALSE(a.frames.empty()) << a.failure;
  for (const cli::Frame& f : a.frames) {
    int lit = 0;
    for (int y = 23 * 14; y < 24 * 14; ++y)
      for (int x = 0; x < 23 * 8; ++x) lit += f.pixels[static_cast<std::size_t>(y) * 640 + x] != 0;
    EXPECT_EQ(lit, 0);
  }
  const Outcome o = RunKynex({"animate", kHood, "--gif", "hood.gif"});
  ASSERT_EQ(o.code, 0) << o.err;
}

// At an even step: 72 frames forwards and 70 back, 640x480.
TEST_F(ExportsLook, SmoothGifRendersItsOwnFrames) {
  ASSERT_EQ(RunKynex({"animate", kHood, "--gif", "smooth.gif", "--smooth"}).code, 0);
  const auto identify = xvfb::RunTool({"identify", "-format", "%wx%h\n", "smooth.gif"}, "");
  ASSERT_EQ(identify.code, 0);
  EXPECT_EQ(std::count(identify.out.begin(), identify.out.end(), '\n'), 142);
  EXPECT_EQ(identify.out.substr(0, identify.out.find('\n')), "640x480");
  const Outcome wrong = RunKynex({"animate", kHood, "--svg", "x.svg", "--smooth"});
  EXPECT_EQ(wrong.code, 2);
}

TEST_F(ExportsLook, PlotWritesPngAndSvg) {
  ASSERT_EQ(RunKynex({"plot", kHood, "--png", "p.png"}).code, 0);
  const auto identify = xvfb::RunTool({"identify", "-format", "%m %wx%h", "p.png"}, "");
  EXPECT_EQ(identify.out, "PNG 640x480");
  ASSERT_EQ(RunKynex({"plot", kHood, "--svg", "p.svg"}).code, 0);
  EXPECT_EQ(xvfb::RunTool({"xmllint", "--noout", "p.svg"}, "").code, 0);
  EXPECT_EQ(xvfb::RunTool({"rsvg-convert", "p.svg", "-o", "p_svg.png"}, "").code, 0);
  EXPECT_NE(ReadWholeFile("p.svg").find("Transmission angle, deg"), std::string::npos);
  const Outcome beyond = RunKynex({"plot", kHood, "--png", "q.png", "--solution", "2"});
  EXPECT_EQ(beyond.code, 1);
  EXPECT_NE(beyond.err.find("there is no solution 2 (1 solution)"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("q.png"));
}

// The four-bar worked out by hand (links 1.5, 3.5, 2.5 on pivots (0, 0) and
// (4, 0)) read back by ezdxf: the pivots on the ground layer, each position's
// links and joints on its layer, the body point and its angle line, the unit.
TEST_F(ExportsLook, DxfReadBackByAnotherReader) {
  WriteProblem("fourbar.kyx", kFourBar);
  ASSERT_EQ(RunKynex({"animate", "fourbar.kyx", "--dxf", "plain.dxf"}).code, 0);
  std::string why;
  const auto problem = cli::LoadProblem("fourbar.kyx", why);
  ASSERT_TRUE(problem) << why;
  const cli::Solutions solutions = cli::SolvedRecords(*problem);
  { std::ofstream("mm.dxf") << cli::LinkageDxf(solutions.linkages.at(0), "mm"); }
  const kinematics::Linkage& l = solutions.linkages.at(0);
  std::ofstream script("check.py");
  script << R"(import math, sys, ezdxf
def close(a, b, tol): return abs(a - b) <= tol
def xy(v): return (v.x, v.y)
ok = True
def need(c, what):
    global ok
    if not c:
        print("FAILED:", what); ok = False
for name, unit in (("plain.dxf", 0), ("mm.dxf", 4)):
    doc = ezdxf.readfile(name)
    need(doc.header.get("$INSUNITS", 0) == unit, name + " units")
    msp = doc.modelspace()
    ground = [e for e in msp if e.dxf.layer == "GROUND"]
    need(sorted((round(e.dxf.center.x, 9), round(e.dxf.center.y, 9)) for e in ground if e.dxftype() == "CIRCLE") == [(0, 0), (4, 0)], "pivots")
    for i in (1, 2, 3):
        layer = [e for e in msp if e.dxf.layer == "POSITION-%d" % i]
        lines = [e for e in layer if e.dxftype() == "LINE"]
        lengths = [math.dist(xy(e.dxf.start), xy(e.dxf.end)) for e in lines]
        for want in (1.5, 3.5, 2.5):
            need(any(close(x, want, 2e-3) for x in lengths), "position %d link %g" % (i, want))
        pins = [e for e in layer if e.dxftype() == "CIRCLE"]
        need(len(pins) == 2, "position %d joints" % i)
        for p in pins:
            need(close(math.dist(xy(p.dxf.center), (0, 0)), 1.5, 2e-3) or close(math.dist(xy(p.dxf.center), (4, 0)), 2.5, 2e-3), "joint on its crank")
        points = [e for e in layer if e.dxftype() == "POINT"]
        need(len(points) == 1, "body point %d" % i)
        want = [float(v) for v in sys.argv[i].split(",")]
        need(close(points[0].dxf.location.x, want[0], 1e-9) and close(points[0].dxf.location.y, want[1], 1e-9), "body point %d place" % i)
        angle = [e for e in lines if math.dist(xy(e.dxf.start), xy(points[0].dxf.location)) < 1e-12 and not any(close(math.dist(xy(e.dxf.start), xy(e.dxf.end)), w, 2e-3) for w in (1.5, 3.5, 2.5))]
        need(any(close(math.degrees(math.atan2(e.dxf.end.y - e.dxf.start.y, e.dxf.end.x - e.dxf.start.x)), want[2], 1e-6) for e in angle), "body angle %d" % i)
    need(len([e for e in msp if e.dxf.layer == "BODY-PATH"]) > 100, "body path")
sys.exit(0 if ok else 1)
)";
  script.close();
  std::vector<std::string> args{"/usr/bin/python3", "check.py"};
  for (const kinematics::Pose& p : l.poses) {
    std::ostringstream pose;
    pose.precision(17);
    pose << p.point.x << "," << p.point.y << "," << p.angleDeg;
    args.push_back(pose.str());
  }
  const auto r = xvfb::RunTool(args, "");
  EXPECT_EQ(r.code, 0) << r.out;
}

TEST(DxfUnits, TheUnitsTheFormatNames) {
  const struct {
    const char* unit;
    int code;
  } cases[] = {{"mm", 4}, {"cm", 5}, {"m", 6}, {"in", 1}, {"ft", 2}, {"", 0}, {"furlong", 0}};
  for (const auto& c : cases) EXPECT_EQ(cli::DxfUnitCode(c.unit), c.code) << c.unit;
}

}  // namespace
}  // namespace kynex::cli_test
