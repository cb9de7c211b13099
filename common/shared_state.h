// The one record that every stage of Kynex works on and that survives every
// transfer between stages. The state dump lists its fields in this order;
// arrays keep element 0 unused so that positions, steps and sides are
// numbered from 1, as the screens number them.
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

// Values of displayKind: the display the check at the start found.
constexpr int16 kDisplayEga = 1;  // 640x350 in 16 colours
constexpr int16 kDisplayCga = 2;  // 640x200 in two colours

// Values of failedSide: the side of the linkage the solver gave up on.
constexpr int16 kLeftSide = 1;
constexpr int16 kRightSide = 2;

struct SharedState {
  // The display found at the start.
  int16 modeAccepted = 0;
  int16 displayKind = 0;
  // The field editor: the field being edited, the one highlighted before it.
  int16 cursorRow = 0;
  int16 cursorCol = 0;
  int16 lastRow = 0;
  int16 lastCol = 0;
  // The problem as the form shows it: the case and the texts of its fields.
  int16 caseNumber = 0;
  std::array<std::array<std::string, 4>, 4> bodyText{};  // (1..3, X/Y/angle)
  std::string leftPivotXText;
  std::string leftPivotYText;
  std::string rightPivotXText;
  std::string rightPivotYText;
  std::string rightSliderTypeText;
  std::string leftSliderTypeText;
  std::string rightSliderValueText;
  std::string leftSliderValueText;
  // Positions 4 and 5 as their page (F3 on the form) shows them, X/Y/angle;
  // all three empty for a position that is not given.
  std::array<std::array<std::string, 4>, 6> morePositionText{};  // (4..5, X/Y/angle)
  // What the trapped keys tell the field editor.
  int16 cursorMoved = 0;
  int16 typedCount = 0;
  int16 backspacePressed = 0;
  // The data file of the problem, and whether it was opened from the list.
  std::string currentFileName;
  std::string openedExisting;
  // The sketch's scales and offsets; the animations show their world
  // window's width in sketchScaleX (see windowWidth below).
  double sketchScaleX = 0;
  double sketchScaleY = 0;
  double sketchOffsetX = 0;
  double sketchOffsetY = 0;
  // Answers and keys that decide where the flow goes next.
  int16 goBack = 0;
  int16 f1Pressed = 0;
  // The starting guess of the solver, as typed and as numbers.
  int16 guessDone = 0;
  std::string guessLeftXText;
  std::string guessLeftYText;
  std::string guessRightXText;
  std::string guessRightYText;
  double guessLeftX = 0;
  double guessLeftY = 0;
  double guessRightX = 0;
  double guessRightY = 0;
  int16 redoForm = 0;         // the form comes back as the user left it
  int16 zeroDeterminant = 0;  // the solver met a singular system
  // The problem as numbers: the body positions and the pivot and slider
  // data (see the aliases below).
  std::array<std::array<double, 4>, 4> bodyPose{};  // (0..3, 0..3)
  std::array<double, 13> designData{};              // (0..12)
  // The synthesis: the moving pins in the three positions, the sides'
  // angles and lengths.
  std::array<double, 7> leftMovingPoint{};   // (0..6)
  std::array<double, 7> rightMovingPoint{};  // (0..6)
  int16 notConverged = 0;
  int16 failedSide = 0;
  std::array<double, 4> leftLinkAngle{};  // (0..3)
  std::array<double, 4> rightLinkAngle{};
  std::array<double, 4> couplerAngle{};
  double degToRad = 0;
  double pi = 0;
  std::array<double, 4> positionMode{};  // (0..3)
  double leftLinkLength = 0;
  double couplerLength = 0;
  double rightLinkLength = 0;
  // The animations: their step tables and passes, as animation::StoreRun
  // writes them from the run it computes on; the guide angles come from the
  // solver.
  int16 backFromAnimation = 0;
  StepTable leftStepAngle{};
  StepTable linkAngle{};
  StepTable rightStepAngle{};
  StepTable bodyPointAngle{};
  StepTable bodyPointDistance{};
  double bodyOffsetAngle = 0;
  double frameCount = 0;
  double secondModeNeeded = 0;
  double rightGuideAngle = 0;
  double leftGuideAngle = 0;
  double startPosition = 0;
  double secondPass = 0;
  std::array<std::array<double, 4>, 6> displacement{};  // (0..5, 2..3)
  int16 escPressed = 0;                                 // Esc ended the form
  int16 specialCase = 0;                                // a problem refused before the sketch
  int16 previousCase = 0;  // the case whose lower fields the form shows
  int16 jammed = 0;        // the animation met a position the linkage can not reach

  // Named values and tables of an animation's run that the state dump
  // lists under their own names, written by animation::StoreRun (LoadRun
  // takes the tables back when an animation starts).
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

  // The animation stages show the width of their world window in the
  // sketch's x scale.
  double& windowWidth() { return sketchScaleX; }
  double windowWidth() const { return sketchScaleX; }
};

// Clears the whole record: numbers 0, texts empty.
inline void ResetState(SharedState& st) { st = SharedState{}; }

}  // namespace kynex
