// Writing a file so that it is never seen half written: the contents go to a
// temporary beside the target, which one rename puts in place once all of
// it is on the disk. A kill leaves the old target (or none) and at most a
// temporary ".kynex-PID-XXXXXX", which the next write into that folder
// removes once its process has ended. A target that is not a regular file
// (a pipe, a terminal, /dev/stdout) is written as it is, since renaming
// over it would replace the device or the pipe rather than feed it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kynex {

class AtomicFile {
 public:
  enum class NonRegular {
    WriteInPlace,  // a pipe or a device is written as it is
    Replace,       // it is replaced by a regular file, as any target is
  };

  // Opens the temporary (or the non-regular target); see ok() and error().
  explicit AtomicFile(std::string target, NonRegular nonRegular = NonRegular::WriteInPlace);
  // A file neither committed nor abandoned is abandoned.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool ok() const { return file_ != nullptr; }
  // Where the contents go; null when the file could not be opened.
  std::FILE* stream() { return file_; }
  // Marks the contents as failed (a writer that stopped half way), so that
  // Commit does not put them in place.
  void Fail(std::string why);
  // Flushes, syncs and renames onto the target. False when anything failed
  // on the way, with error() saying why; only the temporary is then removed.
  bool Commit();
  // Drops what was written: the temporary is removed, the target untouched.
  void Abandon();
  // Why the file could not be opened or written, as a short phrase
  // ("No space left on device").
  const std::string& error() const { return error_; }
  const std::string& target() const { return target_; }

 private:
  std::string target_;
  std::string temp_;  // empty when the target is written in place
  std::FILE* file_ = nullptr;
  std::string error_;
};

// The whole of `contents` into `path` as above; false with the reason in
// `why` ("cannot write PATH: REASON").
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& why);

// "cannot write PATH: REASON", the one line every failed export prints.
std::string CannotWrite(const std::string& path, const std::string& reason);

}  // namespace kynex
