/*
 * Carries out a plan's jobs, reporting on standard error and, when the plan names a manifest,
 * entering the outputs there. RunAtlas opens the manifest before any job starts, passes CarryOut a
 * log to report through, then ends the progress line and closes the manifest. The log's mutex
 * guards both the terminal and the flag that says a progress line still lacks its newline.
 */
#include "cli/atlas_run.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "manifest/manifest.h"
#include "outputs/outputs.h"

namespace planetvis {
namespace {

// An atlas's log: each line on standard error at a time from any worker, the progress
// line rewritten in place on a terminal (at most five times a second), every output
// written or kept entered in the manifest.
class AtlasLog : public RunLog {
 public:
  AtlasLog(std::size_t total, ManifestWriter* manifest)
      : total_(total), manifest_(manifest), shown_(isatty(STDERR_FILENO) != 0) {}

  void Say(const std::string& line) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A pending progress line is left standing and the message starts below it.
    std::cerr << (progressShown_ ? "\n" : "") << "planetvis: " << line << '\n';
    progressShown_ = false;
  }
  void Written(const WrittenOutput& output) override {
    if (manifest_ != nullptr) manifest_->Add(EntryOf(output));
  }
  void Kept(const ManifestEntry& entry) override { manifest_->Keep(entry); }
  void ChartDone() override {
    // Counted before the terminal check and the lock; the atomic increment gives each caller its
    // own number.
    const std::size_t done = ++done_;
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard<std::mutex> lock(mutex_);
    // The last chart skips the 200 ms limit, so the final count is shown.
    if (done != total_ && now - lastShown_ < std::chrono::milliseconds(200)) return;
    lastShown_ = now;
    const std::chrono::duration<double> elapsed = now - start_;
    // The escape sequence erases what a longer earlier line would leave behind.
    std::cerr << '\r' << ProgressLine(done, total_, elapsed.count()) << "\x1b[K" << std::flush;
    progressShown_ = true;
  }
  void EndProgress() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (progressShown_) std::cerr << '\n';
    progressShown_ = false;
  }

 private:
  std::size_t total_;
  ManifestWriter* manifest_;
  bool shown_;
  std::atomic<std::size_t> done_{0};
  std::mutex mutex_;
  bool progressShown_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace

// 150 of 400 charts after 100 s give 1.5 a second; the other 250 need 166.7 s, rounded up to 167:
// "2 min 47 s left".
std::string ProgressLine(std::size_t done, std::size_t total, double elapsedSeconds) {
  std::string line =
      "planetvis: " + std::to_string(done) + " of " + std::to_string(total) + " charts";
  // Either zero would spoil a division below.
  if (done == 0 || elapsedSeconds <= 0) return line;
  const double rate = static_cast<double>(done) / elapsedSeconds;
  char text[64];
  std::snprintf(text, sizeof text, ", %.1f a second", rate);
  line += text;
  // Also keeps the unsigned total - done from wrapping.
  if (done >= total) return line;
  const auto left = static_cast<long>(std::ceil(static_cast<double>(total - done) / rate));
  line += ", ";
  if (left >= 60) line += std::to_string(left / 60) + " min ";
  return line + std::to_string(left % 60) + " s left";
}

int RunAtlas(const RunPlan& plan) {
  ManifestWriter manifest;
  const bool listed = !plan.manifestPath.empty();
  AtlasLog log(plan.jobs.size(), listed ? &manifest : nullptr);
  if (listed) {
    if (Expected<void> opened = manifest.Open(plan.manifestPath, plan.resume); !opened) {
      log.Say(opened.error());
      return 2;
    }
  }
  int status = CarryOut(plan, log).status;
  log.EndProgress();
  if (listed) {
    if (Expected<void> closed = manifest.Close(); !closed) {
      log.Say(closed.error());
      // Replaces whatever status CarryOut gave.
      status = 1;
    }
  }
  return status;
}

}  // namespace planetvis
