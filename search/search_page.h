// The search page, F4 on the form: each side's region and the bounds, the
// search running with its progress, and the list of the best linkages,
// one of which goes back to the form.
#pragma once

#include <string>

#include "common/stage.h"
#include "kinematics/types.h"

namespace kynex::search {

struct SearchPageOutcome {
  enum class End { Taken, Left, NoGraphics };
  End end = End::Left;
  // Taken: each side's field texts, seven characters each: a crank's pivot
  // x and y, a slider's value in x (y empty).
  std::string leftX, leftY, rightX, rightY;
};

// Runs the page on the 640x350 display until Enter takes a linkage or Esc
// goes back. `problem` is the form's: its case, body positions and side
// kinds (the sides' values are where the regions start when given; `given`
// says which were). While it shows, every armed key trap but F10's is
// disarmed; they are armed again on return. NoGraphics (nothing drawn) on a
// display without the mode.
struct SearchPageRequest {
  kinematics::Problem problem;
  bool leftGiven = false;
  bool rightGiven = false;
};
SearchPageOutcome ShowSearchPage(Context& ctx, const SearchPageRequest& request);

}  // namespace kynex::search
