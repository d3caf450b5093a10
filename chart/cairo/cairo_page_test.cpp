// The chart drawn by cairo: PDF pages that poppler reads back, PNG images of the page's
// size.

#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "chart/cairo/cairo_page.h"
#include "chart/chart_page.h"
#include "chart/test_support.h"
#include "chart/text_extent.h"

namespace planetvis {
namespace {

using chart_test::RunCommand;
using chart_test::ScratchDir;
using chart_test::WriteBytes;

// Width and height from a PNG's header.
PixelSize PngSize(const std::string& png) {
  auto be32 = [&png](std::size_t at) {
    return static_cast<int>((static_cast<unsigned char>(png[at]) << 24) |
                            (static_cast<unsigned char>(png[at + 1]) << 16) |
                            (static_cast<unsigned char>(png[at + 2]) << 8) |
                            static_cast<unsigned char>(png[at + 3]));
  };
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {};
  return {be32(16), be32(20)};
}

// The page measures its texts by a table of DejaVu Sans's widths; cairo, which draws
// them, finds the same advance for the labels' codes and the Romanian letters.
TEST(ChartTextExtent, TheWidthsCairoDraws) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* context = cairo_create(surface);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(context, options);
  cairo_set_font_size(context, 100);
  for (const bool bold : {false, true}) {
    cairo_select_font_face(context, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    for (const char* text : {"SR", "PS", "MR", "aS", "11", "\u22124,3", "rS - răsăritul Soarelui",
                             "sc - sfârșitul crepusculului", "noapte polară", "ÎNȚELES Ță"}) {
      cairo_text_extents_t extents;
      cairo_text_extents(context, text, &extents);
      EXPECT_NEAR(chart_parts::TextWidthPt(text, 100, bold), extents.x_advance,
                  0.002 * extents.x_advance + 0.05)
          << text << (bold ? " bold" : "");
    }
  }
  cairo_font_options_destroy(options);
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}

TEST(ChartPdf, PopplerReadsTheTitleLegendAndCaption) {
  const ScratchDir dir;
  const YearTable table = chart_test::PolarYear();
  ChartOptions options;
  options.programNameAndVersion = "planetvis 1.0.0";
  WriteBytes(dir.File("chart.pdf"), RenderChart(table, options, ChartFormat::kPdf));
  const auto [ok, text] = RunCommand("pdftotext -layout " + dir.File("chart.pdf") + " -");
  ASSERT_TRUE(ok);
  for (const char* wanted :
       {"SATURN 1993", "rS - răsăritul Soarelui", "aS - apusul Soarelui",
        "ic - începutul crepusculului", "sc - sfârșitul crepusculului", "rp - răsăritul planetei",
        "ap - apusul planetei", "noapte polară", "crepuscul toată noaptea", "70\u00b000\u2032 N",
        "26\u00b006\u2032 E", "UT+2", "\u221250\u2032", "\u221218\u00b0", "\u221234\u2032",
        "planetvis 1.0.0"}) {
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
  }
  EXPECT_TRUE(RunCommand("pdftoppm -r 50 -png " + dir.File("chart.pdf") + " " + dir.File("page"))
                  .succeeded);
  EXPECT_TRUE(std::filesystem::exists(dir.File("page-1.png")));
}

TEST(ChartPng, HasThePagesSizeInPixels) {
  const YearTable table = chart_test::SmoothYear(2, 10, -0.03);
  struct Case {
    PageSize page;
    Orientation orientation;
    int dpi;
    PixelSize expected;
  } cases[] = {
      {PageSize::kA4, Orientation::kPortrait, 300, {2480, 3508}},
      {PageSize::kA4, Orientation::kLandscape, 300, {3508, 2480}},
      {PageSize::kA5, Orientation::kPortrait, 150, {874, 1240}},
      {PageSize::kLetter, Orientation::kPortrait, 100, {850, 1100}},
      {PageSize::kA3, Orientation::kPortrait, 100, {1169, 1654}},
      {PageSize::kLegal, Orientation::kLandscape, 100, {1400, 850}},
  };
  for (const Case& c : cases) {
    ChartOptions options;
    options.page = c.page;
    options.orientation = c.orientation;
    options.dotsPerInch = c.dpi;
    const PixelSize size = PngSize(RenderChart(table, options, ChartFormat::kPng));
    EXPECT_EQ(size.width, c.expected.width) << c.dpi;
    EXPECT_EQ(size.height, c.expected.height) << c.dpi;
  }
}

// The pixels of a PNG as 8-bit R, G, B rows, through libpng; empty when it cannot read
// them.
std::vector<unsigned char> PngPixels(const std::string& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  return pixels;
}

// Every fill the plot shows has its swatch in the legend, and every swatch's colour is on
// the plot: at latitude 69, where shades lie over the polar night and over twilight all
// night, in both languages.
TEST(ChartPng, TheLegendExplainsEveryFillOfThePlot) {
  using Colour = std::array<int, 3>;
  const YearTable table = chart_test::ComputedYear(2024, 4, 69);
  for (Language language : {Language::kRomanian, Language::kEnglish}) {
    ChartOptions options;
    options.language = language;
    options.dotsPerInch = 72;  // a pixel a point
    const ChartPage page = BuildChartPage(table, options);
    const PixelSize size = PagePixels(page, 72);
    const std::vector<unsigned char> rgb =
        PngPixels(RenderChart(table, options, ChartFormat::kPng));
    ASSERT_EQ(rgb.size(), 3u * size.width * size.height);
    auto colour = [&](int x, int y) {
      const std::size_t at = 3 * (static_cast<std::size_t>(y) * size.width + x);
      return Colour{rgb[at], rgb[at + 1], rgb[at + 2]};
    };
    std::vector<Colour> swatches;
    for (const Shape& shape : page.shapes) {
      const auto* rect = std::get_if<RectShape>(&shape);
      if (rect == nullptr || rect->name.rfind("legend-swatch-", 0) != 0) continue;
      swatches.push_back(colour(static_cast<int>(rect->left + rect->width / 2),
                                static_cast<int>(rect->top + rect->height / 2)));
    }
    // The plot's fills: colours of pixels whose 5 by 5 neighbours all have it, which no
    // line, letter or edge between two fills has.
    std::set<Colour> fills;
    const PlotArea& plot = page.plot;
    for (int y = static_cast<int>(plot.top) + 3; y < plot.top + plot.height - 3; ++y) {
      for (int x = static_cast<int>(plot.left) + 3; x < plot.left + plot.width - 3; ++x) {
        const Colour c = colour(x, y);
        if (c == Colour{255, 255, 255}) continue;
        bool flat = true;
        for (int dy = -2; dy <= 2 && flat; ++dy) {
          for (int dx = -2; dx <= 2 && flat; ++dx) flat = colour(x + dx, y + dy) == c;
        }
        if (flat) fills.insert(c);
      }
    }
    auto near = [](const Colour& a, const Colour& b) {
      return std::abs(a[0] - b[0]) <= 2 && std::abs(a[1] - b[1]) <= 2 && std::abs(a[2] - b[2]) <= 2;
    };
    EXPECT_EQ(swatches.size(), 8u);
    for (const Colour& fill : fills) {
      EXPECT_TRUE(std::any_of(swatches.begin(), swatches.end(),
                              [&](const Colour& s) { return near(s, fill); }))
          << "no swatch for " << fill[0] << "," << fill[1] << "," << fill[2];
    }
    for (const Colour& swatch : swatches) {
      EXPECT_TRUE(
          std::any_of(fills.begin(), fills.end(), [&](const Colour& f) { return near(swatch, f); }))
          << "not on the plot: " << swatch[0] << "," << swatch[1] << "," << swatch[2];
    }
  }
}

TEST(ChartPng, BandsOfAnyHeightOnAnyThreadsHaveThePixelsOfTheWholePage) {
  ChartOptions options;
  const ChartPage page = BuildChartPage(chart_test::ComputedYear(1993, 2), options);
  const PixelSize size = PagePixels(page, 300);
  const std::vector<unsigned char> whole = PngPixels(RenderPagePng(page, 300, size.height, 1));
  ASSERT_EQ(whole.size(), 3u * size.width * size.height);
  struct Case {
    int bandRows;
    int threads;
  } cases[] = {{8, 8}, {9, 3}, {75, 4}, {size.height - 1, 2}, {size.height + 5, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bandRows) + " rows a band, threads " + std::to_string(c.threads));
    const std::vector<unsigned char> banded =
        PngPixels(RenderPagePng(page, 300, c.bandRows, c.threads));
    ASSERT_EQ(banded.size(), whole.size());
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) wrong += banded[i] != whole[i];
    EXPECT_EQ(wrong, 0u);
  }
  EXPECT_EQ(PngBandRows(2480, 15), 75);
  EXPECT_EQ(PngBandRows(9921, 15), 18);
  EXPECT_EQ(PngBandRows(100, 1), 512);
  EXPECT_THROW(RenderPagePng(page, 300, 7, 1), std::invalid_argument);
}

