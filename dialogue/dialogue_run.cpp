#include "dialogue/dialogue_run.h"

#include <iostream>
#include <optional>

#include "diagram/screen_diagram.h"
#include "dialogue/dialogue.h"
#include "outputs/outputs.h"

namespace planetvis {

namespace {

// The progress line written after each month: " luna = 2  :" after January.
void WriteMonthDone(Console& console, int nextMonth) {
  Write(console, " luna = ");
  WriteInteger(console, static_cast<std::int16_t>(nextMonth));
  WriteLine(console, "  :");
}

// The title screen and the dialogue, their answers completing `request`; false when
// the run ends there (Esc, or an input error, said on standard error with `status`).
bool AskAnswers(Console& console, ChartRequest& request, int& status) {
  try {
    if (!TitleScreen(console)) return false;
    ParameterDialogue(console, request);
    return true;
  } catch (const InputError& error) {
    RestoreTerminal();
    std::cerr << error.what() << '\n';
    status = 1;
    return false;
  }
}

// The answered chart on the screen and in its files, then the wait.
int DrawAndWrite(const ChartJob& asked, Console& console, Graphics& graphics,
                 const DisplayOpener& openDisplay) {
  ChartJob job = asked;
  OutputPaths& paths = job.paths;
  const std::string savePath =
      paths.image.empty() || paths.image == "-" ? kDefaultImagePath : paths.image;
  const std::string title = WindowTitle(job.year.planet, job.year.year);
  InitGraph(graphics, openDisplay ? openDisplay(title) : nullptr);
  // Without a window, the image is written even when no --output asks for it.
  if (paths.image.empty() && graphics.display == nullptr) paths.image = kDefaultImagePath;
  // The names are known only now that the answers are: {planet} and {year} may have made
  // two of them one.
  if (const Expected<void> distinct = CheckDistinctOutputs({paths}); !distinct) {
    CloseGraph(graphics);
    std::cerr << "planetvis: " << distinct.error() << '\n';
    return 2;
  }
  const YearTable table = ComputeYear(
      job.year, job.method, [&console](int nextMonth) { WriteMonthDone(console, nextMonth); });
  DrawScreenDiagram(table, job.style, graphics);
  // The outputs are on the disk before the wait: whatever becomes of the window, they are safe.
  LineLog log(std::cerr);
  const int status =
      WriteOutputs(job, MakeOutputs(table, &graphics.frame, paths, job.formats), log);
  const int waited = WaitAndClose(console, graphics, savePath);
  return waited != 0 ? waited : status;
}

}  // namespace

bool DataOnStandardOutput(const ChartRequest& request) {
  return request.outputs.image == "-" || request.outputs.table == "-";
}

Expected<void> CheckBeforeDialogue(const ChartRequest& request) {
  return CheckRequest(request, {request.outputs}, RunFilesOf(request));
}

int RunProgram(const ChartRequest& request, Console& console, Graphics& graphics,
               const DisplayOpener& openDisplay) {
  ChartRequest answered = request;
  int status = 0;
  if (!AskAnswers(console, answered, status)) return status;
  // The dialogue's answers are all there, their colours fit the hatching: only the year
  // can be one the method cannot compute.
  const Expected<std::vector<ChartJob>> jobs = PlanJobs(answered, MethodOf(answered));
  if (!jobs) {
    std::cerr << "planetvis: " << jobs.error() << '\n';
    return 2;
  }
  return DrawAndWrite(jobs->front(), console, graphics, openDisplay);
}

}  // namespace planetvis
