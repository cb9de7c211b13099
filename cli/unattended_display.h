// A display with nobody at it, for the sub-commands that run the stages on
// their own: every wait for a key is answered, after the screen it waited on
// has been kept, and the frames of the animation passes can be recorded as
// they are shown.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/shared_state.h"

namespace kynex::cli {

// One shown 640x350 picture as colour numbers of the 16-colour palette.
struct Frame {
  std::vector<std::uint8_t> pixels;  // kPixelWidth * kMaxPixelHeight, row by row
};

using ScreenText = std::array<std::string, kRows>;

class UnattendedDisplay : public Display {
 public:
  // `st` is the record the stages run on: the frame loop of an animation
  // pass is let run through its steps (frameCount) before it gets its key.
  explicit UnattendedDisplay(const SharedState& st, bool recordFrames = false);

  bool HasMode(int mode) const override {
    return mode == kModeText || mode == kModeEga || mode == kModeCga;
  }
  std::optional<KeyEvent> NextKey(Console& console) override;
  void PageShown(Console& console) override;
  void Beep() override {}
  std::uint64_t Ticks() const override { return ticks_; }

  // Ends the program (exit code 1) at the first wait for a key at which the
  // record meets this test.
  void StopWhen(std::function<bool(const SharedState&)> test) { stopWhen_ = std::move(test); }

  // The screens at which the program waited for a key, in order.
  const std::vector<ScreenText>& waitedScreens() const { return waited_; }
  // Frames shown by the animation passes, and the index of each pass's first.
  const std::vector<Frame>& frames() const { return frames_; }
  const std::vector<std::size_t>& passStarts() const { return passStarts_; }

 private:
  const SharedState& st_;
  bool record_;
  std::function<bool(const SharedState&)> stopWhen_;
  bool inPass_ = false;
  int shownInPass_ = 0;
  long reads_ = 0;
  std::uint64_t ticks_ = 0;
  std::vector<ScreenText> waited_;
  std::vector<Frame> frames_;
  std::vector<std::size_t> passStarts_;
};

// The first sentence of what a screen says, on one line: its rows trimmed
// and joined, without the prompt for a key.
std::string FirstSentence(const ScreenText& screen);

}  // namespace kynex::cli
