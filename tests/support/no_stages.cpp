// The foundation's tests run without the program's stages: each test names
// the stages it runs.
#include "tests/support/script_run.h"

namespace kynex::test {

StageTable DefaultStages() { return {}; }

}  // namespace kynex::test
