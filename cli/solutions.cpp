#include "cli/solutions.h"

#include <memory>

#include "cli/unattended_display.h"
#include "common/console.h"
#include "common/numeric_value.h"
#include "common/stage.h"
#include "solve/solver.h"

namespace kynex::cli {

bool SolvesWithoutGuesses(const SharedState& st) {
  const bool leftOk = !solve::IsSliderSide(st, 1) || solve::SliderType(st, 1) == 1;
  const bool rightOk = !solve::IsSliderSide(st, 2) || solve::SliderType(st, 2) == 1;
  return st.caseNumber >= 1 && st.caseNumber <= 4 && leftOk && rightOk;
}

Solutions SolvedRecords(const LoadedProblem& problem) {
  Solutions out;
  if (!SolvesWithoutGuesses(problem.record)) {
    out.failure = problem.file +
                  ": a slider given by a pin coordinate needs starting guesses, which only the "
                  "screens take";
    return out;
  }
  auto st = std::make_unique<SharedState>(problem.record);
  UnattendedDisplay display(*st);
  auto con = std::make_unique<Console>(display);
  Context ctx{*st, *con};
  enum class End { None, Solved, Singular } end = End::None;
  const StageTable stages{
      {"kynex2", solve::Main},
      {"kynex3", [&end](Context&) {
         end = End::Solved;
         EndProgram(0);
       }},
      {"kynex", [&end](Context&) {
         end = End::Singular;
         EndProgram(0);
       }},
  };
  // A side that does not converge asks for new guesses: nobody is there to
  // give them, so the run stops at that screen.
  display.StopWhen([](const SharedState& s) { return s.notConverged == 1; });
  try {
    RunStages(ctx, stages, "kynex2");
  } catch (const std::exception& e) {
    out.failure = problem.file + ": " + e.what();
    return out;
  }
  switch (end) {
    case End::Solved:
      out.records.push_back(*st);
      break;
    case End::Singular:
      out.failure = problem.file + ": the equations of a side are singular; check the data";
      break;
    case End::None:
      out.failure = problem.file + ": a side did not converge in 50 iterations";
      break;
  }
  return out;
}

}  // namespace kynex::cli
