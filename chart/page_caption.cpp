// The chart's title and caption.

#include "chart/page_caption.h"

#include "chart/observer.h"
#include "chart/page_words.h"
#include "chart/text_extent.h"

namespace planetvis::chart_parts {

namespace {

// Between the caption's lines, on A4.
constexpr double kCaptionLineHeightPt = 9;

// The caption's first line: the place's name, latitude and longitude, a fixed zone, the
// note on precise times.
std::string PlaceLine(const YearTable& table, const ChartOptions& options) {
  const PageWords& words = PageWordsOf(options.language);
  const YearRequest& request = table.request;
  std::string place = std::string(words.place) +
                      (options.placeName.empty() ? std::string() : options.placeName + "; ") +
                      words.latitude + DegreesMinutes(request.latitudeDeg, 'N', 'S') +
                      words.longitude + DegreesMinutes(request.longitude.Degrees(), 'E', 'W');
  // A fixed zone ends the place's line; a named one has a line of its own.
  if (request.timeZoneName.empty()) place += words.zone + ZoneOffsetText(request.zoneHours);
  if (table.method == Method::kPrecise) place += words.precise;
  return place;
}

// The narrow page's caption below the legend, each part on lines of its own, the page
// ending under the last.
Caption NarrowCaption(const std::string& place, const std::vector<CaptionLine>& lines,
                      const ChartOptions& options, const PageLayout& layout, Rgba ink,
                      double legendBottom) {
  const double size = 7 * layout.k;
  const double lineHeight = 9.5;
  const std::optional<TextWrap> wrap = WrapOf(layout, lineHeight);
  Caption caption;
  double y = legendBottom + 24;
  auto add = [&](const std::string& name, const std::string& text) {
    const std::vector<TextShape> shapes = WrappedText(
        PageText(name, "caption", text, {kNarrowMarginPt, y}, {size, TextAnchor::kStart, ink}),
        wrap);
    caption.shapes.insert(caption.shapes.end(), shapes.begin(), shapes.end());
    y += static_cast<int>(shapes.size()) * lineHeight;
  };
  add("caption", place);
  for (const auto& [name, text] : lines) add(name, text);
  caption.shapes.push_back(PageText("caption-program", "caption", options.programNameAndVersion,
                                    {kNarrowMarginPt, y}, {size, TextAnchor::kStart, ink}));
  caption.pageHeightPt = y + 16;
  return caption;
}

}  // namespace

std::vector<CaptionLine> CaptionLines(const YearTable& table, Language language) {
  const ObservingRequest& observing = table.request.observing;
  std::vector<CaptionLine> lines;
  if (!table.request.timeZoneName.empty()) {
    const PageWords& words = PageWordsOf(language);
    lines.push_back({"caption-clocks", words.clocks + NamedZoneText(table, words)});
  }
  lines.push_back({"caption-conventions", TwilightConventions(language, observing.twilight)});
  std::string observer = ObserverConventions(language, observing);
  if (!observer.empty()) lines.push_back({"caption-observer", std::move(observer)});
  return lines;
}

double FirstCaptionBaseline(const PageLayout& layout, std::size_t lines) {
  const double k = layout.k;
  // The last line clear of a yearbook's page number at the foot.
  return layout.heightPt - 26 * k - kCaptionLineHeightPt * k * static_cast<double>(lines);
}

std::size_t CaptionLineCount(const YearTable& table, const ChartOptions& options,
                             const PageLayout& layout) {
  return CaptionTexts(table, options, layout, {}).size() - 2;
}

std::string PageTitle(const YearTable& table, const ChartOptions& options, bool overview) {
  std::string title = overview ? std::string(PageWordsOf(options.language).planets) + " " +
                                     std::to_string(table.request.year)
                               : TitleOf(table.request, options.language);
  if (!options.placeName.empty()) title += " \u2013 " + options.placeName;
  return title;
}

Shapes TitleTexts(const std::string& title, const std::string& placeName, const PageLayout& layout,
                  const Palette& palette, bool overview) {
  const double k = layout.k;
  // 40 pt above the plot on the narrow page, which has less room above it.
  const double titleY = (layout.narrow       ? (layout.plot.top - 40) / k
                         : layout.Portrait() ? 56
                         : overview          ? 30
                                             : 38) *
                        k;
  const double room = layout.widthPt - 2 * (layout.narrow ? kNarrowMarginPt : 24 * k);
  // The size at which `text` fills the room, at most `most`.
  const auto fitting = [&](const std::string& text, double most) {
    return std::min(most, most * room / TextWidthPt(text, most, true));
  };
  const auto line = [&](std::string name, std::string text, double y, double size) {
    return PageText(std::move(name), "title", std::move(text), {layout.widthPt / 2, y},
                    {size, TextAnchor::kMiddle, palette.ink, true});
  };
  const std::string suffix = " \u2013 " + placeName;
  const double size = fitting(title, 20 * k);
  // A long place's name on a line of its own under the planet and the year.
  if (size >= 12 * k || placeName.empty() || title.size() <= suffix.size()) {
    return {line("title", title, titleY, size)};
  }
  const std::string head = title.substr(0, title.size() - suffix.size());
  return {line("title", head, titleY - 13 * k, fitting(head, 16 * k)),
          line("title-place", placeName, titleY, fitting(placeName, 12 * k))};
}

std::vector<TextShape> CaptionTexts(const YearTable& table, const ChartOptions& options,
                                    const PageLayout& layout, Rgba ink) {
  const double k = layout.k;
  const PlotArea& plot = layout.plot;
  const double size = 7 * k;
  const double lineHeight = kCaptionLineHeightPt * k;
  const double right = plot.left + plot.width;
  // The place's line leaves room for the program's name at its right.
  const double program = TextWidthPt(options.programNameAndVersion, size, false) + 8 * k;
  std::vector<TextShape> texts =
      WrappedText(PageText("caption", "caption", PlaceLine(table, options), {plot.left, 0},
                           {size, TextAnchor::kStart, ink}),
                  TextWrap{right - program, lineHeight});
  for (const auto& [name, text] : CaptionLines(table, options.language)) {
    const double y = texts.back().at.y + lineHeight;
    for (TextShape& line : WrappedText(
             PageText(name, "caption", text, {plot.left, y}, {size, TextAnchor::kStart, ink}),
             TextWrap{right, lineHeight})) {
      texts.push_back(std::move(line));
    }
  }
  texts.push_back(PageText("caption-program", "caption", options.programNameAndVersion, {right, 0},
                           {size, TextAnchor::kEnd, ink}));
  return texts;
}

Caption CaptionOf(const YearTable& table, const ChartOptions& options, const PageLayout& layout,
                  Rgba ink, double legendBottom) {
  if (layout.narrow) {
    return NarrowCaption(PlaceLine(table, options), CaptionLines(table, options.language), options,
                         layout, ink, legendBottom);
  }
  std::vector<TextShape> texts = CaptionTexts(table, options, layout, ink);
  const double first = FirstCaptionBaseline(layout, texts.size() - 2);
  Caption caption{{}, layout.heightPt};
  for (TextShape& text : texts) {
    text.at.y += first;
    caption.shapes.push_back(std::move(text));
  }
  return caption;
}

}  // namespace planetvis::chart_parts
