#include "io/file_output.h"

#include <fcntl.h>
#include <limits.h>
#if __has_include(<linux/magic.h>)
#include <linux/magic.h>
#include <sys/statfs.h>
#define PLANETVIS_KERNEL_FILE_SYSTEMS 1
#endif
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>

namespace planetvis {

namespace {

// As many symbolic links as the kernel itself follows before giving up.
constexpr int kMaxLinkHops = 40;
// The temporary file beside the target: a name of its own, so that it stays short
// whatever the length of the target's name.
constexpr std::string_view kTemporaryName = ".planetvis-XXXXXXXX";
constexpr std::size_t kRandomLetters = 8;

// Every failure to write an output names the output and then the reason.
Failure CannotWrite(const std::string& path, std::string_view reason) {
  return {"cannot write " + path + ": " + std::string(reason)};
}

Failure WriteFailure(const std::string& path, int error) {
  return CannotWrite(path, std::strerror(error));
}

std::string DirName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name at the end of a chain of symbolic links (path itself when it is none), even
// when the last link points at nothing yet. Null with errno set on a loop or a read error.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hops = 0; hops < kMaxLinkHops; ++hops) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length < 0) return std::nullopt;
    std::string next(target, static_cast<std::size_t>(length));
    path = next.starts_with('/') ? next : DirName(path) + "/" + next;
  }
  errno = ELOOP;
  return std::nullopt;
}

// The name of the kernel's file system that holds `path` (followed through its links),
// if it is one of those: their files are the kernel's settings and reports, none that a
// table or an image may replace or be written into, and no temporary file can be made
// beside them (mkstemp fails there with a misleading "No such file or directory").
std::optional<std::string_view> KernelFileSystem([[maybe_unused]] const std::string& path) {
#ifdef PLANETVIS_KERNEL_FILE_SYSTEMS
  struct statfs info {};
  if (statfs(path.c_str(), &info) != 0) return std::nullopt;
  switch (info.f_type) {
    case PROC_SUPER_MAGIC: return "proc";
    case SYSFS_MAGIC: return "sysfs";
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC: return "cgroup";
    case DEBUGFS_MAGIC: return "debugfs";
    case TRACEFS_MAGIC: return "tracefs";
    case SECURITYFS_MAGIC: return "securityfs";
    case BPF_FS_MAGIC: return "bpf";
    case EFIVARFS_MAGIC: return "efivarfs";
    case PSTOREFS_MAGIC: return "pstore";
    default: return std::nullopt;
  }
#else
  return std::nullopt;  // no such file systems where the build runs (the web page's)
#endif
}

Failure KernelFileFailure(const std::string& path, std::string_view fileSystem) {
  return CannotWrite(path, "it is in the kernel's " + std::string(fileSystem) +
                               " file system, which holds no files to write");
}

// A device, a FIFO or a terminal: opened and written as a stream. A FIFO waits here
// for its reader.
Expected<void> WriteStream(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return WriteFailure(path, errno);
  int error = WriteAll(fd, bytes);
  if (close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error == 0 ? Expected<void>{} : WriteFailure(path, error);
}

// Standard output or standard error, when it is open on the file described by `info`;
// else -1.
int StandardOutputOn(const struct stat& info) {
  for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat open {};
    if (fstat(fd, &open) == 0 && open.st_dev == info.st_dev && open.st_ino == info.st_ino) {
      return fd;
    }
  }
  return -1;
}

// The temporary files being written, for a signal that ends the process to remove:
// plain data and lock-free atomics only, read by the handler.
constexpr int kTemporarySlots = 64;
struct TemporarySlot {
  std::atomic<int> state{0};  // 0 free, 1 being filled, 2 a file to remove
  char path[PATH_MAX];
};
TemporarySlot temporarySlots[kTemporarySlots];
struct sigaction previousActions[NSIG];
volatile sig_atomic_t handled[NSIG];

