// Reading back what the stage of cases 3 and 4 keeps in the record under
// names of its own (the working values and tables the state dump shows).
#pragma once

#include <string>

#include "common/console.h"
#include "common/shared_state.h"

namespace kynex::animate34::test {

// A working value as last kept; 0 when none was.
inline double ValueOf(const SharedState& st, const std::string& name) {
  auto it = st.workingValues.find(name);
  return it == st.workingValues.end() ? 0.0 : it->second;
}

// A point kept as a two-entry table {x, y}; (0, 0) when none was.
inline Point LoadPoint(const SharedState& st, const std::string& name) {
  auto it = st.workingTables.find(name);
  return it != st.workingTables.end() && it->second.size() >= 2
             ? Point{it->second[0], it->second[1]}
             : Point{};
}

}  // namespace kynex::animate34::test
