/*
 * Prints a prompt, waits for a key, then goes back to the same row to print what replaces it.
 */
#include "common/message_screen.h"

namespace kynex {

std::string PromptForKey(Console& con, int row, std::string_view prompt, std::string_view afterKey,
                         bool lineEnd) {
  con.Locate(row, 1);
  con.PrintText(prompt, lineEnd);
  std::string key = con.WaitKey();
  if (!afterKey.empty()) {
    con.Locate(row, 1);
    con.PrintText(afterKey, lineEnd);
  }
  return key;
}

}  // namespace kynex