// Removes the temporary files, then lets the signal act as it would have without us.
// Set once a signal is ending the process: no temporary file is made after it. Files
// being made at that moment, by other threads, are counted, and waited for (a moment at
// most) so that the handler finds them on the disk; the handler's own thread may be one.
std::atomic<bool> processEnding{false};
std::atomic<int> filesBeingMade{0};
thread_local volatile sig_atomic_t makingFileHere = 0;

void AwaitFilesBeingMade() {
  const int own = makingFileHere;
  for (int round = 0; round < 1000 && filesBeingMade.load() > own; ++round) {
    const struct timespec pause { 0, 100'000 };
    nanosleep(&pause, nullptr);
  }
}

void RemoveTemporariesOnSignal(int signalNumber) {
  const int savedErrno = errno;
  if (handled[signalNumber] != 0 && previousActions[signalNumber].sa_handler == SIG_DFL) {
    processEnding.store(true);
    AwaitFilesBeingMade();
  }
  for (TemporarySlot& slot : temporarySlots) {
    if (slot.state.load() == 2) unlink(slot.path);
  }
  if (handled[signalNumber] != 0) sigaction(signalNumber, &previousActions[signalNumber], nullptr);
  // Blocked while this handler runs: delivered on return, with the previous action.
  raise(signalNumber);
  errno = savedErrno;
}

// Once, for every signal that would end the process and is not ignored.
void InstallTemporaryHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = RemoveTemporariesOnSignal;
    for (const int signalNumber : EndingSignals()) {
      if (sigaction(signalNumber, nullptr, &previousActions[signalNumber]) != 0) continue;
      if (previousActions[signalNumber].sa_handler == SIG_IGN) continue;
      handled[signalNumber] = 1;
      if (sigaction(signalNumber, &action, nullptr) != 0) handled[signalNumber] = 0;
    }
  });
}

// A name for a temporary file in `folder`: kTemporaryName with random letters and digits.
std::string TemporaryName(const std::string& folder) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::string name = folder + "/" + std::string(kTemporaryName);
  for (std::size_t i = name.size() - kRandomLetters; i < name.size(); ++i) {
    name[i] = kLetters[random() % (sizeof kLetters - 1)];
  }
  return name;
}

// A temporary file, named to the signal handler before it is made and until it is gone,
// so that a signal at any moment, in any thread, finds it (mkstemp would tell its name
// only once the file is there). Made with O_EXCL under a fresh name until one is free.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& folder) {
    InstallTemporaryHandlers();
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      path_ = TemporaryName(folder);
      Name(path_);
      filesBeingMade.fetch_add(1);
      makingFileHere = 1;
      // The process is ending: its last moment is no time for a new file.
      while (processEnding.load()) pause();
      fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      const int error = errno;
      makingFileHere = 0;
      filesBeingMade.fetch_sub(1);
      if (fd_ < 0 && error != EEXIST) {
        errno = error;
        return;
      }
    }
  }
  ~TemporaryFile() {
    if (slot_ >= 0) temporarySlots[slot_].state.store(0);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // The open file, or -1 with errno set when none could be made.
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  void Name(const std::string& path) {
    if (path.size() >= PATH_MAX) return;
    if (slot_ >= 0) {
      temporarySlots[slot_].state.store(1);
    } else {
      for (int i = 0; i < kTemporarySlots && slot_ < 0; ++i) {
        int free = 0;
        if (temporarySlots[i].state.compare_exchange_strong(free, 1)) slot_ = i;
      }
      if (slot_ < 0) return;
    }
    std::memcpy(temporarySlots[slot_].path, path.c_str(), path.size() + 1);
    temporarySlots[slot_].state.store(2);
  }

  int fd_ = -1;
  int slot_ = -1;
  std::string path_;
};

// The process's file mode mask, read once: reading it means setting it, which must not
// happen while other threads make files.
mode_t ProcessUmask() {
  static const mode_t mask = [] {
    const mode_t current = umask(0);
    umask(current);
    return current;
  }();
  return mask;
}

