// The six curves' codes and legend lines as a reader finds them on the drawn pages: on the
// print chart in both languages, each curve's code where the leader from either end of
// its line leads, and its legend line beside a sample drawn as the line; on the screen,
// each code at both ends of the year and each legend line once, found by their letters'
// pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"
#include "tests/support/headless_screen.h"
#include "tests/support/png_reader.h"

namespace planetvis::e2e {
namespace {

// What the reader sees of each curve: the codes of the README's table and the legends.
struct CurveLook {
  const char* lineId;          // the chart's id of the curve's line
  const char* code;            // the screen's and the Romanian chart's label
  const char* englishCode;     // the English chart's label
  const char* screenLegend;    // in the screen's letters, without diacritics
  const char* romanianLegend;  // the Romanian chart's
  const char* englishLegend;
  bool twilight;  // drawn in the twilight's colour on the screen
};

const CurveLook kCurves[] = {
    {"curve-sunrise", "rS", "SR", "rS - rasaritul Soarelui", "rS - răsăritul Soarelui",
     "SR - sunrise", false},
    {"curve-sunset", "aS", "SS", "aS - apusul Soarelui", "aS - apusul Soarelui", "SS - sunset",
     false},
    {"curve-twilight-begin", "ic", "TB", "ic - inceputul crepusculului",
     "ic - începutul crepusculului", "TB - beginning of twilight", true},
    {"curve-twilight-end", "sc", "TE", "sc - sfarsitul crepusculului",
     "sc - sfârșitul crepusculului", "TE - end of twilight", true},
    {"curve-planet-rise", "rp", "PR", "rp - rasaritul planetei", "rp - răsăritul planetei",
     "PR - rising of the planet", false},
    {"curve-planet-set", "ap", "PS", "ap - apusul planetei", "ap - apusul planetei",
     "PS - setting of the planet", false},
};

// ---- The print chart, read from its SVG ----

// One <text> or <path> of the SVG: its attributes as written, and a text's content.
struct SvgElement {
  std::string tag;
  std::string attributes;
  std::string content;

