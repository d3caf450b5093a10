#pragma once
// The chart's title above the plot and its caption at the page's foot: the place, the
// zone, the conventions of the curves, the observer's events and the program.

#include <string>
#include <vector>

#include "chart/chart_page.h"
#include "chart/page_layout.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

// One line of the caption and its id.
struct CaptionLine {
  std::string name;  // "caption-clocks"
  std::string text;
};

// The caption's lines below the place's: a named zone's, with its offsets and the days
// its clocks change; the conventions; the observer's, when asked.
std::vector<CaptionLine> CaptionLines(const YearTable& table, Language language);

// The baseline of the caption's first line, the place's, on the pages of a fixed size,
// with `lines` lines below it: each line beyond the first moves it up.
double FirstCaptionBaseline(const PageLayout& layout, std::size_t lines);

// The caption's lines on a page of a fixed size, each wrapped within the plot's width
// (the first beside the program's name at its right), the first's baseline at 0, the
// program's name last.
std::vector<TextShape> CaptionTexts(const YearTable& table, const ChartOptions& options,
                                    const PageLayout& layout, Rgba ink);
// How many lines of CaptionTexts follow the first, the program's name not counted.
std::size_t CaptionLineCount(const YearTable& table, const ChartOptions& options,
                             const PageLayout& layout);

// The page's title: "VENUS 1993", "PLANETELE 2024" on the overview, with the place's name
// when there is one.
std::string PageTitle(const YearTable& table, const ChartOptions& options, bool overview);

// The title `title`, centred above the plot, shrunk to the page's width; when that would
// make it small, `placeName` (the end of `title`) on a line of its own under the rest.
Shapes TitleTexts(const std::string& title, const std::string& placeName, const PageLayout& layout,
                  const Palette& palette, bool overview);

// The caption, and the page's height: on the pages of a fixed size theirs, the caption
// at their foot; on the narrow page under its caption's last line, the caption below the
// legend's last baseline `legendBottom`.
struct Caption {
  Shapes shapes;
  double pageHeightPt = 0;
};
Caption CaptionOf(const YearTable& table, const ChartOptions& options, const PageLayout& layout,
                  Rgba ink, double legendBottom);

}  // namespace planetvis::chart_parts
