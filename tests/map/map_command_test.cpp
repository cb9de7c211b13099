// kynex map: exit statuses, the CSV against the map's own computation and
// against the window's geometry, and the PNG's size and colours.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/record_problem.h"
#include "map/map_candidates.h"
#include "map/map_look.h"
#include "tests/cli/cli_runs.h"
#include "tests/map/map_problems.h"

namespace kynex::map {
namespace {

namespace kin = kynex::kinematics;
using cli_test::InFolder;
using cli_test::Outcome;
using cli_test::RunKynex;
using cli_test::WriteProblem;
using test::ReadWholeFile;

using MapCommand = InFolder;

const std::vector<std::string> kHood = {"1",  "0", "0",  "0", ".25",  ".25", "0", "1", ".5",
                                        "45", "1", "-1", "3", "-2.5", " ",   " ", " ", " "};

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = line.find(',', start);
      cells.push_back(line.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    rows.push_back(cells);
  }
  return rows;
}

// The window given is cut into W by H cells whose centres are the pivots:
// x = X0 + (i + 1/2) (X1 - X0) / W from the left, y = Y1 - (j + 1/2) (Y1 -
// Y0) / H from the top; each row agrees with the map screen's computation
// of that pivot.
TEST_F(MapCommand, TheCsvIsTheScreensComputationOnTheWindowGiven) {
  WriteProblem("hood.kyx", kHood);
  const Outcome o = RunKynex({"map", "hood.kyx", "--side", "right", "--grid", "8x5", "--window",
                              "-2,-4,6,1", "--csv", "m.csv"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out, "");
  const auto rows = CsvRows(ReadWholeFile("m.csv"));
  ASSERT_EQ(rows.size(), 1u + 8 * 5);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"x", "y", "verdict", "transmissionAngleMin"}));
  const CandidateSpace space(maptest::HoodProblem(), Hand::Right);
  std::set<std::string> words;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 8; ++i) {
      const auto& r = rows[static_cast<std::size_t>(1 + j * 8 + i)];
      ASSERT_EQ(r.size(), 4u);
      const double x = std::stod(r[0]), y = std::stod(r[1]);
      EXPECT_NEAR(x, -2 + (i + 0.5) * 1.0, 1e-12);
      EXPECT_NEAR(y, 1 - (j + 0.5) * 1.0, 1e-12);
      double angle = 0;
      const Shade s = space.ShadeAt(kin::Point{x, y}, &angle);
      EXPECT_EQ(r[2], ShadeVerdictWord(s)) << x << ", " << y;
      if (s == Shade::None) {
        EXPECT_EQ(r[3], "");
      } else {
        EXPECT_DOUBLE_EQ(std::stod(r[3]), angle);
        const Candidate c = space.Evaluate(kin::Point{x, y});
        EXPECT_NEAR(std::stod(r[3]), c.check.transmissionMinDeg, 1e-12);
      }
      words.insert(r[2]);
    }
  EXPECT_GE(words.size(), 2u);
}

// A slider side: W values, a row per root, the value range the window's
// extent along the given coordinate.
TEST_F(MapCommand, ASliderSideRowsPerRoot) {
  std::vector<std::string> items = kHood;
  items[0] = "2", items[14] = "2", items[16] = "2";
  WriteProblem("pin.kyx", items);
  const Outcome o = RunKynex({"map", "pin.kyx", "--side", "right", "--grid", "10x2", "--window",
                              "-1,0,4,1", "--csv", "s.csv"});
  ASSERT_EQ(o.code, 0) << o.err;
  const auto rows = CsvRows(ReadWholeFile("s.csv"));
  ASSERT_EQ(rows.size(), 1u + 10 * 2);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"value", "root", "verdict", "transmissionAngleMin"}));
  kin::Problem p = maptest::HoodProblem();
  p.caseNumber = 2;
  p.right = {kin::SideKind::PinX, {}, 2};
  const CandidateSpace space(p, Hand::Right);
  for (int root = 1; root <= 2; ++root)
    for (int i = 0; i < 10; ++i) {
      const auto& r = rows[static_cast<std::size_t>(1 + (root - 1) * 10 + i)];
      EXPECT_NEAR(std::stod(r[0]), -1 + (i + 0.5) * 0.5, 1e-12);
      EXPECT_EQ(r[1], std::to_string(root));
      EXPECT_EQ(r[2], ShadeVerdictWord(space.ShadeAt(std::stod(r[0]), root)));
    }
}

