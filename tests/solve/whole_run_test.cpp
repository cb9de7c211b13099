// Whole runs of the solver for the four mechanism cases, from the record
// kynex hands over to the transfer to kynex3, with guesses where needed.
#include <gtest/gtest.h>

#include "tests/solve/solve_problems.h"

namespace kynex::solvetest {
namespace {

TEST(WholeRunTest, EveryCaseReachesTheAnimationWithASolvedLinkage) {
  const std::array<Pose, 4> poses = {Pose{}, Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};
  struct Case {
    int caseNumber;
    const char *leftType, *leftValue, *rightType, *rightValue;
    const char* guesses;  // keys for the guess screen
  };
  const Case cases[] = {
      {1, "1", "", "1", "", ""},
      {2, "1", "", "2", "-1", "type 4.4\nkey F1\n"},
      {3, "3", "4", "1", "", "type -2.6\nkey F1\n"},
      {4, "1", "20", "3", "4", "type -0.5\nkey F1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caseNumber);
    Problem p;
    p.caseNumber = c.caseNumber;
    p.poses = poses;
    p.leftPivot = {-2, -1};
    p.rightPivot = {6, 0.5};
    p.leftType = c.leftType;
    p.leftValue = c.leftValue;
    p.rightType = c.rightType;
    p.rightValue = c.rightValue;
    const ScriptRun run = RunSolver(p, std::string(c.guesses) + "shot report\nkey a\n");
    EXPECT_EQ(run.stagesStarted, (std::vector<Stage>{kStageSolve, kStageAnimate12})) << run.error;
    const test::Shot& report = run.shots.at("report");
    EXPECT_EQ(report.text(18, 26, 21), "Conecting link length");
    EXPECT_EQ(report.text(23, 1, 23), "Hit any key to continue");
    ExpectSolvedGeometry(run.st, p, 1e-6);
    EXPECT_EQ(run.st.notConverged, 0);
    EXPECT_EQ(run.st.zeroDeterminant, 0);
    EXPECT_EQ(run.st.degToRad, kDegree);
    EXPECT_GT(run.st.pi, 3.14159);
    // The displacement kynex3 reads: where the body's origin goes.
    for (int i = 2; i <= 3; ++i) {
      const Vec origin = Carry(poses[1], poses[i], {0, 0});
      EXPECT_NEAR(run.st.displacement[4][i], origin.x, 1e-9);
      EXPECT_NEAR(run.st.displacement[5][i], origin.y, 1e-9);
    }
  }
}

}  // namespace
}  // namespace kynex::solvetest
