// Transfers between stages keep the shared record and drop the traps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "tests/support/script_run.h"

namespace kynex {
namespace {

// Every field gets a value of its own.
void FillEverything(SharedState& st) {
  // The counters are local so that each call starts over: the test fills one record itself and has
  // the run fill another, and the two must come out identical. A static counter would make them
  // differ.
  double next = 1.5;
  // The first call gives 2.75, the next 4.0. Steps of 1.25 are exact in binary, so no two values
  // fall together by rounding.
  auto d = [&next] { return next += 1.25; };
  int16 i = 1;
  // The comma operator runs left to right, so modeAccepted is 1, displayKind 2, cursorRow 3 and
  // cursorCol 4.
  st.modeAccepted = i++, st.displayKind = i++, st.cursorRow = i++, st.cursorCol = i++;
  st.lastRow = i++, st.lastCol = i++, st.caseNumber = -3;
  for (int p = 0; p < 4; ++p)
    for (int c = 0; c < 4; ++c) st.bodyText[p][c] = "t" + std::to_string(p * 4 + c) + "   ";
  // Some texts are padded and some are not, so a transfer that trimmed or padded them would show.
  st.leftPivotXText = "a  ", st.leftPivotYText = "b", st.rightPivotXText = " c";
  st.rightPivotYText = "?      ", st.rightSliderTypeText = "2", st.leftSliderTypeText = "3";
  st.rightSliderValueText = "90.0   ", st.leftSliderValueText = "-1     ";
  st.cursorMoved = i++, st.typedCount = i++, st.backspacePressed = i++;
  st.currentFileName = "HOOD.kyx", st.openedExisting = "1";
  st.sketchScaleX = d(), st.sketchScaleY = d(), st.sketchOffsetX = d(), st.sketchOffsetY = -0.0;
  st.goBack = i++, st.f1Pressed = i++, st.guessDone = i++;
  st.guessLeftXText = "1", st.guessLeftYText = "2", st.guessRightXText = "3",
  st.guessRightYText = "4";
  st.guessLeftX = d(), st.guessLeftY = d(), st.guessRightX = d(), st.guessRightY = d();
  st.redoForm = i++, st.zeroDeterminant = i++;
  for (auto& row : st.bodyPose)
    for (double& v : row) v = d();
  for (double& v : st.designData) v = d();
  for (double& v : st.leftMovingPoint) v = d();
  for (double& v : st.rightMovingPoint) v = d();
  st.notConverged = i++, st.failedSide = i++;
  for (double& v : st.leftLinkAngle) v = d();
  for (double& v : st.rightLinkAngle) v = d();
  for (double& v : st.couplerAngle) v = d();
  // degToRad is the next double above 1/57 and pi is not pi at all: a transfer that recomputed
  // either, or passed it through rounded text, would be noticed.
  st.degToRad = std::nextafter(1.0 / 57.0, 1.0), st.pi = d();
  for (double& v : st.positionMode) v = d();
  st.leftLinkLength = d(), st.couplerLength = d(), st.rightLinkLength = d();
  st.backFromAnimation = 0;  // so the next kynex start clears nothing that matters here
  for (auto* t : {&st.leftStepAngle, &st.linkAngle, &st.rightStepAngle, &st.bodyPointAngle,
                  &st.bodyPointDistance})
    for (double& v : *t) v = d();
  st.bodyOffsetAngle = d(), st.frameCount = 13, st.secondModeNeeded = 1;
  st.rightGuideAngle = d(), st.leftGuideAngle = d(), st.startPosition = 3, st.secondPass = 1;
  for (auto& row : st.displacement)
    for (double& v : row) v = d();
  st.escPressed = i++, st.specialCase = i++, st.previousCase = i++, st.jammed = 1;
  st.workingValues["bodyArm"] = d();
  st.workingTables["cornerX"] = {d(), d()};
}

// Three stub stages hand over to one another, and the record at the end is compared with one
// filled the same way that never went through a run.
TEST(StageRunner, ATransferKeepsEveryFieldBitForBit) {
  SharedState before;
  FillEverything(before);
  std::vector<Stage> order;
  test::RunOptions options;
  options.firstStage = kStageDefine;
  options.setup = FillEverything;
  options.stages = {
      {kStageDefine,
       [&](Context& c) {
         order.push_back(kStageDefine);
         // A trap is set and armed only so that the next stage can find it gone.
         c.con.TrapKey(1, [] {});
         c.con.ArmKey(1);
         TransferTo(kStageSolve);
       }},
      {kStageSolve,
       [&](Context& c) {
         order.push_back(kStageSolve);
         EXPECT_FALSE(c.con.IsArmed(1)) << "traps of the ended stage are dropped";
         EXPECT_TRUE(c.con.IsArmed(kTrapF10)) << "F10 quits from every stage";
         TransferTo(kStageAnimate12);
       }},
      {kStageAnimate12,
       [&](Context&) {
         order.push_back(kStageAnimate12);
         EndProgram(0);
       }},
  };
  const test::ScriptRun run = test::RunScript("", options);
  // The checks inside the stages count only if the stages ran, so the order is verified too: each
  // once, in sequence.
  EXPECT_EQ(order, (std::vector<Stage>{kStageDefine, kStageSolve, kStageAnimate12}));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.st == before);
  // Equality would let -0.0 pass for 0.0: compare the bits of the doubles too.
  EXPECT_EQ(std::signbit(run.st.sketchOffsetY), true);
  EXPECT_EQ(std::memcmp(&run.st.degToRad, &before.degToRad, sizeof(double)), 0);
  // sizeof covers every row because displacement is a fixed-size array holding its own elements;
  // for a vector it would measure the vector object instead.
  EXPECT_EQ(std::memcmp(run.st.displacement.data(), before.displacement.data(),
                        sizeof before.displacement),
            0);
}

TEST(StageRunner, AStageThatReturnsEndsTheProgram) {
  test::RunOptions options;
  options.firstStage = kStageSolve;
  // The stage neither transfers nor calls EndProgram; simply returning must give exit code 0.
  options.stages = {{kStageSolve, [](Context&) {}}};
  EXPECT_EQ(test::RunScript("", options).exitCode, 0);
}

}  // namespace
}  // namespace kynex
