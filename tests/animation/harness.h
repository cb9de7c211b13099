// A stage's steps run directly, without the stage runner: the record and a
// console on the headless 640x350 display.
#pragma once

#include "common/console.h"
#include "common/stage.h"
#include "platform/headless_display.h"

namespace kynex::animation::test {

struct Harness {
  HeadlessDisplay display{DisplayKind::Ega, {}};
  Console con{display};
  SharedState st;
  Context ctx{st, con};
};

}  // namespace kynex::animation::test
