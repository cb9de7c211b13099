/*
 * Tables of inputs pin down two helpers: the angle of a vector given as (dy, dx), and the number
 * read from a field's text. The angles are checked against kRecordPi, a single-precision pi
 * widened to double, so a result built on the full double pi would miss them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry.h"
#include "common/numeric_value.h"

namespace kynex {
namespace {

TEST(AngleOfVector, CoversEveryQuadrantAndTheAxes) {
  const double pi = kRecordPi;
  const struct {
    double dy, dx, angle;
  } cases[] = {{0, 0, 0},
               {0, -1, pi},
               {1, 0, pi / 2},
               {-1, 0, -pi / 2},
               {1, 1, std::atan(1.0)},
               {1, -1, std::atan(-1.0) + pi},
               {-1, -1, std::atan(1.0) - pi},
               {0, 2, 0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(AngleOfVector(c.dy, c.dx), c.angle) << c.dy << "," << c.dx;
  }
  // Just below the negative x axis the angle jumps from pi to nearly -pi: here it is about -pi +
  // 0.0001.
  const double a = AngleOfVector(-0.0001, -1);
  EXPECT_GT(a, -pi);
  EXPECT_LT(a, -pi + 0.001);
}

TEST(AngleOfVector, WorksWithTheRecordsSinglePrecisionPi) {
  EXPECT_EQ(kRecordPi, static_cast<double>(4.0f * std::atan(1.0f)));
  EXPECT_NEAR(kRecordPi, 3.14159265358979, 1e-6);
  EXPECT_NE(kRecordPi, 3.14159265358979323846);
  EXPECT_EQ(AngleOfVector(0, -1), kRecordPi);
  EXPECT_EQ(AngleOfVector(1, 0), kRecordPi / 2);
}

TEST(NumericValue, ReadsWhatANumberCanBe) {
  // Blanks inside a number are skipped, so "1 2" reads 12, while a letter or a second point ends
  // it: "1.2.3" reads 1.2.
  const struct {
    const char* text;
    double value;
  } cases[] = {{"1.25   ", 1.25}, {"-12    ", -12}, {"?      ", 0},  {"-      ", 0},
               {".      ", 0},    {"-.     ", 0},   {"  45.00", 45}, {"90.0   ", 90},
               {"1 2", 12},       {"3x4", 3},       {"", 0},         {"1.2.3", 1.2}};
  for (const auto& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace kynex
