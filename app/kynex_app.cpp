#include "app/kynex_app.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "animate12/animation.h"
#include "animate34/animation34.h"
#include "define/steps.h"
#include "platform/headless_display.h"
#include "platform/state_json.h"
#include "solve/solver.h"
#ifdef KYNEX_WITH_SDL
#include "platform/sdl/window_display.h"
#endif

namespace kynex {

StageTable AllStages() {
  return StageTable{
      {"kynex", define::Main},
      {"kynex2", solve::Main},
      {"kynex3", animate12::Main},
      {"kynex4", animate34::Main},
  };
}

namespace {

constexpr const char* kUsage =
    "usage: kynex                 open the window\n"
    "       kynex --headless --script FILE [--display ega|cga|none] [--shots DIR]\n"
    "             [--dump-state FILE]\n";

struct Options {
  bool headless = false;
  std::string script;
  DisplayKind display = DisplayKind::Ega;
  std::string shots;
  std::string dumpState;
};

std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      auto v = value();
      if (!v) return std::nullopt;
      o.script = *v;
    } else if (a == "--shots") {
      auto v = value();
      if (!v) return std::nullopt;
      o.shots = *v;
    } else if (a == "--dump-state") {
      auto v = value();
      if (!v) return std::nullopt;
      o.dumpState = *v;
    } else if (a == "--display") {
      auto v = value();
      if (!v) return std::nullopt;
      if (*v == "ega")
        o.display = DisplayKind::Ega;
      else if (*v == "cga")
        o.display = DisplayKind::Cga;
      else if (*v == "none")
        o.display = DisplayKind::TextOnly;
      else {
        error = "unknown display '" + *v + "' (ega, cga or none)";
        return std::nullopt;
      }
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  if (o.headless && o.script.empty()) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  if (!o.headless && (!o.script.empty() || !o.shots.empty() || !o.dumpState.empty())) {
    error = "--script, --shots and --dump-state need --headless";
    return std::nullopt;
  }
  return o;
}

int RunOn(Display& display, const Options& o) {
  auto st = std::make_unique<SharedState>();
  auto con = std::make_unique<Console>(display);
  Context ctx{*st, *con};
  int code = 0;
  try {
    code = RunStages(ctx, AllStages(), "kynex");
  } catch (const std::exception& e) {
    // Failures the program does not handle end it with the console's message.
    std::cerr << "kynex: " << e.what() << "\n";
    code = 1;
  }
  // A headless run that ends in failure shows what the screen said, or
  // nobody would see it.
  if (code != 0 && o.headless) {
    for (std::string row : con->VisibleRowsUtf8()) {
      row.erase(row.find_last_not_of(' ') + 1);
      if (!row.empty()) std::cerr << row << "\n";
    }
  }
  if (!o.dumpState.empty()) {
    std::ofstream out(o.dumpState);
    out << StateToJson(*st).dump(2) << "\n";
    if (!out) {
      std::cerr << "kynex: cannot write " << o.dumpState << "\n";
      code = code ? code : 1;
    }
  }
  return code;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<Options> o = Parse(args, error);
  if (!o) {
    std::cerr << "kynex: " << error << "\n" << kUsage;
    return 2;
  }
  if (o->headless) {
    std::ifstream in(o->script);
    if (!in) {
      std::cerr << "kynex: cannot read the script " << o->script << "\n";
      return 2;
    }
    std::vector<ScriptStep> script;
    try {
      script = ParseScript(in);
    } catch (const std::exception& e) {
      std::cerr << "kynex: " << o->script << ": " << e.what() << "\n";
      return 2;
    }
    HeadlessDisplay display(o->display, std::move(script));
    if (!o->shots.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(o->shots, ec);
    }
    display.SetShotFolder(o->shots);
    return RunOn(display, *o);
  }
#ifdef KYNEX_WITH_SDL
  std::unique_ptr<Display> window = OpenWindowDisplay(error);
  if (!window) {
    std::cerr << "kynex: " << error << "\n";
    return 1;
  }
  return RunOn(*window, *o);
#else
  std::cerr << "kynex: this build has no window; run it headless: kynex --headless --script FILE\n";
  return 1;
#endif
}

}  // namespace kynex
