// The text the map writes into a 7-cell field of the form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/numeric_value.h"
#include "map/value_text.h"

namespace kynex::map {
namespace {

TEST(FieldText, TheFormsNumberFormInSevenCells) {
  struct Row {
    double value, resolution;
    const char* text;  // nullptr: does not fit
  };
  const Row rows[] = {
      {0.5, 0.01, ".5     "},  // no zero before the point, no trailing zeros
      {-0.25, 0.01, "-.25   "},
      {1.0625, 0.03, "1.062  "},  // a tenth of 0.03 needs three decimals; 1.0625 rounds to even
      {2, 0.5, "2      "},
      {-1.5, 1e-9, "-1.5   "},        // never more than six decimals, and none not needed
      {1.23456789, 1e-9, "1.23457"},  // seven cells hold the point and five decimals
      {1234.5678, 0.001, "1234.57"},  // fewer decimals where the field would overflow
      {-1234.5678, 0.001, "-1234.6"},
      {9999999, 1, "9999999"},
      {-0.0001, 0.01, "0      "},  // no minus zero
      {12345678, 1, nullptr},
      {-1234567, 1, nullptr},
      {std::numeric_limits<double>::quiet_NaN(), 1, nullptr},
      {std::numeric_limits<double>::infinity(), 1, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    const std::optional<std::string> t = FieldText(r.value, r.resolution);
    if (!r.text) {
      EXPECT_FALSE(t.has_value()) << *t;
      continue;
    }
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, r.text);
  }
}

// Where the field has room for the decimals, the text reads back within a
// twentieth of the resolution: inside the cell the cross-hair is on.
TEST(FieldText, ReadsBackToTheValueItShows) {
  for (double resolution : {0.5, 0.031, 0.0042})
    for (double v = -7.3; v < 7.3; v += 0.137) {
      const std::optional<std::string> t = FieldText(v, resolution);
      ASSERT_TRUE(t.has_value());
      ASSERT_EQ(t->size(), 7u);
      EXPECT_NEAR(NumericValue(*t), v, resolution / 20) << *t;
      EXPECT_EQ(FieldText(NumericValue(*t), resolution), t) << "a value shown shows the same";
    }
}

}  // namespace
}  // namespace kynex::map
