// A display for frame benchmarks: each keyboard poll ends a frame, so the
// frame loop itself is the benchmark loop, and the key that ends the pass
// comes when the benchmark is done.
#pragma once

#include <benchmark/benchmark.h>

#include "common/console.h"

namespace kynex {

class FrameClock : public Display {
 public:
  explicit FrameClock(benchmark::State& state) : state_(state) {}
  bool HasMode(int) const override { return true; }
  std::optional<KeyEvent> NextKey(Console&) override {
    if (state_.KeepRunning()) return std::nullopt;
    return CharKey('x');
  }
  void PageShown(Console&) override {}
  void Beep() override {}

 private:
  benchmark::State& state_;
};

}  // namespace kynex
