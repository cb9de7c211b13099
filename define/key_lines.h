// The lines that name the keys added to the form and the report, each on a
// row its screen leaves blank: row 24 of the form, row 25 of the help pages.
#pragma once

namespace kynex::define {

inline constexpr int kFormKeysRow = 24;
inline constexpr const char* kFormKeysLine =
    "     F2 map of a pivot or slider value    F3 positions 4 and 5    F4 search";
inline constexpr int kHelpKeysRow = 25;
inline constexpr const char* kHelpKeysLine =
    "Form: F2 map, F3 positions 4 and 5, F4 search.  Report: F2 whole check";

}  // namespace kynex::define
