// What one run of an animation computes and its display passes draw from:
// the modes of the body positions, the step tables of the latest pass, the
// flags between the passes, the world window. The record shows all of it in
// fields of its own, as the state dump lists them; since a script can dump
// the record at any wait for a key, StoreRun is called before each such wait
// and at the end of a run.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/screen.h"
#include "common/shared_state.h"

namespace kynex::animation {

// The step tables of one pass, steps 1..frameCount. Entries past the last
// step keep what an earlier pass or run left, as the record's tables do: the
// displays size their windows on the first eleven whatever a pass filled.
struct StepTables {
  StepTable leftStepAngle{};
  StepTable linkAngle{};  // the coupler's direction
  StepTable rightStepAngle{};
  // The body reference point in polar form about a fixed point of the run.
  StepTable bodyPointAngle{};
  StepTable bodyPointDistance{};
  // The left slider's crank angles and the double slider's left-pin travel,
  // which the record keeps under these names from the first pass using them.
  std::optional<StepTable> crankStepAngle;
  std::optional<StepTable> sliderTravel;
};

// A constant of the run that the dump lists under a name of its own; the run
// never reads it back.
struct ShownValue {
  std::string name;
  double value = 0;
};
// A point the dump lists as a two-entry table {x, y}.
struct ShownPoint {
  std::string name;
  Point point;
};

struct SweepRun {
  std::array<int, 4> positionMode{};  // mode (1 or 2) of body positions 1..3
  int startPosition = 0;              // the body position a sweep starts from
  int frameCount = 0;                 // steps of the latest pass
  bool secondModeNeeded = false;      // a pass missed a position or jammed
  bool secondPass = false;            // the first pass has been shown
  bool jammed = false;                // the latest pass met a jam
  double windowWidth = 0;             // of the latest display's world window
  double bodyOffsetAngle = 0;         // the body's angle relative to the coupler
  StepTables steps;
  std::vector<ShownValue> shownValues;
  std::vector<ShownPoint> shownPoints;
};

// The run as the record holds it when a stage starts: what earlier runs
// left, no shown constants yet.
SweepRun LoadRun(const SharedState& st);

// Writes the run into the record's fields: modes, counts and flags as the
// record's numbers, the window width into sketchScaleX, the named tables and
// constants into the working maps.
void StoreRun(SharedState& st, const SweepRun& run);

// Step k's body reference point as its distance from `about` and the angle
// of the line to it.
void SetBodyPoint(StepTables& steps, int k, Point about, Point body);

}  // namespace kynex::animation
