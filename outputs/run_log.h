#pragma once
// What a run tells as it is carried out, to the log its front end chooses: the terminal's
// lines, an atlas's progress line and manifest. Called from several threads at once.

#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>

#include "manifest/manifest.h"
#include "request/request.h"

namespace planetvis {

// An output written whole.
struct WrittenOutput {
  std::string_view what;    // "diagram", "table", "chart", "overview", "yearbook", "events"
  const std::string& path;  // as planned; "-": standard output
  const ChartJob* job;      // the chart's job; null for a file of the whole run
  std::string_view bytes;
};

class RunLog {
 public:
  virtual ~RunLog() = default;
  // A line to show: a failure ("cannot write a.png: No space left on device") or a note.
  virtual void Say(const std::string& line) = 0;
  virtual void Written(const WrittenOutput& output) = 0;
  // An output of a resumed run kept, as the manifest lists it.
  virtual void Kept(const ManifestEntry& entry) { (void)entry; }
  // A job done, its outputs written, kept or failed.
  virtual void ChartDone() {}
};

// The log of a run of one place: each line, and each output written but to standard
// output ("table written to venus.csv"), as a line of `out` after "planetvis: ".
class LineLog : public RunLog {
 public:
  explicit LineLog(std::ostream& out) : out_(out) {}
  void Say(const std::string& line) override;
  void Written(const WrittenOutput& output) override;

 private:
  std::ostream& out_;
  std::mutex mutex_;
};

// The manifest's entry of an output of a chart's job.
ManifestEntry EntryOf(const WrittenOutput& output);

// What makes a job's outputs what they are, as text: the program's version and every
// option that changes their bytes (the year, the planet, the place, the clock, the
// method, the observer's options, the forms of the table, the chart and the screen), and
// its digest, 16 hex digits, which the manifest lists so that a resumed run keeps only
// files made as it would make them.
std::string OptionsText(const ChartJob& job);
std::string OptionsDigest(const ChartJob& job);

}  // namespace planetvis
