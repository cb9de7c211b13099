// Writes a picture as a PNG file (libpng), through a temporary beside the
// target (common/atomic_file.h).
#pragma once

#include <cstdio>
#include <string>

#include "common/console.h"

namespace kynex {

// False with a one-line reason in `why` ("cannot write PATH: REASON").
bool WritePng(const Picture& picture, const std::string& path, std::string& why);
bool WritePng(const Picture& picture, const std::string& path);

// The PNG into an open stream; false with the reason ("No space left on
// device") in `why`. libpng's own messages are not printed.
bool WritePngStream(const Picture& picture, std::FILE* file, std::string& why);

}  // namespace kynex
