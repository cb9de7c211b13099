/*
 * Gives script runs that bring no stage table the application's full one.
 */
#include "app/kynex_app.h"
#include "tests/support/script_run.h"

namespace kynex::test {

StageTable DefaultStages() { return AllStages(); }

}  // namespace kynex::test
