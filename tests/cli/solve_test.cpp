// kynex solve: every solution of linkages chosen and moved through three
// positions here, recovered from the file; what must hold exactly for any
// solution of the typed data; the same problem in two units; the text form;
// and the problems that have no solution.
#include <nlohmann/json.hpp>

#include <numbers>

#include "tests/cli/cli_runs.h"
#include "tests/cli/known_linkages.h"

namespace kynex::cli_test {
namespace {

using nlohmann::json;
using Solve = InFolder;

json SolveJson(const std::string& file) {
  const Outcome o = RunKynex({"solve", file, "--json"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err, "");
  return json::parse(o.out, nullptr, /*allow_exceptions=*/false);
}

std::vector<std::string> With(std::vector<std::string> items, int line, const std::string& text) {
  items.at(line - 1) = text;
  return items;
}

Vec At(const json& pair) { return {pair.at(0).get<double>(), pair.at(1).get<double>()}; }

// Angles in degrees equal modulo `turn`.
double AngleOff(double a, double b, double turn = 360) { return std::remainder(a - b, turn); }

// The typed poses' size: the span of the body points.
double Span(const std::array<Pose, 3>& poses) {
  double xmin = poses[0].point.x, xmax = xmin, ymin = poses[0].point.y, ymax = ymin;
  for (const Pose& p : poses) {
    xmin = std::min(xmin, p.point.x), xmax = std::max(xmax, p.point.x);
    ymin = std::min(ymin, p.point.y), ymax = std::max(ymax, p.point.y);
  }
  return std::max(xmax - xmin, ymax - ymin);
}

// What holds, to rounding, for every solution of the typed problem whatever
// linkage it is: the pins are points of the body; a crank's pin keeps its
// distance to the typed pivot; a slider's pins lie on a line at the guide
// angle, the given coordinate kept exactly; the connecting link joins the
// pins.
void ExpectHoldsForTheTypedData(const json& solution, const std::vector<std::string>& items) {
  const std::array<Pose, 3> poses = TypedPoses(items);
  const double tol = 1e-9 * Span(poses);
  const int caseNumber = std::stoi(items[0]);
  std::array<Vec, 3> pins[2];
  for (int s = 0; s < 2; ++s) {
    const bool left = s == 0;
    SCOPED_TRACE(left ? "left" : "right");
    const json& side = solution.at(left ? "left" : "right");
    for (int i = 0; i < 3; ++i) pins[s][i] = At(side.at("pins").at(i));
    for (int i = 1; i < 3; ++i) {
      const Vec carried = Carried(poses, pins[s][0], i);
      EXPECT_NEAR(pins[s][i].x, carried.x, tol) << "position " << i + 1;
      EXPECT_NEAR(pins[s][i].y, carried.y, tol) << "position " << i + 1;
    }
    const bool slider = left ? caseNumber >= 3 : caseNumber % 2 == 0;
    if (!slider) {
      ASSERT_EQ(side.at("kind"), "crank");
      const Vec pivot = At(side.at("pivot"));
      EXPECT_EQ(pivot.x, std::stod(items[left ? 10 : 12]));
      EXPECT_EQ(pivot.y, std::stod(items[left ? 11 : 13]));
      const double length = side.at("length").get<double>();
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Abs(pins[s][i] - pivot), length, tol) << "position " << i + 1;
        EXPECT_NEAR(AngleOff(side.at("angles").at(i).get<double>(), DirDeg(pins[s][i] - pivot)), 0,
                    1e-9);
      }
    } else {
      ASSERT_EQ(side.at("kind"), "slider");
      EXPECT_TRUE(side.at("length").is_null());
      const Vec d2 = pins[s][1] - pins[s][0], d3 = pins[s][2] - pins[s][0];
      EXPECT_LE(std::fabs(Cross(d2, d3)), 1e-9 * Abs(d2) * Abs(d3) + tol * tol) << "collinear";
      const double guide = side.at("guideAngle").get<double>();
      EXPECT_GE(guide, 0);
      EXPECT_LT(guide, 180);
      EXPECT_NEAR(AngleOff(guide, DirDeg(d2), 180), 0, 1e-7);
      const std::string& type = items[left ? 15 : 14];
      const double value = std::stod(items[left ? 17 : 16]);
      if (type == "1") {
        EXPECT_NEAR(AngleOff(guide, value, 180), 0, 1e-12);
      } else if (type == "2") {
        EXPECT_EQ(pins[s][0].x, value) << "the typed x, exactly";
      } else {
        EXPECT_EQ(pins[s][0].y, value) << "the typed y, exactly";
      }
    }
  }
  const json& coupler = solution.at("coupler");
  EXPECT_NEAR(coupler.at("length").get<double>(), Abs(pins[1][0] - pins[0][0]), tol);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(AngleOff(coupler.at("angles").at(i).get<double>(), DirDeg(pins[1][i] - pins[0][i])),
                0, 1e-9);
  ASSERT_TRUE(solution.at("check").is_object());
  EXPECT_TRUE(solution.at("check").at("verdict").is_string());
}

void ExpectPins(const json& side, const std::array<Vec, 3>& known, double tol) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(side.at("pins").at(i).at(0).get<double>(), known[i].x, tol) << "position " << i + 1;
    EXPECT_NEAR(side.at("pins").at(i).at(1).get<double>(), known[i].y, tol) << "position " << i + 1;
  }
}

