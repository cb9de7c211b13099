// kynex search: the list in text and JSON, each entry in the form solve
// prints and solving to what it says; the exit statuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/cli_runs.h"

namespace kynex::cli_test {
namespace {

using SearchCommand = InFolder;

const std::vector<std::string> kHood = {"1",  "0", "0",  "0", ".25",  ".25", "0", "1", ".5",
                                        "45", "1", "-1", "3", "-2.5", " ",   " ", " ", " "};

TEST_F(SearchCommand, JsonEntriesAreSolutionsOfTheirOwnProblemsWithTheirScores) {
  WriteProblem("hood.kyx", kHood);
  const Outcome o = RunKynex({"search", "hood.kyx", "--grid", "12", "--top", "3", "--class",
                              "crank-rocker", "--min-transmission", "45", "--json"});
  ASSERT_EQ(o.code, 0) << o.err;
  const nlohmann::json j = nlohmann::json::parse(o.out);
  const auto& c = j["counts"];
  EXPECT_EQ(c["pairs"], 12 * 12 * 12 * 12);
  EXPECT_EQ(c["pinsCoincide"].get<int>() + c["verdict"].get<int>() + c["transmission"].get<int>() +
                c["length"].get<int>() + c["linkageClass"].get<int>() + c["kept"].get<int>(),
            c["linkages"].get<int>());
  EXPECT_EQ(j["regions"]["left"], nlohmann::json::parse("[-1, -1.25, 2, 1.75]"));
  ASSERT_EQ(j["linkages"].size(), 3u);
  double previous = 90;
  for (const auto& e : j["linkages"]) {
    ASSERT_EQ(e["solutions"].size(), 1u);
    const auto& s = e["solutions"][0];
    EXPECT_EQ(e["problem"]["case"], 1);
    // The pivots searched are the problem's, and the solution's.
    EXPECT_EQ(s["left"]["pivot"], e["problem"]["left"]["pivot"]);
    EXPECT_EQ(s["right"]["pivot"], e["problem"]["right"]["pivot"]);
    EXPECT_EQ(s["check"]["verdict"], "works");
    EXPECT_EQ(s["check"]["linkageClass"], "crank-rocker");
    const double t = s["check"]["transmissionAngleMin"];
    EXPECT_GE(t, 45);
    EXPECT_EQ(e["score"]["transmissionAngleMin"], t);
    EXPECT_LE(std::llround(t * 10), std::llround(previous * 10));
    previous = t;
    EXPECT_EQ(e["solution"], 1);
    // Saved as the form would hold it, the problem solves to the same check.
    std::vector<std::string> items = kHood;
    auto text = [](const nlohmann::json& v) {
      std::string s = v.dump();
      if (s.rfind("0.", 0) == 0) s.erase(0, 1);
      if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
      return s;
    };
    items[10] = text(e["problem"]["left"]["pivot"][0]);
    items[11] = text(e["problem"]["left"]["pivot"][1]);
    items[12] = text(e["problem"]["right"]["pivot"][0]);
    items[13] = text(e["problem"]["right"]["pivot"][1]);
    for (int k = 10; k < 14; ++k)
      EXPECT_LE(items[static_cast<std::size_t>(k)].size(), 7u) << items[k];
    WriteProblem("found.kyx", items);
    const Outcome solved = RunKynex({"solve", "found.kyx", "--json"});
    ASSERT_EQ(solved.code, 0) << solved.err;
    EXPECT_EQ(nlohmann::json::parse(solved.out)["solutions"][0]["check"], s["check"]);
  }
}

TEST_F(SearchCommand, TextListsTheLinkagesAndTheCounts) {
  WriteProblem("hood.kyx", kHood);
  const Outcome o = RunKynex({"search", "hood.kyx", "--grid", "10", "--top", "2"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out.rfind("hood.kyx: 2 linkages, best first\n", 0), 0u) << o.out;
  EXPECT_NE(o.out.find("\n1. left pivot ("), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\n2. left pivot ("), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("10000 pairs of grid points"), std::string::npos) << o.out;
}

// A problem in millimetres that says so: the text's heading and each JSON
// entry's problem name the unit, with three positions and with four.
TEST_F(SearchCommand, AProblemsUnitIsNamedInTextAndJson) {
  const std::string three = R"("positions": [[0, 0, 0], [250, 250, 0], [1000, 500, 45]])";
  const std::string four =
      R"("positions": [[0, 0, 0], [250, 250, 0], [1000, 500, 45], [1500, 600, 70]])";
  for (const std::string& positions : {three, four}) {
    SCOPED_TRACE(positions);
    std::ofstream("mm.json") << R"({"case": 1, "unit": "mm", )" << positions
                             << R"(, "left": {"kind": "crank", "pivot": [1000, -1000]},)"
                             << R"( "right": {"kind": "crank", "pivot": [3000, -2500]}})";
    const Outcome text = RunKynex({"search", "mm.json", "--grid", "10", "--top", "2"});
    ASSERT_EQ(text.code, 0) << text.err;
    const std::string heading = text.out.substr(0, text.out.find('\n'));
    EXPECT_TRUE(heading.ends_with("best first, lengths in mm")) << heading;
    const Outcome json = RunKynex({"search", "mm.json", "--grid", "10", "--top", "2", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    const nlohmann::json found = nlohmann::json::parse(json.out);
    ASSERT_FALSE(found["linkages"].empty());
    for (const auto& e : found["linkages"]) EXPECT_EQ(e["problem"]["unit"], "mm");
  }
}

TEST_F(SearchCommand, ExitStatuses) {
  WriteProblem("hood.kyx", kHood);
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  };
  const Case cases[] = {
      {{"search", "hood.kyx", "--grid", "6", "--min-transmission", "89.9"},
       1,
       "no linkage meets the criteria: 1296 pairs of grid points"},
      {{"search", "hood.kyx", "--left-region", "2,0,1,1"},
       1,
       "the left region can not be searched: it needs X0 < X1 and Y0 < Y1"},
      {{"search", "hood.kyx", "--min-length", "3", "--max-length", "2"},
       1,
       "--min-length is above"},
      {{"search", "missing.kyx"}, 1, "missing.kyx"},
      {{"search", "hood.kyx", "--grid", "1"}, 2, "--grid"},
      {{"search", "hood.kyx", "--class", "bogus"}, 2, "unknown class 'bogus'"},
      {{"search", "hood.kyx", "--left-region", "1,2,3"}, 2, "--left-region"},
      {{"search", "hood.kyx", "--top", "0"}, 2, "--top"},
      {{"search", "hood.kyx", "--rank", "best"}, 2, "--rank"},
  };
  for (const Case& c : cases) {
    const Outcome o = RunKynex(c.args);
    EXPECT_EQ(o.code, c.code) << c.args.back() << ": " << o.err;
    EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
  }
}

}  // namespace
}  // namespace kynex::cli_test
