// Running the command line in-process, in a folder of its own, and the
// problem files the sub-command tests read.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kynex_app.h"
#include "tests/e2e/window_xvfb.h"
#include "tests/support/files.h"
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

using test::ReadWholeFile;

// Each test in a fresh folder, left again at its end.
struct InFolder : ::testing::Test {
  test::WorkingFolder here;
  std::string folder = here.path().string();
};

// A problem file: the case, then the seventeen field texts, one quoted
// item per line.
inline void WriteProblem(const std::string& path, const std::vector<std::string>& items) {
  test::WriteWholeFile(path, test::DataFile(items));
}

// Linkages worked out by hand through three positions: a four-bar with links
// 1.5, 3.5, 2.5 on pivots (0, 0), (4, 0), the same with position 2 reached
// only in the other assembly mode, and a crank of 1.5 with a connecting link
// of 4 on a guide at 80 degrees.
inline const std::vector<std::string> kFourBar = {
    "1",      "1.9131", "2.9261", "37.252", "1.5228", "3.0285", "33.674", "0.8231",  "2.8977",
    "30.893", "0",      "0",      "4",      "0",      "1",      "1",      "?      ", "?      "};
inline const std::vector<std::string> kTwoModes = {
    "1",      "1.9131", "2.9261", "37.252", "2.0698", "0.6251", "-42.408", "0.8231",  "2.8977",
    "30.893", "0",      "0",      "4",      "0",      "1",      "1",       "?      ", "?      "};
inline const std::vector<std::string> kSlider = {
    "2",      "2.1043", "2.3885", "52.483",  "2.0487",  "2.8295", "39.973", "2.0453", "2.6949",
    "22.802", "0",      "0",      "?      ", "?      ", "1",      "1",      "80",     "?      "};

// Case 3: a crank of 2 about (10, 0) and a coupler of 13 to a pin on a guide
// at 73.3 degrees; case 4: a coupler of 8 between guides at 63.4 and 45
// degrees; each also with position 2 on the other root, in the other mode.
inline const std::vector<std::string> kSliderLeft = {
    "3",       "5.4828", "13.1066", "-41.894", "5.4166",  "12.9578",
    "-46.321", "5.1801", "12.2068", "-48.105", "?      ", "?      ",
    "10",      "0",      "1",       "1",       "?      ", "73.3008"};
inline const std::vector<std::string> kSliderLeftTwoModes = {
    "3",      "5.4828", "13.1066", "-41.894", "-1.4598", "-4.6248",
    "58.759", "5.1801", "12.2068", "-48.105", "?      ", "?      ",
    "10",     "0",      "1",       "1",       "?      ", "73.3008"};
inline const std::vector<std::string> kTwoSliders = {
    "4",      "0.9011",  "1.1992",  "35.891",  "1.6554",  "2.4733", "31.788", "2.9106", "4.5736",
    "24.411", "?      ", "?      ", "?      ", "?      ", "1",      "1",      "45",     "63.4349"};
inline const std::vector<std::string> kTwoSlidersTwoModes = {
    "4",      "0.9011",  "1.1992",  "35.891",  "1.4487",  "0.0591", "-75.951", "2.9106", "4.5736",
    "24.411", "?      ", "?      ", "?      ", "?      ", "1",      "1",       "45",     "63.4349"};

inline const std::string kHood = std::string(KYNEX_SOURCE_DIR) + "/examples/HOOD.kyx";

}  // namespace kynex::cli_test
