// Texts as a shot's rows hold them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kynex::animation::test {

// `text` padded with blanks (or cut) to `width` characters.
inline std::string Padded(std::string_view text, std::size_t width) {
  std::string s(text);
  s.resize(width, ' ');
  return s;
}

}  // namespace kynex::animation::test
