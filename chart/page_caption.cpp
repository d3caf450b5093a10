// The chart's title and caption.

#include "chart/page_caption.h"

#include "chart/observer.h"
#include "chart/page_words.h"

namespace planetvis::chart_parts {

namespace {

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
  return layout.heightPt - (layout.Portrait() ? 38 : 26) * k -
         6 * k * static_cast<double>(lines - 1);
}

std::string PageTitle(const YearTable& table, const ChartOptions& options, bool overview) {
  std::string title = overview ? std::string(PageWordsOf(options.language).planets) + " " +
                                     std::to_string(table.request.year)
                               : TitleOf(table.request, options.language);
  if (!options.placeName.empty()) title += " \u2013 " + options.placeName;
  return title;
}

TextShape TitleText(std::string title, const PageLayout& layout, const Palette& palette,
                    bool overview) {
  const double k = layout.k;
  // 40 pt above the plot on the narrow page, which has less room above it.
  const double titleY = layout.narrow       ? (layout.plot.top - 40) / k
                        : layout.Portrait() ? 56
                        : overview          ? 30
                                            : 38;
  return PageText("title", "title", std::move(title), {layout.widthPt / 2, titleY * k},
                  {20 * k, TextAnchor::kMiddle, palette.ink, true});
}

Caption CaptionOf(const YearTable& table, const ChartOptions& options, const PageLayout& layout,
                  Rgba ink, double legendBottom) {
  const double k = layout.k;
  const PlotArea& plot = layout.plot;
  const std::string place = PlaceLine(table, options);
  const std::vector<CaptionLine> lines = CaptionLines(table, options.language);
  if (layout.narrow) return NarrowCaption(place, lines, options, layout, ink, legendBottom);
  const double size = 7 * k;
  const double first = FirstCaptionBaseline(layout, lines.size());
  Caption caption{{}, layout.heightPt};
  caption.shapes.push_back(
      PageText("caption", "caption", place, {plot.left, first}, {size, TextAnchor::kStart, ink}));
  caption.shapes.push_back(PageText("caption-program", "caption", options.programNameAndVersion,
                                    {plot.left + plot.width, first},
                                    {size, TextAnchor::kEnd, ink}));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    caption.shapes.push_back(PageText(lines[i].name, "caption", lines[i].text,
                                      {plot.left, first + 10 * k * static_cast<double>(i + 1)},
                                      {size, TextAnchor::kStart, ink}));
  }
  return caption;
}

}  // namespace planetvis::chart_parts
