// Problem data files (*.kyx) and the record of the file saved last.
#pragma once

#include <string>

#include "common/stage.h"

namespace kynex::define {

// The name a typed name stands for: cut before its first "." and given the
// ".kyx" extension; any folder part is dropped, so that data files stay in
// the working folder.
std::string DataFileName(const std::string& typed);

// Reads the file named currentFileName into the case and the field texts.
// A file that can not be opened or is not in the format loads nothing and
// is reported on the screen (a key continues); the result says which. For a
// file not in the format, `trouble` (when given) receives the line that is
// not and why: "line 6 (position 2 y): This entry is blank.".
bool LoadProblemFile(Context& ctx, std::string* trouble = nullptr);

}  // namespace kynex::define
