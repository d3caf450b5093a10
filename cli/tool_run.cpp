#include "cli/tool_run.h"

#include <iostream>
#include <memory>

#include "cli/screen_window.h"
#include "diagram/screen_diagram.h"
#include "io/console.h"
#include "screen/graphics.h"

namespace planetvis {
namespace {

// Shows a finished chart in the window until Enter, Esc, q or the window's close; the
// status WaitAndClose gives. When no window can be opened, 0 if `filesWritten` (the run
// still did some of what was asked), else 1.
int ShowInWindow(const ChartJob& job, const YearTable& table, const DisplayOpener& openDisplay,
                 bool filesWritten) {
  auto graphics = std::make_unique<Graphics>();
  const std::string& image = job.paths.image;
  const std::string savePath = image.empty() || image == "-" ? kDefaultImagePath : image;
  const std::string title = WindowTitle(job.year.planet, job.year.year);
  InitGraph(*graphics, openDisplay ? openDisplay(title) : OpenScreenWindow(title));
  if (graphics->display == nullptr) {
    std::cerr << (filesWritten
                      ? "planetvis: no window: no display is available; the files are written\n"
                      : "planetvis: --window: no display is available\n");
    CloseGraph(*graphics);
    return filesWritten ? 0 : 1;
  }
  DrawScreenDiagram(table, job.style, *graphics);
  Console console;
  return WaitAndClose(console, *graphics, savePath);
}

// Whether the plan writes any file beside the window: a job's output, a sheet, the
// events.
bool WritesFiles(const RunPlan& plan) {
  for (const ChartJob& job : plan.jobs) {
    const OutputPaths& paths = job.paths;
    if (!paths.image.empty() || !paths.table.empty() || !paths.chart.empty()) return true;
  }
  return !plan.overviewPath.empty() || !plan.yearbookPath.empty() || plan.events.has_value();
}

}  // namespace

int RunWithOptions(const ChartRequest& request, const DisplayOpener& openDisplay) {
  const Expected<RunPlan> plan = PlanRun(request);
  if (!plan) {
    std::cerr << "planetvis: " << plan.error() << '\n';
    return 2;
  }
  const CarriedOut done = CarryOut(*plan);
  if (done.status != 0 || !plan->window) return done.status;
  return ShowInWindow(plan->jobs.front(), done.charts.front().table, openDisplay,
                      WritesFiles(*plan));
}

}  // namespace planetvis
