#include "define/form_clicks.h"

#include <vector>

#include "common/click_spots.h"
#include "define/form_fields.h"

namespace kynex::define {

bool ClickFormField(Context& ctx, const MouseEvent& mouse) {
  SharedState& st = ctx.st;
  // The upper fields show whatever the case; the lower ones only where the
  // case shows them.
  std::vector<ClickSpot> spots;
  for (const FormFieldSpec& f : TextFields())
    if (CaseShows(f, st.caseNumber) || f.cases == kEveryCase)
      spots.push_back({f.row, f.col, f.width, static_cast<int>(f.id)});
  const FormFieldSpec& caseField = FieldSpec(FormField::kCase);
  // The case digit stands between two blanks of the field's colours.
  spots.push_back({caseField.row, caseField.col - 1, 3, static_cast<int>(FormField::kCase)});
  const std::optional<int> id = SpotAt(spots, mouse);
  if (!id) return false;
  PlaceCursor(st, static_cast<FormField>(*id));
  return true;
}

}  // namespace kynex::define
