#pragma once
// Output files: written whole or not at all where the path names a file, stream-wise
// where it names a device, a FIFO or a terminal.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/expected.h"

namespace planetvis {

// The signals that end the process unless caught (real-time ones included); SIGKILL
// and SIGSTOP cannot be caught.
std::vector<int> EndingSignals();

// Writes all bytes to the descriptor fd, through partial writes, interruptions and a
// non-blocking descriptor's waits. Returns 0, or the error that stopped it.
int WriteAll(int fd, std::string_view bytes);

// Writes bytes to path. A symbolic link is followed to its target (made if missing).
// A new file is made without a name in its folder and linked in once complete, where the
// file system allows it; a regular file (or a new one elsewhere) is written to a
// temporary file in the target's folder, which takes the old file's mode and owner and
// is renamed over it once complete; on failure, or a signal that ends the process,
// nothing is left behind. Refused, the old
// file kept: one with several hard links, one without write permission (as cp refuses
// it), another user's that could not be given back to them. A file that is open as standard output
// or standard error (/dev/stdout with output sent to a file) is written through that descriptor.
// Anything else (a device, a FIFO, /dev/stdout on a pipe) is opened and written in place, a write
// error reported; a folder there is a failure, "cannot write FILE: reason". With FileSync::kLater,
// a regular file is not flushed to the disk before its rename (a crash may then leave it empty,
// never short of its bytes otherwise): for a run of many files that calls SyncFileSystem once at
// its end.
enum class FileSync : std::int8_t { kNow, kLater };
Expected<void> WriteFileWhole(const std::string& path, const std::string& bytes,
                              FileSync sync = FileSync::kNow);

// Flushes to the disk everything written to the file system that holds `path`'s folder.
Expected<void> SyncFileSystem(const std::string& path);

// Writes bytes to standard output, all of them; a failure is "cannot write to standard
// output: Broken pipe". A closed pipe
// gives that message rather than ending the process only when SIGPIPE is ignored.
Expected<void> WriteToStandardOutput(const std::string& bytes);

// Standard output was closed when the process started (its descriptor now holds
// /dev/null): what is written there is lost, so WriteToStandardOutput fails.
void MarkStandardOutputClosed();

// Whether a file could be created at path: its folder exists and may be written to (or
// path is a device or a pipe that may be written to).
// A failure names the folder.
Expected<void> CheckOutputFolder(const std::string& path);

// True when the two paths would write the same file: the same existing file (through
// links of either kind), or the same name yet to be made once symbolic links and the
// folders are resolved. "-" stands for standard output: the same file as /dev/stdout, or
// as the file standard output was sent to.
bool SameOutputFile(const std::string& first, const std::string& second);

}  // namespace planetvis
