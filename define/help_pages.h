// The ten pages of user documentation reached from the title screen.
#pragma once

#include <array>

namespace kynex::define {

constexpr int kHelpPageCount = 10;
constexpr int kHelpPageLines = 13;
using HelpPage = std::array<const char*, kHelpPageLines>;

extern const std::array<HelpPage, kHelpPageCount> kHelpPages;

}  // namespace kynex::define
