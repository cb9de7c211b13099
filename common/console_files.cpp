// Sequential text files of the console and the folder listing.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/console.h"

namespace kynex {

namespace {

// A data file larger than this is not one of ours.
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr std::size_t kMaxItem = 255;
constexpr const char* kMorePrompt = "More files: hit any key for the next page (page ";

bool IsRegularFile(const std::string& path) {
  struct stat sb;
  return ::stat(path.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
}

// The folder part of a path, ending in its slash; empty for a bare name.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A save's temporary file is named ".kynex-PID-XXXXXX", PID the saving
// process, so that it is recognisably ours and its owner can be asked after.
constexpr std::string_view kTempPrefix = ".kynex-";

std::string TempPrefix() { return std::string(kTempPrefix) + std::to_string(::getpid()) + "-"; }

// The process that made a temporary file of that name, or 0 when the name is
// not one of ours.
pid_t OwnerOfTemporary(std::string_view name) {
  if (name.substr(0, kTempPrefix.size()) != kTempPrefix) return 0;
  name.remove_prefix(kTempPrefix.size());
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != 6) return 0;
  long pid = 0;
  for (char c : name.substr(0, dash)) {
    if (c < '0' || c > '9' || pid > 1L << 31) return 0;
    pid = pid * 10 + (c - '0');
  }
  return static_cast<pid_t>(pid);
}

// Removes the temporaries that saves of ours killed before they finished left
// in a folder: only regular files of our naming whose process is gone.
void RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (dirent* e = ::readdir(dir)) {
    const pid_t owner = OwnerOfTemporary(e->d_name);
    if (owner <= 0 || owner == ::getpid()) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to judge
    const std::string path = folder + e->d_name;
    struct stat sb;
    if (::lstat(path.c_str(), &sb) == 0 && S_ISREG(sb.st_mode) && sb.st_uid == ::geteuid())
      ::unlink(path.c_str());
  }
  ::closedir(dir);
}

// The existing file a name means: the exact name, or else the one file of
// the same folder whose name differs only in letter case.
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

}  // namespace

struct Console::Channel {
  bool output = false;
  // input
  std::string data;
  std::size_t pos = 0;
  bool tooLarge = false;  // not one of ours: it gives no items
  // output
  std::FILE* file = nullptr;
  std::string target;
  std::string temp;
  long written = 0;
  bool failed = false;
};

// Constructed here, where a channel is a complete type.
Console::Console(Display& display) : display_(display) {}

// Output never closed is abandoned: its target keeps what it held.
Console::~Console() {
  for (auto& ch : channels_)
    if (ch && ch->output) {
      std::fclose(ch->file);
      ::unlink(ch->temp.c_str());
    }
}

bool Console::OpenInput(int channel, const std::string& name) {
  StepBoundary();
  if (channel < 1 || channel > 2) return false;
  Close(channel);
  const std::string path = ResolveExisting(name);
  if (name.empty() || !IsRegularFile(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  auto ch = std::make_unique<Channel>();
  char buf[8192];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    ch->data.append(buf, static_cast<std::size_t>(in.gcount()));
    if (ch->data.size() > kMaxFileBytes) {
      // It opens, so its reader can say what it is not.
      ch->tooLarge = true;
      ch->data.clear();
      break;
    }
  }
  if (in.bad()) return false;
  channels_[channel] = std::move(ch);
  return true;
}

bool Console::OpenOutput(int channel, const std::string& name) {
  StepBoundary();
  if (channel < 1 || channel > 2 || name.empty()) return false;
  Close(channel);
  // The new contents go to a temporary file beside the target; Close puts it
  // in place with one rename, so the old file survives any failure.
  const std::string folder = FolderOf(name);
  RemoveStaleTemporaries(folder);
  std::string temp = folder + TempPrefix() + "XXXXXX";
  std::vector<char> tmpl(temp.begin(), temp.end());
  tmpl.push_back('\0');
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  auto ch = std::make_unique<Channel>();
  ch->output = true;
  ch->file = ::fdopen(fd, "wb");
  if (!ch->file) {
    ::close(fd);
    ::unlink(tmpl.data());
    return false;
  }
  ch->target = name;
  ch->temp = tmpl.data();
  channels_[channel] = std::move(ch);
  return true;
}

bool Console::WriteRecord(int channel, const std::vector<RecordItem>& items) {
  StepBoundary();
  if (channel < 1 || channel > 2 || !channels_[channel] || !channels_[channel]->output)
    return false;
  Channel& ch = *channels_[channel];
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) line += ',';
    if (const auto* text = std::get_if<std::string>(&items[i])) {
      line += '"';
      line += *text;
      line += '"';
    } else {
      std::string number = FormatNumber(std::get<double>(items[i]));
      // Records hold numbers without the blanks a screen shows around them.
      number.erase(0, number.find_first_not_of(' '));
      number.erase(number.find_last_not_of(' ') + 1);
      line += number;
    }
  }
  line += "\r\n";
  std::size_t n = line.size();
  if (writeFailAfter_ >= 0 && ch.written + static_cast<long>(n) > writeFailAfter_) {
    n = static_cast<std::size_t>(std::max(0L, writeFailAfter_ - ch.written));
    ch.failed = true;
  }
  if (n && std::fwrite(line.data(), 1, n, ch.file) != n) ch.failed = true;
  ch.written += static_cast<long>(n);
  return !ch.failed;
}