// A new file made without a name in its folder (O_TMPFILE) and linked in under its own
// once whole: the folder changes once, under one hold of its lock (many workers writing
// into one folder wait the less for each other), and a process killed on the way leaves
// nothing. False when the file could not be made so (anything at the name already, a
// file system without unnamed files, no /proc), with nothing made: the caller then
// writes it the other way, which also names any failure.
bool WriteUnnamed(const std::string& path, const std::string& bytes, FileSync sync) {
  const int fd = open(DirName(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool linked = WriteAll(fd, bytes) == 0 && (sync == FileSync::kLater || fsync(fd) == 0);
  if (linked) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }
  close(fd);
  return linked;
}

// A regular file, or a new one: a temporary file beside it, renamed over it once whole.
// `shownPath` is the name the user gave, for the message.
Expected<void> WriteReplacing(const std::string& shownPath, const std::string& target,
                              const std::string& bytes, const struct stat* existing,
                              FileSync sync) {
  const std::string folder = DirName(target);
  if (const auto fileSystem = KernelFileSystem(folder)) {
    return KernelFileFailure(shownPath, *fileSystem);
  }
  const TemporaryFile named(folder);
  const int fd = named.fd();
  const std::string& temporary = named.path();
  if (fd < 0) {
    return CannotWrite(shownPath,
                       "cannot make a temporary file in " + folder + ": " + std::strerror(errno));
  }
  if (existing != nullptr) {
    // The new file stands in for the old one: same owner, same mode. Another user's
    // file that we cannot give back to them is not ours to replace.
    if (existing->st_uid != geteuid() && fchown(fd, existing->st_uid, existing->st_gid) != 0) {
      close(fd);
      unlink(temporary.c_str());
      return CannotWrite(shownPath, "the file belongs to another user");
    }
    if (existing->st_gid != getegid()) {
      [[maybe_unused]] const int ignored = fchown(fd, static_cast<uid_t>(-1), existing->st_gid);
    }
    fchmod(fd, existing->st_mode & 07777);
  } else {
    // The temporary file is made private; a finished image or table is an ordinary file.
    fchmod(fd, 0666 & ~ProcessUmask());
  }

  int error = WriteAll(fd, bytes);
  // On the disk before the rename, so that not even a system crash leaves a short file.
  if (error == 0 && sync == FileSync::kNow && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return WriteFailure(shownPath, error);
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    unlink(temporary.c_str());
    return CannotWrite(
        shownPath, std::string("cannot put the new file in its place: ") + std::strerror(error));
  }
  return {};
}

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
};

// What a path would write: an existing file, or the resolved name of one yet to be made.
struct OutputTarget {
  std::optional<FileIdentity> existing;
  std::string newName;
};

// "-" is standard output: whatever it is open on, none when it is closed.
std::optional<OutputTarget> Target(const std::string& path) {
  struct stat info {};
  if (path == "-") {
    if (fstat(STDOUT_FILENO, &info) != 0) return std::nullopt;
    return OutputTarget{FileIdentity{info.st_dev, info.st_ino}, {}};
  }
  if (stat(path.c_str(), &info) == 0) {
    return OutputTarget{FileIdentity{info.st_dev, info.st_ino}, {}};
  }
  const std::optional<std::string> name = FollowLinks(path);
  if (!name) return std::nullopt;
  char folder[PATH_MAX];
  if (realpath(DirName(*name).c_str(), folder) == nullptr) return std::nullopt;
  return OutputTarget{std::nullopt, std::string(folder) + "/" + BaseName(*name)};
}

}  // namespace

std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                              SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                              SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                              SIGPROF, SIGIO,   SIGPWR,    SIGSYS};
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
    signals.push_back(signalNumber);
  }
  return signals;
}

int WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd waitFor {
        fd, POLLOUT, 0
      };
      poll(&waitFor, 1, -1);
      continue;
    }
    return n < 0 ? errno : EIO;
  }
  return 0;
}

