#pragma once
// The chart's page drawn by cairo, as PDF or PNG bytes, its texts in DejaVu Sans found
// through fontconfig.

#include <string>
#include <vector>

#include "chart/chart_page.h"

namespace planetvis {

// The page as a PDF document or, at `dotsPerInch`, a PNG image of PagePixels(page,
// dotsPerInch). Throws std::invalid_argument for the SVG format, std::runtime_error when
// cairo fails.
std::string RenderPageCairo(const ChartPage& page, ChartFormat format, int dotsPerInch);

// The pages as one PDF document, each page its own size, with `title` and `subject`
// (none when empty) in the document's metadata. Throws std::invalid_argument for no
// pages, std::runtime_error when cairo fails.
std::string RenderPagesPdf(const std::vector<ChartPage>& pages, const std::string& title,
                           const std::string& subject);

// The page at `dotsPerInch` as a PNG image (8-bit RGB), drawn and compressed in bands of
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