// The typed data are the chosen linkage's poses to the form's 7 characters:
// the solve finds that linkage to about this much.
constexpr double kRecovered = 2e-3;

const BodyOnCoupler kBody{1.2, 0.8, 30};

// A four-bar of cranks 1.5 and 2.5 on pivots (0, 0) and (4, 0), coupler 3.5:
// the left crank is the shortest link and turns fully.
Moved KnownFourBar(std::array<double, 3> crankDeg = {40, 65, 95},
                   std::array<int, 3> modes = {1, 1, 1}) {
  return FourBar({0, 0}, 1.5, 3.5, {4, 0}, 2.5, kBody, crankDeg, modes);
}

TEST_F(Solve, AFourBarIsRecoveredWithItsLinks) {
  const Moved m = KnownFourBar();
  const auto items = ProblemItems(1, m.poses, TypedSide::Crank({0, 0}), TypedSide::Crank({4, 0}));
  WriteProblem("fourbar.kyx", items);
  const json j = SolveJson("fourbar.kyx");
  ASSERT_EQ(j.at("solutions").size(), 1u);
  const json& s = j.at("solutions").at(0);
  ExpectHoldsForTheTypedData(s, items);
  ExpectPins(s.at("left"), m.left, kRecovered);
  ExpectPins(s.at("right"), m.right, kRecovered);
  EXPECT_NEAR(s.at("left").at("length").get<double>(), 1.5, kRecovered);
  EXPECT_NEAR(s.at("right").at("length").get<double>(), 2.5, kRecovered);
  EXPECT_NEAR(s.at("coupler").at("length").get<double>(), 3.5, kRecovered);
  const double crankDeg[3] = {40, 65, 95};
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(s.at("left").at("angles").at(i).get<double>(), crankDeg[i], 0.1);
  // The textbook's quantities: the ground between the pivots, the crank's
  // rotations from position 1, the body's own turns for the coupler, and the
  // pins seen from the body's point in position 1.
  EXPECT_NEAR(s.at("groundLength").get<double>(), 4, kRecovered);
  EXPECT_NEAR(s.at("rotations").at("left").at(0).get<double>(), 25, 0.1);
  EXPECT_NEAR(s.at("rotations").at("left").at(1).get<double>(), 55, 0.1);
  for (int j = 0; j < 2; ++j) {
    EXPECT_NEAR(s.at("rotations").at("coupler").at(j).get<double>(),
                m.poses[j + 1].angleDeg - m.poses[0].angleDeg, 1e-3);
    const Vec r0 = m.right[0] - Vec{4, 0}, rj = m.right[j + 1] - Vec{4, 0};
    EXPECT_NEAR(s.at("rotations").at("right").at(j).get<double>(),
                AngleOff(DirDeg(rj), DirDeg(r0), 360), 0.1);
  }
  for (const auto& [side, pin] : {std::pair{"left", m.left[0]}, std::pair{"right", m.right[0]}}) {
    EXPECT_NEAR(s.at("attachments").at(side).at(0).get<double>(), pin.x - m.poses[0].point.x,
                kRecovered);
    EXPECT_NEAR(s.at("attachments").at(side).at(1).get<double>(), pin.y - m.poses[0].point.y,
                kRecovered);
  }
  EXPECT_EQ(s.at("check").at("grashofCode"), "GCRR");

  // The problem as the file gives it.
  const json& p = j.at("problem");
  EXPECT_EQ(p.at("case"), 1);
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(p.at("positions").at(i).at(k).get<double>(), std::stod(items[1 + 3 * i + k]));
  EXPECT_EQ(p.at("left"), json({{"kind", "crank"}, {"pivot", {0.0, 0.0}}}));
  EXPECT_EQ(p.at("right"), json({{"kind", "crank"}, {"pivot", {4.0, 0.0}}}));
}

