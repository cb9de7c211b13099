/*
 * Picks the folder to work in and the name to load from there. One writability check, held in a
 * single static that SetFolderWritableCheck can replace, judges the file's own folder first and
 * then the fallbacks. Only folders are tested, so a path to a missing file in an existing folder
 * still gives a result.
 */
#include "app/problem_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace kynex {

namespace {

namespace fs = std::filesystem;

// Creating a file takes both write and search permission on its folder, hence the two flags
// together.
bool RealFolderWritable(const std::string& folder) {
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// A static inside the function is built on first use, so a check can be set before or after the
// first choice.
FolderWritableCheck& Check() {
  static FolderWritableCheck check = RealFolderWritable;
  return check;
}

}  // namespace

void SetFolderWritableCheck(FolderWritableCheck check) {
  Check() = check ? std::move(check) : FolderWritableCheck(RealFolderWritable);
}

std::optional<ProblemFolder> ChooseProblemFolder(const std::string& path, std::string& error) {
  const fs::path p(path);
  // A bare name such as "HOOD.kyx" has an empty parent, which would fail the folder test below;
  // "." stands for it.
  const fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = "cannot open the folder of " + path + ": " +
            (ec ? ec.message() : std::string("No such file or directory"));
    return std::nullopt;
  }
  if (Check()(folder.string())) return ProblemFolder{folder.string(), p.filename().string()};
  // Made absolute because the caller is to enter another folder, where a relative path would no
  // longer lead to the file.
  const fs::path whole = fs::absolute(p, ec);
  const char* home = std::getenv("HOME");
  // An unset HOME, or a current folder that can not be read, gives an empty path, which the loop
  // skips.
  for (const fs::path& other : {fs::current_path(ec), home ? fs::path(home) : fs::path()}) {
    if (other.empty() || !fs::is_directory(other, ec) || !Check()(other.string())) continue;
    return ProblemFolder{other.string(), whole.string()};
  }
  return ProblemFolder{folder.string(), p.filename().string()};
}

}  // namespace kynex
