// What the solver adds to its screens and to the state dump: the linkage
// check on the report and its F2 page, a pin-coordinate slider's solutions
// on the guess screen and the report, and the dump's linkageCheck and
// sliderSolutions beside the record. Linkages are built by moving a known
// four-bar through three crank angles.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>

#include "platform/state_json.h"
#include "solve/solver_steps.h"
#include "tests/solve/solve_problems.h"
#include "tests/support/screen_text.h"
#include "tests/support/shots.h"

namespace kynex::solvetest {
namespace {

// A four-bar: ground pivots, crank (left, driven by the animation as the
// shorter one), coupler and rocker lengths.
struct FourBar {
  Vec leftPivot{0, 0}, rightPivot;
  double crank, coupler, rocker;
};

// The coupler's far end for a crank angle, in assembly mode +1 or -1.
std::optional<Vec> CouplerEnd(const FourBar& b, Vec crankPin, int mode) {
  const double d = Distance(crankPin, b.rightPivot);
  const double c = (b.coupler * b.coupler + d * d - b.rocker * b.rocker) / (2 * b.coupler * d);
  if (c < -1 || c > 1) return std::nullopt;
  const double toPivot = Direction(crankPin, b.rightPivot);
  return crankPin + b.coupler * Unit((toPivot + mode * std::acos(c)) / kExactDegree);
}

// The body is the coupler: its reference point the crank pin, its x axis
// towards the rocker pin. The problem's pivots are the four-bar's.
Problem Moved(const FourBar& b, std::array<double, 3> crankDeg, std::array<int, 3> modes) {
  Problem p;
  p.caseNumber = 1;
  for (int i = 1; i <= 3; ++i) {
    const Vec a = b.leftPivot + b.crank * Unit(crankDeg[i - 1]);
    const Vec end = *CouplerEnd(b, a, modes[i - 1]);
    p.poses[i] = {a, Direction(a, end) / kExactDegree};
  }
  p.leftPivot = b.leftPivot;
  p.rightPivot = b.rightPivot;
  return p;
}

// Grashof: 1 + 3 <= 3 + 2.5, the crank the shortest: a crank-rocker.
const FourBar kCrankRocker{{0, 0}, {3, 0}, 1, 3, 2.5};
// 2 + 4 > 3 + 2.5: no link turns fully. The crank pin is 5.5 from the rocker's
// pivot, and the loop stretched out, where cos(angle) = (20 - 5.5^2) / 16.
const FourBar kTripleRocker{{0, 0}, {4, 0}, 2, 3, 2.5};

std::string Degrees(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

// The acute angle between the coupler and the rocker at the rocker pin.
double TransmissionDeg(const FourBar& b, const Problem& p, int i) {
  const Vec a = p.poses[i].at, end = a + b.coupler * Unit(p.poses[i].angle);
  const Vec u = a - end, v = b.rightPivot - end;
  const double mu = std::acos((u.x * v.x + u.y * v.y) / (b.coupler * b.rocker)) / kExactDegree;
  return std::min(mu, 180 - mu);
}

std::string Trim(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

struct CheckCase {
  const char* name;
  FourBar bar;
  std::array<double, 3> crankDeg;
  std::array<int, 3> modes;
  std::string verdictLine;  // the report's check line up to its first comma
};

const CheckCase kWorks{"works", kCrankRocker, {30, 90, 150}, {1, 1, 1}, "Check: works in one mode"};
const CheckCase kTwoModes{
    "two modes", kCrankRocker, {30, 90, 150}, {1, 1, -1}, "Check: needs two assembly modes"};
const CheckCase kJams{
    "jams", kTripleRocker, {100, 125, 245}, {1, 1, 1}, "Check: jams at left crank "};

TEST(CheckTest, TheReportTellsTheCheckOnItsBlankRows) {
  for (const CheckCase& c : {kWorks, kTwoModes, kJams}) {
    SCOPED_TRACE(c.name);
    const Problem p = Moved(c.bar, c.crankDeg, c.modes);
    const ScriptRun run = RunSolver(p, "shot report\nkey a\n");
    ASSERT_EQ(run.stagesStarted, (std::vector<Stage>{kStageSolve, kStageAnimate12}))
        << run.error << run.shots.at("report").rows[22] << run.shots.at("report").rows[11];
    // The solve found the four-bar it was built from.
    EXPECT_NEAR(run.st.leftLinkLength, c.bar.crank, 1e-12);
    EXPECT_NEAR(run.st.rightLinkLength, c.bar.rocker, 1e-12);
    EXPECT_NEAR(run.st.couplerLength, c.bar.coupler, 1e-12);
    const test::Shot& s = run.shots.at("report");
    // The check's line (its numbers vary) and the key to the whole check,
    // both in cyan.
    EXPECT_TRUE(test::ShowsInColours(s, 24, 1, c.verdictLine, 3, 0));
    EXPECT_TRUE(test::ScreenShows(s.rows, 25, 1, 80, "F2: the whole linkage check"));
    EXPECT_TRUE(test::ShowsInColours(s, 25, 1, "F2: the whole linkage check", 3, 0));
    // The rows the report uses are as they were.
    EXPECT_EQ(s.text(23, 1, 23), "Hit any key to continue");
    EXPECT_EQ(s.text(18, 26, 21), "Conecting link length");
  }
  const Problem works = Moved(kWorks.bar, kWorks.crankDeg, kWorks.modes);
  const ScriptRun run = RunSolver(works, "shot report\nkey a\n");
  double lo = 90, hi = 0;
  for (int i = 1; i <= 3; ++i) {
    lo = std::min(lo, TransmissionDeg(kWorks.bar, works, i));
    hi = std::max(hi, TransmissionDeg(kWorks.bar, works, i));
  }
  // Over the travel the transmission angle can only be worse than at the
  // positions, and a crank-rocker's is named so.
  const std::string line = Trim(run.shots.at("report").rows[23]);
  EXPECT_NE(line.find(", transmission angle "), std::string::npos) << line;
  EXPECT_NE(line.find(" deg, crank-rocker"), std::string::npos) << line;
  double shownLo = 0, shownHi = 0;
  ASSERT_EQ(std::sscanf(line.c_str(), "Check: works in one mode, transmission angle %lf to %lf",
                        &shownLo, &shownHi),
            2)
      << line;
  EXPECT_LE(shownLo, lo + 0.05);
  EXPECT_GE(shownHi, hi - 0.05);
}

std::string Fixed3(double v);

// F2 at the report's key wait shows the whole check; any key brings the
// report back exactly, and the report's key wait goes on.
TEST(CheckTest, F2ShowsTheWholeCheckAndComesBackToTheReport) {
  for (const CheckCase& c : {kWorks, kTwoModes, kJams}) {
    SCOPED_TRACE(c.name);
    const Problem p = Moved(c.bar, c.crankDeg, c.modes);
    const ScriptRun run =
        RunSolver(p, "shot report\nkey F2\nshot check\nkey x\nshot back\nkey a\nshot after\n");
    ASSERT_EQ(run.stagesStarted, (std::vector<Stage>{kStageSolve, kStageAnimate12})) << run.error;
    const test::Shot& report = run.shots.at("report");
    const test::Shot& check = run.shots.at("check");
    const test::Shot& back = run.shots.at("back");
    EXPECT_EQ(back.rows, report.rows);
    EXPECT_TRUE(test::SameCells(back, report));
    EXPECT_EQ(run.shots.at("after").text(23, 1, 23), "     please wait       ");

    EXPECT_TRUE(test::ScreenShows(check.rows, 1, 1, 80, R"(
Linkage check
Case 1: left crank, coupler, right crank. Modes: + or -, 0 at a dead point.)"));
    EXPECT_TRUE(test::ScreenShows(check.rows, 4, 1, 80, R"(
Driven by the left crank (the animation drives this side))"));
    std::string modes;
    for (int m : c.modes) modes += std::string(modes.empty() ? "" : " ") + (m > 0 ? "+" : "-");
    // The modes as the check names them may be the mirror of the ones built.
    const std::string shownModes = check.rows[5].substr(37, 5);
    std::string mirrored = modes;
    for (char& ch : mirrored) ch = ch == '+' ? '-' : ch == '-' ? '+' : ch;
    EXPECT_TRUE(shownModes == modes || shownModes == mirrored) << check.rows[5];
    EXPECT_EQ(Trim(check.rows[4]).substr(0, 11 + c.verdictLine.size() - 7),
              "  Verdict: " + c.verdictLine.substr(7));
    if (c.name == std::string("jams")) {
      const double jam = std::acos((20 - 5.5 * 5.5) / 16) / kExactDegree;
      EXPECT_EQ(Trim(check.rows[8]), "  Stops closing at left crank " + Degrees(jam) +
                                         " deg, right joint stretched out");
      // Its longest link is the ground.
      EXPECT_EQ(Trim(check.rows[11]), "  Class: triple-rocker RRR1; no link turns fully");
    } else {
      EXPECT_EQ(Trim(check.rows[8]), "  Closes over the whole travel");
      // The input crank is its shortest link.
      EXPECT_EQ(Trim(check.rows[11]), "  Class: crank-rocker GCRR; turns fully: left crank");
      EXPECT_EQ(Trim(check.rows[6]), "  Order the driver reaches them:     1 2 3");
      EXPECT_EQ(Trim(check.rows[9]), "  Transmission angle at positions 1 2 3:  " +
                                         Degrees(TransmissionDeg(c.bar, p, 1)) + "  " +
                                         Degrees(TransmissionDeg(c.bar, p, 2)) + "  " +
                                         Degrees(TransmissionDeg(c.bar, p, 3)) + " deg");
    }
    // Under the case line the ground and the pins seen from the body's
    // point, the crank pin itself; over the key line each crank's rotation.
    const Vec end = p.poses[1].at + c.bar.coupler * Unit(p.poses[1].angle);
    const std::string row3 = Trim(check.rows[2]);
    EXPECT_EQ(row3.rfind("Ground " + Fixed3(c.bar.rightPivot.x) + "; ", 0), 0u) << row3;
    EXPECT_NE(row3.find("left (0.000, 0.000), right (" + Fixed3(end.x - p.poses[1].at.x) + ", " +
                        Fixed3(end.y - p.poses[1].at.y) + ")"),
              std::string::npos)
        << row3;
    EXPECT_EQ(Trim(check.rows[22])
                  .rfind("Rotation 1 to 2, 1 to 3 (deg): left crank " +
                             Degrees(c.crankDeg[1] - c.crankDeg[0]) + " " +
                             Degrees(c.crankDeg[2] - c.crankDeg[0]) + "; right crank ",
                         0),
              0u)
        << check.rows[22];
    // Case 1: the other crank could drive as well, and is checked too.
    EXPECT_EQ(Trim(check.rows[13]), "Driven by the right crank (the other side)");
    EXPECT_EQ(check.text(15, 3, 8), "Verdict:");
    EXPECT_TRUE(test::ScreenShows(check.rows, 24, 1, 80, "Hit any key to return to the report"));
  }
}

// A crank that turns fully, at -20, 90 and 200 degrees: the span of its
// angles, -160 to 90, meets them out of order; going on from -20 through 90
// to 200 it meets them in turn. The crank pin 2 to 4 from the rocker's
// pivot over a turn: cos mu = (3^2 + 2.5^2 - d^2) / 15 from 0.75 to -0.05.
TEST(CheckTest, ACrankThatTurnsFullyWorksGoingRound) {
  const Problem p = Moved(kCrankRocker, {-20, 90, 200}, {1, 1, 1});
  const ScriptRun run = RunSolver(p, "shot report\nkey F2\nshot check\nkey x\nkey a\n");
  ASSERT_EQ(run.stagesStarted, (std::vector<Stage>{kStageSolve, kStageAnimate12})) << run.error;
  EXPECT_EQ(
      run.shots.at("report").rows[23].rfind("Check: works in one mode, transmission angle ", 0), 0u)
      << run.shots.at("report").rows[23];
  const test::Shot& check = run.shots.at("check");
  EXPECT_EQ(Trim(check.rows[4]), "  Verdict: works in one mode");
  // As the report gives the angles: 200 is -160.
  EXPECT_TRUE(test::ScreenShows(check.rows, 7, 1, 80, R"(
  Order the driver reaches them:     1 2 3
  Driver angle from -20.0 to -160.0 deg, up through 180)"));
  const std::string turn = "; a turn: " + Degrees(std::acos(0.75) / kExactDegree) + " to 90.0";
  EXPECT_EQ(Trim(check.rows[10]),
            "  Transmission angle over the travel:     " + Degrees(std::acos(0.75) / kExactDegree) +
                " to 90.0 deg" + turn);
  EXPECT_EQ(
      Trim(check.rows[22]).rfind("Rotation 1 to 2, 1 to 3 (deg): left crank 110.0 -140.0; ", 0), 0u)
      << check.rows[22];
}

// Two sliders have no ground link and no link that turns but the coupler;
// the body moves along x by 0, -4 and -7 from (10, 0), the pins (1, 2) and
// (4, -1) with it.
TEST(CheckTest, TwoSlidersShowThePinsAndTheCouplersRotation) {
  Problem p;
  p.caseNumber = 4;
  p.poses = {Pose{}, Pose{{10, 0}, 0}, Pose{{6, 0}, 0}, Pose{{3, 0}, 0}};
  p.leftType = "2", p.leftValue = "1", p.rightType = "3", p.rightValue = "-1";
  const ScriptRun run =
      RunSolver(p, "type 2\nkey Right\ntype 4\nkey F1\nkey F2\nshot check\nkey x\nkey a\n");
  ASSERT_TRUE(run.shots.count("check")) << run.error;
  const test::Shot& check = run.shots.at("check");
  EXPECT_EQ(Trim(check.rows[2]),
            "From the body point to the pins: left (-9.000, 2.000), right (-6.000, -1.000)");
  EXPECT_EQ(Trim(check.rows[22]), "Rotation 1 to 2, 1 to 3 (deg): coupler 0.0 0.0");
}

const std::array<Pose, 4> kPoses = {Pose{}, Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};

// The pin-coordinate roots, from three samples of the quadratic the moves'
// cross product makes along the line x = value.
std::array<double, 2> RootsAtX(double value) {
  auto cross = [&](double t) {
    const Vec a{value, t};
    return Cross(Carry(kPoses[1], kPoses[2], a) - a, Carry(kPoses[1], kPoses[3], a) - a);
  };
  const double c0 = cross(0), c1 = (cross(1) - cross(-1)) / 2, c2 = (cross(1) + cross(-1)) / 2 - c0;
  const double root = std::sqrt(c1 * c1 - 4 * c2 * c0);
  const double r1 = (-c1 - root) / (2 * c2), r2 = (-c1 + root) / (2 * c2);
  return {std::min(r1, r2), std::max(r1, r2)};
}

Problem SliderAtX(const char* value) {
  Problem p;
  p.caseNumber = 2;
  p.poses = kPoses;
  p.leftPivot = PivotFor(p, {1, 2});
  p.rightType = "2";
  p.rightValue = value;
  return p;
}

std::string Fixed3(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", v);
  return buffer;
}

// Both roots are on the guess screen below the field; the report says which
// one the guess led to and where the other is.
TEST(CheckTest, BothSolutionsOfAGivenXAreShown) {
  const std::array<double, 2> roots = RootsAtX(-1);
  for (int found = 0; found < 2; ++found) {
    SCOPED_TRACE(found);
    const std::string guess = Fixed3(roots[found] + (found == 0 ? -0.2 : 0.2));
    const ScriptRun run = RunSolver(
        SliderAtX("-1"), "shot guesses\ntype " + guess + "\nkey F1\nshot report\nkey a\n");
    ASSERT_EQ(run.stagesStarted, (std::vector<Stage>{kStageSolve, kStageAnimate12})) << run.error;
    const test::Shot& g = run.shots.at("guesses");
    const std::string both = "Solutions: Y = " + Fixed3(roots[0]) + " or Y = " + Fixed3(roots[1]);
    // Under the slider's one field, in cyan.
    EXPECT_TRUE(test::ScreenShows(
        g.rows, 7, 1,
        GuessBlocks(nullptr, "Position of right slider ", {false, false, false, true}) + "\n" +
            std::string(40, ' ') + both));
    EXPECT_TRUE(test::ShowsInColours(g, 11, 41, both, 3, 0));
    EXPECT_NEAR(run.st.rightMovingPoint[2], roots[found], 1e-9);
    const test::Shot& r = run.shots.at("report");
    EXPECT_EQ(Trim(r.rows[16]), std::string(39, ' ') + "Found Y = " + Fixed3(roots[found]) +
                                    "; other Y = " + Fixed3(roots[1 - found]));
    // The guess screen's row stays above the report.
    EXPECT_EQ(r.text(11, 41, static_cast<int>(both.size())), both);
  }
}

// A given x beyond the circle of guide points: the guess screen says so, and
// the solve, which no guess can help, goes back to the form.
TEST(CheckTest, AGivenXWithoutASolutionIsToldOnBothScreens) {
  const ScriptRun run =
      RunSolver(SliderAtX("40"), "shot guesses\ntype 3\nkey F1\nshot message\nkey a\n");
  EXPECT_EQ(run.stagesStarted, (std::vector<Stage>{kStageSolve, kStageDefine})) << run.error;
  EXPECT_TRUE(test::ScreenShows(
      run.shots.at("guesses").rows, 7, 1,
      GuessBlocks(nullptr, "Position of right slider ", {false, false, false, true}) + "\n" +
          std::string(40, ' ') + "No finite solution for X = 40.000"));
  const test::Shot& m = run.shots.at("message");
  EXPECT_TRUE(test::ScreenShows(m.rows, 23, 1, 80, R"(
 Right slider: no finite solution for X = 40; check your data.
Hit any key to continue
)"));
  EXPECT_TRUE(test::ShowsInColours(
      m, 23, 2, "Right slider: no finite solution for X = 40; check your data.", 5, 0));
  EXPECT_EQ(run.st.goBack, 1);
  EXPECT_EQ(run.st.notConverged, 0);
}

std::set<std::string> Keys(const nlohmann::json& j) {
  std::set<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.insert(it.key());
  return keys;
}

// The dump keeps the record's keys and adds the check and the roots beside
// them, the check only while the record holds a solved linkage of its
// problem.
TEST(CheckTest, TheDumpAddsTheCheckAndTheRootsBesideTheRecord) {
  const std::set<std::string> recordKeys = Keys(StateToJson(SharedState{}));
  ASSERT_TRUE(recordKeys.count("leftMovingPoint"));

  const std::array<double, 2> roots = RootsAtX(-1);
  const ScriptRun atGuesses = RunSolver(SliderAtX("-1"), "");
  const nlohmann::json before = StateToJson(atGuesses.st);
  EXPECT_FALSE(before.contains("linkageCheck"));
  ASSERT_TRUE(before.contains("sliderSolutions"));
  const nlohmann::json& r = before["sliderSolutions"]["right"];
  ASSERT_EQ(r.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(r[i][0].get<double>(), -1);
    EXPECT_NEAR(r[i][1].get<double>(), roots[i], 1e-9);
  }
  EXPECT_FALSE(before["sliderSolutions"].contains("left"));

  const ScriptRun solved = RunSolver(SliderAtX("-1"), "type 4.4\nkey F1\n");
  nlohmann::json after = StateToJson(solved.st);
  ASSERT_TRUE(after.contains("linkageCheck"));
  const nlohmann::json& c = after["linkageCheck"];
  EXPECT_EQ(c["driver"], "left");
  for (const char* key : {"modes", "order", "verdict", "jamDriverAngle", "transmissionAngleMin",
                          "transmissionAngleMax", "linkageClass", "turnsFully", "otherDriver"})
    EXPECT_TRUE(c.contains(key)) << key;
  EXPECT_TRUE(c["otherDriver"].is_null());  // the slider carries the crank's pin
  std::set<std::string> keys = Keys(after);
  keys.erase("linkageCheck");
  keys.erase("sliderSolutions");
  EXPECT_EQ(keys, recordKeys);

  // A body position changed after the solve: the pins no longer solve it.
  SharedState edited = solved.st;
  edited.bodyX(2) += 0.5;
  EXPECT_FALSE(StateToJson(edited).contains("linkageCheck"));

  // The check of the four-bar that jams, against its own geometry.
  const ScriptRun jams = RunSolver(Moved(kJams.bar, kJams.crankDeg, kJams.modes), "");
  const nlohmann::json j = StateToJson(jams.st)["linkageCheck"];
  EXPECT_EQ(j["verdict"], "jams");
  EXPECT_EQ(j["jamJoint"], "right");
  EXPECT_EQ(j["jamKind"], "stretched out");
  EXPECT_NEAR(j["jamDriverAngle"].get<double>(), std::acos((20 - 5.5 * 5.5) / 16) / kExactDegree,
              1e-9);
  EXPECT_EQ(j["linkageClass"], "triple-rocker");
  EXPECT_FALSE(StateToJson(jams.st).contains("sliderSolutions"));
}

}  // namespace
}  // namespace kynex::solvetest
