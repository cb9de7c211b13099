// The screens that tell something and wait for a key: lines of text, a
// prompt on a row of its own, a key, and what stands in the prompt's place
// while the program goes on.
#pragma once

#include <string>
#include <string_view>

#include "common/console.h"

namespace kynex {

// The row every message screen puts its prompt on.
constexpr int kPromptRow = 23;

// `prompt` at (row, 1), a wait for any key, then `afterKey` at the same place
// (nothing when it is empty). Returns the key.
std::string PromptForKey(Console& con, int row, std::string_view prompt,
                         std::string_view afterKey = {}, bool lineEnd = false);

// `lines` from (firstRow, 1) in the colour set, each with a line end, then
// PromptForKey on kPromptRow.
template <typename Lines>
std::string ShowMessageAndWait(Console& con, int firstRow, const Lines& lines,
                               std::string_view prompt, std::string_view afterKey = {}) {
  con.Locate(firstRow, 1);
  for (const auto& line : lines) con.PrintText(line, true);
  return PromptForKey(con, kPromptRow, prompt, afterKey);
}

}  // namespace kynex
