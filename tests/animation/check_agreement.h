// The linkage check set beside the animation of the same linkage: what the
// analysis of both passes ended with, and both answers in the same words.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "animation/sweep_run.h"
#include "kinematics/check_motion.h"

namespace kynex::test {

// What the first pass of an animation ended with, and the second when the
// first asked for one.
struct AnimationOutcome {
  bool noSweep = false;  // the driver leaves no sweep: the no-motion screen
  bool secondModeNeeded = false;
  bool jammed = false;       // in the first pass
  bool jammedAgain = false;  // in the second pass
  bool rightDrives = false;
  int modes[3] = {};  // positionMode of body positions 1..3
  int order[3] = {};  // body positions at the sweep's start, middle, end
};

// Runs the first pass with `sweep` on `run` and, when it asks for one, the
// second, noting in `o` how each ended.
inline void SweepBothPasses(animation::SweepRun& run, AnimationOutcome& o,
                            const std::function<void()>& sweep) {
  sweep();
  o.jammed = run.jammed;
  o.secondModeNeeded = run.secondModeNeeded;
  if (o.secondModeNeeded) {
    run.jammed = false;
    sweep();
    o.jammedAgain = run.jammed;
  }
}

// What the animation shows, in the check's words.
inline std::string AnimationSays(const AnimationOutcome& o) {
  if (o.noSweep) return "no motion";
  if (!o.secondModeNeeded) return "works";
  return o.jammed ? "jams" : "two-modes";
}

// The check's answer as the animation can show it: an order defect is a
// single pass like any linkage that works.
inline std::string CheckSays(const kinematics::MotionCheck& m) {
  if (m.standsStill) return "no motion";
  if (m.verdict == kinematics::Verdict::Order) return "works";
  return std::string(kinematics::VerdictWord(m.verdict));
}

struct AgreementRow {
  std::string name;
  kinematics::Linkage linkage;
  std::string verdict;    // the check's
  std::string animation;  // what the animation shows
  // The driver turns fully, and going round it passes the positions in turn
  // where the animation's sweep over their span passes them out of order.
  bool goesRound = false;
};

inline bool InTurn(const int* order) {
  return (order[0] == 1 && order[1] == 2 && order[2] == 3) ||
         (order[0] == 3 && order[1] == 2 && order[2] == 1);
}

// The positions the check puts in one mode, the animation puts in one mode.
inline void ExpectSameModePattern(const kinematics::MotionCheck& m, const AnimationOutcome& o) {
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      EXPECT_EQ(m.modes[i] == m.modes[j], o.modes[i] == o.modes[j]) << i + 1 << " " << j + 1;
}

// One row of a table: the check's verdict and what the animation shows are
// the row's, and they agree, save where the steps jump over a jam; the
// positions share modes alike.
inline void ExpectRowAgrees(const AgreementRow& row, const kinematics::MotionCheck& m,
                            const AnimationOutcome& o) {
  EXPECT_EQ(kinematics::VerdictWord(m.verdict), row.verdict);
  EXPECT_EQ(AnimationSays(o), row.animation);
  if (CheckSays(m) != row.animation) {
    EXPECT_EQ(CheckSays(m), "jams");
    EXPECT_EQ(row.animation, "works");
  }
  ExpectSameModePattern(m, o);
}

// The check meets the positions in the order the animation's sweep does,
// save on a row that goes round.
inline void ExpectSameOrder(const AgreementRow& row, const kinematics::MotionCheck& m,
                            const AnimationOutcome& o) {
  if (o.noSweep) return;
  if (row.goesRound) {
    EXPECT_TRUE(m.driverTurnsFully);
    EXPECT_TRUE(InTurn(m.order.begin()));
    EXPECT_FALSE(InTurn(o.order));
    return;
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.order[i], o.order[i]) << "place " << i + 1;
}

}  // namespace kynex::test
