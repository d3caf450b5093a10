// The page's layout, colours and texts, shared by its parts.

#include "chart/page_layout.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "chart/text_extent.h"

namespace planetvis::chart_parts {

namespace {

// Turns the chart options and the margin's contents into a page geometry, and supplies the colours
// and text handling that the page's parts draw with. LayoutOf first has LanesOf stack the lanes
// beside the date scale, since on the paper pages the plot gets what those lanes and the fixed
// margins leave. The narrow page takes fixed sizes instead and is the one whose texts are broken
// into lines. Lengths are in points with y growing downward, and paper pages scale theirs by k, 1
// on A4. Turning to gray works on a finished page, after its shapes have their colours.
constexpr double kPointsPerMm = 72.0 / 25.4;

// The narrow page's width, points.
constexpr double kNarrowWidthPt = 256;
// The overview's room right of the plot: a column of marks for each of the seven planets.
constexpr double kNarrowOverviewRightPt = 31;

// Sizes here are fixed, so k stays 1 and the orientation keeps its portrait default. The plot is
// 256 - 76 - 16 = 164 pt wide, or 256 - 76 - 31 = 149 pt on the overview.
PageLayout NarrowLayout(bool overview) {
  PageLayout layout;
  layout.narrow = true;
  layout.widthPt = kNarrowWidthPt;
  layout.plot.left = 76;
  layout.plot.top = 78;
  layout.plot.width =
      kNarrowWidthPt - layout.plot.left - (overview ? kNarrowOverviewRightPt : kNarrowRightPt);
  layout.plot.height = 380;
  // Grows to its caption's last line as the page is built.
  layout.heightPt = layout.plot.top + layout.plot.height;
  return layout;
}

// A page's short and long sides, points.
struct PaperSize {
  double shortPt = 0;
  double longPt = 0;
};

PaperSize PaperOf(PageSize page) {
  switch (page) {
    case PageSize::kA5: return {148 * kPointsPerMm, 210 * kPointsPerMm};
    case PageSize::kA3: return {297 * kPointsPerMm, 420 * kPointsPerMm};
    case PageSize::kLetter: return {8.5 * 72, 11 * 72};
    case PageSize::kLegal: return {8.5 * 72, 14 * 72};
    case PageSize::kA4:
    // Both leave the switch for the A4 size below, so the function has a result for every value;
    // LayoutOf returns its narrow page before it asks for a paper size.
    case PageSize::kNarrowScreen: break;
  }
  return {210 * kPointsPerMm, 297 * kPointsPerMm};
}

// `word` broken between its letters (UTF-8 sequences kept whole) into pieces no wider
// than `widthPt`, a piece at least a letter.
std::vector<std::string> BrokenWord(const std::string& word, double size, double widthPt) {
  // Starts with one empty piece, so back() is valid from the first letter on and the result is
  // never empty, which WrappedLines relies on when it takes the last piece.
  std::vector<std::string> pieces(1);
  for (std::size_t at = 0; at < word.size();) {
    // A letter is its first byte and the continuation bytes after it, those of the form 10xxxxxx;
    // a cut between them would leave invalid UTF-8 in both pieces.
    std::size_t end = at + 1;
    while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) ++end;
    const std::string letter = word.substr(at, end - at);
    // The piece is measured whole with the new letter. An empty piece takes its letter whatever
    // the width, so the loop advances even where widthPt is smaller than one letter.
    if (!pieces.back().empty() && TextWidthPt(pieces.back() + letter, size, false) > widthPt) {
      pieces.emplace_back();
    }
    pieces.back() += letter;
    at = end;
  }
  return pieces;
}

// `text` broken at blanks into lines no wider than `widthPt`, a word wider than a line
// between its letters.
std::vector<std::string> WrappedLines(const std::string& text, double size, double widthPt) {
  const auto width = [size](const std::string& line) { return TextWidthPt(line, size, false); };
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    // A word too wide for any line ends the current line and fills lines of its own. Only its last
    // piece stays open as `word`, so that the words after it can follow on the same line.
    if (width(word) > widthPt) {
      std::vector<std::string> pieces = BrokenWord(word, size, widthPt);
      if (!line.empty()) lines.push_back(line);
      lines.insert(lines.end(), pieces.begin(), pieces.end() - 1);
      line.clear();
      word = pieces.back();
    }
    // Two blanks in a row give an empty word, which adds its blank to a line already begun, so
    // inner double blanks survive while leading ones vanish.
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && width(longer) > widthPt) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  // Pushed even when empty: an empty text gives one empty line, and callers can count on at least
  // one.
  lines.push_back(line);
  return lines;
}

}  // namespace

