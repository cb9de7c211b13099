/*
 * Turns the parsed options into a search over both sides' regions, runs it and prints the linkages
 * found, best first. RequestFor joins the options and the loaded problem into one SearchRequest or
 * gives a reason for refusing, and a worker pool then carries out the search. RunSearch deals with
 * up to three positions itself and hands larger problems to RunPositionsSearch, which goes through
 * the same steps with results of another shape. Both print text or JSON to standard output, flush
 * it, and finish with a failure when nothing was found.
 */
#include "cli/search_command.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <numbers>

#include <nlohmann/json.hpp>

#include "cli/command_text.h"
#include "cli/positions_solve.h"
#include "cli/problem_loading.h"
#include "cli/solve_output.h"
#include "kinematics/coupler.h"
#include "kinematics/position_motion.h"
#include "map/worker_pool.h"
#include "search/pair_search.h"

namespace kynex::cli {

namespace {

using kinematics::Hand;
using kinematics::LinkageClass;
using kinematics::SideKind;
using nlohmann::json;

// The names that --class accepts come from this list, and its order is the order in which the help
// and the error message show them. A class left out here can not be asked for by name.
constexpr LinkageClass kClasses[] = {
    LinkageClass::CrankRocker,  LinkageClass::DoubleCrank,  LinkageClass::DoubleRocker,
    LinkageClass::TripleRocker, LinkageClass::ChangePoint,  LinkageClass::CrankSlider,
    LinkageClass::RockerSlider, LinkageClass::DoubleSlider, LinkageClass::ParallelSlider};

// A class by its name, with a hyphen standing for the blank of "change point".
std::optional<LinkageClass> ClassNamed(std::string name) {
  // Blanks replace hyphens in the typed name and, below, in the class's own word, so it does not
  // matter which of the two the word is spelled with. The case of the letters still counts.
  for (char& ch : name)
    if (ch == '-') ch = ' ';
  for (LinkageClass c : kClasses) {
    std::string word(kinematics::LinkageClassWord(c));
    for (char& ch : word)
      if (ch == '-') ch = ' ';
    if (word == name) return c;
  }
  return std::nullopt;
}

// Writes the words with hyphens for blanks, so that a name copied from the help is a single word
// on the command line. ClassNamed takes it back because it levels hyphens and blanks.
std::string ClassNames() {
  std::string s;
  for (LinkageClass c : kClasses) {
    std::string word(kinematics::LinkageClassWord(c));
    for (char& ch : word)
      if (ch == ' ') ch = '-';
    s += (s.empty() ? "" : ", ") + word;
  }
  return s;
}

// Takes the text as a whole or not at all: from_chars has to stop at the last character, so "1.5x"
// fails, as do an empty text, a leading blank or plus sign, and a number too large for a double.
// It does read "inf" and "nan", hence the test for a finite value.
bool ReadNumber(std::string_view text, double& v) {
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, v);
  return ec == std::errc() && p == end && std::isfinite(v);
}

// "X0,Y0,X1,Y1" for a crank's rectangle, "LO,HI" for a slider's range.
search::Region ParseRegion(const std::string& option, const std::string& text) {
  double v[4] = {0, 0, 0, 0};
  int n = 0;
  std::size_t start = 0;
  bool ok = true;
  // Reads one number per turn, n counting them. "1,2,3,4" leaves by the break with n at 4, as no
  // comma follows the last number; in "1,2,3,4,5" a comma follows the fourth, which clears ok. A
  // trailing comma, as in "1,2,", leaves an empty third piece that ReadNumber refuses.
  while (ok && n < 4) {
    const std::size_t comma = text.find(',', start);
    const std::size_t end = comma == std::string::npos ? text.size() : comma;
    ok = ReadNumber(std::string_view(text).substr(start, end - start), v[n++]);
    if (comma == std::string::npos) break;
    start = comma + 1;
    if (n == 4) ok = false;  // more than four numbers
  }
  // One or three numbers read well but describe no region, so the count is tested too. The problem
  // file is not loaded yet at this point, so both forms pass here for either side.
  if (!ok || (n != 2 && n != 4))
    throw CLI::ValidationError(option, "'" + text +
                                           "' is not X0,Y0,X1,Y1 (a fixed pivot) or LO,HI (a "
                                           "slider's value)");
  // A slider's range goes into the x fields with the y fields at zero: "10,80" becomes {10, 0, 80,
  // 0}. RegionJson relies on this layout.
  return n == 4 ? search::Region{v[0], v[1], v[2], v[3]} : search::Region{v[0], 0, v[1], 0};
}

// Six significant digits for the printed lines: 12.3456789 gives 12.3457. Negative zero would
// print as "-0", so it is replaced.
std::string G(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  const std::string s = buf;
  return s == "-0" ? "0" : s;
}

const char* HandName(Hand h) { return h == Hand::Left ? "left" : "right"; }

// The side's searched value and, for a crank, its length.
std::string SideText(const kinematics::Problem& p, const kinematics::Linkage& l, Hand h) {
  const kinematics::Side& s = p.side(h);
  const kinematics::SideSolution& solved = l.side(h);
  const std::string hand = HandName(h);
  // The problem's side holds the value that was searched, the solved side what followed from it.
  // For a pin slider the coordinate in brackets is that of the pin in position 1, pins[0].
  switch (s.kind) {
    case SideKind::Crank:
      return hand + " pivot (" + G(s.pivot.x) + ", " + G(s.pivot.y) + "), crank " +
             G(solved.length);
    case SideKind::GuideAngle:
      return hand + " guide angle " + G(s.value);
    case SideKind::PinX:
      return hand + " pin x " + G(s.value) + " (pin y " + G(solved.pins[0].y) + ")";
    case SideKind::PinY:
      return hand + " pin y " + G(s.value) + " (pin x " + G(solved.pins[0].x) + ")";
  }
  return hand;
}

// `what`: what a side's candidates are ("grid points", "curve points", ...).
std::string CountsText(const search::SearchCounts& c, const std::string& what = "grid points") {
  // Serves both under a list of linkages and in the message when none was kept, where it shows
  // which criterion turned the linkages away.
  return std::to_string(c.pairs) + " pairs of " + what + ", " + std::to_string(c.unsolved) +
         " with a side unsolved; " + std::to_string(c.linkages) +
         " linkages checked: " + std::to_string(c.pinsCoincide) + " pins coincide, " +
         std::to_string(c.verdict) + " verdict, " + std::to_string(c.transmission) +
         " transmission angle, " + std::to_string(c.length) + " link length, " +
         std::to_string(c.linkageClass) + " class, " + std::to_string(c.kept) + " kept";
}

json CountsJson(const search::SearchCounts& c) {
  return {{"pairs", c.pairs},       {"unsolved", c.unsolved},
          {"linkages", c.linkages}, {"pinsCoincide", c.pinsCoincide},
          {"verdict", c.verdict},   {"transmission", c.transmission},
          {"length", c.length},     {"linkageClass", c.linkageClass},
          {"kept", c.kept}};
}

json RegionJson(const kinematics::Problem& p, Hand h, const search::Region& r) {
  // Gives the numbers in the order in which the region options take them: four for a crank, and
  // for a slider the two x fields that ParseRegion fills.
  if (p.side(h).kind == SideKind::Crank) return json::array({r.x0, r.y0, r.x1, r.y1});
  return json::array({r.x0, r.x1});
}

// Every digit: a pivot on the centre-point curve, or a Burmester point,
// passes the positions only where it is.
std::string Full(double v) {
  const std::string s = ShortestNumber(v);
  return s == "-0" ? "0" : s;
}

std::string PositionsSideText(const kinematics::PositionsSide& side, Hand h) {
  const kinematics::SideFit& f = side.fit;
  const std::string hand = HandName(h);
  if (f.kind == SideKind::Crank)
    return hand + " pivot (" + Full(f.pivot.x) + ", " + Full(f.pivot.y) + "), crank " +
           Full(f.length);
  // A guide is a line, so its angle matters only up to half turns. The remainder brings it into
  // -90 to 90, and -90 is moved to 90 so that one line has one number: 135 becomes -45, and 270
  // becomes first -90, then 90.
  double line = std::remainder(f.guideAngle * 180 / std::numbers::pi, 180.0);
  if (line <= -90) line += 180;
  return hand + " slider, guide angle " + Full(line) + ", pin (" + Full(f.pin.x) + ", " +
         Full(f.pin.y) + ")";
}

// The part of RunSearch for more than three positions, called with the file already loaded. A
// count above five gets here as well and ends at RequestFor's refusal.
int RunPositionsSearch(const SearchOptions& o, const LoadedProblem& loaded) {
  const kinematics::Problem& problem = loaded.problem;
  const int n = problem.positionCount();
  search::SearchRequest request;
  const std::string fault = RequestFor(o, problem, request);
  if (!fault.empty()) return Fail(fault);
  // The pool is made once the request has been accepted, so a refused request starts no work.
  map::WorkerPool pool(o.threads);
  const search::PositionsSearchResult result = search::SearchPositions(request, pool);
  const std::string what = n == 5 ? "Burmester points" : "curve points or sliders";
  // JSON is written even when nothing was found, with an empty list and the counts. The text form
  // then leaves standard output empty and the explaining to the failure message at the end.
  if (o.json) {
    std::cout << PositionsSearchJson(request, result, loaded.unit).dump(2) << "\n";
  } else if (!result.best.empty()) {
    std::string text = loaded.file + ": " + std::to_string(n) + " positions, " +
                       std::to_string(result.best.size()) +
                       (result.best.size() == 1 ? " linkage" : " linkages") + ", best first" +
                       LengthsIn(loaded.unit) + "\n";
    // Four positions leave a curve of pivots that is sampled, so the spacing is told; five leave
    // separate points, for which there is none to tell.
    text += n == 5 ? "The Burmester linkages whose pivots lie in the regions, checked along all "
                     "five positions.\n"
                   : "Pivots on the centre-point curve within the regions, every " +
                         Full(result.spacing) +
                         " along it at most, checked along\nall four positions; not refined "
                         "below that spacing, as a pivot moved off the curve misses a "
                         "position.\n";
    int rank = 0;
    for (const search::PositionsFound& f : result.best) {
      const kinematics::PositionsSolution& s = f.solution;
      // The check is read without asking whether there is one, so the search has to deliver
      // checked solutions.
      const kinematics::MotionCheck& c = *s.check;
      // The connecting link is part of the rigid body, so the distance between its two pins in
      // position 1 is its length in the other positions too.
      const kinematics::Point d = s.linkage.right.pins[0] - s.linkage.left.pins[0];
      text += "\n" + std::to_string(++rank) + ". " + PositionsSideText(s.left, Hand::Left) + "; " +
              PositionsSideText(s.right, Hand::Right) + "; connecting link " +
              Full(std::hypot(d.x, d.y)) + "\n   least transmission angle " +
              G(c.transmissionMinDeg) + " degrees, longest link " + G(f.longestLink) + " (" +
              G(f.relativeLongest) + " of the search's size " + G(result.scale) + "), " +
              std::string(kinematics::LinkageClassWord(c.linkageClass)) + ", " +
              std::string(kinematics::VerdictWord(c.verdict)) + "\n";
    }
    text += "\n" + CountsText(result.counts, what) + "\n";
    std::cout << text;
  }
  // Output is buffered, so a full disk may show only at the flush. Without this test the command
  // could report success for a list that was cut short.
  std::cout.flush();
  if (!std::cout) return Fail("cannot write the linkages to standard output");
  if (result.best.empty())
    return Fail(loaded.file +
                ": no linkage meets the criteria: " + CountsText(result.counts, what));
  return 0;
}

// What every search prints around its linkages: the grid, both regions, the
// scale and the counts.
json SearchFrameJson(const search::SearchRequest& request, double scale,
                     const search::SearchCounts& counts) {
  // The regions are read from the request after RequestFor has filled in the defaults, so the
  // output shows what was searched even when no region was typed.
  return {{"grid", request.grid},
          {"regions",
           {{"left", RegionJson(request.problem, Hand::Left, request.left)},
            {"right", RegionJson(request.problem, Hand::Right, request.right)}}},
          {"scale", scale},
          {"counts", CountsJson(counts)}};
}

}  // namespace

