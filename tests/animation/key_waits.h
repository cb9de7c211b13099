// The waits for a key of a two-mode animation, where a script can stop and
// dump the record, and what the record shows of the run there.
#pragma once

#include <algorithm>
#include <vector>

#include "common/shared_state.h"
#include "platform/headless_display.h"

namespace kynex::animation::test {

struct KeyWait {
  const char* where;
  const char* script;  // runs out at the wait
  DisplayKind display;
  bool secondModeNeeded;
  bool secondPass;
  bool backAtTheForm;
};

inline const KeyWait kTwoModeWaits[] = {
    {"first_pass_frames", "wait 3\n", DisplayKind::Ega, true, false, false},
    {"second_pass_frames", "wait 3\nkey x\nwait 3\n", DisplayKind::Ega, true, true, false},
    {"explanation_page", "wait 3\nkey x\nwait 3\nkey x\n", DisplayKind::Ega, false, true, false},
    {"back_at_the_form", "wait 3\nkey x\nwait 3\nkey x\nkey x\n", DisplayKind::Ega, false, false,
     true},
    // The screen that says the display has no graphics mode, after the sweep.
    {"no_graphics_screen", "", DisplayKind::Cga, true, false, false},
};

// The least width of a display's world window: it doubles the box of the
// body positions, their pins and the fixed pivots (at least), and keeps the
// 1.25 aspect.
inline double LeastWindowWidth(const SharedState& st, const std::vector<Point>& fixed) {
  std::vector<Point> p = fixed;
  for (int i = 1; i <= 3; ++i) {
    p.push_back({st.leftMovingPoint[2 * i - 1], st.leftMovingPoint[2 * i]});
    p.push_back({st.rightMovingPoint[2 * i - 1], st.rightMovingPoint[2 * i]});
    p.push_back({st.bodyX(i), st.bodyY(i)});
  }
  auto byX = [](Point a, Point b) { return a.x < b.x; };
  auto byY = [](Point a, Point b) { return a.y < b.y; };
  const auto [xl, xh] = std::minmax_element(p.begin(), p.end(), byX);
  const auto [yl, yh] = std::minmax_element(p.begin(), p.end(), byY);
  return std::max(2 * (xh->x - xl->x), 1.25 * 2 * (yh->y - yl->y));
}

}  // namespace kynex::animation::test
