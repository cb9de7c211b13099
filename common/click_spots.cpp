/*
 * The first spot in list order wins when spots overlap; a width of 5 at column 10 covers columns
 * 10 to 14.
 */
#include "common/click_spots.h"

namespace kynex {

std::optional<int> SpotAt(std::span<const ClickSpot> spots, const MouseEvent& mouse) {
  if (mouse.action != MouseAction::Click && mouse.action != MouseAction::DoubleClick)
    return std::nullopt;
  const int row = mouse.row(), col = mouse.col();
  for (const ClickSpot& s : spots)
    if (row == s.row && col >= s.col && col < s.col + s.width) return s.id;
  return std::nullopt;
}

}  // namespace kynex
