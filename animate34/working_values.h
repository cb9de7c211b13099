// The working values and step tables this stage keeps in the record under
// names of their own, so that they survive like the rest of it and show in
// the state dump by name. The stage passes its values along itself and never
// reads a kept value back.
#pragma once

#include <string>
#include <vector>

#include "common/console.h"
#include "common/shared_state.h"

namespace kynex::animate34 {

inline void KeepValue(SharedState& st, const std::string& name, double value) {
  st.workingValues[name] = value;
}

// A point kept as a two-entry table {x, y}.
inline void KeepPoint(SharedState& st, const std::string& name, Point p) {
  st.workingTables[name] = {p.x, p.y};
}

// A step table of this stage (indices 0..15), which a pass fills and its
// display draws from, like the record's own step tables. Created filled with
// 0 on first use, so that entries a pass does not reach read as 0 until a
// pass writes them.
inline std::vector<double>& NamedStepTable(SharedState& st, const std::string& name) {
  std::vector<double>& t = st.workingTables[name];
  if (t.size() < static_cast<std::size_t>(kStepTableSize)) t.resize(kStepTableSize, 0.0);
  return t;
}

}  // namespace kynex::animate34
