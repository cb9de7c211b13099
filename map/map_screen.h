// The map screen: every candidate value of one side's parameter coloured
// by what the linkage would do, a cross-hair to choose one, and the value
// chosen handed back to the form.
#pragma once

#include <optional>
#include <string>

#include "common/stage.h"
#include "kinematics/types.h"

namespace kynex::map {

// What the form hands over: the problem as its fields hold it, and the side
// whose parameter is mapped, with that parameter where it could be read.
struct MapRequest {
  kinematics::Problem problem;
  kinematics::Hand side = kinematics::Hand::Left;
  bool xGiven = false;  // the pivot's x, or the slider's value
  bool yGiven = false;  // the pivot's y
};

struct MapOutcome {
  enum class End { Taken, Left, NoGraphics };
  End end = End::Left;
  // Taken: the text for the pivot's x field (or the slider's value field)
  // and for its y field; nothing for a field to be left as it is (a value
  // the cross-hair did not move from).
  std::optional<std::string> x;
  std::optional<std::string> y;
};

// Runs the map on the display the record chose (displayKind kDisplayEga:
// 640x350 in 16 colours, kDisplayCga: 640x200 in two), until Enter or Esc. While it shows, every
// armed key trap but F10's is disarmed; they are armed again on return. The
// screen is left in the map's mode: the caller redraws its own. NoGraphics
// (nothing drawn) on a display without the mode.
MapOutcome ShowPivotMap(Context& ctx, const MapRequest& request);

}  // namespace kynex::map