// The colours are given by position, so both lists must follow the order of Palette's members; a
// member added in the middle shifts all after it.
Palette PaletteOf(Theme theme) {
  if (theme == Theme::kScreen) {
    // The screen's colours: white frame, Sun and planet, light cyan twilight, yellow
    // hatching.
    return {{0, 0, 0, 1},         {255, 255, 255, 1},   {255, 255, 255, 0.16}, {255, 255, 255, 0.4},
            {255, 255, 255, 1},   {85, 255, 255, 1},    {255, 255, 255, 1},    {255, 255, 85, 0.28},
            {255, 255, 85, 0.38}, {255, 255, 85, 0.14}, {85, 85, 255, 0.30},   {170, 0, 170, 0.30},
            {170, 170, 170, 1},   {255, 255, 255, 0.45}};
  }
  return {{255, 255, 255, 1},  {26, 26, 26, 1},      {0, 0, 0, 0.13},    {0, 0, 0, 0.35},
          {0, 0, 0, 1},        {51, 51, 51, 1},      {176, 36, 24, 1},   {62, 118, 196, 0.22},
          {28, 66, 140, 0.30}, {236, 190, 40, 0.30}, {40, 50, 80, 0.20}, {120, 96, 170, 0.20},
          {20, 110, 100, 1},   {240, 222, 150, 0.75}};
}

// Portrait runs the hours rightward and the dates downward. Landscape runs the dates rightward and
// the hours upward, hence the subtraction: u = 0 lies on the bottom edge and u = 1 on the top one.
PagePoint OnPlot(const PlotArea& plot, Orientation orientation, double u, double v) {
  if (orientation == Orientation::kPortrait) {
    return {plot.left + u * plot.width, plot.top + v * plot.height};
  }
  return {plot.left + v * plot.width, plot.top + plot.height - u * plot.height};
}

