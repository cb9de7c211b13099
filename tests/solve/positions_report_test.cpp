// The solver's page for more than three positions: the given sides exact or
// fitted with the curve's nearest point, the Burmester linkages of five
// positions, and the way back to the form.
#include "solve/positions_report.h"

#include <gtest/gtest.h>

#include <string>

#include "../kinematics/positions_fixture.h"
#include "common/stage_control.h"
#include "tests/support/consoles.h"
#include "tests/support/screen_text.h"

namespace kynex::solvetest {
namespace {

namespace kt = kinematics::test;
using kinematics::SideKind;

kinematics::Problem ProblemOf(const kt::KnownMotion& m, kinematics::Point left) {
  kinematics::Problem p;
  p.caseNumber = 1;
  for (int i = 0; i < 3; ++i) p.poses[static_cast<unsigned>(i)] = m.poses[i];
  for (int i = 3; i < m.poses.size(); ++i) p.extra.push_back(m.poses[i]);
  p.left = {SideKind::Crank, left, 0};
  p.right = {SideKind::Crank, m.rightPivot, 0};
  return p;
}

struct Shown {
  test::ScreenRows rows;
  std::string text;  // the 25 rows, each ended by a line end
  bool backToForm = false;
};

Shown Report(const kinematics::Problem& p) {
  test::StepRig rig(DisplayKind::Ega, "key Enter\n");
  Shown shown;
  try {
    solve::PositionsReport(rig.ctx, p);
  } catch (const StageTransfer& t) {
    shown.backToForm = t.stage == kStageDefine && rig.st.goBack == 1;
  }
  shown.rows = rig.con.VisibleRowsUtf8();
  for (const std::string& row : shown.rows) shown.text += row + '\n';
  return shown;
}

TEST(PositionsReport, FourPositionsOffTheCurveShowTheFitAndTheNearestPoint) {
  const kt::KnownMotion m = kt::FourBarMotion({40, 70, 95, 130});
  const Shown s = Report(ProblemOf(m, {0.25, 0.3}));
  EXPECT_TRUE(s.backToForm);
  EXPECT_TRUE(test::ScreenShows(s.rows, 1, 1, 80, "Solution for 4 body positions"));
  // The left side fitted: its numbers (length, nearest point, misses) are
  // the fit's, so its rows are checked as far as the texts go; the right
  // side exact, its row whole.
  EXPECT_TRUE(test::ScreenShows(s.rows, 4, 1, 80, "The given sides, fitted"));
  EXPECT_EQ(s.rows[4].rfind("Left crank: pivot (0.250, 0.300), length ", 0), 0u) << s.text;
  EXPECT_EQ(s.rows[5].rfind("  off the centre-point curve; its nearest point (", 0), 0u) << s.text;
  EXPECT_EQ(s.rows[6].rfind("  misses: 1:", 0), 0u) << s.text;
  EXPECT_TRUE(test::ScreenShows(s.rows, 8, 1, 80,
                                "Right crank: pivot (4.000, 0.500), length 2.700, exact"));
  EXPECT_EQ(s.rows[8].rfind("Check: works, order 1 2 3 4, modes 1 1 1 1", 0), 0u) << s.text;
  EXPECT_TRUE(test::ScreenShows(s.rows, 23, 1, 80, R"(
F5 animates the given sides through all the positions
Hit any key to return to the form
)"));
}

TEST(PositionsReport, FivePositionsListTheBurmesterLinkages) {
  const kt::KnownMotion m = kt::FourBarMotion({40, 70, 95, 130, 160});
  const Shown s = Report(ProblemOf(m, m.leftPivot));
  EXPECT_EQ(s.text.find("The given sides, fitted"), std::string::npos) << s.text;
  EXPECT_NE(s.text.find("The given sides "), std::string::npos) << s.text;
  EXPECT_NE(s.text.find("Burmester linkages: 6"), std::string::npos) << s.text;
  // The known four-bar is one of them, and it works.
  EXPECT_NE(s.text.find("(0.000, 0.000) and (4.000, 0.500): works"), std::string::npos) << s.text;

  kinematics::PoseList none;
  for (const kinematics::Pose& p : std::vector<kinematics::Pose>{
           {{0, 0}, 0}, {{1, 0.2}, 10}, {{2, 0.1}, 5}, {{3, -0.4}, 25}, {{4, 0.3}, -15}})
    none.push_back(p);
  kinematics::Problem q;
  for (int i = 0; i < 3; ++i) q.poses[static_cast<unsigned>(i)] = none[i];
  q.extra.push_back(none[3]);
  q.extra.push_back(none[4]);
  q.left = {SideKind::Crank, {0, -3}, 0};
  q.right = {SideKind::Crank, {4, -3}, 0};
  const Shown n = Report(q);
  EXPECT_NE(n.text.find("No two real Burmester points"), std::string::npos) << n.text;
}

}  // namespace
}  // namespace kynex::solvetest