// The options are bound to o by reference and the region callbacks capture it, so o has to outlive
// the parsing of app. A value that is not typed keeps what o held before, which is how the
// defaults of SearchOptions take effect.
void AddSearchCommand(CLI::App& app, SearchOptions& o) {
  CLI::App* s = app.add_subcommand(
      "search", "Search both sides' regions for the best linkages of a problem file");
  o.command = s;
  s->add_option("FILE", o.file, "problem file")->required()->type_name("FILE.kyx|FILE.json");
  // A callback turns the text into a Region during parsing, so a ValidationError from ParseRegion
  // reaches the user as a usage error that names the option.
  s->add_option_function<std::string>(
       "--left-region", [&o](const std::string& t) { o.left = ParseRegion("--left-region", t); },
       "where the left fixed pivot may lie (X0,Y0,X1,Y1), or the left slider's value (LO,HI);\n"
       "default: a box about the body positions three times their span")
      ->type_name("REGION");
  s->add_option_function<std::string>(
       "--right-region", [&o](const std::string& t) { o.right = ParseRegion("--right-region", t); },
       "the same for the right side")
      ->type_name("REGION");
  // The work grows steeply with N: at 50 a crank's region has 50 x 50 = 2500 points, so two cranks
  // make 6,250,000 pairs, and doubling N makes sixteen times as many.
  s->add_option("--grid", o.grid, "points along each axis of a region (default 50)")
      ->check(CLI::Range(search::kLeastGrid, search::kGreatestGrid))
      ->type_name("N");
  s->add_option("--min-transmission", o.minTransmissionDeg,
                "the least transmission angle kept, degrees (default 40)")
      ->check(CLI::Range(0.0, 90.0))
      ->type_name("DEG");
  s->add_option("--class", o.linkageClass, "keep only linkages of this class: " + ClassNames())
      ->check(CLI::Validator(
          [](std::string& v) {
            // An empty string accepts the value; other text is the error message. As unknown names
            // stop here, RequestFor can look the name up again without handling a miss.
            return ClassNamed(v) ? std::string()
                                 : "unknown class '" + v + "' (" + ClassNames() + ")";
          },
          "", "class"))
      ->type_name("NAME");
  s->add_option("--top", o.top, "how many distinct linkages (default 10)")
      ->check(CLI::Range(1, search::kGreatestTop))
      ->type_name("N");
  s->add_flag("--allow-two-modes", o.allowTwoModes,
              "keep linkages that need both assembly modes too");
  s->add_option("--min-length", o.minLength,
                "the shortest crank or connecting link kept, in the problem's units")
      ->check(CLI::NonNegativeNumber)
      ->type_name("L");
  s->add_option("--max-length", o.maxLength,
                "the longest crank or connecting link kept, in the problem's units")
      ->check(CLI::PositiveNumber)
      ->type_name("L");
  s->add_option("--rank", o.rank,
                "transmission: the greater least transmission angle first (default);\n"
                "compact: the shorter longest link first")
      ->check(CLI::IsMember({"transmission", "compact"}))
      ->type_name("transmission|compact");
  // Zero can not be typed: it is the default that stands for one thread per core and stays when
  // the option is left out.
  s->add_option("--threads", o.threads, "threads to use (default: one per core)")
      ->check(CLI::Range(1, 1024))
      ->type_name("N");
  s->add_flag("--json", o.json, "print the linkages as one JSON object");
  s->footer(
      "Each side's region is cut into N points along each axis; every pair is solved and\n"
      "checked exactly. Kept are the linkages that work in one mode with at least the\n"
      "least transmission angle asked, links within the length bounds and of the class\n"
      "asked; the best distinct ones are refined below the grid's spacing, with each\n"
      "value as the form's seven-character fields hold it.\n"
      "Four positions: a crank's candidates are the points of its centre-point curve in\n"
      "the region (a slider's, the exact sliders); five: the Burmester linkages in the\n"
      "regions. These are checked along every position, not refined, printed in full.\n"
      "Exit status 0 with at least one linkage; 1 with none (the counts of what failed\n"
      "on standard error), or a file that can not be used; 2 for a usage error.\n"
      "Example: kynex search HOOD.kyx --class crank-rocker --top 5");
}