// The check of the four-bar driven by its shorter crank, which turns fully:
// the body met in order in one mode; met going round (up from 65 through 95
// and on to 40); position 2 in the other mode.
TEST_F(Solve, TheCheckTellsOrderAndModesOfTheFourBar) {
  const struct {
    const char* name;
    std::array<double, 3> crankDeg;
    std::array<int, 3> modes;
    const char* verdict;
  } cases[] = {
      {"works", {40, 65, 95}, {1, 1, 1}, "works"},
      {"round", {40, 95, 65}, {1, 1, 1}, "works"},
      {"modes", {40, 65, 95}, {1, -1, 1}, "two-modes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Moved m = KnownFourBar(c.crankDeg, c.modes);
    const auto items = ProblemItems(1, m.poses, TypedSide::Crank({0, 0}), TypedSide::Crank({4, 0}));
    WriteProblem("p.kyx", items);
    const json j = SolveJson("p.kyx");
    ASSERT_EQ(j.at("solutions").size(), 1u);
    const json& s = j.at("solutions").at(0);
    ExpectHoldsForTheTypedData(s, items);
    ExpectPins(s.at("right"), m.right, kRecovered);
    const json& check = s.at("check");
    EXPECT_EQ(check.at("verdict"), c.verdict);
    EXPECT_EQ(check.at("driver"), "left");
    EXPECT_EQ(check.at("driverSlides"), false);
    EXPECT_EQ(check.at("linkageClass"), "crank-rocker");
    EXPECT_EQ(check.at("turnsFully").at("left"), true);
    EXPECT_EQ(check.at("closes"), true);
    EXPECT_TRUE(check.at("jamDriverAngle").is_null());
    const auto modes = check.at("modes").get<std::array<int, 3>>();
    EXPECT_EQ(modes[0], modes[2]);
    EXPECT_EQ(modes[1] == modes[0], c.modes[1] == c.modes[0]);
    const auto order = check.at("order").get<std::array<int, 3>>();
    if (c.crankDeg[1] < c.crankDeg[2])
      EXPECT_EQ(order, (std::array{1, 2, 3}));
    else
      EXPECT_EQ(order, (std::array{3, 2, 1}));
    // Over a whole turn the pin is 2.5 to 5.5 from the right pivot:
    // cos mu = (3.5^2 + 2.5^2 - d^2) / (2 3.5 2.5) runs from 0.7 to -0.671
    // (the file's positions are rounded to its fields).
    EXPECT_NEAR(check.at("transmissionAngleMinFullTurn").get<double>(),
                std::acos(0.7) * 180 / std::numbers::pi, 0.01);
    EXPECT_NEAR(check.at("transmissionAngleMaxFullTurn").get<double>(), 90, 1e-9);
    // The transmission angle at each position is the acute angle between
    // coupler and right crank there.
    for (int i = 0; i < 3; ++i) {
      const double mu =
          std::fabs(AngleOff(DirDeg(m.right[i] - m.left[i]), DirDeg(m.right[i] - Vec{4, 0}), 180));
      EXPECT_NEAR(check.at("transmissionAngles").at(i).get<double>(), 90 - std::fabs(90 - mu), 0.1);
    }
  }
}

// Cranks of 2 and 2.2 on pivots 3 apart with a coupler of 2.5: the left
// crank turns only while its pin is within 4.7 of the right pivot, up to
// arccos((13 - 4.7^2) / 12) = 139.24 degrees. Met at 130, -100 and -10
// degrees, it sweeps the shorter way, from 130 up through 180, and stops
// there, the right joint stretched out.
TEST_F(Solve, TheCheckFindsWhereAFourBarJams) {
  const Moved m = FourBar({0, 0}, 2, 2.5, {3, 0}, 2.2, kBody, {130, -100, -10}, {1, 1, 1});
  const auto items = ProblemItems(1, m.poses, TypedSide::Crank({0, 0}), TypedSide::Crank({3, 0}));
  WriteProblem("jam.kyx", items);
  const json j = SolveJson("jam.kyx");
  ASSERT_EQ(j.at("solutions").size(), 1u);
  const json& s = j.at("solutions").at(0);
  ExpectHoldsForTheTypedData(s, items);
  ExpectPins(s.at("left"), m.left, kRecovered);
  const json& check = s.at("check");
  const double dead = Degrees(std::acos((13 - 4.7 * 4.7) / 12));
  EXPECT_EQ(check.at("verdict"), "jams");
  EXPECT_EQ(check.at("closes"), false);
  EXPECT_EQ(check.at("driver"), "left");
  EXPECT_EQ(check.at("order"), json({1, 2, 3}));
  EXPECT_NEAR(check.at("jamDriverAngle").get<double>(), dead, 0.1);
  EXPECT_TRUE(check.at("jamDriverTravel").is_null());
  EXPECT_EQ(check.at("jamJoint"), "right");
  EXPECT_EQ(check.at("jamKind"), "stretched out");
  EXPECT_EQ(check.at("transmissionAngleMin"), 0.0);
  // Shortest and longest links 2 and 3 outweigh the other two: no link
  // turns fully.
  EXPECT_EQ(check.at("linkageClass"), "triple-rocker");
  // The ground (3) is the longest link: the first of ground, input, coupler,
  // output.
  EXPECT_EQ(check.at("grashofCode"), "RRR1");
  EXPECT_EQ(check.at("turnsFully"), json({{"left", false}, {"right", false}, {"coupler", false}}));
  EXPECT_TRUE(check.at("transmissionAngleMinFullTurn").is_null());

  const Outcome o = RunKynex({"solve", "jam.kyx"});
  ASSERT_EQ(o.code, 0) << o.err;
  char angle[32];
  std::snprintf(angle, sizeof angle, "%.6g", check.at("jamDriverAngle").get<double>());
  EXPECT_NE(o.out.find("  Check: jams: driven by the left crank, the loop stops closing on the way "
                       "between the positions, at a crank angle of " +
                       std::string(angle) +
                       " degrees, the right joint stretched out; "
                       "triple-rocker RRR1; transmission angle 0 to "),
            std::string::npos)
      << o.out;
}

// Cases 2 and 3: a crank and a guide of given angle, each way round. The
// guide of case 3 is typed the other way along its line and is reported as
// the line's angle in [0, 180).
TEST_F(Solve, CrankAndGuideEachWayRound) {
  const struct {
    const char* name;
    int caseNumber;
    Moved m;
    TypedSide left, right;
    double guide;
  } cases[] = {
      {"case 2", 2, CrankSlider({0, 0}, 1.5, 4, {1, 0}, 80, true, {2, 0.5, -20}, {20, 50, 70}, 1),
       TypedSide::Crank({0, 0}), TypedSide::Guide(80), 80},
      {"case 3", 3,
       CrankSlider({1.5, 0.5}, 2, 3.5, {0, 0}, 73.3, false, {1, -0.4, 10}, {60, 140, 220}, 1),
       TypedSide::Guide(-106.7), TypedSide::Crank({1.5, 0.5}), 73.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto items = ProblemItems(c.caseNumber, c.m.poses, c.left, c.right);
    WriteProblem("p.kyx", items);
    const json j = SolveJson("p.kyx");
    ASSERT_EQ(j.at("solutions").size(), 1u);
    const json& s = j.at("solutions").at(0);
    ExpectHoldsForTheTypedData(s, items);
    ExpectPins(s.at("left"), c.m.left, kRecovered);
    ExpectPins(s.at("right"), c.m.right, kRecovered);
    const json& slider = s.at(c.caseNumber == 2 ? "right" : "left");
    const json& crank = s.at(c.caseNumber == 2 ? "left" : "right");
    EXPECT_NEAR(slider.at("guideAngle").get<double>(), c.guide, 1e-12);
    EXPECT_NEAR(crank.at("length").get<double>(), c.caseNumber == 2 ? 1.5 : 2, kRecovered);
    EXPECT_NEAR(s.at("coupler").at("length").get<double>(), c.caseNumber == 2 ? 4 : 3.5,
                kRecovered);
    const json typed = j.at("problem").at(c.caseNumber == 2 ? "right" : "left");
    EXPECT_EQ(typed, json({{"kind", "slider"}, {"guideAngle", c.caseNumber == 2 ? 80 : -106.7}}));
    // The crank is shorter than the coupler less the guide's offset: it
    // turns fully and drives the body through the positions in order.
    const json& check = s.at("check");
    EXPECT_EQ(check.at("verdict"), "works");
    EXPECT_EQ(check.at("linkageClass"), "crank-slider");
    EXPECT_EQ(check.at("driver"), c.caseNumber == 2 ? "left" : "right");
  }
}

// Two sliders on guides through (0.5, 0.5) at 20 and 110 degrees, coupler 3:
// every body point on the circle through the guides' crossing and both pins
// moves on a line, so a slider pin with a given x, or y, is either point of
// that circle with that coordinate.
Moved KnownDoubleSlider() {
  return DoubleSlider({0.5, 0.5}, 20, 110, 3, {1, 0.7, 15}, {100, 115, 130});
}
Circle SliderPinCircle(const Moved& m) { return Through({0.5, 0.5}, m.left[0], m.right[0]); }

TEST_F(Solve, BothRootsOfAPinXAndAPinYSlider) {
  const Moved m = KnownDoubleSlider();
  const Circle k = SliderPinCircle(m);
  const auto items =
      ProblemItems(4, m.poses, TypedSide::PinX(m.left[0].x), TypedSide::PinY(m.right[0].y));
  WriteProblem("p.kyx", items);
  const std::array<Vec, 2> left = AtX(k, std::stod(items[17]));
  const std::array<Vec, 2> right = AtY(k, std::stod(items[16]));
  const json j = SolveJson("p.kyx");
  EXPECT_EQ(j.at("problem").at("left"), json({{"kind", "slider"}, {"pinX", std::stod(items[17])}}));
  EXPECT_EQ(j.at("problem").at("right"),
            json({{"kind", "slider"}, {"pinY", std::stod(items[16])}}));
  // Left roots outermost, each side's by ascending free coordinate.
  ASSERT_EQ(j.at("solutions").size(), 4u);
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE("solution " + std::to_string(n + 1));
    const json& s = j.at("solutions").at(n);
    ExpectHoldsForTheTypedData(s, items);
    const Vec l = left[n / 2], r = right[n % 2];
    const std::array<Pose, 3>& poses = m.poses;
    ExpectPins(s.at("left"), {l, Carried(poses, l, 1), Carried(poses, l, 2)}, kRecovered);
    ExpectPins(s.at("right"), {r, Carried(poses, r, 1), Carried(poses, r, 2)}, kRecovered);
    // Each guide runs through the crossing of the chosen ones.
    for (const char* hand : {"left", "right"}) {
      const Vec p = At(s.at(hand).at("pins").at(0));
      EXPECT_NEAR(
          AngleOff(s.at(hand).at("guideAngle").get<double>(), DirDeg(p - Vec{0.5, 0.5}), 180), 0,
          0.05)
          << hand;
    }
  }
  // The chosen pair is a double slider that works as built.
  const int chosen = (Abs(left[1] - m.left[0]) < Abs(left[0] - m.left[0]) ? 2 : 0) +
                     (Abs(right[1] - m.right[0]) < Abs(right[0] - m.right[0]) ? 1 : 0);
  const json& s = j.at("solutions").at(chosen);
  ExpectPins(s.at("left"), m.left, kRecovered);
  EXPECT_NEAR(s.at("coupler").at("length").get<double>(), 3, kRecovered);
  EXPECT_EQ(s.at("check").at("verdict"), "works");
  EXPECT_EQ(s.at("check").at("linkageClass"), "double-slider");
  EXPECT_EQ(s.at("check").at("driverSlides"), true);
}

// The same motion with a crank on the other side: its pin a body point off
// the circle, its pivot the centre of that point's three places.
struct CrankOnDoubleSlider {
  Moved m = KnownDoubleSlider();
  Vec pin = m.left[0] + Vec{0.3, -1.1};
  std::array<Vec, 3> pins{pin, Carried(m.poses, pin, 1), Carried(m.poses, pin, 2)};
  Circle crank = Through(pins[0], pins[1], pins[2]);
};

TEST_F(Solve, BothRootsBesideACrank) {
  const CrankOnDoubleSlider c;
  const Circle k = SliderPinCircle(c.m);
  const struct {
    int caseNumber;
    TypedSide left, right;
  } cases[] = {
      {3, TypedSide::PinX(c.m.right[0].x), TypedSide::Crank(c.crank.centre)},
      {2, TypedSide::Crank(c.crank.centre), TypedSide::PinY(c.m.left[0].y)},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE("case " + std::to_string(t.caseNumber));
    const auto items = ProblemItems(t.caseNumber, c.m.poses, t.left, t.right);
    WriteProblem("p.kyx", items);
    const json j = SolveJson("p.kyx");
    ASSERT_EQ(j.at("solutions").size(), 2u);
    const bool leftSlides = t.caseNumber == 3;
    const std::array<Vec, 2> roots =
        leftSlides ? AtX(k, std::stod(items[17])) : AtY(k, std::stod(items[16]));
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE("solution " + std::to_string(n + 1));
      const json& s = j.at("solutions").at(n);
      ExpectHoldsForTheTypedData(s, items);
      const Vec r = roots[n];
      ExpectPins(s.at(leftSlides ? "left" : "right"),
                 {r, Carried(c.m.poses, r, 1), Carried(c.m.poses, r, 2)}, kRecovered);
      const json& crank = s.at(leftSlides ? "right" : "left");
      ExpectPins(crank, c.pins, kRecovered);
      EXPECT_NEAR(crank.at("length").get<double>(), c.crank.radius, kRecovered);
    }
  }
}

