// The plots page, F5 on the whole check's page: the plots in graphics, the
// transmission angle where the geometry puts it, and any key back to the
// check and on to the report as they were.
#include <gtest/gtest.h>

#include "tests/solve/solve_problems.h"
#include "tests/support/screen_text.h"
#include "tests/support/shots.h"

namespace kynex::solvetest {
namespace {

// A crank-rocker (crank 1 about (0, 0), coupler 3, rocker 2.5 about (3, 0);
// 1 + 3 <= 3 + 2.5): the body is the coupler, its point the crank pin.
constexpr double kCrank = 1, kCoupler = 3, kRocker = 2.5;
const Vec kRockerPivot{3, 0};

Vec RockerPin(Vec crankPin) {
  const double d = Distance(crankPin, kRockerPivot);
  const double c = (kCoupler * kCoupler + d * d - kRocker * kRocker) / (2 * kCoupler * d);
  return crankPin +
         kCoupler * Unit((Direction(crankPin, kRockerPivot) + std::acos(c)) / kExactDegree);
}

// The acute angle at the rocker pin between the coupler and the rocker.
double TransmissionDeg(double crankDeg) {
  const Vec a = kCrank * Unit(crankDeg), b = RockerPin(a);
  const Vec u = a - b, v = kRockerPivot - b;
  const double mu = std::acos((u.x * v.x + u.y * v.y) / (kCoupler * kRocker)) / kExactDegree;
  return std::min(mu, 180 - mu);
}

Problem CrankRocker(std::array<double, 3> crankDeg) {
  Problem p;
  p.caseNumber = 1;
  for (int i = 1; i <= 3; ++i) {
    const Vec a = kCrank * Unit(crankDeg[i - 1]);
    p.poses[i] = {a, Direction(a, RockerPin(a)) / kExactDegree};
  }
  p.leftPivot = {0, 0};
  p.rightPivot = kRockerPivot;
  return p;
}

std::string Trim(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

TEST(PlotPage, F5OnTheCheckShowsThePlotsAndAnyKeyGoesBack) {
  const std::array<double, 3> crankDeg{30, 90, 150};
  const test::ScriptRun run = RunSolver(CrankRocker(crankDeg),
                                        "shot report\nkey F2\nshot check\nkey F5\nshot plots\nkey "
                                        "x\nshot back\nkey x\nshot report2\n");
  ASSERT_EQ(run.error, "");
  const test::Shot& check = run.shots.at("check");
  const test::Shot& plots = run.shots.at("plots");
  EXPECT_EQ(Trim(check.rows[24]), "F5: plots of the motion");
  EXPECT_EQ(plots.mode, kModeEga);
  EXPECT_EQ(Trim(plots.rows[0]).substr(0, 19), "Plots of the motion");
  EXPECT_EQ(Trim(plots.rows[24]), "Hit any key to return to the check");
  EXPECT_NE(plots.rows[23].find("the rest of the turn"), std::string::npos) << plots.rows[23];
  EXPECT_TRUE(test::SameCells(run.shots.at("back"), check));
  EXPECT_TRUE(test::SameCells(run.shots.at("report2"), run.shots.at("report")));

  // The crank turns fully: the graph spans a whole turn from 30 degrees
  // across pixels 60..316, 90 degrees at the centre of row 5 and 0 at row
  // 11's. The curve (yellow) passes where the geometry puts the angle.
  for (double deg : {40.0, 60.0, 100.0, 140.0}) {
    SCOPED_TRACE(deg);
    const int x = static_cast<int>(std::lround(60 + (deg - 30) / 360 * 256));
    const double y = 147 - (147 - 63) * TransmissionDeg(deg) / 90;
    bool found = false;
    for (int dy = -2; dy <= 2; ++dy) {
      const int py = static_cast<int>(std::lround(y)) + dy;
      found = found || plots.page.pixels[static_cast<std::size_t>(py) * kPixelWidth + x] == 14;
    }
    EXPECT_TRUE(found);
  }
}

// The 640x200 display has no 640x350 mode: the page says so in text, and
// any key goes back to the check.
TEST(PlotPage, WithoutThe640x350ModeThePageSaysSo) {
  test::RunOptions options;
  options.firstStage = kStageSolve;
  options.display = DisplayKind::Cga;
  options.setup = [](SharedState& st) {
    HandOver(st, CrankRocker({30, 90, 150}));
    st.displayKind = kDisplayCga;
  };
  options.stages = test::DefaultStages();
  options.stages[kStageAnimate12] = [](Context& c) { c.con.PollKey(); };
  options.stages[kStageDefine] = [](Context& c) { c.con.PollKey(); };
  const test::ScriptRun run =
      test::RunScript("key F2\nshot check\nkey F5\nshot plots\nkey x\nshot back\n", options);
  ASSERT_EQ(run.error, "");
  const test::Shot& plots = run.shots.at("plots");
  // The page is that sentence and its key, nothing else.
  EXPECT_TRUE(test::ScreenShows(plots.rows, 1, 1, 80,
                                "The plots of the motion need the 640x350 display." +
                                    std::string(24, '\n') + "Hit any key to return to the check"));
  EXPECT_TRUE(test::SameCells(run.shots.at("back"), run.shots.at("check")));
}

}  // namespace
}  // namespace kynex::solvetest
