// The headless script: `type TEXT`, `key NAME`, `click X Y`, `doubleclick X Y`,
// `wheel N [X Y]`, `wait N`, `shot NAME`, `#`.
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/headless_display.h"

namespace kynex {

// Tries the named keys first, then F1 to F10, then any single character; the names are
// case-sensitive. A lone "F" is too short for a function key and so becomes the letter.
std::optional<KeyEvent> KeyByName(const std::string& name) {
  static const std::map<std::string, KeyEvent> named = {
      {"Enter", EnterKey()},
      {"Esc", EscKey()},
      {"Backspace", BackspaceKey()},
      {"Tab", TabKey()},
      {"Space", CharKey(' ')},
      {"Up", ArrowKey(scan::kUp, true)},
      {"Down", ArrowKey(scan::kDown, true)},
      {"Left", ArrowKey(scan::kLeft, true)},
      {"Right", ArrowKey(scan::kRight, true)},
      {"KpUp", ArrowKey(scan::kUp, false)},
      {"KpDown", ArrowKey(scan::kDown, false)},
      {"KpLeft", ArrowKey(scan::kLeft, false)},
      {"KpRight", ArrowKey(scan::kRight, false)},
      {"PgUp", ArrowKey(scan::kPageUp, true)},
      {"PgDn", ArrowKey(scan::kPageDown, true)},
      {"KpPgUp", ArrowKey(scan::kPageUp, false)},
      {"KpPgDn", ArrowKey(scan::kPageDown, false)},
  };
  if (auto it = named.find(name); it != named.end()) return it->second;
  if (name.size() >= 2 && name[0] == 'F') {
    try {
      std::size_t used = 0;
      const int n = std::stoi(name.substr(1), &used);
      // stoi stops at the first character that is not a digit, so `used` must cover all that
      // follows the F: "F1x" is refused, and "F11" is out of range. Both end as nullopt.
      if (used == name.size() - 1 && n >= 1 && n <= 10) return FunctionKey(n);
    } catch (const std::exception&) {
    }
  }
  if (name.size() == 1) return CharKey(name[0]);
  return std::nullopt;
}

// Reads the script line by line into steps in file order and stops at the first bad line by
// throwing through `fail`. The checks below rely on `fail` never returning: the code after them
// uses the values as valid.
std::vector<ScriptStep> ParseScript(std::istream& in) {
  std::vector<ScriptStep> steps;
  std::string line;
  int number = 0;
  // The pointer stays where the last click left it (at first mid-screen),
  // so a wheel line without a place turns the wheel there.
  int pointerX = kMouseWidth / 2, pointerY = kMouseHeight / 2;
  auto fail = [&](const std::string& why) {
    throw std::runtime_error("script line " + std::to_string(number) + ": " + why);
  };
  while (std::getline(in, line)) {
    // Blank lines and comments count too, so the number in an error matches the line in the
    // script.
    ++number;
    // getline leaves the carriage return of a CRLF file in place, where it would become part of a
    // name or a typed key.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::size_t space = line.find(' ', start);
    const std::string word =
        line.substr(start, space == std::string::npos ? std::string::npos : space - start);
    // The argument is the rest of the line after one blank (type keeps the
    // others: typing blanks is allowed).
    std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
    // Text of nothing but blanks comes out empty: the first erase removes it all, and the second
    // then starts at npos + 1, which is 0.
    auto trimmed = [](std::string s) {
      s.erase(0, s.find_first_not_of(" \t"));
      s.erase(s.find_last_not_of(" \t") + 1);
      return s;
    };
    // Whole numbers separated by blanks, exactly `count` of them (or, with
    // `optional`, also that many and two more).
    auto numbers = [&](std::size_t count, bool optional) {
      std::istringstream in(arg);
      std::vector<int> values;
      std::string item;
      while (in >> item) {
        std::size_t used = 0;
        int v = 0;
        try {
          v = std::stoi(item, &used);
        } catch (const std::exception&) {
          used = 0;
        }
        // An item must be a number to its last character: "12x" parses as 12 with `used` 2 of 3.
        // An empty list stands for failure, which is clear because the callers ask for at least
        // one number.
        if (used != item.size() || item.empty()) return std::vector<int>{};
        values.push_back(v);
      }
      // For `wheel` the count is 1 with the option on, so one or three numbers pass and two do
      // not.
      if (values.size() == count || (optional && values.size() == count + 2)) return values;
      return std::vector<int>{};
    };
    auto onScreen = [&](int x, int y) {
      if (x < 0 || x >= kMouseWidth || y < 0 || y >= kMouseHeight)
        fail(word + ": X must be 0 to 639 and Y 0 to 349");
      // Reached only by a point on the screen; later wheel lines without a place start from it.
      pointerX = x;
      pointerY = y;
    };
    if (word == "click" || word == "doubleclick") {
      const std::vector<int> v = numbers(2, false);
      if (v.empty()) fail(word + " needs X and Y, two whole numbers");
      onScreen(v[0], v[1]);
      const MouseAction action = word == "click" ? MouseAction::Click : MouseAction::DoubleClick;
      steps.push_back({ScriptStep::Kind::Key, MouseKey(action, v[0], v[1]), 0, {}});
    } else if (word == "wheel") {
      const std::vector<int> v = numbers(1, true);
      if (v.empty() || v[0] == 0)
        fail("wheel needs a number of notches other than 0 (and may give X and Y)");
      // `wheel -2 100 50` moves the pointer to 100, 50 first; a following `wheel 1` turns there
      // too.
      if (v.size() == 3) onScreen(v[1], v[2]);
      steps.push_back(
          {ScriptStep::Kind::Key, MouseKey(MouseAction::Wheel, pointerX, pointerY, v[0]), 0, {}});
    } else if (word == "type") {
      // One step for each character, so each is handed over by a separate keyboard read. A `type`
      // without text adds no step.
      for (char c : arg) steps.push_back({ScriptStep::Kind::Key, CharKey(c), 0, {}});
    } else if (word == "key") {
      // `key` followed by exactly two blanks means the space key; trimming would leave an empty
      // name, which is unknown.
      const std::string name = arg == " " ? " " : trimmed(arg);
      auto key = KeyByName(name);
      if (!key) fail("unknown key '" + name + "'");
      steps.push_back({ScriptStep::Kind::Key, *key, 0, {}});
    } else if (word == "wait") {
      int n = 0;
      try {
        n = std::stoi(trimmed(arg));
      } catch (const std::exception&) {
        fail("wait needs a number");
      }
      if (n < 0) fail("wait needs a number of 0 or more");
      steps.push_back({ScriptStep::Kind::Wait, {}, n, {}});
    } else if (word == "shot") {
      const std::string name = trimmed(arg);
      // The name becomes part of a file path in the shot folder, so a slash, which would lead to
      // another folder, and a leading dot are refused.
      if (name.empty() || name.find('/') != std::string::npos || name[0] == '.')
        fail("shot needs a plain name");
      steps.push_back({ScriptStep::Kind::Shot, {}, 0, name});
    } else {
      fail("unknown command '" + word + "'");
    }
  }
  return steps;
}

std::vector<ScriptStep> ParseScript(const std::string& text) {
  std::istringstream in(text);
  return ParseScript(in);
}

}  // namespace kynex
