// The solved linkage in its three positions as an SVG picture: fixed pivots,
// links, slider guides and blocks, the coupler body and its mark, and the
// path of the body point over the driver's travel.
#pragma once

#include <string>

#include "common/shared_state.h"

namespace kynex::cli {

// The picture of a record as the solver stage leaves it. World coordinates
// are kept (y upwards becomes y downwards by a change of sign), so a point of
// the picture is the point of the linkage at (x, -y). A unit, when given, is
// named in the picture.
std::string LinkageSvg(const SharedState& solved, const std::string& title,
                       const std::string& unit = "");

// Writes the picture through a temporary beside the target; false with a
// one-line reason in `why`.
bool WriteLinkageSvg(const SharedState& solved, const std::string& title, const std::string& path,
                     const std::string& unit, std::string& why);
bool WriteLinkageSvg(const SharedState& solved, const std::string& title, const std::string& path,
                     const std::string& unit = "");

}  // namespace kynex::cli
