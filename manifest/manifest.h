#pragma once
// The manifest of a run: every output it wrote (its path, place, planet, year, size and
// SHA-256), as a tab-separated file that a later run reads back to resume, and that the
// shards of an atlas gather by.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "io/expected.h"

namespace planetvis {

struct ManifestEntry {
  std::string path;    // as the run wrote it
  std::string place;   // the place's name, "" for a run without a places file
  std::string planet;  // "venus"
  int year = 0;
  std::uint64_t bytes = 0;
  std::string sha256;  // 64 lower-case hex digits
  // What made the file: a digest of every option that changes its bytes (16 hex digits),
  // so that a resumed run keeps only files made as it would make them; empty in the
  // manifests of earlier versions, whose files are then made again.
  std::string options;
};

// The SHA-256 of `bytes` as 64 lower-case hex digits (Nettle's).
std::string Sha256Hex(std::string_view bytes);

// The first line: "path\tplace\tplanet\tyear\tbytes\tsha256\toptions\n".
const std::string& ManifestHeader();

// One entry as a line, ended by a line feed; a tab or a line feed inside a field is
// written as a space.
std::string ManifestLine(const ManifestEntry& entry);

// The header and the entries' lines, sorted by path: the same text for the same outputs
// whatever order they were written in. The last entry of a path counts.
std::string ManifestText(std::vector<ManifestEntry> entries);

// The entries of a manifest's text; the header, lines that do not read as an entry and
// a last line without its line feed (cut off by a stopped run) are left out. Lines of
// six fields, without the options, are read too.
std::vector<ManifestEntry> ParseManifest(std::string_view text);

// Whether `bytes` are what the entry lists: the same size and SHA-256.
bool MatchesEntry(const ManifestEntry& entry, std::string_view bytes);

// The entries of the manifest at `path` that a resumed run may keep, by path (the last
// line of a path counts); none when there is no such file yet. Fails for a file that
// cannot be read (a folder, a device, one longer than any manifest).
Expected<std::map<std::string, ManifestEntry>> ReadManifestFile(const std::string& path);

// The manifest of a run being written: a line added for every output as soon as it is
// written, so that a run stopped halfway leaves the list of what it wrote, and at the end
// the whole manifest rewritten, sorted. Lines may be added from several threads at once.
class ManifestWriter {
 public:
  ManifestWriter() = default;
  ManifestWriter(const ManifestWriter&) = delete;
  ManifestWriter& operator=(const ManifestWriter&) = delete;
  ~ManifestWriter();

  // Opens `path` and locks it for this run alone: a resumed run's (`append`) is added
  // to, after its header if it has none; another run's is made anew with its header.
  // "-" (standard output), a pipe or a device takes the whole manifest once, at Close.
  // Fails with "--manifest: cannot write PATH", or when another run holds the file (two
  // shards given one manifest), before anything is written to it.
  Expected<void> Open(const std::string& path, bool append);
  // The entry's line, added at once; the entry kept for the rewrite.
  void Add(const ManifestEntry& entry);
  // An entry the file lists already (a resumed run's output kept), for the rewrite.
  void Keep(const ManifestEntry& entry);
  // The file rewritten whole from the entries added, sorted by path.
  Expected<void> Close();

 private:
  std::string path_;
  int fd_ = -1;
  bool once_ = false;  // written once at the end: standard output, a pipe, a device
  std::mutex mutex_;
  std::vector<ManifestEntry> entries_;
};

}  // namespace planetvis
