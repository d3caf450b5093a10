// The page's layout, colours and texts, shared by its parts.

#include "chart/page_layout.h"

#include "chart/text_extent.h"

namespace planetvis::chart_parts {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

// The narrow page's width, points.
constexpr double kNarrowWidthPt = 256;
// The overview's room right of the plot: a column of marks for each of the seven planets.
constexpr double kNarrowOverviewRightPt = 31;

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
    case PageSize::kNarrowScreen: break;
  }
  return {210 * kPointsPerMm, 297 * kPointsPerMm};
}

// `text` broken at blanks into lines no wider than `widthPt` as far as its words allow.
std::vector<std::string> WrappedLines(const std::string& text, double size, double widthPt) {
  const auto width = [size](const std::string& line) { return TextWidthPt(line, size, false); };
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && width(longer) > widthPt) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  lines.push_back(line);
  return lines;
}

}  // namespace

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

PagePoint OnPlot(const PlotArea& plot, Orientation orientation, double u, double v) {
  if (orientation == Orientation::kPortrait) {
    return {plot.left + u * plot.width, plot.top + v * plot.height};
  }
  return {plot.left + v * plot.width, plot.top + plot.height - u * plot.height};
}

PageLayout LayoutOf(const ChartOptions& options, bool magnitudes, bool overview, int days) {
  const double column = magnitudes ? kMagnitudesPt : 0;
  PageLayout layout;
  if (options.page == PageSize::kNarrowScreen) {
    layout = NarrowLayout(overview);
    layout.days = days;
    return layout;
  }
  const auto [shortPt, longPt] = PaperOf(options.page);
  layout.k = shortPt / (210 * kPointsPerMm);
  const double k = layout.k;
  layout.orientation = options.orientation;
  layout.days = days;
  if (options.orientation == Orientation::kPortrait) {
    layout.widthPt = shortPt;
    layout.heightPt = longPt;
    layout.plot.left = 80 * k;
    layout.plot.top = 96 * k;
    layout.plot.width = shortPt - layout.plot.left - (36 + column) * k;
    layout.plot.height = longPt - layout.plot.top - 196 * k;
  } else {
    layout.widthPt = longPt;
    layout.heightPt = shortPt;
    layout.plot.left = 64 * k;
    layout.plot.top = 62 * k;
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

void Append(Shapes& shapes, Shapes more) {
  shapes.insert(shapes.end(), std::make_move_iterator(more.begin()),
                std::make_move_iterator(more.end()));
}

bool ShowsMagnitudes(const YearTable& table, const SheetInput& sheet, const ChartOptions& options) {
  return sheet.planets.empty() && options.page != PageSize::kNarrowScreen && !table.days.empty() &&
         table.days.front().sky.has_value();
}

}  // namespace planetvis::chart_parts
