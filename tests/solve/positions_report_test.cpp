// The solver's page for more than three positions: the given sides exact or
// fitted with the curve's nearest point, the Burmester linkages of five
// positions, and the way back to the form.
#include "solve/positions_report.h"

#include <gtest/gtest.h>

#include <string>

#include "../kinematics/positions_fixture.h"
#include "common/stage_control.h"
#include "tests/support/consoles.h"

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
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) shown.text += static_cast<char>(rig.con.ReadCell(r, c));
    shown.text += '\n';
  }
  return shown;
}

TEST(PositionsReport, FourPositionsOffTheCurveShowTheFitAndTheNearestPoint) {
  const kt::KnownMotion m = kt::FourBarMotion({40, 70, 95, 130});
  const Shown s = Report(ProblemOf(m, {0.25, 0.3}));
  EXPECT_TRUE(s.backToForm);
  EXPECT_NE(s.text.find("Solution for 4 body positions"), std::string::npos) << s.text;
  EXPECT_NE(s.text.find("The given sides, fitted"), std::string::npos);
  EXPECT_NE(s.text.find("Left crank: pivot (0.250, 0.300), length "), std::string::npos) << s.text;
  EXPECT_NE(s.text.find("off the centre-point curve; its nearest point ("), std::string::npos);
  EXPECT_NE(s.text.find("misses: 1:"), std::string::npos);
  EXPECT_NE(s.text.find("Right crank: pivot (4.000, 0.500), length 2.700, exact"),
            std::string::npos);
  EXPECT_NE(s.text.find("Check: works, order 1 2 3 4, modes 1 1 1 1"), std::string::npos) << s.text;
  EXPECT_NE(s.text.find("Hit any key to return to the form"), std::string::npos);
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
