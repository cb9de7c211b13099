/*
 * Moves a run between the shared record and a SweepRun that the passes work on. LoadRun fills it,
 * SetBodyPoint writes single steps into its tables, and StoreRun puts everything back. Because the
 * tables travel whole in both directions, entries a pass does not reach survive from one run to
 * the next.
 */
#include "animation/sweep_run.h"

#include <algorithm>
#include <cmath>

#include "common/geometry.h"

namespace kynex::animation {

namespace {

// An absent name gives nullopt, not a table of zeros, so StoreRun can later tell that no pass has
// used it.
std::optional<StepTable> NamedTable(const SharedState& st, const std::string& name) {
  const auto it = st.workingTables.find(name);
  if (it == st.workingTables.end()) return std::nullopt;
  StepTable t{};
  // The stored vector can have any length: a shorter one leaves zeros at the end, a longer one is
  // cut.
  std::copy_n(it->second.begin(), std::min<std::size_t>(it->second.size(), t.size()), t.begin());
  return t;
}

// An empty optional returns before the lookup by [], which would otherwise create the name in the
// record.
void KeepNamedTable(SharedState& st, const std::string& name, const std::optional<StepTable>& t) {
  if (!t) return;
  std::vector<double>& kept = st.workingTables[name];
  // Only grows the vector, so entries beyond the step table's size are kept.
  if (kept.size() < t->size()) kept.resize(t->size(), 0.0);
  std::copy(t->begin(), t->end(), kept.begin());
}

}  // namespace

SweepRun LoadRun(const SharedState& st) {
  SweepRun run;
  for (int i = 0; i < 4; ++i) run.positionMode[i] = static_cast<int>(st.positionMode[i]);
  run.startPosition = static_cast<int>(st.startPosition);
  run.frameCount = static_cast<int>(st.frameCount);
  run.secondModeNeeded = st.secondModeNeeded == 1;
  run.secondPass = st.secondPass == 1;
  run.jammed = st.jammed == 1;
  run.windowWidth = st.windowWidth();
  run.bodyOffsetAngle = st.bodyOffsetAngle;
  run.steps.leftStepAngle = st.leftStepAngle;
  run.steps.linkAngle = st.linkAngle;
  run.steps.rightStepAngle = st.rightStepAngle;
  run.steps.bodyPointAngle = st.bodyPointAngle;
  run.steps.bodyPointDistance = st.bodyPointDistance;
  run.steps.crankStepAngle = NamedTable(st, "crankStepAngle");
  run.steps.sliderTravel = NamedTable(st, "sliderTravel");
  return run;
}

// Must mirror LoadRun: a field added to one and not the other is lost between runs.
void StoreRun(SharedState& st, const SweepRun& run) {
  for (int i = 0; i < 4; ++i) st.positionMode[i] = run.positionMode[i];
  st.startPosition = run.startPosition;
  st.frameCount = run.frameCount;
  st.secondModeNeeded = run.secondModeNeeded ? 1 : 0;
  st.secondPass = run.secondPass ? 1 : 0;
  st.jammed = run.jammed ? 1 : 0;
  st.windowWidth() = run.windowWidth;
  st.bodyOffsetAngle = run.bodyOffsetAngle;
  st.leftStepAngle = run.steps.leftStepAngle;
  st.linkAngle = run.steps.linkAngle;
  st.rightStepAngle = run.steps.rightStepAngle;
  st.bodyPointAngle = run.steps.bodyPointAngle;
  st.bodyPointDistance = run.steps.bodyPointDistance;
  KeepNamedTable(st, "crankStepAngle", run.steps.crankStepAngle);
  KeepNamedTable(st, "sliderTravel", run.steps.sliderTravel);
  // Written only in this direction; a repeated name keeps its last value.
  for (const ShownValue& v : run.shownValues) st.workingValues[v.name] = v.value;
  for (const ShownPoint& p : run.shownPoints) st.workingTables[p.name] = {p.point.x, p.point.y};
}

// Overwrites entry k alone, and k must lie inside the tables. From (1, 1) to (4, 5) the vector is
// (3, 4) and the distance 5.
void SetBodyPoint(StepTables& steps, int k, Point about, Point body) {
  const double vx = body.x - about.x, vy = body.y - about.y;
  // AngleOfVector takes the y component first.
  steps.bodyPointAngle[k] = AngleOfVector(vy, vx);
  steps.bodyPointDistance[k] = std::sqrt(vx * vx + vy * vy);
}

}  // namespace kynex::animation
