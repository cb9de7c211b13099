// The record as JSON: the texts of the record are in the screen's character
// set (code page 437) and come out as UTF-8.
#include "platform/state_json.h"

#include <gtest/gtest.h>

namespace kynex {
namespace {

TEST(StateJson, TextsOfTheScreensCharacterSetComeOutAsUtf8) {
  struct Row {
    std::string cp437;
    std::string utf8;
  };
  // Hand-picked from the code page 437 chart.
  const Row table[] = {
      {"caf\x82.kyx", "caf\u00e9.kyx"},  // the window's e acute
      {"\x80\x81\x9a\xe1", "\u00c7\u00fc\u00dc\u00df"},
      {"\xb1\xcd\xc4\xdb", "\u2592\u2550\u2500\u2588"},
      {"\xe3\xf8\xfb\xff", "\u03c0\u00b0\u221a\u00a0"},
      {"1.25   ", "1.25   "},
      {"", ""},
  };
  for (const Row& row : table) {
    SharedState st;
    st.currentFileName = row.cp437;
    st.bodyText[2][kY] = row.cp437;
    st.guessRightXText = row.cp437;
    const nlohmann::json j = StateToJson(st);
    std::string dumped;
    ASSERT_NO_THROW(dumped = j.dump()) << row.utf8;
    const nlohmann::json back = nlohmann::json::parse(dumped);
    EXPECT_EQ(back["currentFileName"], row.utf8);
    EXPECT_EQ(back["bodyText"][2][kY], row.utf8);
    EXPECT_EQ(back["guessRightXText"], row.utf8);
  }
}

TEST(StateJson, NumbersAndTheRestOfTheRecordAreUnchanged) {
  SharedState st;
  st.caseNumber = 3;
  st.bodyPose[1][kAngle] = 30.5;
  st.openedExisting = "1";
  const nlohmann::json j = StateToJson(st);
  EXPECT_EQ(j["caseNumber"], 3);
  EXPECT_EQ(j["bodyPose"][1][kAngle], 30.5);
  EXPECT_EQ(j["openedExisting"], "1");
}

}  // namespace
}  // namespace kynex