// A PNG's resolution as libpng reads it from its pHYs: pixels a metre across and down and
// the unit (1, the metre); none when the file has no pHYs or cannot be read.
struct PngResolution {
  png_uint_32 acrossPerMetre = 0;
  png_uint_32 downPerMetre = 0;
  int unit = -1;
};
std::optional<PngResolution> ReadPngResolution(const std::string& png) {
  png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(reader);
  struct Source {
    const std::string& bytes;
    std::size_t at = 0;
  } source{png};
  png_set_read_fn(reader, &source, [](png_structp r, png_bytep out, png_size_t n) {
    auto* from = static_cast<Source*>(png_get_io_ptr(r));
    if (from->at + n > from->bytes.size()) png_error(r, "the file ends early");
    std::memcpy(out, from->bytes.data() + from->at, n);
    from->at += n;
  });
  std::optional<PngResolution> found;
  if (setjmp(png_jmpbuf(reader)) == 0) {
    png_read_info(reader, info);
    PngResolution resolution;
    if (png_get_pHYs(reader, info, &resolution.acrossPerMetre, &resolution.downPerMetre,
                     &resolution.unit) != 0) {
      found = resolution;
    }
  }
  png_destroy_read_struct(&reader, &info, nullptr);
  return found;
}

// Each resolution in the file as the page is drawn at it: in pixels a metre, which read
// back as dots an inch give the same whole number.
TEST(ChartPng, GivesTheResolutionItIsDrawnAt) {
  const YearTable table = chart_test::SmoothYear(2, 10, -0.03);
  for (const int dpi : {kMinDotsPerInch, 72, 96, 150, 300, 600, kMaxDotsPerInch}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    ChartOptions options;
    options.dotsPerInch = dpi;
    const std::optional<PngResolution> read =
        ReadPngResolution(RenderChart(table, options, ChartFormat::kPng));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->unit, PNG_RESOLUTION_METER);
    EXPECT_EQ(read->acrossPerMetre, read->downPerMetre);
    EXPECT_EQ(std::lround(read->acrossPerMetre * 0.0254), dpi);
  }
  // 300 dpi, as an image editor shows it: 11811 pixels a metre.
  ChartOptions options;
  const ChartPage page = BuildChartPage(table, options);
  EXPECT_EQ(ReadPngResolution(RenderPagePng(page, 300, 64, 2))->acrossPerMetre, 11811u);
}

