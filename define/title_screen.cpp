// The title screen of a first start and the help pages behind it.
#include <array>
#include <string>

#include "common/console.h"
#include "define/case_figures.h"
#include "define/help_pages.h"
#include "define/key_lines.h"
#include "define/stage.h"

namespace kynex::define {

namespace {

// The name in block letters, 5 by 5 cells each ('#' marks a shaded cell).
constexpr std::array<std::array<const char*, 5>, 5> kLetters = {{
    {"#   #", "#  # ", "###  ", "#  # ", "#   #"},  // K
    {"#   #", " # # ", "  #  ", "  #  ", "  #  "},  // Y
    {"#   #", "##  #", "# # #", "#  ##", "#   #"},  // N
    {"#####", "#    ", "#### ", "#    ", "#####"},  // E
    {"#   #", " # # ", "  #  ", " # # ", "#   #"},  // X
}};
constexpr char kShade = '\xB1';       // medium shade block
constexpr char kDoubleLine = '\xCD';  // double horizontal line
constexpr int kLetterColumn = 4;
constexpr int kLetterGap = 3;

constexpr const char* kDescription = "Four bar linkage synthesis program";
constexpr const char* kVersionLine = "KYNEX Beta Version            April 1992";
constexpr const char* kChoiceLine = "RUN? any key, Quit? hit F10, HELP? hit h";
constexpr const char* kPagingLine = " More? hit any key,             RUN? hit r";

// Row r (0..4) of the lettering, printed from column 1.
std::string LetteringRow(int r) {
  std::string row(kLetterColumn - 1, ' ');
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    if (i > 0) row.append(kLetterGap, ' ');
    for (const char* p = kLetters[i][r]; *p; ++p) row += *p == '#' ? kShade : ' ';
  }
  return row;
}

// Lines from the top of the text area, then the prompt on its row 21.
template <typename Lines>
void PrintTextArea(Console& con, const Lines& lines, const char* prompt) {
  for (const char* line : lines) con.PrintText(line, true);
  con.PrintText(prompt, true);
}

}  // namespace

void DrawTitleLettering(Context& ctx) {
  Console& con = ctx.con;
  if (ctx.st.displayKind == kDisplayEga) con.SetColor(colour::kLightMagenta, colour::kBlack);
  for (int r = 0; r < 5; ++r) {
    con.Locate(r + 1, 1);
    con.PrintText(LetteringRow(r), false);
  }
  const std::string rule(40, kDoubleLine);
  con.Locate(6, 1);
  con.PrintText(kDescription, false);
  con.Locate(7, 1);
  con.PrintText(rule, false);
  con.Locate(23, 1);
  con.PrintText(rule, false);
}

void ShowTitle(Context& ctx) {
  Console& con = ctx.con;
  const bool colour = ctx.st.displayKind == kDisplayEga;
  DrawCaseFigures(ctx);
  DrawTitleLettering(ctx);

  if (colour) con.SetColor(colour::kCyan, colour::kBlack);
  con.SetTextViewport(8, 22);
  std::array<const char*, kHelpPageLines> titleText{};
  titleText.fill("");
  titleText[0] = kVersionLine;
  PrintTextArea(con, titleText, kChoiceLine);

  const std::string key = con.WaitKey();
  if (key == "h" || key == "H") {
    for (const HelpPage& page : kHelpPages) {
      ShowFiguresScreen(ctx);
      // Below the pages' text, clear of the figures.
      con.Locate(kHelpKeysRow, 1);
      con.PrintText(kHelpKeysLine, false);
      con.Locate(con.textTop(), 1);
      PrintTextArea(con, page, kPagingLine);
      // Only a lower-case r leaves the help early.
      if (con.WaitKey() == "r") break;
    }
    con.Locate(kHelpKeysRow, 1);
    con.PrintText(std::string(std::string_view(kHelpKeysLine).size(), ' '), false);
  }
  ShowFiguresScreen(ctx);
}

}  // namespace kynex::define
