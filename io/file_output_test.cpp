#include "io/file_output.h"
#include "tests/support/failure_text.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace planetvis {
namespace {

class FileOutputTest : public ::testing::Test {
 protected:
  const test_support::ScratchFolder scratch_{"planetvis-out"};
  const std::string folder_ = scratch_.Path().string();
};

// Renaming a finished file over a device would replace the device (with root's rights,
// /dev/null itself): a device named as the output is written into.
TEST_F(FileOutputTest, DevicesAreWrittenIntoNotReplaced) {
  struct stat info {};
  if (stat("/dev/zero", &info) != 0 || !S_ISCHR(info.st_mode)) {
    GTEST_SKIP() << "/dev/zero is not a device here";
  }
  // /dev/null takes the bytes and drops them, as it does cp's.
  for (const char* device : {"/dev/zero", "/dev/null"}) {
    EXPECT_EQ(FailureText(CheckOutputFolder(device)), "");
    EXPECT_EQ(FailureText(WriteFileWhole(device, "bytes")), "");
  }
  ASSERT_EQ(stat("/dev/zero", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(FailureText(WriteFileWhole("/dev/full", "bytes")),
            "cannot write /dev/full: No space left on device");
}

// The kernel's files are its settings and reports: refused before any work with the
// reason, not with what mkstemp or the rename would say there.
TEST(KernelFiles, AreRefusedWithTheReason) {
  struct Case {
    const char* path;
    const char* fileSystem;
  };
  for (const Case& c : {Case{"/proc/version", "proc"}, Case{"/proc/self/status", "proc"},
                        Case{"/proc/new.csv", "proc"}, Case{"/sys/power/state", "sysfs"},
                        Case{"/sys/new.csv", "sysfs"}}) {
    SCOPED_TRACE(c.path);
    if (!std::filesystem::exists(std::filesystem::path(c.path).parent_path())) continue;
    const std::string reason = std::string("cannot write ") + c.path + ": it is in the kernel's " +
                               c.fileSystem + " file system, which holds no files to write";
    EXPECT_EQ(FailureText(CheckOutputFolder(c.path)), reason);
    EXPECT_EQ(FailureText(WriteFileWhole(c.path, "bytes")), reason);
  }
  EXPECT_FALSE(std::filesystem::exists("/proc/new.csv"));
}

TEST_F(FileOutputTest, FoldersAreCheckedAndNeverOverwritten) {
  struct Case {
    std::string path;
    std::string problem;  // empty: a file can be written there
  };
  std::filesystem::create_directory(folder_ + "/sub");
  std::ofstream(folder_ + "/plain") << "x";
  const Case cases[] = {
      {folder_ + "/new.png", ""},
      {folder_ + "/plain", ""},
      {folder_ + "/missing/new.png", "folder " + folder_ + "/missing: No such file or directory"},
      {folder_ + "/plain/new.png", folder_ + "/plain is not a folder"},
      {folder_ + "/sub", "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string problem = FailureText(CheckOutputFolder(c.path));
    if (c.problem.empty()) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
      EXPECT_NE(FailureText(WriteFileWhole(c.path, "bytes")), "");
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder_ + "/sub"));
}

// "-" is the file standard output is open on, whichever name reaches that file.
TEST_F(FileOutputTest, DashIsTheFileStandardOutputIsOpenOn) {
  struct stat info {};
  if (stat("/dev/stdout", &info) != 0) GTEST_SKIP() << "no /dev/stdout here";
  const std::string file = folder_ + "/out";
  std::ofstream(file) << "old";
  const std::string dash = folder_ + "/-";
  EXPECT_TRUE(SameOutputFile("-", "-"));
  EXPECT_TRUE(SameOutputFile("-", "/dev/stdout"));
  EXPECT_TRUE(SameOutputFile("/dev/stdout", "-"));
  EXPECT_FALSE(SameOutputFile("-", file));
  EXPECT_FALSE(SameOutputFile("-", dash));  // a file named "-" is spelt with its folder
  EXPECT_TRUE(SameOutputFile(file, folder_ + "/./out"));
}

std::string Contents(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".planetvis-")) names.push_back(name);
  }
  return names;
}

// A new file, made without a name and linked in once whole: the bytes, the mode of an
// ordinary new file (0666 less the process's mask) and nothing else in the folder; then
// replaced, keeping a mode given to it meanwhile.
TEST_F(FileOutputTest, NewFilesTakeTheUsualModeAndReplacedOnesTheirOwn) {
  const std::string path = folder_ + "/table.csv";
  const mode_t mask = umask(0);
  umask(mask);
  ASSERT_TRUE(WriteFileWhole(path, "first\n"));
  EXPECT_EQ(Contents(path), "first\n");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
  EXPECT_TRUE(Temporaries(folder_).empty());
  chmod(path.c_str(), 0640);
  ASSERT_TRUE(WriteFileWhole(path, "second\n", FileSync::kLater));
  EXPECT_EQ(Contents(path), "second\n");
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(info.st_nlink, 1u);
  EXPECT_TRUE(Temporaries(folder_).empty());
}

// A file that cannot be replaced whole as the user would expect is refused and kept:
// one with other names (replacing it would part them, writing it in place would not be
// whole), one protected from writing (as cp refuses it, even for root).
TEST_F(FileOutputTest, SharedAndProtectedFilesAreRefusedAndKept) {
  const std::string linked = folder_ + "/linked.png";
  std::ofstream(linked) << "old";
  ASSERT_EQ(link(linked.c_str(), (folder_ + "/other.png").c_str()), 0);
  EXPECT_EQ(FailureText(WriteFileWhole(linked, "new")),
            "cannot write " + linked + ": it has 2 names (hard links); remove the others first");
  EXPECT_EQ(Contents(folder_ + "/other.png"), "old");

  const std::string kept = folder_ + "/kept.csv";
  std::ofstream(kept) << "old";
  ASSERT_EQ(chmod(kept.c_str(), 0444), 0);
  EXPECT_EQ(FailureText(WriteFileWhole(kept, "new")),
            "cannot write " + kept + ": the file is write-protected");
  EXPECT_EQ(Contents(kept), "old");
  EXPECT_TRUE(Temporaries(folder_).empty());
}

// A file of another user's in a folder anyone may write to: replacing it would make it
// ours. Run as an ordinary user (root drops to nobody in a child here).
TEST_F(FileOutputTest, AnotherUsersFileIsRefusedAndKept) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user's";
  const std::string theirs = folder_ + "/theirs.png";
  std::ofstream(theirs) << "old";
  ASSERT_EQ(chown(theirs.c_str(), 12345, 12345), 0);
  ASSERT_EQ(chmod(theirs.c_str(), 0666), 0);
  ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    const std::string problem = FailureText(WriteFileWhole(theirs, "new"));
    _exit(problem == "cannot write " + theirs + ": the file belongs to another user" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  struct stat info {};
  ASSERT_EQ(stat(theirs.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 12345u);
  EXPECT_EQ(Contents(theirs), "old");
  EXPECT_TRUE(Temporaries(folder_).empty());
}

// A signal that ends the process mid-write takes the temporary file with it: here the
// file size limit's SIGXFSZ, left at its default action.
TEST_F(FileOutputTest, ASignalThatEndsTheWriteRemovesTheTemporaryFile) {
  const std::string path = folder_ + "/big.png";
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    const struct rlimit limit { 4096, 4096 };
    setrlimit(RLIMIT_FSIZE, &limit);
    [[maybe_unused]] const Expected<void> written = WriteFileWhole(path, std::string(1 << 20, 'x'));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_TRUE(Temporaries(folder_).empty());
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace planetvis
