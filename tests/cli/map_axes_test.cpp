// The map PNG's axes and marks: where the window's coordinates put them.
#include <nlohmann/json.hpp>

#include "tests/cli/cli_runs.h"

namespace kynex::cli_test {
namespace {

using MapAxes = InFolder;

// The colours (as ImageMagick's hex) of a w x h block of a picture.
std::string Block(const std::string& png, int x, int y, int w, int h) {
  const auto r = xvfb::RunTool({"convert", png, "-crop",
                                std::to_string(w) + "x" + std::to_string(h) + "+" +
                                    std::to_string(x) + "+" + std::to_string(y),
                                "txt:-"},
                               "");
  EXPECT_EQ(r.code, 0);
  return r.out;
}

// Over the window 0..4 by -2..2 in 200 x 200 cells (0.02 each, the first
// centred at 0.01) the map starts 72 pixels in and 20 down: the left pivot
// (1, -1) is ringed about pixel (121.5, 169.5), the tick of x = 2 stands below
// the map at x = 171.5.
TEST_F(MapAxes, ThePivotAndTheTicksWhereTheCoordinatesPutThem) {
  const Outcome o = RunKynex({"map", kHood, "--side", "left", "--grid", "200x200", "--window",
                              "0,-2,4,2", "--png", "m.png"});
  ASSERT_EQ(o.code, 0) << o.err;
  const auto identify = xvfb::RunTool({"identify", "-format", "%wx%h", "m.png"}, "");
  // 72 + 200 + 160 across; 20 + 36 around the legends, which reach 224 down.
  EXPECT_EQ(identify.out, "432x280");
  // The ring of radius 4 passes 4 to the right of the centre, in light red.
  EXPECT_NE(Block("m.png", 125, 169, 2, 2).find("#FF5555"), std::string::npos);
  EXPECT_EQ(Block("m.png", 121, 169, 2, 2).find("#FF5555"), std::string::npos);
  // The right pivot (3, -2.5) lies below the window: its ring, about
  // (221.5, 244.5), is left out rather than drawn over the labels.
  EXPECT_EQ(Block("m.png", 214, 237, 16, 16).find("#5555FF"), std::string::npos);
  // The tick below the map, in grey.
  EXPECT_NE(Block("m.png", 171, 221, 2, 3).find("#AAAAAA"), std::string::npos);
  EXPECT_EQ(Block("m.png", 160, 221, 2, 3).find("#AAAAAA"), std::string::npos);
}

}  // namespace
}  // namespace kynex::cli_test

namespace kynex::cli_test {
namespace {

// The centre-point curve of four positions is placed by the same axes: the
// hood's pivot (1, -1) ringed where the coordinates put it, in a picture of
// the three-position map's size for the same window and grid.
TEST_F(MapAxes, TheCurveOfFourPositionsHasTheSameAxes) {
  const Outcome json = RunKynex({"convert", kHood, "--json"});
  ASSERT_EQ(json.code, 0) << json.err;
  nlohmann::json problem = nlohmann::json::parse(json.out);
  problem["positions"].push_back({1.5, 0.4, 70});
  problem["unit"] = "m";
  test::WriteWholeFile("four.json", problem.dump());
  const Outcome o = RunKynex({"map", "four.json", "--side", "left", "--grid", "200x200", "--window",
                              "0,-2,4,2", "--png", "m.png"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(xvfb::RunTool({"identify", "-format", "%wx%h", "m.png"}, "").out, "432x280");
  EXPECT_NE(Block("m.png", 125, 169, 2, 2).find("#FF5555"), std::string::npos);
  EXPECT_EQ(Block("m.png", 121, 169, 2, 2).find("#FF5555"), std::string::npos);
  EXPECT_NE(Block("m.png", 171, 221, 2, 3).find("#AAAAAA"), std::string::npos);
}

}  // namespace
}  // namespace kynex::cli_test
