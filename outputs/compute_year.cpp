// The year by its method, apart from the outputs so that the library's build for the web
// can have it without the files' writers.

#include "outputs/outputs.h"
#include "precise/precise.h"
#include "sweep/sweep.h"

namespace planetvis {

YearTable ComputeYear(const YearRequest& year, Method method, const MonthDone& monthDone,
                      SolarMemo* solar, int threads, const PreciseSky* sky) {
  if (method != Method::kPrecise) return SweepYear(year, monthDone, solar);
  return sky != nullptr ? ComputePreciseYear(year, *sky, threads)
                        : ComputePreciseYear(year, threads);
}

}  // namespace planetvis
