// JSON problems: the problem object of solve --json read back in full
// precision, so a known linkage is recovered to the last digits a data
// file's fields of seven characters lose; every bad input refused on one
// line; kynex convert between the two forms.
#include <nlohmann/json.hpp>

#include "tests/cli/cli_runs.h"
#include "tests/cli/known_linkages.h"

namespace kynex::cli_test {
namespace {

using nlohmann::json;
using ProblemJson = InFolder;

// A four-bar moved through three positions by plane geometry: cranks of
// 1.5 about (0, 0) and 2.5 about (4, 0), coupler 3.5, the body on it.
Moved KnownFourBar() {
  return FourBar({0, 0}, 1.5, 3.5, {4, 0}, 2.5, {0.7, 0.9, 12.5}, {95.3, 107.9, 121.2}, {1, 1, 1});
}

json ProblemOf(const Moved& m) {
  json positions = json::array();
  for (const Pose& p : m.poses) positions.push_back({p.point.x, p.point.y, p.angleDeg});
  return {{"case", 1},
          {"positions", positions},
          {"left", {{"kind", "crank"}, {"pivot", {0, 0}}}},
          {"right", {{"kind", "crank"}, {"pivot", {4, 0}}}},
          {"unit", "mm"}};
}

TEST_F(ProblemJson, AKnownLinkageIsRecoveredInFullPrecision) {
  const Moved m = KnownFourBar();
  test::WriteWholeFile("known.json", ProblemOf(m).dump());
  const Outcome o = RunKynex({"solve", "known.json", "--json"});
  ASSERT_EQ(o.code, 0) << o.err;
  const json out = json::parse(o.out);
  EXPECT_EQ(out["problem"], ProblemOf(m)) << "the problem comes back as given, unit and all";
  ASSERT_EQ(out["solutions"].size(), 1u);
  const json& s = out["solutions"][0];
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(s["left"]["pins"][i][0].get<double>(), m.left[i].x, 1e-12);
    EXPECT_NEAR(s["left"]["pins"][i][1].get<double>(), m.left[i].y, 1e-12);
    EXPECT_NEAR(s["right"]["pins"][i][0].get<double>(), m.right[i].x, 1e-12);
    EXPECT_NEAR(s["right"]["pins"][i][1].get<double>(), m.right[i].y, 1e-12);
  }
  EXPECT_NEAR(s["left"]["length"].get<double>(), 1.5, 1e-12);
  EXPECT_NEAR(s["right"]["length"].get<double>(), 2.5, 1e-12);
  EXPECT_NEAR(s["coupler"]["length"].get<double>(), 3.5, 1e-12);

