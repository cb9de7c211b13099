// Writes a picture as a PNG file (libpng).
#pragma once

#include <string>

#include "common/console.h"

namespace kynex {

bool WritePng(const Picture& picture, const std::string& path);

}  // namespace kynex
