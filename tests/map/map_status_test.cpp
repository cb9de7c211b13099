// The map's status rows at extreme values, the value Enter writes, and the
// cross-hair against every shade of the map.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/numeric_value.h"
#include "map/cross_hair.h"
#include "map/map_look.h"
#include "map/map_status.h"
#include "map/value_text.h"
#include "tests/support/consoles.h"

namespace kynex::map {
namespace {

namespace kin = kynex::kinematics;
using kin::SideKind;

TEST(ShortNumber, FourDigitsAtMostSevenCells) {
  const struct {
    double value;
    const char* text;
  } rows[] = {
      {4.8205, "4.821"},
      {1326.93, "1327"},
      {-0.000123456, "-0.0001"},
      {132693.3, "1.327e5"},
      {-1326933, "-1.33e6"},
      {1e300, "1e300"},
      {-1.5e-300, "-2e-300"},
      {0, "0"},
      {-7, "-7"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& r : rows) EXPECT_EQ(ShortNumber(r.value), r.text) << r.value;
}

// Enter writes a value the cross-hair moved to (or one the field lacked) in
// the field's form, rounded to the cells; a field it did not move along keeps
// its own value, shown as the form shows it.
TEST(ChooseValue, WhatEnterWritesAndTheFormReadsBack) {
  ChosenValue moved = ChooseValue(1.0234375, 0.125, true, true);
  EXPECT_EQ(moved.shown, "1.02");
  EXPECT_EQ(moved.value, NumericValue("1.02"));
  EXPECT_TRUE(moved.written && moved.fits);
  ChosenValue kept = ChooseValue(1.23456, 0.125, false, true);
  EXPECT_EQ(kept.shown, "1.23456");
  EXPECT_EQ(kept.value, 1.23456);
  EXPECT_FALSE(kept.written);
  ChosenValue blank = ChooseValue(1.0234375, 0.125, false, false);
  EXPECT_TRUE(blank.written);
  EXPECT_EQ(blank.shown, "1.02");
  ChosenValue huge = ChooseValue(-123456789, 1, true, true);
  EXPECT_FALSE(huge.fits);
  EXPECT_EQ(huge.shown, "-1.23e8");
}

// Every row within the 79 columns the screen gives it, for every verdict,
// case and kind of side, with numbers of every size.
TEST(StatusRows, FitTheScreenAtEveryValue) {
  const double values[] = {0,         4.8205,         -4.8205e-5,
                           123456789, -1.234567e-300, 1e300,
                           -9.999e9,  0.000123456,    std::numeric_limits<double>::infinity()};
  const Shade shades[] = {Shade::WorksWell, Shade::TwoModes, Shade::Jams, Shade::Order,
                          Shade::None};
  const SideKind kinds[] = {SideKind::Crank, SideKind::GuideAngle, SideKind::PinX, SideKind::PinY};
  std::size_t longest = 0;
  for (double v : values) {
    for (Shade shade : shades) {
      for (int caseNumber = 1; caseNumber <= 4; ++caseNumber) {
        Candidate c;
        c.shade = shade;
        c.check.standsStill = true;  // the longer two-modes verdict
        c.check.transmissionMinDeg = std::fmod(std::fabs(v), 90.0) + 0.04;
        c.check.transmissionMaxDeg = 89.96;
        c.status = kin::SynthesisStatus::IllConditioned;
        c.failedSide = kin::Hand::Right;
        c.linkage.caseNumber = caseNumber;
        c.linkage.left.length = v;
        c.linkage.right.length = -v;
        c.linkage.left.pins[0] = {v, -v};
        c.linkage.right.pins[0] = {-v, v / 3};
        c.leftSolution = 2;
        c.rightSolution = 1;
        kin::Problem p;
        p.left.kind = SideKind::PinX;
        p.right.kind = SideKind::PinY;
        const ChosenValue x = ChooseValue(v, 1e-9, true, true);
        const ChosenValue y = ChooseValue(-v, 1e-9, true, true);
        for (SideKind kind : kinds) {
          const std::string rows[] = {ValueRow(kind, x, y, c), LinkageRow(c), RootsRow(p, c)};
          for (const std::string& row : rows) {
            EXPECT_LE(row.size(), static_cast<std::size_t>(kStatusWidth)) << row;
            longest = std::max(longest, row.size());
          }
        }
      }
    }
  }
  EXPECT_GT(longest, 70u) << "the cases reach the edge";
}

// The cross-hair on a map of one shade: across each arm, a band at least two
// pixels wide that stands out from the shade by a brightness of 100 (of 255)
// or more, whichever the shade.
TEST(CrossHair, StandsOutOnEveryShade) {
  auto brightness = [](std::uint32_t rgb) {
    return 0.299 * (rgb >> 16 & 255) + 0.587 * (rgb >> 8 & 255) + 0.114 * (rgb & 255);
  };
  std::vector<int> colours(kShadeColour.begin(), kShadeColour.end());
  colours.push_back(kBlankColour);
  for (int shade : colours) {
    SCOPED_TRACE("shade " + std::to_string(shade));
    test::HeadlessConsole h;
    ASSERT_TRUE(h.con.SetScreenMode(kModeEga));
    h.con.DrawLine({0, 0}, {200, 200}, shade, LineShape::FilledBox);
    DrawCrossHair(h.con, {100, 100}, 14);
    const Picture pic = h.con.RenderVisible();
    auto at = [&](int x, int y) { return pic.rgb[static_cast<std::size_t>(y) * pic.width + x]; };
    const double ground = brightness(at(150, 150));
    // Across each arm, halfway along it: x or y from 94 to 106.
    const struct {
      int x, y, ux, uy;  // where the cross-section starts and its direction
    } sections[] = {{106, 94, 0, 1}, {93, 94, 0, 1}, {94, 106, 1, 0}, {94, 93, 1, 0}};
    for (const auto& s : sections) {
      int run = 0, best = 0;
      for (int k = 0; k <= 12; ++k) {
        const double b = brightness(at(s.x + k * s.ux, s.y + k * s.uy));
        run = std::fabs(b - ground) >= 100 ? run + 1 : 0;
        best = std::max(best, run);
      }
      EXPECT_GE(best, 2) << "arm across from " << s.x << "," << s.y;
    }
    // The cell at the centre stays free: the shade shows there.
    EXPECT_EQ(at(100, 100), at(150, 150));
    EXPECT_EQ(at(99, 99), at(150, 150));
  }
}

}  // namespace
}  // namespace kynex::map
