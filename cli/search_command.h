// kynex search: the best linkages of a problem file with both sides'
// parameters free in a region each, as text or JSON.
#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "search/positions_search.h"
#include "search/search_request.h"

namespace kynex::cli {

struct SearchOptions {
  CLI::App* command = nullptr;
  std::string file;
  std::optional<search::Region> left, right;  // nothing: the default region
  int grid = search::kDefaultGrid;
  double minTransmissionDeg = 40;
  std::string linkageClass;  // empty: any
  int top = 10;
  bool allowTwoModes = false;
  double minLength = 0;
  std::optional<double> maxLength;
  std::string rank = "transmission";
  unsigned threads = 0;  // 0: one per core
  bool json = false;
};

// Adds `search` to `app`; its options go to `options`.
void AddSearchCommand(CLI::App& app, SearchOptions& options);

// The search `options` ask for on `problem`, or the reason it can not be
// made (its message on the command line; "" when it can).
std::string RequestFor(const SearchOptions& options, const kinematics::Problem& problem,
                       search::SearchRequest& request);

// What `search --json` prints: the grid, both regions, the scale, the
// counts, and each linkage found as `solve --json` prints it with its rank
// (its problem with the `unit`, when the problem names one).
nlohmann::json SearchJson(const search::SearchRequest& request, const search::SearchResult& result,
                          const std::string& unit = "");

// The same for four or five positions: each linkage as `solve --json`
// prints a solution of more positions, with its problem and its rank.
nlohmann::json PositionsSearchJson(const search::SearchRequest& request,
                                   const search::PositionsSearchResult& result,
                                   const std::string& unit);

// Exit code: 0 with at least one linkage, 1 with none (the counts of what
// failed on standard error) or a file that cannot be used.
int RunSearch(const SearchOptions& options);

}  // namespace kynex::cli
