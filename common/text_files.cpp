#include "common/text_files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <fstream>

namespace kynex {

namespace {

constexpr std::size_t kMaxItem = 255;

// One item from `p` on: its text, whether it was quoted and whether it ended
// its line (or the file); nothing when the data is not in the format.
struct ParsedItem {
  RecordText item;
  bool endedLine = false;
};

std::optional<ParsedItem> ParseItem(const std::string& d, std::size_t& p) {
  auto atLineEnd = [&] { return p >= d.size() || d[p] == '\n' || d[p] == '\r'; };
  ParsedItem out;
  auto endItem = [&]() -> bool {  // after an item: a comma, a line end or the end
    while (p < d.size() && (d[p] == ' ' || d[p] == '\t')) ++p;
    out.endedLine = true;
    if (p >= d.size()) return true;
    if (d[p] == ',') return ++p, out.endedLine = false, true;
    if (d[p] == '\r') ++p;
    if (p < d.size() && d[p] == '\n') return ++p, true;
    return d[p - 1] == '\r';
  };
  while (p < d.size() && (d[p] == ' ' || d[p] == '\t')) ++p;
  if (p >= d.size()) return std::nullopt;
  std::string& item = out.item.text;
  if (d[p] == '"') {
    const std::size_t close = d.find('"', p + 1);
    if (close == std::string::npos) return std::nullopt;
    item = d.substr(p + 1, close - p - 1);
    if (item.find_first_of("\r\n") != std::string::npos) return std::nullopt;
    out.item.quoted = true;
    p = close + 1;
    if (!endItem()) return std::nullopt;
  } else {
    while (!atLineEnd() && d[p] != ',') item += d[p++];
    item.erase(item.find_last_not_of(" \t") + 1);
    if (!endItem()) return std::nullopt;
  }
  if (item.size() > kMaxItem) return std::nullopt;
  return out;
}

}  // namespace

bool IsRegularFile(const std::string& path) {
  struct stat sb;
  return ::stat(path.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
}

std::string ResolveExisting(const std::string& name) {
  if (IsRegularFile(name)) return name;
  const auto slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
  if (!dir) return name;
  std::string found;
  while (dirent* e = ::readdir(dir)) {
    if (::strcasecmp(e->d_name, base.c_str()) == 0) {
      found = slash == std::string::npos ? e->d_name : folder + "/" + e->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found.empty() || !IsRegularFile(found) ? name : found;
}

std::optional<TextFileData> ReadTextFile(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const std::string path = ResolveExisting(name);
  struct stat sb;
  if (::stat(path.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  TextFileData out;
  out.size = static_cast<std::uintmax_t>(sb.st_size);
  // A file that says it is too large is not read (it may be gigabytes of a
  // sparse file); one that grows while it is read is caught by the count.
  if (out.size > kMaxTextFileBytes) {
    out.tooLarge = true;
    return out;
  }
  char buf[8192];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    out.data.append(buf, static_cast<std::size_t>(in.gcount()));
    if (out.data.size() > kMaxTextFileBytes) {
      out.tooLarge = true;
      out.size = out.data.size();
      out.data.clear();
      break;
    }
  }
  if (in.bad()) return std::nullopt;
  return out;
}

std::optional<std::vector<RecordText>> ParseRecord(const std::string& data, std::size_t& pos) {
  if (pos >= data.size()) return std::nullopt;
  std::vector<RecordText> record;
  for (;;) {
    std::optional<ParsedItem> parsed = ParseItem(data, pos);
    if (!parsed) return std::nullopt;
    record.push_back(std::move(parsed->item));
    if (parsed->endedLine) return record;
  }
}

std::optional<std::string> ParseOneItem(const std::string& data, std::size_t& pos) {
  std::optional<ParsedItem> parsed = ParseItem(data, pos);
  if (!parsed) return std::nullopt;
  return std::move(parsed->item.text);
}

}  // namespace kynex
