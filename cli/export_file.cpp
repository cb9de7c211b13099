#include "cli/export_file.h"

#include <fstream>

namespace kynex::cli {

bool WriteWholeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace kynex::cli