  // The whole output is an input too, and gives the same answer.
  test::WriteWholeFile("again.json", o.out);
  const Outcome again = RunKynex({"solve", "again.json", "--json"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(json::parse(again.out), out);
  // The animation takes it as it takes a data file.
  EXPECT_EQ(RunKynex({"animate", "known.json", "--svg", "k.svg"}).code, 0);
  EXPECT_EQ(
      RunKynex({"map", "known.json", "--side", "left", "--grid", "8x6", "--csv", "k.csv"}).code, 0);
}

TEST_F(ProblemJson, EveryBadInputIsRefusedOnOneLine) {
  const json good = ProblemOf(KnownFourBar());
  auto with = [&](const char* pointer, const json& v) {
    json j = good;
    j[json::json_pointer(pointer)] = v;
    return j.dump();
  };
  auto without = [&](const char* key) {
    json j = good;
    j.erase(key);
    return j.dump();
  };
  json many = good;
  for (int i = 0; i < 31; ++i) many["positions"].push_back({i, 1, 2});
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {"{\"case\": 1,", "p.json: not a JSON problem: parse error at line 1, column 12"},
      {"{\"case\": NaN}", "not a JSON problem: parse error"},
      {"[1, 2]", "p.json: the file holds no JSON object"},
      {without("case"), "p.json: the problem has no \"case\""},
      {without("left"), "p.json: the problem has no \"left\""},
      {with("/case", 5), "p.json: \"case\" is 5, not 1, 2, 3 or 4"},
      {with("/case", "1"), "p.json: \"case\" is \"1\", not 1, 2, 3 or 4"},
      {with("/case", 1.5), "p.json: \"case\" is 1.5, not 1, 2, 3 or 4"},
      {with("/positions/1/0", "x"), "p.json: positions[1][0] is not a number"},
      {with("/positions/2/2", 1e308 * 10), "p.json: positions[2][2] is not a number"},
      {with("/positions/1", json::array({1, 2})), "p.json: positions[1] is not [x, y, angle]"},
      {with("/positions", json::array({{0, 0, 0}, {1, 1, 1}})),
       "p.json: \"positions\" holds 2 positions; a problem has 3 to 32"},
      {many.dump(), "p.json: \"positions\" holds 34 positions; a problem has 3 to 32"},
      {with("/left/kind", "wheel"), "p.json: left.kind is \"wheel\", not \"crank\" or \"slider\""},
      {with("/right", json{{"kind", "slider"}, {"guideAngle", 80}}),
       "p.json: case 1 has a crank on the right, but right.kind is \"slider\""},
      {with("/case", 2), "p.json: case 2 has a slider on the right, but right.kind is \"crank\""},
      {with("/left/pivot", json::array({1})), "p.json: left.pivot is not [x, y]"},
      {with("/left/pviot", json::array({1, 2})),
       "p.json: \"left\" has a key \"pviot\" it does not take (it takes kind, pivot)"},
      {with("/unti", "mm"),
       "p.json: the problem has a key \"unti\" it does not take (it takes case, positions, left, "
       "right, unit)"},
      {with("/unit", 3), "p.json: \"unit\" is not a text"},
      {[&] {
         json j = good;
         j["case"] = 2;
         j["right"] = {{"kind", "slider"}, {"pinX", 1}, {"pinY", 2}};
         return j.dump();
       }(),
       "p.json: the right slider needs exactly one of \"guideAngle\", \"pinX\" and \"pinY\""},
      {[&] {
         json j = good;
         j["case"] = 2;
         j["right"] = {{"kind", "slider"}, {"guideAngle", -90}};
         return j.dump();
       }(),
       "p.json: The numerical analysis will fail if the specified guide angle is plus or minus "
       "90 degrees."},
      {json{{"problem", 7}}.dump(), "p.json: \"problem\" is not an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    test::WriteWholeFile("p.json", c.text);
    const Outcome o = RunKynex({"solve", "p.json"});
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_EQ(o.out, "");
  }
}

// More than three positions are read and kept: solve and map take them
// all, the commands that cannot use them yet say so instead of dropping them.
TEST_F(ProblemJson, PositionsBeyondThreeAreNeverDropped) {
  json j = ProblemOf(KnownFourBar());
  j["positions"].push_back({0.5, 2.7, 25});
  test::WriteWholeFile("four.json", j.dump());
  const Outcome solved = RunKynex({"solve", "four.json", "--json"});
  ASSERT_EQ(solved.code, 0) << solved.err;
  EXPECT_EQ(json::parse(solved.out)["problem"]["positions"], j["positions"]);
  for (const char* command : {"animate", "plot"}) {
    SCOPED_TRACE(command);
    const Outcome o = RunKynex({command, "four.json", "--svg", "a.svg"});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, std::string("kynex: four.json: the problem has 4 positions; kynex ") +
                         command +
                         " takes three so far (kynex solve and kynex map take them all)\n");
    EXPECT_FALSE(std::filesystem::exists("a.svg"));
  }
  {
    // The search takes all four: a fourth position the known four-bar
    // reaches, and regions about its pivots, give linkages exact through
    // every position, each with the whole problem.
    json known = ProblemOf(KnownFourBar());
    const Moved later =
        FourBar({0, 0}, 1.5, 3.5, {4, 0}, 2.5, {0.7, 0.9, 12.5}, {134.5, 140, 150}, {1, 1, 1});
    const Pose& p4 = later.poses[0];
    known["positions"].push_back({p4.point.x, p4.point.y, p4.angleDeg});
    test::WriteWholeFile("known4.json", known.dump());
    const Outcome o =
        RunKynex({"search", "known4.json", "--left-region", "-1,-1,1,1", "--right-region",
                  "3,-1,5,1", "--min-transmission", "0", "--allow-two-modes", "--json"});
    ASSERT_EQ(o.code, 0) << o.err;
    const json out = json::parse(o.out);
    ASSERT_FALSE(out["linkages"].empty());
    for (const json& entry : out["linkages"]) {
      EXPECT_EQ(entry["problem"]["positions"], known["positions"]);
      const json& s = entry["solutions"][0];
      EXPECT_EQ(s["fit"], "exact");
      EXPECT_EQ(s["left"]["onCurve"], true);
      EXPECT_EQ(s["check"]["order"].size(), 4u);
    }
    // Six positions no linkage passes exactly: refused in words.
    for (int extra : {1, 2}) known["positions"].push_back({0.1 * extra, 2.7, 25 + extra});
    test::WriteWholeFile("known6.json", known.dump());
    const Outcome six = RunKynex({"search", "known6.json"});
    EXPECT_EQ(six.code, 1);
    EXPECT_EQ(six.err,
              "kynex: the problem has 6 positions; kynex search takes three, four or "
              "five (no linkage passes more exactly: kynex solve fits one)\n");
  }
  // Through a data file and back, position 4 is still there.
  j.erase("unit");
  test::WriteWholeFile("four.json", j.dump());
  ASSERT_EQ(RunKynex({"convert", "four.json", "--output", "four.kyx"}).code, 0);
  const std::string kyx = test::ReadWholeFile("four.kyx");
  EXPECT_NE(kyx.find("\"position 4\",\".5     \",\"2.7    \",\"25     \"\r\n"), std::string::npos)
      << kyx;
  const Outcome back = RunKynex({"convert", "four.kyx"});
  ASSERT_EQ(back.code, 0) << back.err;
  EXPECT_EQ(json::parse(back.out)["positions"][3], json::array({0.5, 2.7, 25}));
}

TEST_F(ProblemJson, ConvertBetweenDataFileAndJson) {
  // A data file's texts become the numbers the form stands for.
  const Outcome toJson = RunKynex({"convert", kHood, "--json"});
  ASSERT_EQ(toJson.code, 0) << toJson.err;
  const json hood = json::parse(toJson.out);
  EXPECT_EQ(hood,
            json::parse(R"({"case": 1, "positions": [[0, 0, 0], [0.25, 0.25, 0], [1, 0.5, 45]],
      "left": {"kind": "crank", "pivot": [1, -1]}, "right": {"kind": "crank", "pivot": [3, -2.5]}})"));
  // And back, line for line what the form saved.
  test::WriteWholeFile("hood.json", toJson.out);
  const Outcome toKyx = RunKynex({"convert", "hood.json"});
  ASSERT_EQ(toKyx.code, 0) << toKyx.err;
  EXPECT_EQ(toKyx.out, test::ReadWholeFile(kHood));
  EXPECT_EQ(toKyx.err, "") << "nothing was rounded";

  // Full precision does not fit seven characters: rounded, and said so.
  json precise = ProblemOf(KnownFourBar());
  precise.erase("unit");
  test::WriteWholeFile("precise.json", precise.dump());
  const Outcome rounded = RunKynex({"convert", "precise.json", "--kyx", "--output", "p.kyx"});
  ASSERT_EQ(rounded.code, 0) << rounded.err;
  EXPECT_NE(rounded.err.find("values rounded to the form's fields of 7 characters"),
            std::string::npos)
      << rounded.err;
  EXPECT_EQ(RunKynex({"solve", "p.kyx"}).code, 0) << "the form reads what convert wrote";

  // What a data file cannot hold is refused, and nothing is written.
  json far = precise;
  far["left"]["pivot"] = {12345678.9, 0};
  json six = precise;
  for (int i = 0; i < 3; ++i) six["positions"].push_back({i, i, i});
  const struct {
    json problem;
    const char* says;
  } refusals[] = {
      {far, "x.json: left fixed pivot x 12345678.9 does not fit a field of 7 characters"},
      {six, "x.json: a data file holds at most 5 positions; this problem has 6"},
      {ProblemOf(KnownFourBar()), "x.json: a data file has no unit"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.says);
    test::WriteWholeFile("x.json", r.problem.dump());
    const Outcome o = RunKynex({"convert", "x.json", "--output", "x.kyx"});
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find(r.says), std::string::npos) << o.err;
    EXPECT_FALSE(std::filesystem::exists("x.kyx"));
  }
}

// The schema in docs/ says what the reader takes: a problem written by hand,
// and the whole output of solve, pass it; a problem the reader refuses fails.
TEST_F(ProblemJson, TheSchemaAgreesWithTheReader) {
  test::WriteWholeFile("known.json", ProblemOf(KnownFourBar()).dump());
  test::WriteWholeFile("output.json", RunKynex({"solve", "known.json", "--json"}).out);
  json bad = ProblemOf(KnownFourBar());
  bad["right"] = {{"kind", "slider"}, {"guideAngle", 80}};
  test::WriteWholeFile("bad.json", bad.dump());
  auto valid = [](const std::string& file) {
    return xvfb::RunTool({"/usr/bin/python3", "-c",
                          "import json, sys, jsonschema\n"
                          "jsonschema.validate(json.load(open(sys.argv[2])), "
                          "json.load(open(sys.argv[1])))",
                          std::string(KYNEX_SOURCE_DIR) + "/docs/problem.schema.json", file},
                         "")
               .code == 0;
  };
  EXPECT_TRUE(valid("known.json"));
  EXPECT_TRUE(valid("output.json"));
  EXPECT_FALSE(valid("bad.json"));
  EXPECT_EQ(RunKynex({"solve", "bad.json"}).code, 1);
}

}  // namespace
}  // namespace kynex::cli_test
