#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "define/stage.h"
#include "tests/support/consoles.h"

namespace kynex::define {
namespace {

// Where each arrow leads from each field of the form: one target for every
// case, or four separated by '|' (cases 1 to 4); "-" is no move. A move given
// for every case holds also where the case does not show the field, so the
// cursor is never caught on one.
struct FieldMoves {
  int row, col;
  const char* up;
  const char* down;
  const char* left;
  const char* right;
};

const FieldMoves kExpected[] = {
    {2, 20, "-", "6,20", "-", "-"},
    {6, 20, "2,20", "7,20", "-", "6,35"},
    {6, 35, "2,20", "7,35", "6,20", "6,50"},
    {6, 50, "2,20", "7,50", "6,35", "-"},
    {7, 20, "6,20", "8,20", "-", "7,35"},
    {7, 35, "6,35", "8,35", "7,20", "7,50"},
    {7, 50, "6,50", "8,50", "7,35", "-"},
    {8, 20, "7,20", "13,20|13,20|13,35|16,20", "-", "8,35"},
    {8, 35, "7,35", "13,35|13,20|13,35|16,50", "8,20", "8,50"},
    {8, 50, "7,50", "13,50|13,20|13,50|16,50", "8,35", "-"},
    {13, 5, "8,20", "-|16,50|-|-", "-", "13,20"},
    {13, 20, "8,20", "-|16,50|-|-", "13,5", "13,35|-|-|-"},
    {13, 35, "8,35", "-|-|16,20|-", "13,20|-|-|-", "13,50"},
    {13, 50, "8,50", "-|-|16,20|-", "13,35", "-"},
    {16, 20, "-|-|13,35|8,20", "18,20", "-", "-|-|-|16,50"},
    {16, 50, "-|13,20|-|8,50", "18,50", "-|-|-|16,20", "-"},
    {18, 20, "16,20", "-", "-", "-|-|-|18,50"},
    {18, 50, "16,50", "-", "-|-|-|18,20", "-"},
};

// The target for `caseNumber` from one entry of the table.
std::string TargetFor(const char* entry, int caseNumber) {
  std::vector<std::string> parts;
  std::stringstream in(entry);
  for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
  return parts.size() == 1 ? parts[0] : parts.at(caseNumber - 1);
}

TEST(FormMoves, EveryFieldKeyAndCase) {
  test::StepRig rig;
  SharedState& st = rig.st;
  struct Key {
    const char* name;
    void (*move)(Context&);
    const char* FieldMoves::*entry;
  };
  const Key keys[] = {{"up", MoveUp, &FieldMoves::up},
                      {"down", MoveDown, &FieldMoves::down},
                      {"left", MoveLeft, &FieldMoves::left},
                      {"right", MoveRight, &FieldMoves::right}};
  for (const FieldMoves& field : kExpected) {
    for (const Key& key : keys) {
      for (int caseNumber = 1; caseNumber <= 4; ++caseNumber) {
        const std::string from = std::to_string(field.row) + "," + std::to_string(field.col);
        SCOPED_TRACE(from + " " + key.name + " case " + std::to_string(caseNumber));
        st.caseNumber = static_cast<int16>(caseNumber);
        st.cursorRow = static_cast<int16>(field.row);
        st.cursorCol = static_cast<int16>(field.col);
        st.cursorMoved = 0;
        key.move(rig.ctx);
        const std::string target = TargetFor(field.*key.entry, caseNumber);
        const std::string at = std::to_string(st.cursorRow) + "," + std::to_string(st.cursorCol);
        EXPECT_EQ(at, target == "-" ? from : target);
        // Also a key that cannot move restarts the field.
        EXPECT_EQ(st.cursorMoved, 1);
      }
    }
  }
}

}  // namespace
}  // namespace kynex::define