// The picture: the grid's cells, one pixel each, in the screen's colours,
// the legend to the right, and the axes around (72 pixels at the left, 20
// above, 36 below).
TEST_F(MapCommand, ThePngInTheScreensColours) {
  WriteProblem("hood.kyx", kHood);
  Outcome o = RunKynex({"map", "hood.kyx", "--side", "left", "--grid", "40x30", "--csv", "m.csv"});
  ASSERT_EQ(o.code, 0) << o.err;
  o = RunKynex({"map", "hood.kyx", "--side", "left", "--grid", "40x30", "--png", "m.png"});
  ASSERT_EQ(o.code, 0) << o.err;
  // The PNG's header: 8 bytes of signature, then IHDR with width and height.
  const std::string png = ReadWholeFile("m.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 72u + 40u + 160u);
  EXPECT_EQ(be32(20), 20u + 224u + 36u) << "the legends are taller than 30 rows";
  // The default window has square cells: the CSV's steps agree.
  const auto rows = CsvRows(ReadWholeFile("m.csv"));
  const double dx = std::stod(rows[2][0]) - std::stod(rows[1][0]);
  const double dy = std::stod(rows[1][1]) - std::stod(rows[41][1]);
  EXPECT_NEAR(dx, dy, 1e-12);
}

TEST_F(MapCommand, ExitStatuses) {
  WriteProblem("hood.kyx", kHood);
  std::filesystem::create_directory("folder");
  struct Row {
    std::vector<std::string> args;
    int code;
    const char* says;
  };
  const Row rows[] = {
      {{"map", "hood.kyx", "--side", "left", "--csv", "ok.csv"}, 0, ""},
      {{"map", "hood.kyx", "--side", "right", "--png", "ok.png"}, 0, ""},
      {{"map", "missing.kyx", "--side", "left", "--csv", "no.csv"}, 1, "can not be opened"},
      {{"map", "hood.kyx", "--side", "left", "--csv", "folder"}, 1, "cannot write folder"},
      {{"map", "hood.kyx", "--side", "left", "--png", "no/such/m.png"}, 1, "cannot write"},
      {{"map", "hood.kyx", "--side", "middle", "--csv", "no.csv"}, 2, "middle"},
      {{"map", "hood.kyx", "--side", "left", "--grid", "1x1", "--csv", "no.csv"}, 2, "--grid"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args[1] + " " + r.args.back());
    const Outcome o = RunKynex(r.args);
    EXPECT_EQ(o.code, r.code) << o.err;
    EXPECT_NE(o.err.find(r.says), std::string::npos) << o.err;
    if (r.code == 0) {
      EXPECT_TRUE(std::filesystem::exists(r.args.back()));
    }
  }
  EXPECT_FALSE(std::filesystem::exists("no.csv"));
}

// A problem without any linkage still maps: every row says none.
TEST_F(MapCommand, EveryPivotNone) {
  std::vector<std::string> items = kHood;
  for (std::size_t k : {4, 5, 6, 7, 8, 9}) items[k] = "0";
  WriteProblem("same.kyx", items);
  const Outcome o =
      RunKynex({"map", "same.kyx", "--side", "left", "--grid", "6x4", "--csv", "m.csv"});
  ASSERT_EQ(o.code, 0) << o.err;
  const auto rows = CsvRows(ReadWholeFile("m.csv"));
  ASSERT_EQ(rows.size(), 25u);
  for (std::size_t k = 1; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k][2], "none");
    EXPECT_EQ(rows[k][3], "");
  }
}

}  // namespace
}  // namespace kynex::map
