// kynex.search: the best linkages with both sides' parameters free, as
// `kynex search --json` finds and prints them, its options checked by the
// command line's own parser.
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/search_command.h"
#include "python/bindings.h"
#include "search/pair_search.h"
#include "search/positions_search.h"

namespace kynex::python {

namespace {

// The command line's options by the names of the arguments here.
constexpr std::pair<const char*, const char*> kArguments[] = {
    {"left-region", "left_region"},
    {"right-region", "right_region"},
    {"min-transmission", "min_transmission"},
    {"class", "linkage_class"},
    {"allow-two-modes", "allow_two_modes"},
    {"min-length", "min_length"},
    {"max-length", "max_length"}};

// The command line's message, naming the arguments as Python passes them.
std::string InArgumentNames(std::string why) {
  // The table is applied while the dashes are still there, since the search is for "--left-region"
  // with them. Stripping first would leave an option at the start of the message under its command
  // line name.
  for (const auto& [option, argument] : kArguments) {
    const std::string o = std::string("--") + option;
    // Looks again from the start after each replacement, so every mention is renamed. It ends
    // because no argument name contains a dashed option.
    for (std::size_t at; (at = why.find(o)) != std::string::npos;)
      why.replace(at, o.size(), argument);
  }
  // For options missing from the table, whose names differ only by the dashes: a message starting
  // with "--grid" then starts with "grid".
  if (why.rfind("--", 0) == 0) why.erase(0, 2);
  return why;
}

// Joins the numbers with commas as the option expects them: (1, 2, 4, 3) becomes "1,2,4,3". The 0
// leaves the length open, as a crank's region has four numbers and a slider's two; a wrong count
// is not caught here.
std::string RegionText(const py::object& region, const char* what) {
  const py::sequence r = SequenceOf(region, 0, what, "(x0, y0, x1, y1) or (lo, hi)");
  std::string text;
  for (std::size_t i = 0; i < py::len(r); ++i)
    text += (i ? "," : "") + NumberText(NumberOf(r[i], what));
  return text;
}

// Goes from arguments to words, to parsed options, to a request, to a result and back to Python as
// JSON. Only the search itself runs without the GIL; the steps around it handle Python objects and
// need it.
py::object Search(const ProblemValue& v, const py::object& leftRegion,
                  const py::object& rightRegion, const py::object& grid,
                  const py::object& minTransmission, const py::object& linkageClass,
                  const py::object& top, bool allowTwoModes, const py::object& minLength,
                  const py::object& maxLength, const std::string& rank, const py::object& threads) {
  // The options as the command line's words, read by its own parser: the
  // same checks, the same messages. The file is never read.
  std::vector<std::string> words = {"search", "-"};
  // Name and value go in as two words, as a shell would pass them.
  const auto option = [&words](const char* name, const std::string& value) {
    words.push_back(name);
    words.push_back(value);
  };
  // An argument left at None adds no word at all, so the parser sees the option as not given.
  if (!leftRegion.is_none()) option("--left-region", RegionText(leftRegion, "left_region"));
  if (!rightRegion.is_none()) option("--right-region", RegionText(rightRegion, "right_region"));
  option("--grid", WholeNumberText(grid, "grid"));
  option("--min-transmission", NumberText(NumberOf(minTransmission, "min_transmission")));
  if (!linkageClass.is_none()) option("--class", py::str(linkageClass));
  option("--top", WholeNumberText(top, "top"));
  // A flag, so it is one word with no value behind it; for False it is left out.
  if (allowTwoModes) words.push_back("--allow-two-modes");
  option("--min-length", NumberText(NumberOf(minLength, "min_length")));
  if (!maxLength.is_none()) option("--max-length", NumberText(NumberOf(maxLength, "max_length")));
  option("--rank", rank);
  if (!threads.is_none()) option("--threads", WholeNumberText(threads, "threads"));

  // A new parser and new options for each call, so nothing set by one search is left over in the
  // next.
  CLI::App app;
  cli::SearchOptions o;
  cli::AddSearchCommand(app, o);
  // CLI11 takes a vector of words last first, because it reads from the back. "search" therefore
  // has to be the last element to be read first.
  std::vector<std::string> reversed(words.rbegin(), words.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    throw py::value_error(InArgumentNames(e.what()));
  }
  search::SearchRequest request;
  // The second round of checks, now with the problem at hand. An empty text means the request is
  // filled and can be run.
  const std::string fault = cli::RequestFor(o, v.problem, request);
  if (!fault.empty()) throw py::value_error(InArgumentNames(fault));
  // Four or five positions: the candidates on the curve or the Burmester
  // linkages, as the command line searches them.
  const bool more = v.problem.positionCount() > 3;
  // Only one of the two results is filled. The same flag picks the search here and the printer at
  // the end, so the one left empty is never printed.
  search::SearchResult result;
  search::PositionsSearchResult positions;
  {
    // From here to the end of the block no Python object may be touched. The closure works on the
    // request, the results and a pool, which are all C++ values.
    py::gil_scoped_release free;
    const auto run = [&](map::WorkerPool& pool) {
      if (more)
        positions = search::SearchPositions(request, pool);
      else
        result = search::Search(request, pool);
    };
    if (o.threads == 0) {
      // Taken after the GIL is given up: waiting for the lock with the GIL held would stop the
      // other Python threads meanwhile. kynex.map takes the same lock, so maps and searches on the
      // shared pool run one after another.
      const std::lock_guard<std::mutex> one(SharedPoolLock());
      run(SharedPool());
    } else {
      // A pool of this call alone needs no lock, and it ends with the block.
      map::WorkerPool pool(o.threads);
      run(pool);
    }
  }
  return ToPython(more ? cli::PositionsSearchJson(request, positions, v.unit)
                       : cli::SearchJson(request, result, v.unit),
                  "SearchResult");
}

}  // namespace

// Everything after the problem has to be passed by name. The defaults of grid, min_transmission,
// top, min_length and rank are sent as words like any other value, so a change to the command
// line's own defaults does not reach Python.
void BindSearch(py::module_& m) {
  m.def("search", &Search, py::arg("problem"), py::kw_only(), py::arg("left_region") = py::none(),
        py::arg("right_region") = py::none(), py::arg("grid") = 50,
        py::arg("min_transmission") = 40.0, py::arg("linkage_class") = py::none(),
        py::arg("top") = 10, py::arg("allow_two_modes") = false, py::arg("min_length") = 0.0,
        py::arg("max_length") = py::none(), py::arg("rank") = "transmission",
        py::arg("threads") = py::none(),
        "The best linkages of the problem with both sides' parameters free, as\n"
        "`kynex search --json` finds and prints them (its options by the same names:\n"
        "left_region=(x0, y0, x1, y1) for a crank's pivot or (lo, hi) for a slider's\n"
        "value, grid, min_transmission, linkage_class, top, allow_two_modes,\n"
        "min_length, max_length, rank='transmission' | 'compact', threads): a\n"
        "SearchResult with grid, regions, scale, counts and linkages, each a solution\n"
        "as kynex solve prints it with its problem, number and score; no linkages\n"
        "when none meets the criteria (counts tell why). Runs on every core without\n"
        "the GIL; ValueError with the command line's message for an option it refuses.\n"
        "Four positions: the pivots are points of the centre-point curve in the\n"
        "regions, five: the Burmester linkages in them; each linkage then as kynex\n"
        "solve prints one of more positions, in full precision, not refined.");
}

}  // namespace kynex::python
