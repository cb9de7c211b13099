// Sequential text files of the console and the folder listing.
#include <dirent.h>
#include <fnmatch.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/atomic_file.h"
#include "common/console.h"

namespace kynex {

namespace {

constexpr const char* kMorePrompt = "More files: hit any key for the next page (page ";

}  // namespace

struct Console::Channel {
  bool output = false;
  // input
  std::string data;
  std::size_t pos = 0;
  bool tooLarge = false;  // not one of ours: it gives no items
  // output
  std::unique_ptr<AtomicFile> file;
  long written = 0;
  bool failed = false;
};

// Constructed here, where a channel is a complete type.
Console::Console(Display& display) : display_(display) {}

// Output never closed is abandoned: its target keeps what it held.
Console::~Console() {
  for (auto& ch : channels_)
    if (ch && ch->output) ch->file->Abandon();
}

bool Console::OpenInput(int channel, const std::string& name) {
  StepBoundary();
  if (channel < 1 || channel > 2) return false;
  Close(channel);
  std::optional<TextFileData> read = ReadTextFile(name);
  if (!read) return false;
  auto ch = std::make_unique<Channel>();
  // A file too large still opens, so its reader can say what it is not.
  ch->tooLarge = read->tooLarge;
  ch->data = std::move(read->data);
  channels_[channel] = std::move(ch);
  return true;
}

bool Console::OpenOutput(int channel, const std::string& name) {
  StepBoundary();
  if (channel < 1 || channel > 2 || name.empty()) return false;
  Close(channel);
  // The new contents go to a temporary file beside the target; Close puts it
  // in place with one rename, so the old file survives any failure. A data
  // file is always a regular file of its own.
  auto file = std::make_unique<AtomicFile>(name, AtomicFile::NonRegular::Replace);
  if (!file->ok()) return false;
  auto ch = std::make_unique<Channel>();
  ch->output = true;
  ch->file = std::move(file);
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
  if (n && std::fwrite(line.data(), 1, n, ch.file->stream()) != n) ch.failed = true;
  ch.written += static_cast<long>(n);
  return !ch.failed;
}

std::optional<std::string> Console::ReadItem(int channel) {
  StepBoundary();
  if (channel < 1 || channel > 2 || !channels_[channel] || channels_[channel]->output)
    return std::nullopt;
  Channel& ch = *channels_[channel];
  if (ch.tooLarge) return std::nullopt;
  return ParseOneItem(ch.data, ch.pos);
}

std::optional<std::vector<RecordText>> Console::ReadRecord(int channel) {
  StepBoundary();
  if (channel < 1 || channel > 2 || !channels_[channel] || channels_[channel]->output)
    return std::nullopt;
  Channel& ch = *channels_[channel];
  if (ch.tooLarge) return std::nullopt;
  return ParseRecord(ch.data, ch.pos);
}

bool Console::AtEndOfFile(int channel) const {
  if (channel < 1 || channel > 2 || !channels_[channel] || channels_[channel]->output) return true;
  const Channel& ch = *channels_[channel];
  return ch.tooLarge || ch.pos >= ch.data.size();
}

bool Console::Close(int channel) {
  if (channel < 1 || channel > 2 || !channels_[channel]) return false;
  std::unique_ptr<Channel> ch = std::move(channels_[channel]);
  if (!ch->output) return true;
  if (ch->failed) {
    ch->file->Abandon();
    return false;
  }
  return ch->file->Commit();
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
    listedSpots_.push_back(
        {row_, col_, static_cast<int>(shown.size()), static_cast<int>(listedNames_.size())});
    listedNames_.push_back(name);
  };
  lastRow = std::clamp(lastRow, firstRow, textBottom_);
  // The usual layout: names in columns of 20, a longer name taking as many
  // columns as it needs.
  constexpr int kColumn = 20;
  int rowsNeeded = 0, used = 0;
  for (const std::string& name : names) {
    const int width =
        static_cast<int>((std::min<std::size_t>(name.size(), kCols - 1) / kColumn + 1) * kColumn);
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
