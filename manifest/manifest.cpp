#include "manifest/manifest.h"

#include <fcntl.h>
#include <nettle/sha2.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "io/file_input.h"
#include "io/file_output.h"

namespace planetvis {
namespace {

std::string Field(std::string text) {
  std::replace(text.begin(), text.end(), '\t', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const auto at = line.find(separator, start);
    fields.push_back(line.substr(start, at - start));
    if (at == std::string_view::npos) return fields;
    start = at + 1;
  }
}

template <typename Number>
bool ReadNumber(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// More than the manifest of any atlas: a line is about 150 bytes.
constexpr std::size_t kMaxManifestBytes = std::size_t{1} << 30;

bool IsSha256(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : digest) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

const std::string& ManifestHeader() {
  static const std::string header = "path\tplace\tplanet\tyear\tbytes\tsha256\toptions\n";
  return header;
}

std::string ManifestLine(const ManifestEntry& entry) {
  return Field(entry.path) + '\t' + Field(entry.place) + '\t' + Field(entry.planet) + '\t' +
         std::to_string(entry.year) + '\t' + std::to_string(entry.bytes) + '\t' +
         Field(entry.sha256) + '\t' + Field(entry.options) + '\n';
}

std::string ManifestText(std::vector<ManifestEntry> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ManifestEntry& a, const ManifestEntry& b) { return a.path < b.path; });
  std::string text = ManifestHeader();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i + 1 < entries.size() && entries[i + 1].path == entries[i].path) continue;
    text += ManifestLine(entries[i]);
  }
  return text;
}

std::vector<ManifestEntry> ParseManifest(std::string_view text) {
  std::vector<ManifestEntry> entries;
  const auto lines = Split(text, '\n');
  // The last piece is what follows the last line feed: empty, or a line cut off.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const auto fields = Split(lines[i], '\t');
    ManifestEntry entry;
    if ((fields.size() != 6 && fields.size() != 7) || fields[0].empty() ||
        !ReadNumber(fields[3], entry.year) || !ReadNumber(fields[4], entry.bytes) ||
        !IsSha256(fields[5])) {
      continue;
    }
    entry.path = fields[0];
    entry.place = fields[1];
    entry.planet = fields[2];
    entry.sha256 = fields[5];
    if (fields.size() == 7) entry.options = fields[6];
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool MatchesEntry(const ManifestEntry& entry, std::string_view bytes) {
  return bytes.size() == entry.bytes && Sha256Hex(bytes) == entry.sha256;
}

Expected<std::map<std::string, ManifestEntry>> ReadManifestFile(const std::string& path) {
  std::map<std::string, ManifestEntry> entries;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return entries;
  const Expected<std::string> text = ReadFileUpTo(path, kMaxManifestBytes, "1 GiB, no manifest");
  if (!text) return Failure{"--manifest: " + text.error()};
  for (ManifestEntry& entry : ParseManifest(*text)) entries[entry.path] = std::move(entry);
  return entries;
}

ManifestWriter::~ManifestWriter() {
  if (fd_ >= 0) close(fd_);
}

Expected<void> ManifestWriter::Open(const std::string& path, bool append) {
  path_ = path;
  if (path == "-") {
    once_ = true;
    return {};
  }
  // Emptied only once it is this run's alone; a FIFO without a reader is refused at once.
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  struct stat info {};
  if (fd_ < 0 || fstat(fd_, &info) != 0) return Failure{"--manifest: cannot write " + path};
  // A pipe, a terminal or a device takes the manifest once, at the end.
  once_ = !S_ISREG(info.st_mode);
  if (once_) return {};
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    return Failure{"--manifest " + path +
                   ": another run is writing it; give each run (each shard) a manifest of its own"};
  }
  if (!append && ftruncate(fd_, 0) != 0) return Failure{"--manifest: cannot write " + path};
  if (!append || info.st_size == 0) (void)WriteAll(fd_, ManifestHeader());
  return {};
}

void ManifestWriter::Add(const ManifestEntry& entry) {
  const std::lock_guard<std::mutex> lock(mutex_);
  entries_.push_back(entry);
  if (!once_) (void)WriteAll(fd_, ManifestLine(entry));
}

void ManifestWriter::Keep(const ManifestEntry& entry) {
  const std::lock_guard<std::mutex> lock(mutex_);
  entries_.push_back(entry);
}

Expected<void> ManifestWriter::Close() {
  const std::string text = ManifestText(entries_);
  Expected<void> written;
  if (path_ == "-") {
    written = WriteToStandardOutput(text);
  } else if (once_) {
    if (const int error = WriteAll(fd_, text); error != 0) {
      written = Failure{"cannot write " + path_ + ": " + std::strerror(error)};
    }
  } else {
    // Rewritten while the lock is held, so that no other run takes the file meanwhile.
    written = WriteFileWhole(path_, text);
  }
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  return written;
}

}  // namespace planetvis
