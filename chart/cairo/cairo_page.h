#pragma once
// The chart's page drawn by cairo, as PDF or PNG bytes, its texts in DejaVu Sans found
// through fontconfig.

#include <string>

#include "chart/chart.h"

namespace planetvis {

// The page as a PDF document or, at `dotsPerInch`, a PNG image of PagePixels(page,
// dotsPerInch). Throws std::invalid_argument for the SVG format, std::runtime_error when
// cairo fails.
std::string RenderPageCairo(const ChartPage& page, ChartFormat format, int dotsPerInch);

// Looks the fonts of the page up now, once for the process, so that pages drawn later on
// several threads need not each do it. Throws std::runtime_error when they cannot be
// found.
void PrepareCairoFonts();

}  // namespace planetvis
