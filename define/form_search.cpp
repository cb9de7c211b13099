/*
 * Runs a linkage search from the entry form and brings the result back to it. The form is read
 * into a problem first, and a failed read or a filled position 4 or 5 ends the call before the
 * search page opens. The form's screen is kept before the page and restored after it, because the
 * chosen values are then put into the form's own fields.
 */
#include "define/form_search.h"

#include "define/data_file.h"
#include "define/form_reading.h"
#include "search/search_page.h"

namespace kynex::define {

namespace {

using kinematics::Hand;

constexpr const char* kUnknownSliderType = "The slider type must be 1, 2 or 3 for the search.";
constexpr const char* kNoGraphics = "The search needs a graphics display.";
// A pivot of four or five positions lies on a curve that no seven-character
// field holds exactly, so the form's search keeps to three.
constexpr const char* kMorePositions =
    "The form's search takes three positions; kynex search takes 4 or 5.";

}  // namespace

void SearchFromForm(Context& ctx) {
  FormProblem read;
  if (!ReadFormProblem(ctx, {true, true}, kUnknownSliderType, read)) return;
  if (!MorePositionsOf(ctx.st).empty()) {
    Refuse(ctx, kMorePositions);
    return;
  }
  search::SearchPageRequest request;
  request.problem = read.problem;
  // A side counts as given only when it is complete: a pivot needs both its X and Y, while a
  // slider needs its first value alone. A pivot with X filled and Y blank goes to the search as
  // not given.
  request.leftGiven =
      read.xGiven[0] && (read.yGiven[0] || kinematics::IsSlider(read.problem.left.kind));
  request.rightGiven =
      read.xGiven[1] && (read.yGiven[1] || kinematics::IsSlider(read.problem.right.kind));

  const FormScreen form = KeepScreen(ctx.con);
  const search::SearchPageOutcome out = search::ShowSearchPage(ctx, request);
  if (out.end == search::SearchPageOutcome::End::NoGraphics) {
    Refuse(ctx, kNoGraphics);
    return;
  }
  RestoreScreen(ctx.con, form);
  // Any other ending leaves the sides' fields as they were.
  if (out.end != search::SearchPageOutcome::End::Taken) return;

  // Both sides' values into their fields, as if typed.
  for (Hand h : {Hand::Left, Hand::Right}) {
    const SideFields& f = FieldsOf(h);
    const std::string& x = h == Hand::Left ? out.leftX : out.rightX;
    const std::string& y = h == Hand::Left ? out.leftY : out.rightY;
    if (kinematics::CaseHasSlider(ctx.st.caseNumber, h)) {
      PutField(ctx, kSliderValueRow, f.sliderCol, f.sliderValue, x);
    } else {
      PutField(ctx, kPivotRow, f.pivotXCol, f.pivotX, x);
      PutField(ctx, kPivotRow, f.pivotYCol, f.pivotY, y);
    }
  }
}

}  // namespace kynex::define