// Four items of the file, as in metres and in millimetres: every number a
// thousand times the other, the angles the same.
std::vector<std::string> InMillimetres(const std::vector<std::string>& metres) {
  std::vector<std::string> mm = metres;
  for (int i = 1; i <= 13; ++i) {
    if (i % 3 == 0 && i <= 9) continue;  // body angles
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", std::stod(metres[i]) * 1000);
    mm[i] = buf;
  }
  return mm;
}

TEST_F(Solve, MillimetresGiveTheLinkageInMetresScaled) {
  const Moved m = KnownFourBar();
  std::vector<std::string> metres =
      ProblemItems(1, m.poses, TypedSide::Crank({0, 0}), TypedSide::Crank({4, 0}));
  // Four decimals, so that the same digits fit the field in millimetres.
  for (int i : {1, 2, 4, 5, 7, 8}) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", std::stod(metres[i]));
    metres[i] = buf;
  }
  const std::vector<std::string> mm = InMillimetres(metres);
  for (const std::string& item : mm) ASSERT_LE(item.size(), 7u) << item;
  WriteProblem("m.kyx", metres);
  WriteProblem("mm.kyx", mm);
  const json a = SolveJson("m.kyx").at("solutions").at(0);
  const json b = SolveJson("mm.kyx").at("solutions").at(0);
  for (const char* hand : {"left", "right"}) {
    SCOPED_TRACE(hand);
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(b[hand]["pins"][i][k].get<double>(), 1000 * a[hand]["pins"][i][k].get<double>(),
                    5e-12 * 4000);
    EXPECT_NEAR(b[hand]["length"].get<double>(), 1000 * a[hand]["length"].get<double>(),
                5e-12 * 4000);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(b[hand]["angles"][i].get<double>(), a[hand]["angles"][i].get<double>(), 1e-9);
  }
  EXPECT_NEAR(b["coupler"]["length"].get<double>(), 1000 * a["coupler"]["length"].get<double>(),
              5e-12 * 4000);
  for (const char* same : {"verdict", "driver", "modes", "order", "linkageClass", "turnsFully"})
    EXPECT_EQ(b["check"][same], a["check"][same]) << same;
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(b["check"]["transmissionAngles"][i].get<double>(),
                a["check"]["transmissionAngles"][i].get<double>(), 1e-9);
}