namespace {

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

std::optional<std::string> Console::ReadItem(int channel) {
  StepBoundary();
  if (channel < 1 || channel > 2 || !channels_[channel] || channels_[channel]->output)
    return std::nullopt;
  Channel& ch = *channels_[channel];
  if (ch.tooLarge) return std::nullopt;
  std::optional<ParsedItem> parsed = ParseItem(ch.data, ch.pos);
  if (!parsed) return std::nullopt;
  return std::move(parsed->item.text);
}

std::optional<std::vector<RecordText>> Console::ReadRecord(int channel) {
  StepBoundary();
  if (channel < 1 || channel > 2 || !channels_[channel] || channels_[channel]->output)
    return std::nullopt;
  Channel& ch = *channels_[channel];
  if (ch.tooLarge || ch.pos >= ch.data.size()) return std::nullopt;
  std::vector<RecordText> record;
  for (;;) {
    std::optional<ParsedItem> parsed = ParseItem(ch.data, ch.pos);
    if (!parsed) return std::nullopt;
    record.push_back(std::move(parsed->item));
    if (parsed->endedLine) return record;
  }
}

bool Console::AtEndOfFile(int channel) const {
  if (channel < 1 || channel > 2 || !channels_[channel] || channels_[channel]->output)
    return true;
  const Channel& ch = *channels_[channel];
  return ch.tooLarge || ch.pos >= ch.data.size();
}

bool Console::Close(int channel) {
  if (channel < 1 || channel > 2 || !channels_[channel]) return false;
  std::unique_ptr<Channel> ch = std::move(channels_[channel]);
  if (!ch->output) return true;
  bool ok = !ch->failed;
  ok = std::fflush(ch->file) == 0 && ok;
  ok = ::fsync(::fileno(ch->file)) == 0 && ok;
  ok = std::fclose(ch->file) == 0 && ok;
  if (ok) ok = std::rename(ch->temp.c_str(), ch->target.c_str()) == 0;
  if (!ok) ::unlink(ch->temp.c_str());
  return ok;
}

std::vector<std::string> Console::MatchingFiles(std::string_view pattern) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(".");
  if (!dir) return names;
  const std::string pat(pattern);
  while (dirent* e = ::readdir(dir)) {
    if (e->d_name[0] == '.' && std::strcmp(e->d_name, ".kyx") != 0) continue;
    if (::fnmatch(pat.c_str(), e->d_name, FNM_CASEFOLD) == 0 && IsRegularFile(e->d_name))
      names.emplace_back(e->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

void Console::ListFiles(std::string_view pattern, int lastRow) {
  StepBoundary();
  const std::vector<std::string> names = MatchingFiles(pattern);
  const int firstRow = row_;
  listedSpots_.clear();
  listedNames_.clear();
  // Each name shown, where it stands, for a click on it.
  auto listed = [this](const std::string& shown, const std::string& name) {
    listedSpots_.push_back({row_, col_, static_cast<int>(shown.size()),
                            static_cast<int>(listedNames_.size())});
    listedNames_.push_back(name);
  };
  lastRow = std::clamp(lastRow, firstRow, textBottom_);
  // The usual layout: names in columns of 20, a longer name taking as many
  // columns as it needs.
  constexpr int kColumn = 20;
  int rowsNeeded = 0, used = 0;
  for (const std::string& name : names) {
    const int width = static_cast<int>((std::min<std::size_t>(name.size(), kCols - 1) / kColumn +
                                        1) * kColumn);
    if (used == 0 || used + width > kCols) {
      ++rowsNeeded;
      used = 0;
    }
    used += width;
  }
  if (rowsNeeded <= lastRow - firstRow + 1) {
    used = 0;
    for (const std::string& name : names) {
      std::string shown = name.substr(0, kCols - 1);
      const int width = static_cast<int>((shown.size() / kColumn + 1) * kColumn);
      if (used && used + width > kCols) {
        PrintText("", true);
        used = 0;
      }
      listed(shown, name);
      shown.resize(std::min<std::size_t>(width, kCols - used), ' ');
      PrintText(shown, false);
      used += width;
    }
    if (used) PrintText("", true);
    return;
  }

  // Too many for the rows there are: columns as narrow as the longest name
  // allows, in pages that fill the rows but the last, which asks for a key.
  std::size_t longest = 0;
  for (const std::string& name : names) longest = std::max(longest, name.size());
  const int width = static_cast<int>(std::min<std::size_t>(longest + 2, kCols));
  const int columns = std::max(1, kCols / width);
  const int rows = lastRow - firstRow + 1;
  const std::size_t perPage = static_cast<std::size_t>(columns) * std::max(1, rows - 1);
  for (std::size_t first = 0; first < names.size(); first += perPage) {
    const std::size_t count = std::min(perPage, names.size() - first);
    ClearPageCells(activePage_(), firstRow, lastRow);
    listedSpots_.clear();
    listedNames_.clear();
    for (std::size_t i = 0; i < count; ++i) {
      Locate(firstRow + static_cast<int>(i) / columns, 1 + static_cast<int>(i) % columns * width);
      const std::string shown = names[first + i].substr(0, static_cast<std::size_t>(width) - 1);
      listed(shown, names[first + i]);
      PrintText(shown, false);
    }
    if (first + count < names.size()) {
      Locate(lastRow, 1);
      const std::string more = kMorePrompt + std::to_string(first / perPage + 1) + " of " +
                               std::to_string((names.size() + perPage - 1) / perPage) + ")";
      PrintText(more, false);
      WaitKey();
    }
  }
  Locate(std::min(lastRow, firstRow + static_cast<int>((names.size() - 1) % perPage) / columns + 1),
         1);
}

}  // namespace kynex
