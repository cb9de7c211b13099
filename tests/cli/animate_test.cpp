// kynex animate: the frames of the animation stages for one pass through
// the travel, the GIF made of them, and the SVG of the three positions.
#include <cctype>
#include <cmath>
#include <map>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "cli/animation_frames.h"
#include "cli/problem_loading.h"
#include "cli/solutions.h"
#include "cli/svg_writer.h"
#include "tests/cli/cli_runs.h"
#include "tests/cli/known_linkages.h"

namespace kynex::cli_test {
namespace {

using Animate = InFolder;

// A parallelogram four-bar worked out by hand: pivots (0, 0) and (2, 0),
// both links 1, coupler 2 and level; the body rides 0.5 above the coupler's
// middle. The link angles 0.5, 1.25 and 1.875 rad put the middle position
// at 6 / 11 of the sweep: n = round(10 * 0.625 / 1.375) = 5, so both
// segments step by exactly 0.125, seven steps (0.5 to 1.25) and five (1.25
// to 1.75), and the last at 1.875: 13 steps, the middle one twice (7 and 8).
SharedState Parallelogram() {
  SharedState st;
  st.caseNumber = 1;
  st.degToRad = std::atan(1.0) / 45;
  st.pi = 4 * std::atan(1.0);
  st.leftPivotX() = 0, st.leftPivotY() = 0;
  st.rightPivotX() = 2, st.rightPivotY() = 0;
  st.leftLinkLength = st.rightLinkLength = 1;
  st.couplerLength = 2;
  const double angle[4] = {0, 0.5, 1.25, 1.875};
  for (int i = 1; i <= 3; ++i) {
    const double c = std::cos(angle[i]), s = std::sin(angle[i]);
    st.leftMovingPoint[2 * i - 1] = c, st.leftMovingPoint[2 * i] = s;
    st.rightMovingPoint[2 * i - 1] = 2 + c, st.rightMovingPoint[2 * i] = s;
    st.leftLinkAngle[i] = st.rightLinkAngle[i] = angle[i];
    st.couplerAngle[i] = 0;
    st.bodyX(i) = 1 + c, st.bodyY(i) = s + 0.5, st.bodyAngle(i) = 90;
  }
  return st;
}

bool Same(const cli::Frame& a, const cli::Frame& b) { return a.pixels == b.pixels; }

TEST_F(Animate, OnePassThroughTheTravelForwardsAndBack) {
  const cli::AnimationFrames a = cli::CaptureAnimation(Parallelogram());
  ASSERT_EQ(a.failure, "");
  // One assembly mode reaches all three positions: one pass of 13 steps,
  // shown 1..13 and 13..1.
  ASSERT_EQ(a.passStarts, std::vector<std::size_t>{0});
  ASSERT_EQ(a.frames.size(), 26u);
  for (int k = 0; k < 13; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Same(a.frames[k], a.frames[25 - k])) << "forwards and back show the same steps";
    if (k == 6) {
      EXPECT_TRUE(Same(a.frames[k], a.frames[k + 1])) << "the middle position twice";
    } else if (k < 12) {
      EXPECT_FALSE(Same(a.frames[k], a.frames[k + 1])) << "the linkage moves";
    }
  }
  // Step 1 with the left link at 0.5 rad: its pin is drawn in colour 4
  // somewhere; the frames are of the 16 colours only.
  for (const cli::Frame& f : a.frames)
    for (std::uint8_t p : f.pixels) ASSERT_LT(p, 16);
}

// Every case through the solver and the animation stages: one pass where one
// assembly mode reaches the three positions, two where it takes both; each
// pass once through its travel, forwards and back.
TEST_F(Animate, EveryCaseWithThePassesItsModesNeed) {
  const struct {
    const char* name;
    const std::vector<std::string>& items;
    std::size_t passes;
  } cases[] = {
      {"fourbar", kFourBar, 1},
      {"twomodes", kTwoModes, 2},
      {"slider", kSlider, 1},
      {"sliderleft", kSliderLeft, 1},
      {"sliderlefttwo", kSliderLeftTwoModes, 2},
      {"twosliders", kTwoSliders, 1},
      {"twoslidertwo", kTwoSlidersTwoModes, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(c.name) + ".kyx";
    WriteProblem(file, c.items);
    std::string why;
    const auto problem = cli::LoadProblem(file, why);
    ASSERT_TRUE(problem) << why;
    const cli::Solutions solutions = cli::SolvedRecords(*problem);
    ASSERT_EQ(solutions.records.size(), 1u) << solutions.failure;
    const cli::AnimationFrames a = cli::CaptureAnimation(solutions.records[0]);
    ASSERT_EQ(a.passStarts.size(), c.passes) << a.failure;
    for (std::size_t p = 0; p < a.passStarts.size(); ++p) {
      const std::size_t end = p + 1 < a.passStarts.size() ? a.passStarts[p + 1] : a.frames.size();
      const std::size_t n = (end - a.passStarts[p]) / 2;
      ASSERT_EQ(end - a.passStarts[p], 2 * n) << "pass " << p + 1;
      ASSERT_GE(n, 1u);
      // Forwards and back: the k-th frame from either end shows the same step,
      // the first one too, in the colours the running loop shows it in.
      for (std::size_t k = 0; k < n; ++k)
        EXPECT_TRUE(Same(a.frames[a.passStarts[p] + k], a.frames[end - 1 - k])) << k;
    }
  }
}

TEST_F(Animate, TheGifOfTheExampleOpensWithItsFrames) {
  const Outcome o = RunKynex({"animate", kHood, "--gif", "hood.gif"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const auto identify = xvfb::RunTool({"identify", "-format", "%m %wx%h %T\n", "hood.gif"}, "");
  ASSERT_EQ(identify.code, 0) << identify.out;
  const auto lines = std::count(identify.out.begin(), identify.out.end(), '\n');
  // The hood reaches its positions in one mode: one pass of 11 to 13 steps.
  EXPECT_TRUE(lines == 22 || lines == 24 || lines == 26) << lines;
  EXPECT_EQ(identify.out.substr(0, identify.out.find('\n')), "GIF 640x480 5");
  EXPECT_FALSE(std::filesystem::exists("latest"));
}

// The SVG's elements by class, with their numeric attributes.
std::multimap<std::string, std::map<std::string, double>> Elements(const std::string& svg) {
  std::multimap<std::string, std::map<std::string, double>> out;
  const std::regex element(R"re(<(line|circle|polygon) class="([^"]+)" ([^>]*)/>)re");
  const std::regex attribute(R"re(([a-z0-9]+)="([^"]*)")re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
       it != std::sregex_iterator(); ++it) {
    std::map<std::string, double> values;
    const std::string attrs = (*it)[3];
    for (auto a = std::sregex_iterator(attrs.begin(), attrs.end(), attribute);
         a != std::sregex_iterator(); ++a) {
      const std::string value = (*a)[2];
      // Paint (colours, "none") is not geometry.
      if (value.empty() || !(std::isdigit(static_cast<unsigned char>(value[0])) ||
                             value[0] == '-' || value[0] == '.'))
        continue;
      if ((*a)[1] == "points") {
        // The first point of a polygon is enough here.
        values["px"] = std::stod(value);
        values["py"] = std::stod(value.substr(value.find(',') + 1));
      } else {
        values[(*a)[1]] = std::stod(value);
      }
    }
    out.emplace((*it)[2], values);
  }
  return out;
}

const std::map<std::string, double>& One(
    const std::multimap<std::string, std::map<std::string, double>>& e, const std::string& cls) {
  EXPECT_EQ(e.count(cls), 1u) << cls;
  static const std::map<std::string, double> kNone;
  const auto it = e.find(cls);
  return it == e.end() ? kNone : it->second;
}

double Length(const std::map<std::string, double>& line) {
  return std::hypot(line.at("x2") - line.at("x1"), line.at("y2") - line.at("y1"));
}

bool WellFormed(const std::string& path) {
  return xvfb::RunTool({"xmllint", "--noout", path}, "").code == 0;
}

// The SVG of a hand-built linkage: every element where the geometry puts it,
// y turned downwards.
TEST_F(Animate, SvgOfAHandBuiltLinkage) {
  ASSERT_TRUE(cli::WriteLinkageSvg(Parallelogram(), "A & B <parallelogram>", "p.svg"));
  ASSERT_TRUE(WellFormed("p.svg"));
  const std::string svg = ReadWholeFile("p.svg");
  EXPECT_NE(svg.find("<title>A &amp; B &lt;parallelogram&gt;</title>"), std::string::npos);
  const auto e = Elements(svg);
  const double angle[4] = {0, 0.5, 1.25, 1.875};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const std::string p = " p" + std::to_string(i);
    const auto& left = One(e, "link left" + p);
    EXPECT_DOUBLE_EQ(left.at("x1"), 0);
    EXPECT_DOUBLE_EQ(left.at("y1"), 0);
    EXPECT_NEAR(left.at("x2"), std::cos(angle[i]), 1e-15);
    EXPECT_NEAR(left.at("y2"), -std::sin(angle[i]), 1e-15);
    const auto& right = One(e, "link right" + p);
    EXPECT_DOUBLE_EQ(right.at("x1"), 2);
    EXPECT_NEAR(Length(right), 1, 1e-15);
    EXPECT_NEAR(Length(One(e, "coupler" + p)), 2, 1e-15);
    const auto& mark = One(e, "mark" + p);
    EXPECT_NEAR(mark.at("px"), 1 + std::cos(angle[i]), 1e-15);
    EXPECT_NEAR(mark.at("py"), -(std::sin(angle[i]) + 0.5), 1e-15);
    EXPECT_EQ(e.count("pin left" + p), 1u);
    EXPECT_EQ(e.count("pin right" + p), 1u);
  }
  EXPECT_EQ(e.count("pivot left"), 1u);
  EXPECT_EQ(e.count("pivot right"), 1u);
  EXPECT_EQ(e.count("guide right"), 0u);
}

// The SVG of problems solved by the solver stage: what must hold whatever
// the solution, checked from the picture alone.
TEST_F(Animate, SvgOfSolvedProblemsHoldsTheirGeometry) {
  WriteProblem("slider.kyx", kSlider);
  WriteProblem("fourbar.kyx", kFourBar);
  for (const std::string& file : {std::string("fourbar.kyx"), std::string("slider.kyx"), kHood}) {
    SCOPED_TRACE(file);
    const Outcome o = RunKynex({"animate", file, "--svg", "out.svg"});
    ASSERT_EQ(o.code, 0) << o.err;
    ASSERT_TRUE(WellFormed("out.svg"));
    const auto e = Elements(ReadWholeFile("out.svg"));
    const bool slider = file == "slider.kyx";
    // Each link and the coupler keep their lengths through the three positions.
    for (const char* part : {"link left", "coupler", "link right"}) {
      if (slider && std::string(part) == "link right") continue;
      const double l1 = Length(One(e, std::string(part) + " p1"));
      for (const char* p : {" p2", " p3"})
        EXPECT_NEAR(Length(One(e, std::string(part) + p)), l1, 1e-4 * l1) << part << p;
    }
    if (slider) {
      // The slider pins lie on one line at the guide angle of 80 degrees.
      const auto& a = One(e, "pin right p1");
      for (const char* p : {"pin right p2", "pin right p3"}) {
        const auto& b = One(e, p);
        const double dir = std::atan2(-(b.at("cy") - a.at("cy")), b.at("cx") - a.at("cx"));
        const double off = std::remainder(dir - 80 * std::acos(-1.0) / 180, std::acos(-1.0));
        EXPECT_NEAR(off, 0, 1e-4) << p;
      }
      EXPECT_EQ(e.count("guide right"), 1u);
      EXPECT_EQ(e.count("block right p2"), 1u);
      EXPECT_EQ(e.count("link right p1"), 0u);
    }
  }
  // The hood's body points are where its file puts them.
  const auto e = Elements(ReadWholeFile("out.svg"));
  const double hood[4][2] = {{}, {0, 0}, {0.25, 0.25}, {1, 0.5}};
  for (int i = 1; i <= 3; ++i) {
    const auto& mark = One(e, "mark p" + std::to_string(i));
    EXPECT_DOUBLE_EQ(mark.at("px"), hood[i][0]);
    EXPECT_DOUBLE_EQ(mark.at("py"), -hood[i][1]);
  }
}

TEST_F(Animate, SolutionsBeyondTheLastAndUnwritablePathsFail) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"animate", kHood, "--svg", "a.svg", "--solution", "2"},
       "there is no solution 2 (1 solution)"},
      {{"animate", kHood, "--svg", "no/such/folder/a.svg"}, "cannot write no/such/folder/a.svg"},
      {{"animate", kHood, "--gif", "no/such/folder/a.gif"}, "cannot write no/such/folder/a.gif"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunKynex(c.args);
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  EXPECT_FALSE(std::filesystem::exists("a.svg"));
}

// A crank of 1.5 about the origin and a connecting link of 4 to a pin on a
// guide at 80 degrees through (1, 0); the slider given by its pin's x in
// position 1, which one more pin of the body also has.
struct TwoRootSlider {
  Moved m = CrankSlider({0, 0}, 1.5, 4, {1, 0}, 80, true, {2, 0.5, -20}, {20, 50, 70}, 1);
  std::vector<std::string> items =
      ProblemItems(2, m.poses, TypedSide::Crank({0, 0}), TypedSide::PinX(m.right[0].x));
};

nlohmann::json Solved(const std::string& file) {
  const Outcome o = RunKynex({"solve", file, "--json"});
  EXPECT_EQ(o.code, 0) << o.err;
  return nlohmann::json::parse(o.out, nullptr, false);
}

// --solution picks each linkage solve prints: the SVG's pins are its pins.
TEST_F(Animate, EverySolutionOfAProblemWithSliderRoots) {
  const TwoRootSlider two;
  WriteProblem("two.kyx", two.items);
  const Moved ds = DoubleSlider({0.5, 0.5}, 20, 110, 3, {1, 0.7, 15}, {100, 115, 130});
  WriteProblem("four.kyx", ProblemItems(4, ds.poses, TypedSide::PinX(ds.left[0].x),
                                        TypedSide::PinY(ds.right[0].y)));
  for (const char* file : {"two.kyx", "four.kyx"}) {
    SCOPED_TRACE(file);
    const nlohmann::json solutions = Solved(file).at("solutions");
    ASSERT_EQ(solutions.size(), std::string(file) == "two.kyx" ? 2u : 4u);
    std::set<std::array<double, 4>> pins;
    for (std::size_t n = 1; n <= solutions.size(); ++n) {
      SCOPED_TRACE(n);
      const Outcome o =
          RunKynex({"animate", file, "--svg", "s.svg", "--solution", std::to_string(n)});
      ASSERT_EQ(o.code, 0) << o.err;
      ASSERT_TRUE(WellFormed("s.svg"));
      const auto e = Elements(ReadWholeFile("s.svg"));
      for (const char* hand : {"left", "right"})
        for (int i = 1; i <= 3; ++i) {
          const auto& pin = One(e, std::string("pin ") + hand + " p" + std::to_string(i));
          const nlohmann::json& p = solutions[n - 1][hand]["pins"][i - 1];
          EXPECT_DOUBLE_EQ(pin.at("cx"), p[0].get<double>()) << hand << i;
          EXPECT_DOUBLE_EQ(pin.at("cy"), -p[1].get<double>()) << hand << i;
        }
      const auto& l = One(e, "pin left p1");
      const auto& r = One(e, "pin right p1");
      pins.insert({l.at("cx"), l.at("cy"), r.at("cx"), r.at("cy")});
    }
    EXPECT_EQ(pins.size(), solutions.size()) << "each solution shows its own pins";
    const std::string beyond = std::to_string(solutions.size() + 1);
    const Outcome o = RunKynex({"animate", file, "--svg", "x.svg", "--solution", beyond});
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("there is no solution " + beyond + " (" +
                         std::to_string(solutions.size()) + " solutions)"),
              std::string::npos)
        << o.err;
    EXPECT_FALSE(std::filesystem::exists("x.svg"));
  }
}

// The root that is the chosen crank slider's pin makes the linkage that
// turns through the positions in one mode: one pass, forwards and back.
TEST_F(Animate, TheGifOfASliderRootHasItsPass) {
  const TwoRootSlider two;
  WriteProblem("two.kyx", two.items);
  const nlohmann::json solutions = Solved("two.kyx").at("solutions");
  ASSERT_EQ(solutions.size(), 2u);
  std::size_t chosen = 0;
  for (std::size_t n = 0; n < 2; ++n)
    if (std::fabs(solutions[n]["right"]["pins"][0][1].get<double>() - two.m.right[0].y) < 2e-3)
      chosen = n + 1;
  ASSERT_NE(chosen, 0u) << "the chosen pin is a root";
  const Outcome o =
      RunKynex({"animate", "two.kyx", "--gif", "two.gif", "--solution", std::to_string(chosen)});
  ASSERT_EQ(o.code, 0) << o.err;
  const auto identify = xvfb::RunTool({"identify", "-format", "%m %wx%h %T\n", "two.gif"}, "");
  ASSERT_EQ(identify.code, 0) << identify.out;
  const auto lines = std::count(identify.out.begin(), identify.out.end(), '\n');
  EXPECT_TRUE(lines == 22 || lines == 24 || lines == 26) << lines;
  EXPECT_EQ(identify.out.substr(0, identify.out.find('\n')), "GIF 640x480 5");
}

}  // namespace
}  // namespace kynex::cli_test
