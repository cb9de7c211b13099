/*
 * Solves a problem and prints the solutions as JSON or text, or fails with the solver's reason.
 */
#include "cli/positions_command.h"

#include <iostream>

#include "cli/command_text.h"
#include "cli/positions_solve.h"

namespace kynex::cli {

int RunPositionsSolve(const SolveOptions& c, const kinematics::Problem& problem,
                      const std::string& unit, const std::string& file) {
  PositionsSolutions solutions = SolvePositions(problem, file, c.snap);
  solutions.unit = unit;
  if (solutions.count == 0) return Fail(solutions.failure);
  if (c.json)
    std::cout << PositionsJson(solutions).dump(2) << "\n";
  else
    std::cout << PositionsText(solutions, file);
  // Flushing first brings a delayed write error into the stream's state before the exit code is
  // chosen.
  std::cout.flush();
  return std::cout ? 0 : Fail("cannot write the solutions to standard output");
}

}  // namespace kynex::cli
