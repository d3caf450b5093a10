#pragma once
// Input files read whole, up to a size: a config file, a places file, a manifest, an
// output read back to compare it with the manifest. Every file the program reads goes
// through here, so that a folder, a device or an endless file gets one message and never
// blocks or fills the memory.

#include <cstddef>
#include <cstdint>
#include <string>

#include "io/expected.h"

namespace planetvis {

// What may be read: a regular file only (an output read back), or also a pipe (a config
// or places file given as `<(...)` or /dev/stdin from a pipe). /dev/null reads as empty
// either way; other devices are refused.
enum class InputKind : std::int8_t { kRegularFile, kFileOrPipe };

// The bytes of the file at `path`, at most `limit` of them. A failure is "cannot read
// PATH: reason": the system's reason (a missing file, "Is a directory"), "a device, not a
// file", "a pipe, not a file" (for kRegularFile), or "longer than `limitName`" for a file
// with more bytes than that. The open never waits: a FIFO without a writer reads as empty.
Expected<std::string> ReadFileUpTo(const std::string& path, std::size_t limit,
                                   const std::string& limitName,
                                   InputKind kind = InputKind::kFileOrPipe);

}  // namespace planetvis
