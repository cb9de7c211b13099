#include "cli/positions_command.h"

#include <iostream>

#include "cli/positions_solve.h"

namespace kynex::cli {

int RunPositionsSolve(const CommandChoice& c, const kinematics::Problem& problem,
                      const std::string& file) {
  const PositionsSolutions solutions = SolvePositions(problem, file, c.snap);
  if (solutions.solutions.empty()) {
    std::cerr << "kynex: " << solutions.failure << "\n";
    return 1;
  }
  if (c.json)
    std::cout << PositionsJson(solutions).dump(2) << "\n";
  else
    std::cout << PositionsText(solutions, file);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "kynex: cannot write the solutions to standard output\n";
    return 1;
  }
  return 0;
}

}  // namespace kynex::cli
