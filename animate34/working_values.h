// The working values and step tables this stage keeps in the record, so that
// they survive like the rest of it and show in the state dump by name.
#pragma once

#include <string>
#include <vector>

#include "common/console.h"
#include "common/shared_state.h"

namespace kynex::animate34 {

inline double& Value(SharedState& st, const std::string& name) { return st.workingValues[name]; }

// A working value as last stored; 0 when none was.
inline double ValueOf(const SharedState& st, const std::string& name) {
  auto it = st.workingValues.find(name);
  return it == st.workingValues.end() ? 0.0 : it->second;
}

// A step table (indices 0..15); created filled with 0 on first use, so that
// entries a pass does not reach read as 0 until a pass writes them.
inline std::vector<double>& Table(SharedState& st, const std::string& name) {
  std::vector<double>& t = st.workingTables[name];
  if (t.size() < static_cast<std::size_t>(kStepTableSize)) t.resize(kStepTableSize, 0.0);
  return t;
}

// A point kept as a two-entry table {x, y}.
inline void StorePoint(SharedState& st, const std::string& name, Point p) {
  st.workingTables[name] = {p.x, p.y};
}
inline Point LoadPoint(const SharedState& st, const std::string& name) {
  auto it = st.workingTables.find(name);
  return it != st.workingTables.end() && it->second.size() >= 2
             ? Point{it->second[0], it->second[1]}
             : Point{};
}

}  // namespace kynex::animate34
