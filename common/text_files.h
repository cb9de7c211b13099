// The items of the console's sequential text files: records of
// comma-separated items, texts in double quotes.
#pragma once

#include <string>
#include <variant>

namespace kynex {

// An item to write: a text (written quoted) or a number.
using RecordItem = std::variant<std::string, double>;

// An item as read, marked when it was a quoted text.
struct RecordText {
  std::string text;
  bool quoted = false;
  bool operator==(const RecordText&) const = default;
};

}  // namespace kynex
