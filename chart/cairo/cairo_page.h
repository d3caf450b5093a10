#pragma once
// The chart's page drawn by cairo, as PDF or PNG bytes, its texts in DejaVu Sans found
// through fontconfig.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_page.h"

namespace planetvis {

// What a PDF document says of itself: its title and subject (none when empty) and its
// creation date, Unix seconds (none: the moment it is drawn).
struct PdfMetadata {
  std::string title;
  std::string subject;
  std::optional<std::int64_t> creationTime;
};

// The page as a PDF document (titled with the page's title, created at the options'
// pdfCreationTime) or a PNG image of PagePixels(page, options.dotsPerInch). Throws
// std::invalid_argument for the SVG format or a creation time outside 0 to
// kLatestPdfCreationTime, std::runtime_error when cairo fails.
std::string RenderPageCairo(const ChartPage& page, ChartFormat format, const ChartOptions& options);

// The pages as one PDF document, each page its own size, with `metadata` in the
// document's information. Throws std::invalid_argument for no pages or a creation time
// outside 0 to kLatestPdfCreationTime, std::runtime_error when cairo fails.
std::string RenderPagesPdf(const std::vector<ChartPage>& pages, const PdfMetadata& metadata);

// The page at `dotsPerInch` as a PNG image (8-bit RGB) that gives that resolution (its
// pHYs, in pixels a metre), drawn and compressed in bands of
// `bandRows` rows on up to `threads` threads: the same pixels for any band height and
// any number of threads, each band drawing only the shapes that reach into its rows.
// Throws std::invalid_argument for bands of fewer than 8 rows
// (cairo changes the smallest dots on an image of a few rows). Only the bands being drawn are held
// as images, so the memory a page takes grows with its width, not its area.
std::string RenderPagePng(const ChartPage& page, int dotsPerInch, int bandRows, int threads);

// The band height RenderPageCairo takes for a page `widthPixels` wide drawn on `threads`
// threads: all their images together within about 16 MB, 16 to 512 rows.
int PngBandRows(int widthPixels, int threads);

// Looks the fonts of the page up now, once for the process, so that pages drawn later on
// several threads need not each do it. Throws std::runtime_error when they cannot be
// found.
void PrepareCairoFonts();

}  // namespace planetvis