// Greedy and in the order given: a mark is compared with the earlier ones only. Days 10, 12 and 17
// get rows 0, 1 and 0, since 12 is 2 days from 10, while 17 is exactly 7 from 10 and so free of
// it.
std::vector<int> MarkRows(const std::vector<double>& days) {
  constexpr double kWeek = 7;
  std::vector<int> rows;
  for (std::size_t i = 0; i < days.size(); ++i) {
    int row = 0;
    // The row moves on only after a pass that found it taken, so the loop ends on the first free
    // row; i earlier marks can block at most i rows.
    for (bool taken = true; taken; row += taken ? 1 : 0) {
      taken = false;
      for (std::size_t j = 0; j < i; ++j) {
        if (rows[j] == row && std::abs(days[j] - days[i]) < kWeek) taken = true;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// Lays the lanes outward one after the other, leaving out those without content. With k = 1, one
// mark on a planet's page and the phases, the marks' lane runs from 3 to 7.8, the phases' from 3 +
// 4.8 + 2.5 = 10.3 to 15.5, and the depth is 15.5.
MarginLanes LanesOf(const MarginContent& margin, double k, bool portrait, bool overview) {
  MarginLanes lanes;
  double at = 3 * k;
  // Places a lane at `at` and moves `at` past it. The total depth takes the lane's end without the
  // gap, so no empty room is counted after the last lane.
  const auto add = [&](double depth, double gap) {
    const Lane lane{at, depth};
    lanes.depth = lane.End();
    at = lane.End() + gap;
    return lane;
  };
  const double gap = 2.5 * k;
  if (!margin.clockTexts.empty()) {
    const double size = 6 * k;  // as ClockChanges sets them
    double depth = size;        // a text's height across the landscape's lane
    // Outward is sideways on the portrait page, so there the widest text sets the depth, not the
    // text's height.
    if (portrait) {
      depth = 0;
      for (const std::string& text : margin.clockTexts) {
        depth = std::max(depth, TextWidthPt(text, size, false));
      }
    }
    lanes.clocks = add(depth, gap);
  }
  // The overview's marks are smaller, a lane for each planet.
  const double markDepth = 2 * (overview ? (portrait ? 1.7 : 1.1) : 2.1) * k + 0.6 * k;
  std::array<std::vector<double>, 8> days;
  for (const auto& [lane, day] : margin.marks) {
    // The clamp keeps the index within the eight lanes whatever number a mark carries.
    days[static_cast<std::size_t>(std::clamp(lane, 0, 7))].push_back(day);
  }
  bool anyMarks = false;
  for (std::size_t lane = 0; lane < days.size(); ++lane) {
    if (days[lane].empty()) continue;
    anyMarks = true;
    const std::vector<int> rows = MarkRows(days[lane]);
    // Rows count from 0, so the highest plus one is their number; the lane has a mark here, so
    // there is a maximum to take.
    const int count = *std::max_element(rows.begin(), rows.end()) + 1;
    lanes.markRowDepth[lane] = markDepth;
    // No gap between the planets' lanes; one gap follows the whole group below.
    lanes.marks[lane] = add(count * markDepth, 0);
  }
  if (anyMarks) at += gap;
  if (margin.phases) lanes.phases = add(2 * 2.6 * k, gap);  // as PhaseDiscs draws them
  if (portrait && !margin.magnitudes.empty()) {
    double depth = 0;
    for (const std::string& text : margin.magnitudes) {
      depth = std::max(depth, TextWidthPt(text, 6.5 * k, false));  // as Magnitudes sets them
    }
    lanes.magnitudes = add(depth, gap);
  }
  return lanes;
}

PageLayout LayoutOf(const ChartOptions& options, const MarginContent& margin, bool overview,
                    int days) {
  // The landscape page's room for the magnitudes under its month names. The portrait page has them
  // as a lane, already counted in the lanes' depth.
  const double column = margin.magnitudes.empty() ? 0 : kMagnitudesPt;
  PageLayout layout;
  if (options.page == PageSize::kNarrowScreen) {
    layout = NarrowLayout(overview);
    layout.days = days;
    // The lanes are recorded for placing the marks, but do not change the narrow plot's fixed
    // width.
    layout.lanes = LanesOf(margin, 1, true, overview);
    return layout;
  }
  const auto [shortPt, longPt] = PaperOf(options.page);
  // The short side against A4's: 148 / 210, about 0.70, on A5 and 297 / 210, about 1.41, on A3.
  layout.k = shortPt / (210 * kPointsPerMm);
  const double k = layout.k;
  layout.orientation = options.orientation;
  layout.days = days;
  const bool portrait = options.orientation == Orientation::kPortrait;
  // Must come before the plot is sized, as both branches below read the lanes' depth.
  layout.lanes = LanesOf(margin, k, portrait, overview);
  if (portrait) {
    layout.widthPt = shortPt;
    layout.heightPt = longPt;
    layout.plot.left = 80 * k;
    layout.plot.top = 96 * k;
    // The lanes, then room for the half of the last hour's number past the edge.
    const double right = std::max(36 * k, layout.lanes.depth + 12 * k);
    layout.plot.width = shortPt - layout.plot.left - right;
    layout.plot.height = longPt - layout.plot.top - 196 * k;
  } else {
    layout.widthPt = longPt;
    layout.heightPt = shortPt;
    layout.plot.left = 64 * k;
    // The lanes under the title (its baseline 30 or 38 pt down, its descent 5 pt).
    const double titleBottom = (overview ? 30 : 38) * k + 5 * k;
    // The plot starts 62 k down until the lanes need more: beyond 62 - 43 - 3 = 16 k of depth, or
    // 24 k on the overview, they push it down and its height shrinks by as much.
    layout.plot.top = std::max(62 * k, titleBottom + 3 * k + layout.lanes.depth);
    layout.plot.width = longPt - 2 * layout.plot.left;
    layout.plot.height = shortPt - layout.plot.top - (150 + column) * k;
  }
  return layout;
}

TextShape PageText(std::string name, std::string group, std::string text, PagePoint at,
                   TextLook look) {
  return TextShape{std::move(name), std::move(group), std::move(text), at,
                   look.size,       look.bold,        look.anchor,     look.colour};
}

std::optional<TextWrap> WrapOf(const PageLayout& layout, double lineHeight) {
  if (!layout.narrow) return std::nullopt;
  return TextWrap{layout.widthPt - kNarrowRightPt, lineHeight};
}

// The room is counted from the text's own x to the wrap's right edge, so it suits texts anchored
// at their start. Gives at least one shape, even for an empty text.
std::vector<TextShape> WrappedText(const TextShape& text, std::optional<TextWrap> wrap) {
  if (!wrap) return {text};
  std::vector<TextShape> shapes;
  const std::vector<std::string> lines =
      WrappedLines(text.text, text.sizePt, wrap->rightPt - text.at.x);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    TextShape shape = text;
    // Ids stay unique: the name goes on the first line only.
    if (line > 0) shape.name.clear();
    shape.text = lines[line];
    shape.at.y = text.at.y + static_cast<double>(line) * wrap->lineHeight;
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

// Takes `more` by value and moves its shapes out, so a temporary is handed over without copying
// them.
void Append(Shapes& shapes, Shapes more) {
  shapes.insert(shapes.end(), std::make_move_iterator(more.begin()),
                std::make_move_iterator(more.end()));
}

// The weights add up to 1, so the level stays within 0 to 255. The red {176, 36, 24} gives 52.6 +
// 21.1 + 2.7 = 76.5 before rounding, a level of 76.
Rgba Gray(Rgba colour) {
  const auto level = static_cast<std::uint8_t>(
      std::lround(0.299 * colour.red + 0.587 * colour.green + 0.114 * colour.blue));
  return {level, level, level, colour.alpha};
}

void InGrays(ChartPage& page) {
  page.background = Gray(page.background);
  for (Shape& shape : page.shapes) {
    std::visit(
        [](auto& item) {
          using Item = std::decay_t<decltype(item)>;
          // Texts have one colour; the other shapes have an optional stroke and fill, and one that
          // is absent stays absent. A new kind of shape needs these two members or a branch of its
          // own here.
          if constexpr (std::is_same_v<Item, TextShape>) {
            item.colour = Gray(item.colour);
          } else {
            if (item.stroke) item.stroke->colour = Gray(item.stroke->colour);
            if (item.fill) item.fill = Gray(*item.fill);
          }
        },
        shape);
  }
}

// The first day stands for the whole table, and the check for an empty table must come before
// front().
bool ShowsMagnitudes(const YearTable& table, const SheetInput& sheet, const ChartOptions& options) {
  return sheet.planets.empty() && options.page != PageSize::kNarrowScreen && !table.days.empty() &&
         table.days.front().sky.has_value();
}

}  // namespace planetvis::chart_parts
