// Where the screens work when they open on a problem file given on the
// command line: the file's folder, so that the list, `latest` and the saves
// are the ones beside the file; or, when that folder can not be written
// (an installed example), a folder that can, with the file read from where
// it is.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kynex {

struct ProblemFolder {
  std::string workIn;    // the working folder to enter
  std::string fileName;  // the name to load there: bare, or the file's whole path
};

// Whether the program may create files in a folder. Tests put another in
// its place (root writes anywhere); nullptr restores the real one.
using FolderWritableCheck = std::function<bool(const std::string& folder)>;
void SetFolderWritableCheck(FolderWritableCheck check);

// The file's folder when it can be written; otherwise the current folder,
// else the home folder, whichever can; the file's folder when none can
// (the saves then fail and say so). Nothing, with `error`, when the path
// names no folder that exists.
std::optional<ProblemFolder> ChooseProblemFolder(const std::string& path, std::string& error);

}  // namespace kynex
