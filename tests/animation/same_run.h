// Two runs of an animation compared field by field, so that a difference
// names the field.
#pragma once

#include <gtest/gtest.h>

#include "animation/sweep_run.h"

namespace kynex::test {

// Modes, counts, flags, window and step tables: what the record gives back.
inline void ExpectSameRunValues(const animation::SweepRun& a, const animation::SweepRun& b) {
  EXPECT_EQ(a.positionMode, b.positionMode);
  EXPECT_EQ(a.startPosition, b.startPosition);
  EXPECT_EQ(a.frameCount, b.frameCount);
  EXPECT_EQ(a.secondModeNeeded, b.secondModeNeeded);
  EXPECT_EQ(a.secondPass, b.secondPass);
  EXPECT_EQ(a.jammed, b.jammed);
  EXPECT_EQ(a.windowWidth, b.windowWidth);
  EXPECT_EQ(a.bodyOffsetAngle, b.bodyOffsetAngle);
  EXPECT_EQ(a.steps.leftStepAngle, b.steps.leftStepAngle);
  EXPECT_EQ(a.steps.linkAngle, b.steps.linkAngle);
  EXPECT_EQ(a.steps.rightStepAngle, b.steps.rightStepAngle);
  EXPECT_EQ(a.steps.bodyPointAngle, b.steps.bodyPointAngle);
  EXPECT_EQ(a.steps.bodyPointDistance, b.steps.bodyPointDistance);
  EXPECT_EQ(a.steps.crankStepAngle, b.steps.crankStepAngle);
  EXPECT_EQ(a.steps.sliderTravel, b.steps.sliderTravel);
}

// The values and the constants the run shows under names of their own.
inline void ExpectSameRun(const animation::SweepRun& a, const animation::SweepRun& b) {
  ExpectSameRunValues(a, b);
  ASSERT_EQ(a.shownValues.size(), b.shownValues.size());
  for (std::size_t i = 0; i < a.shownValues.size(); ++i) {
    EXPECT_EQ(a.shownValues[i].name, b.shownValues[i].name);
    EXPECT_EQ(a.shownValues[i].value, b.shownValues[i].value) << a.shownValues[i].name;
  }
  ASSERT_EQ(a.shownPoints.size(), b.shownPoints.size());
  for (std::size_t i = 0; i < a.shownPoints.size(); ++i)
    EXPECT_EQ(a.shownPoints[i].point, b.shownPoints[i].point) << a.shownPoints[i].name;
}

}  // namespace kynex::test
