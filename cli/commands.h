// The sub-commands of kynex: solve, map, animate, search, plot and convert,
// each on a problem file, each with its own options and runner.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "cli/search_command.h"
#include "kinematics/types.h"

namespace kynex::cli {

struct Grid {
  int width = 200;
  int height = 150;
};

struct Window {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool given = false;
};

// Each sub-command's options, with the sub-command they belong to.
struct SolveOptions {
  CLI::App* command = nullptr;
  std::string file;
  bool json = false;
  bool snap = false;  // four positions
};

struct MapOptions {
  CLI::App* command = nullptr;
  std::string file;
  kinematics::Hand side = kinematics::Hand::Left;
  Grid grid;
  Window window;
  std::string png, csv;
};

struct AnimateOptions {
  CLI::App* command = nullptr;
  std::string file;
  std::string gif, svg, dxf;
  bool smooth = false;  // with --gif
  int solution = 1;
};

struct PlotOptions {
  CLI::App* command = nullptr;
  std::string file;
  std::string png, svg;
  int solution = 1;
};

struct ConvertOptions {
  CLI::App* command = nullptr;
  std::string file;
  bool toJson = false;
  bool toKyx = false;
  std::string output;
};

// What the command line chose: every sub-command's options, and the runner
// of the one that was parsed (set by its callback; none without one).
struct CommandChoice {
  SolveOptions solve;
  MapOptions map;
  AnimateOptions animate;
  SearchOptions search;
  PlotOptions plot;
  ConvertOptions convert;
  int (*run)(const CommandChoice&) = nullptr;

  bool any() const { return run != nullptr; }
};

// Adds the sub-commands, with their options and checks, to `app`.
void AddCommands(CLI::App& app, CommandChoice& choice);

// Runs the sub-command chosen (any() must hold); returns the exit code (1
// for a file or a problem that can not be used, with its reason on standard
// error).
int RunCommand(const CommandChoice& choice);

// Parses "WxH" and "X0,Y0,X1,Y1"; throws CLI::ValidationError.
Grid ParseGrid(const std::string& text);
Window ParseWindow(const std::string& text);

}  // namespace kynex::cli
