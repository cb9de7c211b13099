// A picture encoded as a PNG on every core: the rows cut into strips, each
// strip deflated on its own thread, the strips joined into one zlib stream.
// For the large pictures of the map; the file is an ordinary PNG.
#pragma once

#include <string>
#include <vector>

#include "common/screen.h"
#include "map/worker_pool.h"

namespace kynex::map {

// The PNG file's bytes: 8-bit RGB, no interlace, every row unfiltered.
std::vector<unsigned char> EncodePng(const Picture& picture, WorkerPool& pool);

// EncodePng written to `path` through a temporary beside it
// (common/atomic_file.h); false when it cannot be written, with a one-line
// reason in `why`.
bool WritePng(const Picture& picture, const std::string& path, WorkerPool& pool, std::string& why);
bool WritePng(const Picture& picture, const std::string& path, WorkerPool& pool);

}  // namespace kynex::map
