// The record the command line hands to the animation stages is the one the
// solver stage hands over: for the problems the solver stage solves without
// starting guesses, every field the animations read agrees to the stage's
// convergence.
#include <memory>

#include "cli/problem_loading.h"
#include "cli/solutions.h"
#include "cli/unattended_display.h"
#include "common/stage.h"
#include "solve/stage.h"
#include "tests/cli/cli_runs.h"

namespace kynex::cli_test {
namespace {

using SolvedRecord = InFolder;

// The solver stage on its own, up to its hand-over to the animation.
std::unique_ptr<SharedState> SolverStageRecord(const SharedState& problem) {
  auto st = std::make_unique<SharedState>(problem);
  cli::UnattendedDisplay display(*st);
  auto con = std::make_unique<Console>(display);
  Context ctx{*st, *con};
  bool handedOver = false;
  const StageTable stages{
      {kStageSolve, solve::Main},
      {kStageAnimate12,
       [&handedOver](Context&) {
         handedOver = true;
         EndProgram(0);
       }},
      {kStageDefine, [](Context&) { EndProgram(1); }},
  };
  display.StopWhen([](const SharedState& s) { return s.notConverged == 1; });
  RunStages(ctx, stages, kStageSolve);
  EXPECT_TRUE(handedOver);
  return st;
}

template <std::size_t N>
void ExpectNear(const std::array<double, N>& a, const std::array<double, N>& b, double tol,
                const char* name) {
  for (std::size_t i = 1; i < N; ++i) EXPECT_NEAR(a[i], b[i], tol) << name << "[" << i << "]";
}

TEST_F(SolvedRecord, IsTheSolverStagesRecord) {
  const struct {
    const char* name;
    const std::vector<std::string>& items;
  } cases[] = {
      {"fourbar", kFourBar},       {"twomodes", kTwoModes},     {"slider", kSlider},
      {"sliderleft", kSliderLeft}, {"twosliders", kTwoSliders},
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
    const SharedState& ours = solutions.records[0];
    const std::unique_ptr<SharedState> stage = SolverStageRecord(problem->record);
    // The stage's iteration stops within 1e-5 of its residuals.
    const double tol = 1e-4;
    ExpectNear(ours.leftMovingPoint, stage->leftMovingPoint, tol, "leftMovingPoint");
    ExpectNear(ours.rightMovingPoint, stage->rightMovingPoint, tol, "rightMovingPoint");
    ExpectNear(ours.leftLinkAngle, stage->leftLinkAngle, tol, "leftLinkAngle");
    ExpectNear(ours.rightLinkAngle, stage->rightLinkAngle, tol, "rightLinkAngle");
    ExpectNear(ours.couplerAngle, stage->couplerAngle, tol, "couplerAngle");
    EXPECT_NEAR(ours.leftLinkLength, stage->leftLinkLength, tol);
    EXPECT_NEAR(ours.rightLinkLength, stage->rightLinkLength, tol);
    EXPECT_NEAR(ours.couplerLength, stage->couplerLength, tol);
    EXPECT_NEAR(ours.leftGuideAngle, stage->leftGuideAngle, tol);
    EXPECT_NEAR(ours.rightGuideAngle, stage->rightGuideAngle, tol);
    // Constants and tables the animations take from the record, exactly.
    EXPECT_EQ(ours.degToRad, stage->degToRad);
    EXPECT_EQ(ours.pi, stage->pi);
    EXPECT_EQ(ours.displacement, stage->displacement);
    EXPECT_EQ(ours.caseNumber, stage->caseNumber);
    EXPECT_EQ(ours.bodyPose, stage->bodyPose);
    EXPECT_EQ(ours.designData, stage->designData);
  }
}

}  // namespace
}  // namespace kynex::cli_test