  std::string Attribute(const std::string& name) const {
    const std::size_t at = attributes.find(" " + name + "=\"");
    if (at == std::string::npos) return {};
    const std::size_t from = at + name.size() + 3;
    return attributes.substr(from, attributes.find('"', from) - from);
  }
  double Number(const std::string& name) const { return std::atof(Attribute(name).c_str()); }
};

std::vector<SvgElement> ElementsOf(const std::string& svg, const std::string& tag) {
  std::vector<SvgElement> elements;
  for (std::size_t at = svg.find("<" + tag + " "); at != std::string::npos;
       at = svg.find("<" + tag + " ", at + 1)) {
    const std::size_t end = svg.find('>', at);
    SvgElement e{tag, svg.substr(at + tag.size() + 1, end - at - tag.size() - 1), {}};
    if (tag == "text") e.content = svg.substr(end + 1, svg.find("</text>", end) - end - 1);
    elements.push_back(e);
  }
  return elements;
}

struct Point {
  double x, y;
};

// The pieces of a path's data, "M x y L x y x y M ...", each a run of vertices; the
// "l 0 0" that makes a lone point a dot adds none.
std::vector<std::vector<Point>> Pieces(const std::string& data) {
  std::vector<std::vector<Point>> pieces;
  std::vector<double> numbers;
  auto flush = [&] {
    if (numbers.size() >= 2) pieces.emplace_back();
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
      pieces.back().push_back({numbers[i], numbers[i + 1]});
    }
    numbers.clear();
  };
  bool relative = false;
  for (const char* c = data.c_str(); *c != '\0';) {
    if (*c == 'M') flush();
    if ((*c >= '0' && *c <= '9') || *c == '-' || *c == '.') {
      char* end = nullptr;
      const double number = std::strtod(c, &end);
      if (!relative) numbers.push_back(number);
      c = end;
    } else {
      if (*c != ' ') relative = *c == 'l';
      ++c;
    }
  }
  flush();
  return pieces;
}

bool Near(double a, double b, double tolerance) {
  return std::fabs(a - b) <= tolerance;
}

// The text at the far end of the leader that starts at `end` of a curve's line: the label
// a reader finds by following the leader.
std::optional<std::string> LabelAt(const std::vector<SvgElement>& texts,
                                   const std::vector<SvgElement>& paths, Point end) {
  for (const SvgElement& path : paths) {
    for (const std::vector<Point>& leader : Pieces(path.Attribute("d"))) {
      if (leader.size() != 2 || !Near(leader[0].x, end.x, 0.01) ||
          !Near(leader[0].y, end.y, 0.01)) {
        continue;
      }
      for (const SvgElement& text : texts) {
        if (Near(text.Number("x"), leader[1].x, 0.01) && Near(text.Number("y"), leader[1].y, 8)) {
          return text.content;
        }
      }
    }
  }
  return std::nullopt;
}

// The line drawn just left of a legend text on its baseline: the legend's sample.
const SvgElement* SampleBeside(const std::vector<SvgElement>& paths, const SvgElement& text) {
  for (const SvgElement& path : paths) {
    const std::vector<std::vector<Point>> pieces = Pieces(path.Attribute("d"));
    if (pieces.size() != 1 || pieces[0].size() != 2) continue;
    const Point right = pieces[0][1];
    if (Near(right.y, text.Number("y") - 3, 1) && right.x < text.Number("x") &&
        text.Number("x") - right.x < 10) {
      return &path;
    }
  }
  return nullptr;
}

std::string StrokeOf(const SvgElement& path) {
  return path.Attribute("stroke") + " " + path.Attribute("stroke-width") + " " +
         path.Attribute("stroke-dasharray");
}

// Venus over Bucharest in 1993: the chart in `language`, and the screen.
struct DrawnPages {
  std::string svg;
  Framebuffer screen;
};

std::unique_ptr<DrawnPages> Draw(const std::string& language) {
  const RunResult result = RunPlanetvis(
      {"--year", "1993", "--planet", "venus", "--latitude", "44.4139N", "--longitude", "26.0963E",
       "--zone", "2", "--lang", language, "--chart", "chart.svg", "--output", "screen.png"},
      "");
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  auto pages = std::make_unique<DrawnPages>();
  pages->svg = ReadFile(result.File("chart.svg"));
  EXPECT_EQ(ReadPng(result.File("screen.png"), pages->screen), "");
  std::filesystem::remove_all(result.workDir);
  return pages;
}

TEST(CurveCodes, ChartLabelsBothEndsOfEachLineAndItsLegendInBothLanguages) {
  for (const std::string language : {"ro", "en"}) {
    const std::string svg = Draw(language)->svg;
    const std::vector<SvgElement> texts = ElementsOf(svg, "text");
    const std::vector<SvgElement> paths = ElementsOf(svg, "path");
    for (const CurveLook& c : kCurves) {
      const bool english = language == "en";
      SCOPED_TRACE(language + " " + c.lineId);
      const SvgElement* line = nullptr;
      for (const SvgElement& path : paths) {
        if (path.Attribute("id") == c.lineId) line = &path;
      }
      ASSERT_NE(line, nullptr);
      const std::vector<std::vector<Point>> pieces = Pieces(line->Attribute("d"));
      ASSERT_FALSE(pieces.empty());
      for (const Point end : {pieces.front().front(), pieces.back().back()}) {
        EXPECT_EQ(LabelAt(texts, paths, end), std::string(english ? c.englishCode : c.code))
            << "at " << end.x << " " << end.y;
      }
      const std::string legend = english ? c.englishLegend : c.romanianLegend;
      int found = 0;
      for (const SvgElement& text : texts) {
        if (text.content != legend) continue;
        ++found;
        const SvgElement* sample = SampleBeside(paths, text);
        ASSERT_NE(sample, nullptr) << legend;
        EXPECT_EQ(StrokeOf(*sample), StrokeOf(*line)) << legend;
      }
      EXPECT_EQ(found, 1) << legend;
    }
  }
}

// ---- The screen, read from its PNG ----

// A text's pixels as the screen draws it (the small stroked font turned upward, size 4),
// relative to the top left of their box.
struct Pixel {
  int x, y;
};

struct Glyphs {
  std::vector<Pixel> pixels;
  int width = 0, height = 0;
};

Glyphs GlyphsOf(const std::string& text) {
  auto screen = test_support::HeadlessScreen();
  SetTextStyle(*screen, Font::kSmall, TextDirection::kVertical, 4);
  OutTextXY(*screen, kScreenWidth / 2, kScreenHeight / 2, text);
  Glyphs glyphs;
  int left = kScreenWidth, top = kScreenHeight;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen->frame.At(x, y) == 0) continue;
      glyphs.pixels.push_back({x, y});
      left = std::min(left, x);
      top = std::min(top, y);
    }
  }
  for (Pixel& p : glyphs.pixels) {
    p = {p.x - left, p.y - top};
    glyphs.width = std::max(glyphs.width, p.x + 1);
    glyphs.height = std::max(glyphs.height, p.y + 1);
  }
  return glyphs;
}

