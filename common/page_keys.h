// A page of its own shown over a stage's screen (the map, the search) reads
// every key itself: the keys the stage armed are disarmed while it shows,
// but F10, which ends the program everywhere, and armed again after.
#pragma once

#include <vector>

#include "common/console.h"

namespace kynex {

class StageKeysHeld {
 public:
  explicit StageKeysHeld(Console& con) : con_(con) {
    for (int key = kTrapF1; key <= kLastUserKey; ++key)
      if (key != kTrapF10 && con_.IsArmed(key)) armed_.push_back(key);
    for (int key : armed_) con_.DisarmKey(key);
  }
  ~StageKeysHeld() {
    for (int key : armed_) con_.ArmKey(key);
  }
  StageKeysHeld(const StageKeysHeld&) = delete;
  StageKeysHeld& operator=(const StageKeysHeld&) = delete;

 private:
  Console& con_;
  std::vector<int> armed_;
};

}  // namespace kynex
