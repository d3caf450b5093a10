#pragma once
// The cairo drawing (cairo_page.h) as a shared module of its own, planetvis-cairo.so:
// the program loads it, and with it cairo, fontconfig, FreeType and the X libraries
// cairo is built with, only when a page is drawn as PDF or PNG, so that a run that
// writes tables, screens or SVG starts without them.

#include <string>
#include <vector>

#include "chart/cairo/cairo_page.h"

namespace planetvis {

// The module's operations, those of cairo_page.h.
struct CairoOperations {
  int version;  // kCairoModuleVersion of the build that made the module
  std::string (*renderPage)(const ChartPage& page, ChartFormat format, const ChartOptions& options);
  std::string (*renderPagesPdf)(const std::vector<ChartPage>& pages, const PdfMetadata& metadata);
  void (*prepareFonts)();
};

// Changed with CairoOperations or the page's types, so that a module of another build is
// refused.
inline constexpr int kCairoModuleVersion = 2;
// The module's file, found on the program's run path (installed, the library folder's
// planetvis/ beside the program's folder; in a build, the build folder's modules/).
inline constexpr char kCairoModuleFile[] = "planetvis-cairo.so";
inline constexpr char kCairoModuleEntry[] = "planetvis_cairo_operations";

// The module's operations, loaded at the first call and kept for the process. Throws
// std::runtime_error naming the module and why it cannot be used; the next call tries
// again.
const CairoOperations& CairoModule();

}  // namespace planetvis

// The module's one entry: its operations.
extern "C" const planetvis::CairoOperations* planetvis_cairo_operations();
