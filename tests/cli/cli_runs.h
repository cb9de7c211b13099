// Running the command line in-process, in a folder of its own, and the
// problem files the sub-command tests read.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/kynex_app.h"
#include "tests/e2e/window_xvfb.h"
#include "tests/support/script_run.h"

namespace kynex::cli_test {

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

// The command line run in the current folder, what it printed kept.
inline Outcome RunKynex(const std::vector<std::string>& args) {
  Outcome o;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  o.code = RunProgram(args);
  o.out = testing::internal::GetCapturedStdout();
  o.err = testing::internal::GetCapturedStderr();
  return o;
}

// Each test in a fresh folder, left again at its end.
struct InFolder : ::testing::Test {
  std::filesystem::path saved = std::filesystem::current_path();
  std::string folder = test::TempFolder();
  void SetUp() override { std::filesystem::current_path(folder); }
  void TearDown() override { std::filesystem::current_path(saved); }
};

// A problem file: the case, then the seventeen field texts, one quoted
// item per line.
inline void WriteProblem(const std::string& path, const std::vector<std::string>& items) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& item : items) out << '"' << item << "\"\r\n";
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Linkages worked out by hand through three positions: a four-bar with links
// 1.5, 3.5, 2.5 on pivots (0, 0), (4, 0), the same with position 2 reached
// only in the other assembly mode, and a crank of 1.5 with a connecting link
// of 4 on a guide at 80 degrees.
inline const std::vector<std::string> kFourBar = {
    "1", "1.9131", "2.9261", "37.252", "1.5228", "3.0285", "33.674", "0.8231", "2.8977",
    "30.893", "0", "0", "4", "0", "1", "1", "?      ", "?      "};
inline const std::vector<std::string> kTwoModes = {
    "1", "1.9131", "2.9261", "37.252", "2.0698", "0.6251", "-42.408", "0.8231", "2.8977",
    "30.893", "0", "0", "4", "0", "1", "1", "?      ", "?      "};
inline const std::vector<std::string> kSlider = {
    "2", "2.1043", "2.3885", "52.483", "2.0487", "2.8295", "39.973", "2.0453", "2.6949",
    "22.802", "0", "0", "?      ", "?      ", "1", "1", "80", "?      "};

inline const std::string kHood = std::string(KYNEX_SOURCE_DIR) + "/examples/HOOD.kyx";

}  // namespace kynex::cli_test
