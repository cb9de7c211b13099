// Writing a finished export to its file.
#pragma once

#include <string>

namespace kynex::cli {

// The whole of `content` into `path`, through a temporary beside it
// (common/atomic_file.h); false when it could not be written.
bool WriteWholeFile(const std::string& path, const std::string& content);

}  // namespace kynex::cli
