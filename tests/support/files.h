// Files of the tests: whole files read and written, data files as the
// program writes them, and a working folder of a test's own.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kynex::test {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A data file as the program writes it: one quoted item per line, CR LF.
inline std::string DataFile(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += "\"" + item + "\"\r\n";
  return out;
}

// A fresh empty temporary folder (removed when the process ends).
std::string TempFolder();

// Works in `folder` (a fresh temporary one by default) while it lives, then
// goes back to the folder it started in.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder = TempFolder()) : path_(folder) {
    std::filesystem::current_path(path_);
  }
  ~WorkingFolder() {
    std::error_code ec;
    std::filesystem::current_path(saved_, ec);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path saved_ = std::filesystem::current_path();
  std::filesystem::path path_;
};

}  // namespace kynex::test
