#include "platform/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace planetvis {

namespace {

std::string Failure(const std::string& path, int error) {
  return "cannot write " + path + ": " + std::strerror(error);
}

}  // namespace

std::string WriteFileWhole(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".tmpXXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return Failure(path, errno);
  // mkstemp makes the file private; a finished image or table is an ordinary file.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);

  std::size_t written = 0;
  int error = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  // On the disk before the rename, so that not even a system crash leaves a short file.
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return Failure(path, error);
  }
  return {};
}

std::string WriteToStandardOutput(const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::string("cannot write to standard output: ") + std::strerror(errno);
    }
    written += static_cast<std::size_t>(n);
  }
  // A file or a device takes the bytes at once; report a full disk now, not never.
  struct stat info {};
  if (fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode) && fsync(STDOUT_FILENO) != 0 &&
      errno != EINVAL) {
    return std::string("cannot write to standard output: ") + std::strerror(errno);
  }
  return {};
}

std::string CheckOutputFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) {
    return "cannot write " + path + ": folder " + folder + ": " + std::strerror(errno);
  }
  if (!S_ISDIR(info.st_mode)) return "cannot write " + path + ": " + folder + " is not a folder";
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    return "cannot write " + path + ": folder " + folder + ": " + std::strerror(errno);
  }
  return {};
}

}  // namespace planetvis
