// The one record that every stage of Kynex declares and that survives every
// transfer between stages. Fields keep their declared order, names and types;
// arrays keep their original index ranges (element 0 exists and is unused), so
// formulas read the same here as on paper.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kynex {

using int16 = std::int16_t;

// Columns of bodyText and bodyPose.
constexpr int kX = 1;
constexpr int kY = 2;
constexpr int kAngle = 3;

// Size of the animation step tables (indices 0..15, steps numbered from 1).
constexpr int kStepTableSize = 16;
using StepTable = std::array<double, kStepTableSize>;

struct SharedState {
  int16 modeAccepted = 0;                          // 1
  int16 displayKind = 0;                           // 2
  int16 cursorRow = 0;                             // 3
  int16 cursorCol = 0;                             // 4
  int16 lastRow = 0;                               // 5
  int16 lastCol = 0;                               // 6
  int16 caseNumber = 0;                            // 7
  std::array<std::array<std::string, 4>, 4> bodyText{};  // 8: (1..3, X/Y/angle)
  std::string leftPivotXText;                      // 9
  std::string leftPivotYText;
  std::string rightPivotXText;
  std::string rightPivotYText;
  std::string rightSliderTypeText;                 // 10
  std::string leftSliderTypeText;                  // 11
  std::string rightSliderValueText;                // 12
  std::string leftSliderValueText;                 // 13
  int16 cursorMoved = 0;                           // 14
  int16 typedCount = 0;                            // 15
  int16 backspacePressed = 0;                      // 16
  std::string currentFileName;                     // 17
  std::string openedExisting;                      // 18
  double sketchScaleX = 0;                         // 19 (windowWidth in the animations)
  double sketchScaleY = 0;                         // 20
  double sketchOffsetX = 0;                        // 21
  double sketchOffsetY = 0;
  int16 goBack = 0;                                // 22
  int16 f1Pressed = 0;                             // 23
  int16 guessDone = 0;                             // 24
  std::string guessLeftXText;                      // 25
  std::string guessLeftYText;
  std::string guessRightXText;
  std::string guessRightYText;
  double guessLeftX = 0;                           // 26
  double guessLeftY = 0;
  double guessRightX = 0;
  double guessRightY = 0;
  int16 redoForm = 0;                              // 27
  int16 zeroDeterminant = 0;                       // 28
  std::array<std::array<double, 4>, 4> bodyPose{}; // 29: (0..3, 0..3)
  std::array<double, 13> designData{};             // 30: (0..12)
  std::array<double, 7> leftMovingPoint{};         // 31: (0..6)
  std::array<double, 7> rightMovingPoint{};        // 32: (0..6)
  int16 notConverged = 0;                          // 33
  int16 failedSide = 0;                            // 34
  std::array<double, 4> leftLinkAngle{};           // 35: (0..3)
  std::array<double, 4> rightLinkAngle{};          // 36
  std::array<double, 4> couplerAngle{};            // 37
  double degToRad = 0;                             // 38
  double pi = 0;                                   // 40
  std::array<double, 4> positionMode{};            // 42: (0..3)
  double leftLinkLength = 0;                       // 44
  double couplerLength = 0;                        // 45
  double rightLinkLength = 0;                      // 46
  int16 backFromAnimation = 0;                     // 47
  StepTable leftStepAngle{};                       // 48
  StepTable linkAngle{};                           // 49
  StepTable rightStepAngle{};                      // 50
  StepTable bodyPointAngle{};                      // 51
  StepTable bodyPointDistance{};                   // 53
  double bodyOffsetAngle = 0;                      // 54
  double frameCount = 0;                           // 55
  double secondModeNeeded = 0;                     // 56
  double rightGuideAngle = 0;                      // 58
  double leftGuideAngle = 0;                       // 59
  double startPosition = 0;                        // 61
  double secondPass = 0;                           // 62
  std::array<std::array<double, 4>, 6> displacement{};  // 64: (0..5, 2..3)
  int16 escPressed = 0;                            // 66
  int16 specialCase = 0;
  int16 previousCase = 0;
  int16 jammed = 0;                                // 67

  // Working values of the stages (rows 39, 41, 43, 52, 57, 60, 63 and 65 of
  // the record): named scalars and tables that a stage keeps between its
  // steps. They live here so that they survive exactly like the rest of the
  // record and appear in the state dump under their own names.
  std::map<std::string, double> workingValues;
  std::map<std::string, std::vector<double>> workingTables;

  bool operator==(const SharedState&) const = default;

  // Named aliases onto bodyPose and designData.
  double& bodyX(int i) { return bodyPose[i][kX]; }
  double& bodyY(int i) { return bodyPose[i][kY]; }
  double& bodyAngle(int i) { return bodyPose[i][kAngle]; }
  double bodyX(int i) const { return bodyPose[i][kX]; }
  double bodyY(int i) const { return bodyPose[i][kY]; }
  double bodyAngle(int i) const { return bodyPose[i][kAngle]; }

  double& leftPivotX() { return designData[1]; }
  double& leftPivotY() { return designData[2]; }
  double& rightPivotX() { return designData[3]; }
  double& rightPivotY() { return designData[4]; }
  double& leftSliderType() { return designData[9]; }
  double& leftSliderValue() { return designData[10]; }
  double& rightSliderType() { return designData[11]; }
  double& rightSliderValue() { return designData[12]; }
  double leftPivotX() const { return designData[1]; }
  double leftPivotY() const { return designData[2]; }
  double rightPivotX() const { return designData[3]; }
  double rightPivotY() const { return designData[4]; }
  double leftSliderType() const { return designData[9]; }
  double leftSliderValue() const { return designData[10]; }
  double rightSliderType() const { return designData[11]; }
  double rightSliderValue() const { return designData[12]; }

  // The animation stages keep the width of their world window in the
  // sketch's x scale.
  double& windowWidth() { return sketchScaleX; }
  double windowWidth() const { return sketchScaleX; }
};

// Clears the whole record: numbers 0, texts empty.
inline void ResetState(SharedState& st) { st = SharedState{}; }

}  // namespace kynex
