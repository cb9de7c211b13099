// Reading back what the stage of cases 3 and 4 keeps in the record under
// names of its own (the working values and tables the state dump shows).
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/console.h"
#include "common/shared_state.h"

namespace kynex::animate34::test {

// A working value as last kept. A value the stage never kept fails the
// test and reads as NaN, so that no comparison can pass on it.
inline double ValueOf(const SharedState& st, const std::string& name) {
  auto it = st.workingValues.find(name);
  if (it != st.workingValues.end()) return it->second;
  ADD_FAILURE() << "no working value " << name;
  return std::numeric_limits<double>::quiet_NaN();
}

// A point kept as a two-entry table {x, y}; a missing one fails the test and
// reads as NaN.
inline Point LoadPoint(const SharedState& st, const std::string& name) {
  auto it = st.workingTables.find(name);
  if (it != st.workingTables.end() && it->second.size() >= 2)
    return Point{it->second[0], it->second[1]};
  ADD_FAILURE() << "no kept point " << name;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  return Point{kNaN, kNaN};
}

}  // namespace kynex::animate34::test