// The creation date a PDF gives, as pdfinfo reads it ("2023-11-14T22:13:20Z"); empty when
// it cannot be read.
std::string PdfCreationDate(const ScratchDir& dir, const std::string& pdf) {
  WriteBytes(dir.File("dated.pdf"), pdf);
  const auto [ok, text] = RunCommand("pdfinfo -isodates " + dir.File("dated.pdf"));
  const std::size_t at = text.find("CreationDate:");
  if (!ok || at == std::string::npos) return {};
  const std::size_t from = text.find_first_not_of(' ', at + 13);
  return text.substr(from, text.find('\n', from) - from);
}

// A creation time set gives the PDF that date, and the same options the same bytes, the
// chart and the yearbook; without one, cairo dates it at the moment of drawing.
TEST(ChartPdf, TheCreationDateGivenOrNow) {
  const ScratchDir dir;
  const YearTable table = chart_test::SmoothYear(2, 10, -0.03);
  struct Case {
    std::int64_t unixSeconds;
    const char* date;
  } cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {1700000000, "2023-11-14T22:13:20Z"},
      {951782400, "2000-02-29T00:00:00Z"},  // a leap day of a century
      {kLatestPdfCreationTime, "9999-12-31T23:59:59Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    ChartOptions options;
    options.pdfCreationTime = c.unixSeconds;
    const std::string pdf = RenderChart(table, options, ChartFormat::kPdf);
    EXPECT_EQ(PdfCreationDate(dir, pdf), c.date);
    EXPECT_EQ(RenderChart(table, options, ChartFormat::kPdf), pdf);
    const std::string yearbook = RenderYearbookPdf({table}, options, {});
    EXPECT_EQ(PdfCreationDate(dir, yearbook), c.date);
    EXPECT_EQ(RenderYearbookPdf({table}, options, {}), yearbook);
  }
  EXPECT_FALSE(PdfCreationDate(dir, RenderChart(table, {}, ChartFormat::kPdf)).empty());
  for (const std::int64_t wrong : {std::int64_t{-1}, kLatestPdfCreationTime + 1}) {
    ChartOptions options;
    options.pdfCreationTime = wrong;
    EXPECT_THROW(RenderChart(table, options, ChartFormat::kPdf), std::invalid_argument) << wrong;
    EXPECT_THROW(RenderYearbookPdf({table}, options, {}), std::invalid_argument) << wrong;
    EXPECT_THROW(RenderPagesPdf({BuildChartPage(table, options)}, {"", "", wrong}),
                 std::invalid_argument);
  }
}

TEST(ChartPng, RefusesResolutionsOutOfRange) {
  const YearTable table = chart_test::SmoothYear(2, 10, -0.03);
  for (int dpi : {0, kMinDotsPerInch - 1, kMaxDotsPerInch + 1}) {
    ChartOptions options;
    options.dotsPerInch = dpi;
    EXPECT_THROW(RenderChart(table, options, ChartFormat::kPng), std::invalid_argument) << dpi;
  }
}

}  // namespace
}  // namespace planetvis
