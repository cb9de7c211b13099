/*
 * Plays the two animation stages to their end on a private copy of a solved record, with a display
 * that records the pages and needs no keyboard. The result holds either the frames or the reason
 * there are none.
 */
#include "cli/animation_frames.h"

#include <memory>

#include "animate12/stage.h"
#include "animate34/stage.h"
#include "common/console.h"
#include "common/stage.h"

namespace kynex::cli {

AnimationFrames CaptureAnimation(const SharedState& solved) {
  AnimationFrames out;
  auto st = std::make_unique<SharedState>(solved);
  UnattendedDisplay display(*st, /*recordFrames=*/true);
  auto con = std::make_unique<Console>(display);
  Context ctx{*st, *con};
  // The animation ends by going back to the definition stage.
  const StageTable stages{
      {kStageAnimate12, animate12::Main},
      {kStageAnimate34, animate34::Main},
      {kStageDefine, [](Context&) { EndProgram(0); }},
  };
  try {
    RunStages(ctx, stages, kStageAnimate12);
  } catch (const std::exception& e) {
    // Frames recorded before the exception are left out, so `frames` stays empty whenever
    // `failure` is set.
    out.failure = e.what();
    return out;
  }
  out.frames = display.frames();
  out.passStarts = display.passStarts();
  if (out.frames.empty())
    out.failure = display.waitedScreens().empty() ? "the linkage can not be animated"
                                                  : FirstSentence(display.waitedScreens().back());
  return out;
}

}  // namespace kynex::cli
