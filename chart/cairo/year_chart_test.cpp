// Computed years as SVG, PDF and PNG: Venus over Bucharest in 1993 and Saturn at
// latitude 70 in 1996, read back by the programs a reader would use.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "chart/chart_page.h"
#include "chart/svg_reading.h"
#include "chart/test_support.h"
#include "precise/precise.h"

namespace planetvis {
namespace {

using chart_test::RunCommand;
using chart_test::ScratchDir;
using chart_test::WriteBytes;

struct Year {
  const char* note;
  YearTable table;
  std::string title;
  std::vector<std::string> caption;  // parts of the caption pdftotext must find
};

std::vector<Year> Years() {
  return {
      {"Venus over Bucharest, 1993",
       chart_test::ComputedYear(1993, 2),
       "VENUS 1993",
       {"44\u00b025\u2032 N", "26\u00b006\u2032 E", "UT+2"}},
      {"Saturn at latitude 70, 1996",
       chart_test::ComputedYear(1996, 5, 70),
       "SATURN 1996",
       {"70\u00b000\u2032 N", "noapte polară", "Soarele nu apune", "crepuscul toată noaptea"}},
  };
}

// The PNG's width and height from its header.
PixelSize PngSize(const std::string& png) {
  auto be32 = [&png](std::size_t at) {
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = value * 256 + static_cast<unsigned char>(png[at + i]);
    return value;
  };
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {};
  return {be32(16), be32(20)};
}

TEST(YearChart, SvgParsesRendersAndHasTheTablesTimes) {
  const ScratchDir dir;
  for (const Year& year : Years()) {
    for (Orientation orientation : {Orientation::kPortrait, Orientation::kLandscape}) {
      SCOPED_TRACE(std::string(year.note) +
                   (orientation == Orientation::kPortrait ? ", portrait" : ", landscape"));
      ChartOptions options;
      options.orientation = orientation;
      const std::string svg = RenderChart(year.table, options, ChartFormat::kSvg);
      WriteBytes(dir.File("chart.svg"), svg);
      EXPECT_TRUE(RunCommand("python3 -c 'import sys, xml.etree.ElementTree as t; "
                             "t.parse(sys.argv[1])' " +
                             dir.File("chart.svg"))
                      .succeeded);
      EXPECT_TRUE(
          RunCommand("rsvg-convert -o " + dir.File("chart.png") + " " + dir.File("chart.svg"))
              .succeeded);
      EXPECT_TRUE(std::filesystem::file_size(dir.File("chart.png")) > 0);
      chart_test::ExpectVerticesAtTheTablesTimes(svg, year.table, orientation);
      // Every id names one element (a swatch of two layers used to repeat its id).
      std::set<std::string> ids;
      const std::regex idAttribute(" id=\"([^\"]+)\"");
      for (auto it = std::sregex_iterator(svg.begin(), svg.end(), idAttribute);
           it != std::sregex_iterator(); ++it) {
        EXPECT_TRUE(ids.insert((*it)[1]).second) << "repeated id " << (*it)[1];
      }
    }
  }
}

TEST(YearChart, PdfShowsTitleLegendAndCaption) {
  const ScratchDir dir;
  for (const Year& year : Years()) {
    SCOPED_TRACE(year.note);
    for (Language language : {Language::kRomanian, Language::kEnglish}) {
      ChartOptions options;
      options.language = language;
      options.programNameAndVersion = "planetvis 1.0.0";
      WriteBytes(dir.File("chart.pdf"), RenderChart(year.table, options, ChartFormat::kPdf));
      EXPECT_TRUE(
          RunCommand("pdftoppm -r 40 -png " + dir.File("chart.pdf") + " " + dir.File("page"))
              .succeeded);
      EXPECT_TRUE(std::filesystem::exists(dir.File("page-1.png")));
      const chart_test::CommandResult text =
          RunCommand("pdftotext -layout " + dir.File("chart.pdf") + " -");
      ASSERT_TRUE(text.succeeded);
      std::vector<std::string> wanted = {"\u221250\u2032", "\u221218\u00b0", "\u221234\u2032",
                                         "planetvis 1.0.0"};
      if (language == Language::kRomanian) {
        wanted.push_back(year.title);
        wanted.insert(wanted.end(), year.caption.begin(), year.caption.end());
        wanted.insert(wanted.end(), {"rS - răsăritul Soarelui", "aS - apusul Soarelui",
                                     "ic - începutul crepusculului", "sc - sfârșitul crepusculului",
                                     "rp - răsăritul planetei", "ap - apusul planetei"});
      } else {
        wanted.insert(wanted.end(), {"SR - sunrise", "PS - setting of the planet", "Place:"});
      }
      for (const std::string& piece : wanted) {
        EXPECT_NE(text.output.find(piece), std::string::npos) << piece;
      }
    }
  }
}

TEST(YearChart, PngAt300DpiHasThePagesSize) {
  const Year venus = Years().front();
  const std::string png = RenderChart(venus.table, ChartOptions{}, ChartFormat::kPng);
  const PixelSize size = PngSize(png);
  EXPECT_EQ(size.width, 2480);   // 210 mm at 300 dpi
  EXPECT_EQ(size.height, 3508);  // 297 mm
}

TEST(YearChart, PreciseTimesAreNamedInTheCaption) {
  const ScratchDir dir;
  YearTable table = ComputePreciseYear(chart_test::ComputedYear(1993, 2).request);
  ASSERT_EQ(table.method, Method::kPrecise);
  const std::string svg = RenderChart(table, ChartOptions{}, ChartFormat::kSvg);
  chart_test::ExpectVerticesAtTheTablesTimes(svg, table, Orientation::kPortrait);
  WriteBytes(dir.File("chart.pdf"), RenderChart(table, ChartOptions{}, ChartFormat::kPdf));
  const chart_test::CommandResult text =
      RunCommand("pdftotext -layout " + dir.File("chart.pdf") + " -");
  ASSERT_TRUE(text.succeeded);
  EXPECT_NE(text.output.find("ore după o efemeridă modernă"), std::string::npos);
}

}  // namespace
}  // namespace planetvis
