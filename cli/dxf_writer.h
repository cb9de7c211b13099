// A solved linkage as a CAD drawing (DXF, through dxflib): each body
// position on a layer of its own (links as lines, joints as circles, a
// slider's guide as a line and its block as four lines, the body's reference
// point and its angle line), the fixed pivots on the ground layer and the
// body point's path over the travel on a layer of its own; the drawing's
// units from the problem's unit.
#pragma once

#include <string>

#include "kinematics/types.h"

namespace kynex::cli {

inline constexpr const char* kGroundLayer = "GROUND";
inline constexpr const char* kPathLayer = "BODY-PATH";
// "POSITION-1", "POSITION-2", "POSITION-3".
std::string PositionLayer(int position);

// The $INSUNITS code of a unit name ("mm", "m", "in", ...; 0 for none or a
// unit the format has no code for).
int DxfUnitCode(const std::string& unit);

// The drawing as DXF text; empty when dxflib could not make it.
std::string LinkageDxf(const kinematics::Linkage& linkage, const std::string& unit);

}  // namespace kynex::cli
