/*
 * Rewrites a problem file as JSON or as a data file. ReadAnyProblem yields the problem in numbers
 * and, when the source is a data file, its field texts as well; RunConvert writes JSON from the
 * numbers and a data file from the texts. When there are only numbers, DataFileOf makes the texts,
 * refusing what does not fit and noting what was rounded. The helpers pass their reasons up in
 * `why` and `note`, and RunConvert reports them.
 */
#include "cli/convert_command.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "cli/command_text.h"
#include "cli/problem_json.h"
#include "common/atomic_file.h"
#include "common/field_editor.h"
#include "common/numeric_value.h"
#include "common/text_files.h"
#include "define/data_file.h"
#include "define/special_cases.h"

namespace kynex::cli {

namespace {

// What was read: the problem, and for a data file its texts as they are.
struct Read {
  JsonProblem problem;
  std::optional<define::DataFileProblem> texts;
};

// The content, not the file name, decides between the formats. A file that is too large is not
// tried as JSON but goes to ParseDataFile, and a file that can not be read is given a trouble of
// its own, so both share the message below.
std::optional<Read> ReadAnyProblem(const std::string& path, std::string& why) {
  const std::optional<TextFileData> file = ReadTextFile(path);
  define::DataFileReading reading;
  if (!file) {
    reading.trouble = define::DataFileTrouble::CannotOpen;
  } else {
    if (!file->tooLarge && LooksLikeJson(file->data)) {
      std::optional<JsonProblem> json = ParseJsonProblem(path, file->data, why);
      if (!json) return std::nullopt;
      return Read{*json, std::nullopt};
    }
    reading = define::ParseDataFile(*file);
  }
  if (!reading.problem) {
    why = define::DataFileTroubleLine(reading, path);
    return std::nullopt;
  }
  // The numbers the form's texts stand for, as the solver takes them.
  SharedState st;
  define::PutIntoRecord(*reading.problem, st);
  const std::optional<kinematics::Problem> problem = define::ConvertFields(st);
  if (!problem) {
    why = path + ": a slider type is not 1, 2 or 3, so the problem names no kind of slider";
    return std::nullopt;
  }
  Read out;
  out.problem.problem = *problem;
  // The texts are kept so that a data file written out as a data file again does not pass through
  // numbers and rounding.
  out.texts = *reading.problem;
  return out;
}

// The text of at most seven characters a value field holds for `v`: the
// most decimals that fit, without a leading zero or trailing zeros (as the
// form's own ".866025"); nothing when even the whole number does not fit.
std::optional<std::string> FieldText(double v) {
  // Tries six decimals first, then fewer. 0.8660254 gives "0.866025", which fits as ".866025"
  // without its zero; 1234.5678 is too long until two decimals give "1234.57"; 12345678 never
  // fits. A huge value is cut short by the buffer but is still too long, so it is refused as well.
  for (int decimals = kValueFieldWidth - 1; decimals >= 0; --decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string t = buf;
    // Zeros are trimmed only behind a decimal point; otherwise 100 would become 1.
    if (t.find('.') != std::string::npos) {
      t.erase(t.find_last_not_of('0') + 1);
      if (t.back() == '.') t.pop_back();
    }
    if (t.rfind("0.", 0) == 0) t.erase(0, 1);
    if (t.rfind("-0.", 0) == 0) t.erase(1, 1);
    if (t == "-0") t = "0";
    if (static_cast<int>(t.size()) <= kValueFieldWidth) return t;
  }
  return std::nullopt;
}

// resize() would also cut a longer text, so `text` must already fit `width`, as FieldText ensures.
std::string Padded(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// The data file of a problem given in numbers: each value in its field of
// seven characters. Refused when the file can not hold it; what rounding
// changed is said in `note`.
std::optional<define::DataFileProblem> DataFileOf(const std::string& path, const JsonProblem& in,
                                                  std::string& why, std::string& note) {
  const kinematics::Problem& p = in.problem;
  if (!in.unit.empty()) {
    why = path + ": a data file has no unit; remove \"unit\" (" + in.unit +
          ") or keep the problem as JSON";
    return std::nullopt;
  }
  const int most = define::kLastMorePosition;
  if (p.positionCount() > most) {
    why = path + ": a data file holds at most " + std::to_string(most) +
          " positions; this problem has " + std::to_string(p.positionCount()) + ": keep it as JSON";
    return std::nullopt;
  }
  define::DataFileProblem out;
  out.caseNumber = p.caseNumber;
  int rounded = 0;
  double largest = 0;
  std::string largestWhat;
  auto put = [&](double v, const std::string& what) -> std::optional<std::string> {
    const std::optional<std::string> t = FieldText(v);
    if (!t) {
      why = path + ": " + what + " " + ShortestNumber(v) + " does not fit a field of " +
            std::to_string(kValueFieldWidth) + " characters: keep the problem as JSON";
      return std::nullopt;
    }
    // Measured on the text read back: 0.8660254 stored as ".866025" counts as one rounded value,
    // changed by about 4e-7.
    const double change = std::abs(NumericValue(*t) - v);
    if (change != 0) {
      ++rounded;
      if (change > largest) largest = change, largestWhat = what;
    }
    return Padded(*t, kValueFieldWidth);
  };
  const std::span<const define::FormFieldSpec> fields = define::TextFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const define::FormFieldSpec& f = fields[i];
    const std::optional<double> v = FieldNumber(p, f);
    if (!v) {
      // A field the problem has no number for is written as blanks of its full width.
      out.texts[i] = std::string(static_cast<std::size_t>(f.width), ' ');
    } else if (define::IsSelector(f)) {
      out.texts[i] = std::to_string(static_cast<int>(*v));
    } else {
      const std::optional<std::string> t = put(*v, f.what);
      if (!t) return std::nullopt;
      out.texts[i] = *t;
    }
  }
  // `extra` begins after the first three positions, so extra[0] is named position 4 in messages.
  for (int k = 0; k < p.extra.size(); ++k) {
    const std::string tag = "position " + std::to_string(4 + k);
    const kinematics::Pose& pose = p.extra[k];
    std::array<std::string, 3> texts;
    const double values[3] = {pose.point.x, pose.point.y, pose.angleDeg};
    const char* words[3] = {" x", " y", " angle"};
    for (int c = 0; c < 3; ++c) {
      const std::optional<std::string> t = put(values[c], tag + words[c]);
      if (!t) return std::nullopt;
      texts[static_cast<std::size_t>(c)] = *t;
    }
    out.morePositions.push_back(texts);
  }
  if (rounded > 0) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.3g", largest);
    note = path + ": " + std::to_string(rounded) + (rounded == 1 ? " value" : " values") +
           " rounded to the form's fields of 7 characters, by at most " + buf + " (" + largestWhat +
           ")";
  }
  return out;
}

}  // namespace

int RunConvert(const ConvertOptions& c) {
  std::string why;
  const std::optional<Read> read = ReadAnyProblem(c.file, why);
  if (!read) return Fail(why);
  // Without a flag the output is the other format: field texts are there only when a data file was
  // read, so their presence means JSON is wanted.
  const bool toJson = c.toJson || (!c.toKyx && read->texts.has_value());
  std::string text;
  if (toJson) {
    text = ProblemToJson(read->problem.problem, read->problem.unit).dump(2) + "\n";
  } else {
    std::string note;
    std::optional<define::DataFileProblem> texts = read->texts;
    if (!texts) texts = DataFileOf(c.file, read->problem, why, note);
    if (!texts) return Fail(why);
    // The note goes to standard error, which keeps standard output to the converted problem alone.
    if (!note.empty()) std::cerr << "kynex: " << note << "\n";
    text = define::DataFileText(*texts);
  }
  if (!c.output.empty()) return WriteFileAtomically(c.output, text, why) ? 0 : Fail(why);
  std::cout << text;
  std::cout.flush();
  return std::cout ? 0 : Fail("cannot write the problem to standard output");
}

}  // namespace kynex::cli