// Fills the request in steps and returns at the first fault. When the returned text is not empty
// the request is only partly filled and must not be searched.
std::string RequestFor(const SearchOptions& o, const kinematics::Problem& problem,
                       search::SearchRequest& request) {
  if (problem.positionCount() > 5)
    return "the problem has " + std::to_string(problem.positionCount()) +
           " positions; kynex search takes three, four or five (no linkage passes more "
           "exactly: kynex solve fits one)";
  // The problem goes in first, because the default regions and the check of the regions read it
  // from the request.
  request.problem = problem;
  for (Hand h : {Hand::Left, Hand::Right}) {
    const std::optional<search::Region>& given = h == Hand::Left ? o.left : o.right;
    search::Region& r = h == Hand::Left ? request.left : request.right;
    // r refers to the region inside the request, so this line also stores it. The check that
    // follows covers typed and default regions alike.
    r = given ? *given : search::DefaultRegion(request.problem, h);
    const std::string fault = search::RegionFault(request.problem, h, r);
    if (!fault.empty())
      return std::string("the ") + HandName(h) + " region can not be searched: " + fault;
  }
  request.grid = o.grid;
  request.minTransmissionDeg = o.minTransmissionDeg;
  request.allowTwoModes = o.allowTwoModes;
  request.minLength = o.minLength;
  if (o.maxLength) request.maxLength = *o.maxLength;
  // Compared after a typed upper bound is stored, so a --min-length given alone is measured
  // against the request's own default. Equal bounds pass.
  if (request.minLength > request.maxLength)
    return "--min-length is above --max-length: no link can lie between them";
  if (!o.linkageClass.empty()) request.linkageClass = ClassNamed(o.linkageClass);
  request.ranking = o.rank == "compact" ? search::Ranking::Compact : search::Ranking::Transmission;
  request.top = o.top;
  return "";
}

