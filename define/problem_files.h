// Problem data files (*.kyx) and the record of the file saved last.
#pragma once

#include <string>

#include "common/stage.h"

namespace kynex::define {

// The name a typed name stands for: cut before its first "." and given the
// ".kyx" extension; any folder part is dropped, so that data files stay in
// the working folder (the name dialogs refuse a name with a folder).
std::string DataFileName(const std::string& typed);

// Reads the file named currentFileName (define/data_file.h) into the case
// and the field texts. A file that can not be opened or is not in the
// format loads nothing and is reported on the screen (a key continues); the
// result says which.
bool LoadProblemFile(Context& ctx);

}  // namespace kynex::define
