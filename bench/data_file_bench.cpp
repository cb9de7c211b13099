// Reading a data file: the reader on its own (what the fuzzer and the
// command line call), and a fresh console on the headless display loading
// the same file, as every fuzz input did before the reader stood apart.
#include <benchmark/benchmark.h>

#include <memory>

#include "common/console.h"
#include "common/text_files.h"
#include "define/data_file.h"
#include "define/problem_files.h"
#include "platform/headless_display.h"

namespace kynex {
namespace {

const std::string kHood = std::string(KYNEX_SOURCE_DIR) + "/examples/HOOD.kyx";

void BM_ParseDataFile(benchmark::State& state) {
  const std::optional<TextFileData> file = ReadTextFile(kHood);
  if (!file) return state.SkipWithError("no example file");
  for (auto _ : state) {
    const define::DataFileReading r = define::ParseDataFile(*file);
    benchmark::DoNotOptimize(r.problem->caseNumber);
  }
}
BENCHMARK(BM_ParseDataFile);

void BM_LoadDataFileOnAFreshConsole(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessDisplay display(DisplayKind::Ega, {});
    auto con = std::make_unique<Console>(display);
    SharedState st;
    Context ctx{st, *con};
    st.displayKind = kDisplayEga;
    con->SetScreenMode(kModeEga);
    st.currentFileName = kHood;
    benchmark::DoNotOptimize(define::LoadProblemFile(ctx));
  }
}
BENCHMARK(BM_LoadDataFileOnAFreshConsole);

}  // namespace
}  // namespace kynex
