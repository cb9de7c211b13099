#include "map/cross_hair.h"

#include <array>
#include <cmath>

namespace kynex::map {

namespace {

constexpr int kBand = 0;    // the black around the core
constexpr int kCore = 2;    // pixels across the core
constexpr int kMargin = 2;  // pixels of band on each side of the core
constexpr int kArmFrom = 3, kArmTo = 10;

// A box of whole pixels, corners included.
void Box(Console& con, int x1, int y1, int x2, int y2, int colour) {
  con.DrawLine({double(x1), double(y1)}, {double(x2), double(y2)}, colour, LineShape::FilledBox);
}

// An arm from `from` to `to` pixels away from (x, y) along (ux, uy), the
// core on the pixels x..x+kCore-1 across it.
struct Arm {
  int x1, y1, x2, y2;
};
Arm ArmBox(int x, int y, int ux, int uy, int from, int to, int grow) {
  if (ux != 0) {
    const int a = x + ux * from, b = x + ux * to;
    return {std::min(a, b) - grow, y - grow, std::max(a, b) + grow, y + kCore - 1 + grow};
  }
  const int a = y + uy * from, b = y + uy * to;
  return {x - grow, std::min(a, b) - grow, x + kCore - 1 + grow, std::max(a, b) + grow};
}

}  // namespace

void DrawCrossHair(Console& con, Point centre, int colour) {
  // The core's two pixels across are those of the centre's cell.
  const int x = static_cast<int>(std::lround(centre.x)) - kCore / 2;
  const int y = static_cast<int>(std::lround(centre.y)) - kCore / 2;
  constexpr std::array<std::array<int, 2>, 4> kArms = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  // Arms to the left and up start from the core's far pixel.
  auto arm = [&](int ux, int uy, int grow) {
    const int fromX = ux < 0 ? x : x + kCore - 1, fromY = uy < 0 ? y : y + kCore - 1;
    const Arm a = ux != 0 ? ArmBox(fromX, y, ux, 0, kArmFrom, kArmTo, grow)
                          : ArmBox(x, fromY, 0, uy, kArmFrom, kArmTo, grow);
    Box(con, a.x1, a.y1, a.x2, a.y2, grow ? kBand : colour);
  };
  for (const auto& [ux, uy] : kArms) arm(ux, uy, kMargin);
  for (const auto& [ux, uy] : kArms) arm(ux, uy, 0);
}

void DrawValueLine(Console& con, double x, double top, double bottom, int colour) {
  const int left = static_cast<int>(std::lround(x)) - kCore / 2;
  const int t = static_cast<int>(std::lround(top)), b = static_cast<int>(std::lround(bottom));
  Box(con, left - kMargin, t - kMargin, left + kCore - 1 + kMargin, b + kMargin, kBand);
  Box(con, left, t, left + kCore - 1, b, colour);
}

}  // namespace kynex::map