// Where the screen shows `text`: every pixel of its letters in one colour, no other pixel
// of that colour inside their box (x, y the box's top left).
struct Found {
  int x, y;
  int width, height;
  int colour;

  bool Inside(const Found& other) const {
    return x >= other.x && y >= other.y && x + width <= other.x + other.width &&
           y + height <= other.y + other.height;
  }
};

std::vector<Found> FindOnScreen(const Framebuffer& screen, const std::string& text) {
  const Glyphs glyphs = GlyphsOf(text);
  std::vector<bool> inGlyph(static_cast<std::size_t>(glyphs.width * glyphs.height), false);
  for (const Pixel& p : glyphs.pixels) {
    inGlyph[static_cast<std::size_t>(p.y * glyphs.width + p.x)] = true;
  }
  std::vector<Found> found;
  for (int y = 0; y + glyphs.height <= kScreenHeight; ++y) {
    for (int x = 0; x + glyphs.width <= kScreenWidth; ++x) {
      const int colour = screen.At(x + glyphs.pixels[0].x, y + glyphs.pixels[0].y);
      bool match = colour != 0;
      for (int dy = 0; match && dy < glyphs.height; ++dy) {
        for (int dx = 0; match && dx < glyphs.width; ++dx) {
          const bool lit = screen.At(x + dx, y + dy) == colour;
          match = lit == inGlyph[static_cast<std::size_t>(dy * glyphs.width + dx)];
        }
      }
      if (match) found.push_back({x, y, glyphs.width, glyphs.height, colour});
    }
  }
  return found;
}

TEST(CurveCodes, ScreenLabelsBothEndsOfTheYearAndShowsEachLegendLineOnce) {
  const std::unique_ptr<DrawnPages> pages = Draw("ro");
  std::vector<Found> legends;
  for (const CurveLook& c : kCurves) {
    const std::vector<Found> found = FindOnScreen(pages->screen, c.screenLegend);
    EXPECT_EQ(found.size(), 1u) << c.screenLegend;
    legends.insert(legends.end(), found.begin(), found.end());
  }
  std::optional<int> sunColour, twilightColour;
  for (const CurveLook& c : kCurves) {
    SCOPED_TRACE(c.code);
    // The code's letters outside the legend's lines ("ap" is also in "apusul").
    std::vector<Found> codes = FindOnScreen(pages->screen, c.code);
    std::erase_if(codes, [&](const Found& code) {
      return std::any_of(legends.begin(), legends.end(),
                         [&](const Found& legend) { return code.Inside(legend); });
    });
    ASSERT_EQ(codes.size(), 2u);
    // January's end left of the middle, December's right of it, in the curve's colour.
    EXPECT_LT(std::min(codes[0].x, codes[1].x), kScreenWidth / 2);
    EXPECT_GT(std::max(codes[0].x, codes[1].x), kScreenWidth / 2);
    EXPECT_EQ(codes[0].colour, codes[1].colour);
    std::optional<int>& colour = c.twilight ? twilightColour : sunColour;
    if (!colour) colour = codes[0].colour;
    EXPECT_EQ(codes[0].colour, *colour);
  }
  EXPECT_NE(sunColour, twilightColour);
}

}  // namespace
}  // namespace planetvis::e2e
