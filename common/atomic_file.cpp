#include "common/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kynex {

namespace {

// A temporary is named ".kynex-PID-XXXXXX", PID the writing process, so that
// it is recognisably ours and its owner can be asked after.
constexpr std::string_view kTempPrefix = ".kynex-";

std::string TempPrefix() { return std::string(kTempPrefix) + std::to_string(::getpid()) + "-"; }

// The folder part of a path, ending in its slash; empty for a bare name.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The process that made a temporary file of that name, or 0 when the name is
// not one of ours.
pid_t OwnerOfTemporary(std::string_view name) {
  if (name.substr(0, kTempPrefix.size()) != kTempPrefix) return 0;
  name.remove_prefix(kTempPrefix.size());
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != 6) return 0;
  long pid = 0;
  for (char c : name.substr(0, dash)) {
    if (c < '0' || c > '9' || pid > 1L << 31) return 0;
    pid = pid * 10 + (c - '0');
  }
  return static_cast<pid_t>(pid);
}

// Removes the temporaries that writes of ours killed before they finished
// left in a folder: only regular files of our naming, owned by us, whose
// process is gone.
void RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (dirent* e = ::readdir(dir)) {
    const pid_t owner = OwnerOfTemporary(e->d_name);
    if (owner <= 0 || owner == ::getpid()) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to judge
    const std::string path = folder + e->d_name;
    struct stat sb;
    if (::lstat(path.c_str(), &sb) == 0 && S_ISREG(sb.st_mode) && sb.st_uid == ::geteuid())
      ::unlink(path.c_str());
  }
  ::closedir(dir);
}

bool StartsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// The names of the process's own streams and of devices: written as they
// are whatever they lead to (/dev/stdout may be a regular file the shell
// opened, and renaming over the link would replace the link itself).
bool IsSystemPath(const std::string& path) {
  return StartsWith(path, "/dev/") || StartsWith(path, "/proc/");
}

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

AtomicFile::AtomicFile(std::string target, NonRegular nonRegular) : target_(std::move(target)) {
  if (target_.empty()) {
    error_ = "no file name";
    return;
  }
  struct stat sb;
  const bool exists = ::stat(target_.c_str(), &sb) == 0;
  const bool inPlace = nonRegular == NonRegular::WriteInPlace &&
                       (IsSystemPath(target_) || (exists && !S_ISREG(sb.st_mode)));
  if (inPlace) {
    const int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
      error_ = Reason(errno);
      return;
    }
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
      error_ = Reason(errno);
      ::close(fd);
    }
    return;
  }
  // A link to a regular file stays a link: the file it names is replaced.
  struct stat lsb;
  if (exists && ::lstat(target_.c_str(), &lsb) == 0 && S_ISLNK(lsb.st_mode)) {
    if (char* real = ::realpath(target_.c_str(), nullptr)) {
      target_ = real;
      std::free(real);
    }
  }
  const std::string folder = FolderOf(target_);
  RemoveStaleTemporaries(folder);
  const std::string pattern = folder + TempPrefix() + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    error_ = Reason(errno);
    return;
  }
  temp_ = name.data();
  // The permissions a newly made file gets, or those of the file replaced.
  mode_t mode = 0;
  if (exists && S_ISREG(sb.st_mode)) {
    mode = sb.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    error_ = Reason(errno);
    ::close(fd);
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

AtomicFile::~AtomicFile() { Abandon(); }

void AtomicFile::Fail(std::string why) {
  if (error_.empty()) error_ = std::move(why);
}

bool AtomicFile::Commit() {
  if (!file_) {
    if (error_.empty()) error_ = "the file is closed";
    return false;
  }
  bool ok = error_.empty();
  errno = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) {
    ok = false;
    Fail(Reason(errno ? errno : EIO));
  }
  if (!temp_.empty() && ::fsync(::fileno(file_)) != 0) {
    ok = false;
    Fail(Reason(errno));
  }
  if (std::fclose(file_) != 0) {
    ok = false;
    Fail(Reason(errno));
  }
  file_ = nullptr;
  if (temp_.empty()) return ok;
  if (ok && std::rename(temp_.c_str(), target_.c_str()) != 0) {
    ok = false;
    Fail(Reason(errno));
  }
  if (!ok) ::unlink(temp_.c_str());
  temp_.clear();
  return ok;
}

void AtomicFile::Abandon() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& why) {
  AtomicFile file(path);
  if (file.ok() &&
      std::fwrite(contents.data(), 1, contents.size(), file.stream()) != contents.size())
    file.Fail(Reason(errno ? errno : EIO));
  if (file.ok() && file.Commit()) return true;
  why = CannotWrite(path, file.error());
  return false;
}

std::string CannotWrite(const std::string& path, const std::string& reason) {
  return "cannot write " + path + (reason.empty() ? "" : ": " + reason);
}

}  // namespace kynex
