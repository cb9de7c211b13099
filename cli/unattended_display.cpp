#include "cli/unattended_display.h"

#include <algorithm>
#include <stdexcept>

#include "cli/screen_frames.h"

namespace kynex::cli {

namespace {

// Far more key reads than any run of the stages on one problem makes; a run
// that goes past it is caught in a loop nobody can answer.
constexpr long kReadLimit = 100000;

// The frame loop of a display pass draws on one page while it shows the other.
bool InFrameLoop(const Console& con) {
  return con.screenMode() == 9 && con.activePage() != con.visiblePage();
}

}  // namespace

UnattendedDisplay::UnattendedDisplay(const SharedState& st, bool recordFrames)
    : st_(st), record_(recordFrames) {}

void UnattendedDisplay::PageShown(Console& con) {
  ++ticks_;
  if (!InFrameLoop(con)) return;
  if (!inPass_) {
    inPass_ = true;
    shownInPass_ = 0;
    passStarts_.push_back(frames_.size());
  }
  ++shownInPass_;
  if (!record_) return;
  // What the screen shows, without its prompts for a key.
  Frame frame = ShownFrame(con);
  frames_.push_back(std::move(frame));
}

std::optional<KeyEvent> UnattendedDisplay::NextKey(Console& con) {
  ++ticks_;
  if (++reads_ > kReadLimit) throw std::runtime_error("the stages kept waiting for keys");
  if (stopWhen_ && stopWhen_(st_)) {
    waited_.push_back(con.VisibleRowsUtf8());
    EndProgram(1);
  }
  if (InFrameLoop(con)) {
    // One pass through the travel: steps 1..n, then n..1 (each end twice),
    // is 2n frames.
    const int travel = 2 * std::max(1, static_cast<int>(st_.frameCount));
    if (!inPass_) {
      // The first frame of a pass is drawn before anything is shown.
      inPass_ = true;
      shownInPass_ = 0;
      passStarts_.push_back(frames_.size());
    }
    // The very first frame of a pass draws its uncoloured lines in the
    // mode's own foreground, every later one in the colour the frame before
    // left set; the frame after the travel is step 1 again as the loop goes
    // on showing it, and takes the first one's place.
    if (shownInPass_ < travel + 1) return std::nullopt;
    if (record_) {
      frames_[passStarts_.back()] = std::move(frames_.back());
      frames_.pop_back();
    }
    inPass_ = false;
    return EnterKey();
  }
  inPass_ = false;
  ScreenText rows = con.VisibleRowsUtf8();
  waited_.push_back(std::move(rows));
  return EnterKey();
}

std::string FirstSentence(const ScreenText& screen) {
  std::string text;
  for (std::string row : screen) {
    const std::size_t first = row.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    row = row.substr(first, row.find_last_not_of(' ') - first + 1);
    if (row.find("Hit any key") != std::string::npos) continue;
    if (!text.empty()) text += ' ';
    text += row;
  }
  const std::size_t end = text.find(". ");
  return end == std::string::npos ? text : text.substr(0, end + 1);
}

}  // namespace kynex::cli