// The text form: each solution with its sides, connecting link and check,
// the numbers those of the JSON to six digits.
TEST_F(Solve, TheTextFormShowsEverySolution) {
  const CrankOnDoubleSlider c;
  const auto items =
      ProblemItems(3, c.m.poses, TypedSide::PinX(c.m.right[0].x), TypedSide::Crank(c.crank.centre));
  WriteProblem("p.kyx", items);
  const json j = SolveJson("p.kyx");
  const Outcome o = RunKynex({"solve", "p.kyx"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err, "");
  std::vector<std::string> lines;
  std::istringstream in(o.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "p.kyx: case 3 (slider-link-link), 2 solutions");
  // Rows of numbers under a heading, read back.
  const auto rows = [&lines](std::size_t at, int n) {
    std::vector<std::vector<double>> out;
    for (int r = 1; r <= n; ++r) {
      std::istringstream row(lines.at(at + r));
      std::vector<double> values;
      for (double v; row >> v;) values.push_back(v);
      out.push_back(values);
    }
    return out;
  };
  const auto near6 = [](double shown, double exact) {
    return std::fabs(shown - exact) <= 5e-6 * std::max(1.0, std::fabs(exact));
  };
  int solutions = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("Solution ", 0) != 0) continue;
    const json& s = j.at("solutions").at(solutions++);
    SCOPED_TRACE(lines[i]);
    ASSERT_EQ(lines[i], "Solution " + std::to_string(solutions));
    ASSERT_EQ(lines.at(i + 1).rfind("  Left slider, guide angle ", 0), 0u) << lines.at(i + 1);
    EXPECT_TRUE(near6(std::stod(lines[i + 1].substr(27)), s["left"]["guideAngle"].get<double>()));
    const auto left = rows(i + 2, 3);
    ASSERT_EQ(lines.at(i + 6).rfind("  Right crank, fixed pivot (", 0), 0u) << lines.at(i + 6);
    EXPECT_NE(lines[i + 6].find("), length "), std::string::npos);
    const auto right = rows(i + 7, 3);
    EXPECT_EQ(lines.at(i + 11).rfind("  Connecting link, length ", 0), 0u);
    const auto coupler = rows(i + 12, 3);
    for (int p = 0; p < 3; ++p) {
      ASSERT_EQ(left[p].size(), 3u);
      ASSERT_EQ(right[p].size(), 4u);
      ASSERT_EQ(coupler[p].size(), 2u);
      EXPECT_EQ(left[p][0], p + 1);
      EXPECT_TRUE(near6(left[p][1], s["left"]["pins"][p][0].get<double>()));
      EXPECT_TRUE(near6(left[p][2], s["left"]["pins"][p][1].get<double>()));
      EXPECT_TRUE(near6(right[p][1], s["right"]["pins"][p][0].get<double>()));
      EXPECT_TRUE(near6(right[p][3], s["right"]["angles"][p].get<double>()));
      EXPECT_TRUE(near6(coupler[p][1], s["coupler"]["angles"][p].get<double>()));
    }
    const std::string check = lines.at(i + 16);
    EXPECT_EQ(check.rfind("  Check: " + s["check"]["verdict"].get<std::string>() +
                              ": driven by the right crank, ",
                          0),
              0u)
        << check;
    // A linkage with a slider has no four-bar code.
    EXPECT_TRUE(s["check"]["grashofCode"].is_null());
    EXPECT_NE(check.find("; " + s["check"]["linkageClass"].get<std::string>() + ";"),
              std::string::npos)
        << check;
  }
  EXPECT_EQ(solutions, 2);
}

