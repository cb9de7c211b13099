// Random key storms: seeded random scripts through the whole program. No
// crash, no hang, and every data file left behind opens again.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "define/problem_files.h"
#include "tests/support/script_run.h"

namespace kynex {
namespace {

int StormCount() {
  const char* env = std::getenv("KYNEX_STORMS");
  return env ? std::atoi(env) : 3000;
}

// Keys the program knows, weighted towards the ones that move it on, a few
// it does not know, and clicks.
std::string RandomScript(std::mt19937& rng, int keys) {
  static const std::vector<std::pair<std::string, int>> choices = {
      {"type 1", 8},
      {"type 2", 6},
      {"type 3", 5},
      {"type 4", 4},
      {"type 5", 3},
      {"type 0", 3},
      {"type 9", 2},
      {"type .", 3},
      {"type -", 3},
      {"type y", 5},
      {"type n", 6},
      {"type Y", 1},
      {"type h", 3},
      {"type H", 1},
      {"type r", 3},
      {"type a", 2},
      {"type q", 1},
      {"type +", 1},
      {"key  ", 2},
      {"type \"", 1},
      {"type /", 1},
      {"key Enter", 14},
      {"key Esc", 3},
      {"key Backspace", 5},
      {"key Tab", 1},
      {"key F1", 8},
      {"key F2", 1},
      {"key F5", 1},
      {"key Up", 4},
      {"key Down", 5},
      {"key Left", 4},
      {"key Right", 5},
      {"key KpUp", 2},
      {"key KpDown", 2},
      {"key KpLeft", 2},
      {"key KpRight", 2},
      {"wait 3", 4},
      {"wait 20", 2},
      // The mouse: a name of the list, a field of the form, the map, a blank.
      {"doubleclick 20 63", 1},
      {"click 36 175", 2},
      {"click 300 200", 2},
      {"doubleclick 150 120", 1},
      {"wheel 2", 1},
      {"wheel -1 400 250", 1},
      {"click 639 349", 1},
  };
  int total = 0;
  for (const auto& c : choices) total += c.second;
  std::uniform_int_distribution<int> pick(0, total - 1);
  std::uniform_int_distribution<int> rare(0, 999);
  std::string script;
  for (int i = 0; i < keys; ++i) {
    if (rare(rng) < 2) {  // F10 ends the run: keep it rare
      script += "key F10\n";
      continue;
    }
    int r = pick(rng);
    for (const auto& c : choices) {
      if ((r -= c.second) < 0) {
        script += c.first + "\n";
        break;
      }
    }
  }
  return script;
}

void CopyExamples(const std::filesystem::path& folder) {
  for (const char* name : {"HOOD.kyx", "latest"})
    std::filesystem::copy_file(std::filesystem::path(KYNEX_SOURCE_DIR) / "examples" / name,
                               folder / name);
}

// Opens a data file with the program's own loader; a refusal waits for a
// key, which an empty script never gives.
bool Opens(const std::filesystem::path& folder, const std::string& name) {
  test::RunOptions o;
  o.folder = folder.string();
  o.firstStage = kStageDefine;
  bool loaded = false;
  o.stages = {{kStageDefine, [&](Context& ctx) {
                 ctx.st.currentFileName = name;
                 loaded = define::LoadProblemFile(ctx);
               }}};
  test::RunScript("", o);
  return loaded;
}

int gSeed = 0;
void OnHang(int) {
  char msg[96];
  const int n = snprintf(msg, sizeof msg, "key storm with seed %d hung\n", gSeed);
  (void)!write(2, msg, n);
  _exit(3);
}

// The seeds are dealt out in blocks, each a test of its own, so that a
// parallel test run spreads them over the cores. Block b takes the seeds
// after storms * b / kBlocks up to storms * (b + 1) / kBlocks.
constexpr int kBlocks = 30;

class KeyStorm : public testing::TestWithParam<int> {};

TEST_P(KeyStorm, RandomScriptsNeverCrashHangOrLeaveBrokenFiles) {
  signal(SIGALRM, OnHang);
  const int storms = StormCount();
  const int block = GetParam();
  const int first = storms * block / kBlocks + 1;
  const int last = storms * (block + 1) / kBlocks;
  for (int seed = first; seed <= last; ++seed) {
    gSeed = seed;
    std::mt19937 rng(seed);
    const std::string folder = test::TempFolder();
    CopyExamples(folder);
    const std::string script = RandomScript(rng, 300);
    // Kept beside the files, so that a failure can be replayed.
    std::ofstream(std::filesystem::path(folder) / "storm.script") << script;
    alarm(20);
    test::RunOptions options;
    options.folder = folder;
    const test::ScriptRun run = test::RunScript(script, options);
    alarm(0);
    ASSERT_TRUE(run.error.empty()) << "seed " << seed << ": " << run.error;
    ASSERT_TRUE(run.exitCode == 0) << "seed " << seed << " exit " << run.exitCode;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      ASSERT_NE(name.rfind(".kynex-", 0), 0u) << "seed " << seed << " left a temporary file";
      if (entry.path().extension() == ".kyx" && !Opens(folder, name)) {
        const std::string kept = "/tmp/kynex-storm-" + std::to_string(seed);
        std::filesystem::remove_all(kept);
        std::filesystem::copy(folder, kept);
        FAIL() << "seed " << seed << " left " << name << " that does not open; see " << kept;
      }
    }
    std::filesystem::remove_all(folder);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeyStorm, testing::Range(0, kBlocks));

}  // namespace
}  // namespace kynex
