/*
 * Passes a finished export to WriteFileAtomically, dropping its reason and returning only success.
 */
#include "cli/export_file.h"

#include "common/atomic_file.h"

namespace kynex::cli {

bool WriteWholeFile(const std::string& path, const std::string& content) {
  std::string why;
  return WriteFileAtomically(path, content, why);
}

}  // namespace kynex::cli