// Each linkage found brings its own problem, with the side values the search settled on. It is
// therefore wrapped as a Solutions of one and printed by SolutionsJson, so the "solutions" array
// of an entry has one element; the rank counts from 1 in the order of result.best.
nlohmann::json SearchJson(const search::SearchRequest& request, const search::SearchResult& result,
                          const std::string& unit) {
  json list = json::array();
  int rank = 0;
  for (const search::FoundLinkage& f : result.best) {
    Solutions one;
    one.problem = f.problem;
    one.linkages.push_back(f.linkage);
    json entry = SolutionsJson(one, unit);
    entry["solution"] = f.solution;
    entry["score"] = {{"rank", ++rank},
                      {"transmissionAngleMin", f.check.transmissionMinDeg},
                      {"longestLink", f.longestLink},
                      {"relativeLongestLink", f.relativeLongest}};
    list.push_back(entry);
  }
  json out = SearchFrameJson(request, result.scale, result.counts);
  out["linkages"] = list;
  return out;
}

// Here the linkages share the request's problem, and what differs is the solution. Each is wrapped
// as a PositionsSolutions of one so that PositionsJson can print it.
nlohmann::json PositionsSearchJson(const search::SearchRequest& request,
                                   const search::PositionsSearchResult& result,
                                   const std::string& unit) {
  json list = json::array();
  int rank = 0;
  for (const search::PositionsFound& f : result.best) {
    PositionsSolutions one;
    one.status = kinematics::SynthesisStatus::Solved;
    one.problem = request.problem;
    one.poses = result.poses;
    one.scale =
        kinematics::PositionsScale(result.poses, request.problem.left, request.problem.right);
    one.unit = unit;
    // The item array, the count and the solutions list have to agree, so all three are set to this
    // one solution.
    one.items[0] = f.solution;
    one.count = 1;
    one.solutions.assign(one.items.begin(), one.items.begin() + 1);
    json entry = PositionsJson(one);
    // Has to follow PositionsJson, as it sets a key inside the entry just built. Burmester
    // linkages keep the entry as it came.
    if (!f.solution.burmester) entry["solutions"][0]["source"] = "search";
    entry["score"] = {{"rank", ++rank},
                      {"transmissionAngleMin", f.solution.check->transmissionMinDeg},
                      {"longestLink", f.longestLink},
                      {"relativeLongestLink", f.relativeLongest}};
    list.push_back(entry);
  }
  json out = SearchFrameJson(request, result.scale, result.counts);
  out["positions"] = result.poses.size();
  out["refined"] = false;
  out["linkages"] = list;
  return out;
}