// Problems the core has no linkage for: exit status 1 and one line naming
// the side and why, for solve and for animate.
TEST_F(Solve, ProblemsWithoutASolutionSaySideAndWhy) {
  const Moved fourBar = KnownFourBar();
  auto repeated = fourBar.poses;
  repeated[1] = repeated[0];
  const Moved ds = KnownDoubleSlider();
  const Circle k = SliderPinCircle(ds);
  const double beyond = k.centre.x + k.radius + 0.5;
  const struct {
    const char* name;
    std::vector<std::string> items;
    const char* says;
  } cases[] = {
      // Positions 1 and 2 alike: no crank pin is fixed by them, on either side.
      {"repeated", ProblemItems(1, repeated, TypedSide::Crank({0, 0}), TypedSide::Crank({4, 0})),
       "the left crank (fixed pivot 0, 0) is singular: "},
      // A quarter turn about the origin from position 1 to 2: a crank there
      // keeps every distance, so no one pin is found.
      {"pole",
       ProblemItems(1, {Pose{{0, 0}, 0}, Pose{{0, 0}, 90}, Pose{{1, 0}, 45}},
                    TypedSide::Crank({3, -1}), TypedSide::Crank({0, 0})),
       "the right crank (fixed pivot 0, 0) is singular: "},
      // A vertical line that misses the circle of the slider pins.
      {"rootless", ProblemItems(4, ds.poses, TypedSide::PinX(beyond), TypedSide::Guide(110)),
       "the left slider (pin x "},
      // Body points all but in one line, a million apart, with no turn: the
      // crank's pin would be far beyond them.
      {"far",
       ProblemItems(1, {Pose{{0, 0}, 0}, Pose{{999999, 0}, 0}, Pose{{-99999, 0.00001}, 0}},
                    TypedSide::Crank({0, 0}), TypedSide::Crank({5, 5})),
       "the left crank (fixed pivot 0, 0) is ill-conditioned: "},
      {"type",
       With(ProblemItems(2, fourBar.poses, TypedSide::Crank({0, 0}), TypedSide::Guide(80)), 15,
            "4"),
       "the right slider type 4 names no kind of slider"},
  };
  for (const auto& c : cases) {
    const std::string file = std::string(c.name) + ".kyx";
    WriteProblem(file, c.items);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"solve", file},
          std::vector<std::string>{"solve", file, "--json"},
          std::vector<std::string>{"animate", file, "--svg", "out.svg"}}) {
      SCOPED_TRACE(args[0] + " " + file);
      const Outcome o = RunKynex(args);
      EXPECT_EQ(o.code, 1);
      EXPECT_EQ(o.out, "");
      EXPECT_EQ(o.err.rfind("kynex: " + file + ": " + c.says, 0), 0u) << o.err;
      EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
  }
  EXPECT_FALSE(std::filesystem::exists("out.svg"));
  const Outcome both = RunKynex({"solve", "repeated.kyx"});
  EXPECT_NE(both.err.find("; the right side fails too"), std::string::npos) << both.err;
  const Outcome rootless = RunKynex({"solve", "rootless.kyx"});
  EXPECT_NE(rootless.err.find(") has no real root: "), std::string::npos) << rootless.err;
}

}  // namespace
}  // namespace kynex::cli_test
