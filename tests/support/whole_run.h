// A whole run of the program on a problem file: opened from the list, saved
// unchanged, sketch and report accepted, each animation pass ended by a key,
// and back in the form. Shared by the animation stages' tests.
#pragma once

#include <string>
#include <vector>

#include "tests/support/script_run.h"

namespace kynex::test {

// A data file: the case, then the seventeen field texts.
struct ProblemFile {
  const char* name;
  std::vector<const char*> items;
  bool twoModes;
};

// Writes NAME.kyx into `folder`, one quoted item per line.
void WriteProblemFile(const std::string& folder, const ProblemFile& p);

// Runs the problem in a fresh folder. Shots: `pass1`, and for two modes
// `pass2` and the explanation `page`, then `back` (the form again).
ScriptRun RunThroughAnimation(const ProblemFile& p);

// The form came back on the same problem, the animation flags cleared.
void ExpectBackInForm(const ScriptRun& run, const ProblemFile& p);

}  // namespace kynex::test
