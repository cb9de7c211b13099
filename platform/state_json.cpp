#include "platform/state_json.h"

#include <iconv.h>

#include <stdexcept>

namespace kynex {

namespace {

// The record's texts are what the screen shows, in code page 437; JSON wants
// UTF-8. Every byte has a character in that code page, so nothing is lost.
class Cp437ToUtf8 {
 public:
  Cp437ToUtf8() : cd_(::iconv_open("UTF-8", "CP437")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("iconv can not convert code page 437");
  }
  ~Cp437ToUtf8() { ::iconv_close(cd_); }
  Cp437ToUtf8(const Cp437ToUtf8&) = delete;
  Cp437ToUtf8& operator=(const Cp437ToUtf8&) = delete;

  std::string operator()(const std::string& text) {
    std::string out(text.size() * 3, '\0');  // at most three bytes a character
    char* in = const_cast<char*>(text.data());
    char* to = out.data();
    std::size_t inLeft = text.size(), outLeft = out.size();
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(cd_, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1))
      throw std::runtime_error("a text of the record is not in code page 437");
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  iconv_t cd_;
};

// Every text anywhere in a JSON value, converted in place.
void TextsToUtf8(nlohmann::json& j, Cp437ToUtf8& convert) {
  if (j.is_string()) {
    j = convert(j.get_ref<const std::string&>());
  } else if (j.is_structured()) {
    for (auto& element : j) TextsToUtf8(element, convert);
  }
}

}  // namespace

nlohmann::json StateToJson(const SharedState& st) {
  nlohmann::json j;
#define KYNEX_FIELD(name) j[#name] = st.name
  KYNEX_FIELD(modeAccepted);
  KYNEX_FIELD(displayKind);
  KYNEX_FIELD(cursorRow);
  KYNEX_FIELD(cursorCol);
  KYNEX_FIELD(lastRow);
  KYNEX_FIELD(lastCol);
  KYNEX_FIELD(caseNumber);
  KYNEX_FIELD(bodyText);
  KYNEX_FIELD(leftPivotXText);
  KYNEX_FIELD(leftPivotYText);
  KYNEX_FIELD(rightPivotXText);
  KYNEX_FIELD(rightPivotYText);
  KYNEX_FIELD(rightSliderTypeText);
  KYNEX_FIELD(leftSliderTypeText);
  KYNEX_FIELD(rightSliderValueText);
  KYNEX_FIELD(leftSliderValueText);
  KYNEX_FIELD(cursorMoved);
  KYNEX_FIELD(typedCount);
  KYNEX_FIELD(backspacePressed);
  KYNEX_FIELD(currentFileName);
  KYNEX_FIELD(openedExisting);
  KYNEX_FIELD(sketchScaleX);
  KYNEX_FIELD(sketchScaleY);
  KYNEX_FIELD(sketchOffsetX);
  KYNEX_FIELD(sketchOffsetY);
  KYNEX_FIELD(goBack);
  KYNEX_FIELD(f1Pressed);
  KYNEX_FIELD(guessDone);
  KYNEX_FIELD(guessLeftXText);
  KYNEX_FIELD(guessLeftYText);
  KYNEX_FIELD(guessRightXText);
  KYNEX_FIELD(guessRightYText);
  KYNEX_FIELD(guessLeftX);
  KYNEX_FIELD(guessLeftY);
  KYNEX_FIELD(guessRightX);
  KYNEX_FIELD(guessRightY);
  KYNEX_FIELD(redoForm);
  KYNEX_FIELD(zeroDeterminant);
  KYNEX_FIELD(bodyPose);
  KYNEX_FIELD(designData);
  KYNEX_FIELD(leftMovingPoint);
  KYNEX_FIELD(rightMovingPoint);
  KYNEX_FIELD(notConverged);
  KYNEX_FIELD(failedSide);
  KYNEX_FIELD(leftLinkAngle);
  KYNEX_FIELD(rightLinkAngle);
  KYNEX_FIELD(couplerAngle);
  KYNEX_FIELD(degToRad);
  KYNEX_FIELD(pi);
  KYNEX_FIELD(positionMode);
  KYNEX_FIELD(leftLinkLength);
  KYNEX_FIELD(couplerLength);
  KYNEX_FIELD(rightLinkLength);
  KYNEX_FIELD(backFromAnimation);
  KYNEX_FIELD(leftStepAngle);
  KYNEX_FIELD(linkAngle);
  KYNEX_FIELD(rightStepAngle);
  KYNEX_FIELD(bodyPointAngle);
  KYNEX_FIELD(bodyPointDistance);
  KYNEX_FIELD(bodyOffsetAngle);
  KYNEX_FIELD(frameCount);
  KYNEX_FIELD(secondModeNeeded);
  KYNEX_FIELD(rightGuideAngle);
  KYNEX_FIELD(leftGuideAngle);
  KYNEX_FIELD(startPosition);
  KYNEX_FIELD(secondPass);
  KYNEX_FIELD(displacement);
  KYNEX_FIELD(escPressed);
  KYNEX_FIELD(specialCase);
  KYNEX_FIELD(previousCase);
  KYNEX_FIELD(jammed);
#undef KYNEX_FIELD
  j["windowWidth"] = st.windowWidth();
  // Working values of the stages, each under its own name.
  for (const auto& [name, value] : st.workingValues)
    if (!j.contains(name)) j[name] = value;
  for (const auto& [name, table] : st.workingTables)
    if (!j.contains(name)) j[name] = table;
  Cp437ToUtf8 convert;
  TextsToUtf8(j, convert);
  return j;
}

}  // namespace kynex
