#include "io/file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace planetvis {
namespace {

// Whether `info` is the null device, which reads as empty.
bool IsNullDevice(const struct stat& info) {
  struct stat null {};
  return stat("/dev/null", &null) == 0 && S_ISCHR(info.st_mode) && info.st_rdev == null.st_rdev;
}

// Why a file of this kind is not read; empty when it is.
std::string RefusalOf(const struct stat& info, InputKind kind) {
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  if (S_ISREG(info.st_mode) || IsNullDevice(info)) return {};
  if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
    return kind == InputKind::kFileOrPipe ? std::string() : "a pipe, not a file";
  }
  return "a device, not a file";
}

// Reads `fd` to its end, up to `limit` bytes; the reason it stopped short, else empty.
std::string ReadAll(int fd, std::size_t limit, const std::string& limitName, std::string& bytes) {
  char chunk[16384];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    if (n == 0) return {};
    bytes.append(chunk, static_cast<std::size_t>(n));
    if (bytes.size() > limit) return "longer than " + limitName;
  }
}

}  // namespace

Expected<std::string> ReadFileUpTo(const std::string& path, std::size_t limit,
                                   const std::string& limitName, InputKind kind) {
  const auto failure = [&](const std::string& reason) {
    return Failure{"cannot read " + path + ": " + reason};
  };
  // Opened without waiting (a FIFO would wait for its writer), then read as usual.
  const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return failure(std::strerror(errno));
  struct stat info {};
  std::string reason = fstat(fd, &info) == 0 ? RefusalOf(info, kind) : std::strerror(errno);
  std::string bytes;
  if (reason.empty() && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    reason = std::strerror(errno);
  }
  if (reason.empty()) reason = ReadAll(fd, limit, limitName, bytes);
  close(fd);
  if (!reason.empty()) return failure(reason);
  return bytes;
}

}  // namespace planetvis
