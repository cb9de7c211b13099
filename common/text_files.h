// The items of the console's sequential text files: records of
// comma-separated items, texts in double quotes; and the reading of such a
// file, which the console's channels and the readers without a console share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kynex {

// An item to write: a text (written quoted) or a number.
using RecordItem = std::variant<std::string, double>;

// An item as read, marked when it was a quoted text.
struct RecordText {
  std::string text;
  bool quoted = false;
  bool operator==(const RecordText&) const = default;
};

// A text file larger than this is not one of ours: it gives no items.
inline constexpr std::uintmax_t kMaxTextFileBytes = 1 << 20;

struct TextFileData {
  std::string data;
  bool tooLarge = false;    // over kMaxTextFileBytes: data is then empty
  std::uintmax_t size = 0;  // the file's size in bytes
};

bool IsRegularFile(const std::string& path);

// The existing file a name means: the exact name, or else the one file of
// the same folder whose name differs only in letter case.
std::string ResolveExisting(const std::string& name);

// The bytes of the regular file a name means (see ResolveExisting); nothing
// when there is no such file or it can not be read. A file too large is
// not read at all, only measured.
std::optional<TextFileData> ReadTextFile(const std::string& name);

// The record that starts at `pos` in `data` (one line of items), moving
// `pos` past it; nothing when the data there is not in the format or at its
// end.
std::optional<std::vector<RecordText>> ParseRecord(const std::string& data, std::size_t& pos);

// One item from `pos` on, whatever follows it on its line.
std::optional<std::string> ParseOneItem(const std::string& data, std::size_t& pos);

}  // namespace kynex
