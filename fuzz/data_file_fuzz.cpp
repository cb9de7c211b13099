// Fuzzes what a user's folder can hold: a data file, and the file `latest`
// that names one. Every input gives a loaded problem or a clear refusal that
// leaves the problem as it was; never a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/console.h"
#include "define/problem_files.h"
#include "define/stage.h"
#include "platform/headless_display.h"

using namespace kynex;

namespace {

void Write(const char* name, const std::uint8_t* data, std::size_t size) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
}

bool TextsValid(const SharedState& st) {
  auto ok = [](const std::string& t) { return t.size() <= 8; };
  for (int p = 1; p <= 3; ++p)
    for (int c = kX; c <= kAngle; ++c)
      if (!ok(st.bodyText[p][c])) return false;
  return ok(st.leftPivotXText) && ok(st.leftPivotYText) && ok(st.rightPivotXText) &&
         ok(st.rightPivotYText) && ok(st.leftSliderTypeText) && ok(st.rightSliderTypeText) &&
         ok(st.leftSliderValueText) && ok(st.rightSliderValueText);
}

// Runs `steps` on a fresh record with a script; a refusal waits for a key
// that the script gives, so the run goes back to its question.
void Run(const std::string& script, bool throughLatest) {
  HeadlessDisplay display(DisplayKind::Ega, ParseScript(script));
  auto con = std::make_unique<Console>(display);
  SharedState st;
  Context ctx{st, *con};
  try {
    define::InitialiseProblem(ctx);
    define::CheckDisplay(ctx);
    const SharedState before = st;
    if (throughLatest) {
      define::ChooseProblem(ctx);
    } else {
      st.currentFileName = "input.kyx";
      const bool loaded = define::LoadProblemFile(ctx);
      if (!loaded) {
        SharedState expect = before;
        expect.currentFileName = st.currentFileName;
        if (!(st.bodyText == expect.bodyText && st.leftPivotXText == expect.leftPivotXText &&
              st.rightSliderValueText == expect.rightSliderValueText))
          std::abort();  // a refused file changed the problem
      } else if (st.caseNumber < 1 || st.caseNumber > 4) {
        std::abort();
      }
    }
    if (!TextsValid(st)) std::abort();
  } catch (const ProgramEnd&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char dir[] = "/tmp/kynex-fuzz-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses what the rest is.
  if (data[0] & 1) {
    Write("latest", data + 1, size - 1);
    Run("type n\nkey Enter\nkey x\n", true);
  } else {
    Write("input.kyx", data + 1, size - 1);
    Run("key x\n", false);
  }
  return 0;
}
