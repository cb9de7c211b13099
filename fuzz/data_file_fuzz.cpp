// Fuzzes what a user's folder can hold: a data file, and the file `latest`
// that names one. Every input gives a problem or a clear refusal, never a
// crash; a problem read is written back as the same problem, and a refusal
// names its line. The reader needs no console, so inputs run by the
// thousand a second.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "define/data_file.h"

using namespace kynex;

namespace {

void CheckDataFile(const TextFileData& file) {
  const define::DataFileReading r = define::ParseDataFile(file);
  if (!r.problem) {
    if (r.trouble != define::DataFileTrouble::NotInFormat || r.why.rfind("line ", 0) != 0)
      std::abort();  // a refusal that does not say where
    return;
  }
  const define::DataFileProblem& p = *r.problem;
  if (p.caseNumber < 1 || p.caseNumber > 4) std::abort();
  const std::span<const define::FormFieldSpec> fields = define::TextFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (static_cast<int>(p.texts[i].size()) != fields[i].width) std::abort();
  if (p.morePositions.size() > 2) std::abort();
  // What Kynex writes of the problem reads back as the same problem.
  TextFileData again;
  again.data = define::DataFileText(p);
  const define::DataFileReading back = define::ParseDataFile(again);
  if (!back.problem || back.problem->caseNumber != p.caseNumber ||
      back.problem->morePositions != p.morePositions)
    std::abort();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (define::CaseShows(fields[i], p.caseNumber) && back.problem->texts[i] != p.texts[i])
      std::abort();
}

void CheckLatest(const TextFileData& file) {
  const std::optional<std::string> name = define::ParseLatest(file);
  if (!name) return;
  // A name from `latest` stays in the working folder and is plain text.
  if (name->empty() || name->find('/') != std::string::npos || !define::IsPrintableText(*name))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  TextFileData file;
  file.data.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  file.size = file.data.size();
  // The first byte chooses what the rest is.
  if (data[0] & 1)
    CheckLatest(file);
  else
    CheckDataFile(file);
  return 0;
}
