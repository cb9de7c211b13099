/*
 * Plays a prepared script into the console in place of a keyboard and screen. The program's own
 * keyboard reads drive it: NextKey moves through the steps, and shots are taken on the way to the
 * next key or wait. Time is counted in reads and page flips instead of milliseconds, so it does
 * not depend on the machine's speed.
 */
#include "platform/headless_display.h"

#include "common/atomic_file.h"

#include <fstream>

#include "platform/png_writer.h"

namespace kynex {

HeadlessDisplay::HeadlessDisplay(DisplayKind kind, std::vector<ScriptStep> script)
    : kind_(kind), script_(std::move(script)) {}

bool HeadlessDisplay::HasMode(int mode) const {
  switch (mode) {
    case kModeText:
      return true;
    case kModeEga:
      return kind_ == DisplayKind::Ega;
    case kModeCga:
      return kind_ != DisplayKind::TextOnly;
    default:
      return false;
  }
}

void HeadlessDisplay::PageShown(Console&) {
  ++flips_;
  ++ticks_;
}

std::optional<KeyEvent> HeadlessDisplay::NextKey(Console& console) {
  ++reads_;
  ++ticks_;
  for (;;) {
    if (waitLeft_ > 0) {
      --waitLeft_;
      return std::nullopt;
    }
    if (next_ >= script_.size()) EndProgram(0);  // the script is used up
    const ScriptStep& step = script_[next_++];
    switch (step.kind) {
      case ScriptStep::Kind::Key:
        return step.key;
      case ScriptStep::Kind::Wait:
        // The loop goes round again, so this same read uses up the first wait: `wait 3` gives
        // three empty reads counting this one, and `wait 0` gives none.
        waitLeft_ = step.count;
        break;
      case ScriptStep::Kind::Shot:
        if (!shotDir_.empty()) WriteShot(console, shotDir_, step.name);
        if (onShot_) onShot_(step.name, console);
        break;
    }
  }
}

void HeadlessDisplay::WriteShot(Console& console, const std::string& dir, const std::string& name) {
  const std::string base = dir + "/" + name;
  WritePng(console.RenderVisible(true), base + ".png");
  std::string text, why;
  for (const std::string& row : console.VisibleRowsUtf8()) text += row + '\n';
  WriteFileAtomically(base + ".txt", text, why);
}

}  // namespace kynex
