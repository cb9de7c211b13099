// The sub-commands of kynex: solve, map, animate, plot and convert, each on
// a problem file.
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

// What the command line chose.
struct CommandChoice {
  CLI::App* solve = nullptr;
  CLI::App* map = nullptr;
  CLI::App* animate = nullptr;
  CLI::App* plot = nullptr;
  CLI::App* convert = nullptr;

  std::string file;
  bool json = false;         // solve
  bool snap = false;         // solve, four positions
  kinematics::Hand side = kinematics::Hand::Left;  // map
  Grid grid;                 // map
  Window window;             // map
  std::string png, csv;      // map; png also plot
  std::string gif, svg;      // animate; svg also plot
  std::string dxf;           // animate
  bool smooth = false;       // animate --gif
  int solution = 1;          // animate, plot
  SearchOptions search;
  bool toJson = false;       // convert
  bool toKyx = false;        // convert
  std::string output;        // convert

  bool any() const {
    return solve->parsed() || map->parsed() || animate->parsed() || plot->parsed() ||
           search.command->parsed() || convert->parsed();
  }
};

// Adds the sub-commands, with their options and checks, to `app`.
void AddCommands(CLI::App& app, CommandChoice& choice);

// Runs the sub-command chosen; returns the exit code (1 for a file or a
// problem that can not be used, with its reason on standard error).
int RunCommand(const CommandChoice& choice);

// Parses "WxH" and "X0,Y0,X1,Y1"; throws CLI::ValidationError.
Grid ParseGrid(const std::string& text);
Window ParseWindow(const std::string& text);

}  // namespace kynex::cli