int RunSearch(const SearchOptions& o) {
  std::string why;
  const std::optional<LoadedProblem> loaded = LoadProblem(o.file, why);
  if (!loaded) return Fail(why);
  // Taken before the request is made, since the two searches return different results and need
  // different printing.
  if (loaded->problem.positionCount() > 3) return RunPositionsSearch(o, *loaded);
  if (!loaded->sidesKnown) return Fail(loaded->file + ": a slider type selects no equation");
  const kinematics::Problem& problem = loaded->problem;
  search::SearchRequest request;
  const std::string fault = RequestFor(o, problem, request);
  if (!fault.empty()) return Fail(fault);

  map::WorkerPool pool(o.threads);
  const search::SearchResult result = search::Search(request, pool);

  if (o.json) {
    const json out = SearchJson(request, result, loaded->unit);
    std::cout << out.dump(2) << "\n";
  } else if (!result.best.empty()) {
    std::string text = loaded->file + ": " + std::to_string(result.best.size()) +
                       (result.best.size() == 1 ? " linkage" : " linkages") + ", best first" +
                       LengthsIn(loaded->unit) + "\n";
    int rank = 0;
    for (const search::FoundLinkage& f : result.best) {
      const kinematics::Coupler coupler = kinematics::CouplerOf(f.linkage);
      // The side values come from f.problem, not from the loaded problem, whose sides hold the
      // values typed in the file and not those found.
      text += "\n" + std::to_string(++rank) + ". " + SideText(f.problem, f.linkage, Hand::Left) +
              "; " + SideText(f.problem, f.linkage, Hand::Right) + "; connecting link " +
              G(coupler.length) + "\n   least transmission angle " + G(f.check.transmissionMinDeg) +
              " degrees, longest link " + G(f.longestLink) + " (" + G(f.relativeLongest) +
              " of the search's size " + G(result.scale) + "), " +
              std::string(kinematics::LinkageClassWord(f.check.linkageClass)) + ", solution " +
              std::to_string(f.solution) + "\n";
    }
    text += "\n" + CountsText(result.counts) + "\n";
    std::cout << text;
  }
  std::cout.flush();
  if (!std::cout) return Fail("cannot write the linkages to standard output");
  // Comes after the printing, so --json gives a complete object with an empty list and the command
  // still exits with 1.
  if (result.best.empty())
    return Fail(loaded->file + ": no linkage meets the criteria: " + CountsText(result.counts));
  return 0;
}

}  // namespace kynex::cli
