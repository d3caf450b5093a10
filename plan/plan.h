#pragma once
// The plan of a run outside the dialogue, the one road of every such run: the command
// line's one place or every place of a places file (the share of them one shard charts),
// the method chosen once, the jobs of every place with their place and their named zone's
// days, every output checked before any work, the run's other files (the events, the
// overview, the yearbook) and, for an atlas, its manifest and what a resumed run may keep.
// Everything carrying it out needs is in the plan; the request is not read again.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "io/expected.h"
#include "manifest/manifest.h"
#include "request/request.h"

namespace planetvis {

struct RunPlan {
  // One a planet and place, a place's jobs together in the order asked; none when the
  // events file alone is asked (it needs no year's table). Without outputs asked, the
  // screen goes to "{planet}-{year}.png" ("{place}-{planet}-{year}.png" for the places of
  // a file) unless the events or the window are asked.
  std::vector<ChartJob> jobs;
  std::string methodNote;  // the line of ChosenMethod, empty when the events are alone
  // The pages of all the planets together, from the jobs' tables: RunFiles' overview and
  // yearbook, each empty when not asked, drawn as `sheetOptions` says (whose place the
  // events' calendar is named after).
  std::string overviewPath;
  std::string yearbookPath;
  ChartOptions sheetOptions;
  std::optional<EventsJob> events;  // none when not asked
  bool window = false;  // the first job's chart shown in the window once the files are written
  // An atlas (--places, --shard or --manifest): each chart's files written as soon as it is
  // made and made durable together at the end, every output listed in the manifest.
  bool atlas = false;
  std::string manifestPath;  // empty: none
  bool resume = false;       // the manifest added to, and what it lists kept when unchanged
  std::map<std::string, ManifestEntry> earlier;  // with `resume`: the manifest's entries by path
  // The lines of the places file that were left out: "places.csv:7: why".
  std::vector<std::string> skippedLines;
};

// Why a run cannot be planned (the command line's words), with the lines of the places
// file left out before that was found.
struct PlanFailure {
  std::string message;
  std::vector<std::string> skippedLines;
};

// Whether `request` is an atlas: --places, --shard or --manifest.
bool IsAtlasRun(const ChartRequest& request);

// The plan of `request`, or why it cannot be run. The places file is read here, each line
// that cannot be read left out and named; the shard is "K/N" (the front end resolves
// "auto" from the job scheduler's variables first).
Expected<RunPlan, PlanFailure> PlanRun(const ChartRequest& request);

}  // namespace planetvis
