#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry.h"
#include "common/numeric_value.h"

namespace kynex {
namespace {

TEST(AngleOfVector, CoversEveryQuadrantAndTheAxes) {
  SharedState st;
  const double pi = SinglePrecisionPi();
  const struct {
    double dy, dx, angle;
  } cases[] = {{0, 0, 0},          {0, -1, pi},           {1, 0, pi / 2},
               {-1, 0, -pi / 2},   {1, 1, std::atan(1.0)}, {1, -1, std::atan(-1.0) + pi},
               {-1, -1, std::atan(1.0) - pi}, {0, 2, 0}};
  for (const auto& c : cases) {
    double a = 99;
    AngleOfVector(st, c.dy, c.dx, a);
    EXPECT_DOUBLE_EQ(a, c.angle) << c.dy << "," << c.dx;
  }
  double a = 0;
  AngleOfVector(st, -0.0001, -1, a);
  EXPECT_GT(a, -pi);
  EXPECT_LT(a, -pi + 0.001);
}

TEST(AngleOfVector, SetsPiToTheSinglePrecisionValue) {
  SharedState st;
  double a;
  AngleOfVector(st, 1, 1, a);
  EXPECT_EQ(st.pi, static_cast<double>(4.0f * std::atan(1.0f)));
  EXPECT_NEAR(st.pi, 3.14159265358979, 1e-6);
  EXPECT_NE(st.pi, 3.14159265358979323846);
}

TEST(NumericValue, ReadsWhatANumberCanBe) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"1.25   ", 1.25}, {"-12    ", -12}, {"?      ", 0},   {"-      ", 0},
               {".      ", 0},    {"-.     ", 0},   {"  45.00", 45},  {"90.0   ", 90},
               {"1 2", 12},       {"3x4", 3},        {"", 0},          {"1.2.3", 1.2}};
  for (const auto& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace kynex
