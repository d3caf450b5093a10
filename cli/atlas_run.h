#pragma once
// An atlas carried out: every chart of a run of places (or of the command line's one
// place with --shard or --manifest) written on all the cores, each output entered in the
// manifest as soon as it is written, so that a run stopped halfway can be resumed; on a
// terminal, a progress line.

#include <cstddef>
#include <string>

#include "plan/plan.h"

namespace planetvis {

// The planned atlas carried out. Returns 0 when every output was written, 1 when one was
// not, 2 when the manifest cannot be written (nothing is then).
int RunAtlas(const RunPlan& plan);

// The progress line: "planetvis: 120 of 7000 charts, 85.3 a second, 1 min 20 s left"
// (no rate nor time left before the first chart, none left once all are done).
std::string ProgressLine(std::size_t done, std::size_t total, double elapsedSeconds);

}  // namespace planetvis