Expected<void> WriteFileWhole(const std::string& path, const std::string& bytes, FileSync sync) {
  // Most often nothing is there yet: no look at the name before the file is linked in.
  if (WriteUnnamed(path, bytes, sync)) return {};
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return WriteFailure(path, errno);
    // Nothing there yet, or a link to nothing: the file is made at the link's target.
    const std::optional<std::string> target = FollowLinks(path);
    if (!target) return WriteFailure(path, errno);
    return WriteReplacing(path, *target, bytes, nullptr, sync);
  }
  if (S_ISDIR(info.st_mode)) return WriteFailure(path, EISDIR);
  if (!S_ISREG(info.st_mode)) return WriteStream(path, bytes);
  // /dev/stdout on a file the shell opened: the bytes go where standard output stands.
  if (const int fd = StandardOutputOn(info); fd >= 0) {
    const int error = WriteAll(fd, bytes);
    return error == 0 ? Expected<void>{} : WriteFailure(path, error);
  }
  if (const auto fileSystem = KernelFileSystem(path)) return KernelFileFailure(path, *fileSystem);
  // Replaced under one name, a file with others would part from them; written in
  // place, it would not be whole until the end.
  if (info.st_nlink > 1) {
    return CannotWrite(path, "it has " + std::to_string(info.st_nlink) +
                                 " names (hard links); remove the others first");
  }
  if ((info.st_mode & 0222) == 0) {
    return CannotWrite(path, "the file is write-protected");
  }
  if (access(path.c_str(), W_OK) != 0) return WriteFailure(path, errno);
  const std::optional<std::string> target = FollowLinks(path);
  if (!target) return WriteFailure(path, errno);
  return WriteReplacing(path, *target, bytes, &info, sync);
}

Expected<void> SyncFileSystem(const std::string& path) {
  const int fd = open(DirName(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return WriteFailure(path, errno);
  const int error = syncfs(fd) == 0 ? 0 : errno;
  close(fd);
  return error == 0 ? Expected<void>{} : WriteFailure(path, error);
}

bool SameOutputFile(const std::string& first, const std::string& second) {
  if (first == second) return true;
  const std::optional<OutputTarget> a = Target(first);
  const std::optional<OutputTarget> b = Target(second);
  if (!a || !b) return false;
  if (a->existing && b->existing) {
    return a->existing->device == b->existing->device && a->existing->inode == b->existing->inode;
  }
  return !a->existing && !b->existing && a->newName == b->newName;
}

namespace {
std::atomic<bool> standardOutputClosed{false};
}  // namespace

void MarkStandardOutputClosed() {
  standardOutputClosed = true;
}

Expected<void> WriteToStandardOutput(const std::string& bytes) {
  if (standardOutputClosed) return Failure{"cannot write to standard output: it is closed"};
  if (const int error = WriteAll(STDOUT_FILENO, bytes); error != 0) {
    return Failure{std::string("cannot write to standard output: ") + std::strerror(error)};
  }
  // A file or a device takes the bytes at once; report a full disk now, not never.
  struct stat info {};
  if (fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode) && fsync(STDOUT_FILENO) != 0 &&
      errno != EINVAL) {
    return Failure{std::string("cannot write to standard output: ") + std::strerror(errno)};
  }
  return {};
}

Expected<void> CheckOutputFolder(const std::string& path) {
  struct stat existing {};
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    if (S_ISDIR(existing.st_mode)) return WriteFailure(path, EISDIR);
    if (access(path.c_str(), W_OK) != 0) return WriteFailure(path, errno);
    return {};
  }
  const std::string folder = DirName(path);
  if (const auto fileSystem = KernelFileSystem(exists ? path : folder)) {
    if (!exists || StandardOutputOn(existing) < 0) return KernelFileFailure(path, *fileSystem);
  }
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) {
    return CannotWrite(path, "folder " + folder + ": " + std::strerror(errno));
  }
  if (!S_ISDIR(info.st_mode)) {
    return CannotWrite(path, folder + " is not a folder");
  }
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    return CannotWrite(path, "folder " + folder + ": " + std::strerror(errno));
  }
  return {};
}

}  // namespace planetvis
