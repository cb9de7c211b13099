// Places of a text screen that a click can choose: the rows of a list, the
// fields of a form. A page lists its spots as it draws them and asks which
// one a click landed on.
#pragma once

#include <optional>
#include <span>

#include "common/keys.h"

namespace kynex {

// `width` cells from (row, col), standing for the page's item `id`.
struct ClickSpot {
  int row = 0;
  int col = 0;
  int width = 0;
  int id = 0;
};

// The id of the spot whose cells hold the pointer of a click or a
// double-click; nothing for a wheel or a click beside every spot.
std::optional<int> SpotAt(std::span<const ClickSpot> spots, const MouseEvent& mouse);

}  // namespace kynex
