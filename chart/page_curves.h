#pragma once
// The chart's curves: the table's six (on the overview the Sun's and the twilight's, and
// each planet's rising and setting in a line of its own), the observer's Moon and transit,
// their styles, legends and pieces on the page.

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_page.h"
#include "chart/page_layout.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

// One curve of the page: one of the table's six or one of the observer's.
struct CurveLine {
  std::string name;    // "curve-sunrise"
  std::string key;     // in the ids of its label and legend entry, every language's: "rS"
  std::string code;    // its label in the chart's language: "rS", "SR"
  std::string legend;  // "SR - sunrise"; empty: not in the legend
  StrokeStyle stroke;
  std::optional<Curve> curve;                      // one of the six, or
  DayEvent ObservingEvents::*observing = nullptr;  // one of the observer's
  const YearTable* source = nullptr;               // the overview's planet: its table

  const DayEvent& Of(const DayRow& row) const {
    return curve ? row[*curve] : row.observing.*observing;
  }
};

// The page's curves at scale `k`: the six, or on the overview the Sun's and the
// twilight's and each of `planets`' two; then the Moon's and the planet's transit when
// `observing` asks for them.
std::vector<CurveLine> CurveLines(const ObservingRequest& observing,
                                  const std::vector<const YearTable*>& planets, Language language,
                                  const Palette& palette, double k);

// A curve's pieces on the page, each an open polyline.
using Polylines = std::vector<std::vector<PagePoint>>;

// The curves as drawn: each line with its pieces.
struct PageCurves {
  std::vector<CurveLine> lines;
  std::vector<Polylines> pieces;  // of each line
};

// Each line through its days (of `table`, or of its own planet's table), broken where it
// crosses the noon fold, where its event does not happen and where the clocks change.
PageCurves TraceCurves(const std::vector<CurveLine>& lines, const YearTable& table,
                       const PageLayout& layout);

// The curves' paths, one a line.
Shapes CurveShapes(const PageCurves& curves);

}  // namespace planetvis::chart_parts
