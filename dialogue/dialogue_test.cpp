#include "dialogue/dialogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/pipe_console.h"

namespace planetvis {
namespace {

ChartRequest Dialogue(const std::string& answers) {
  PipeConsole scripted("1993\n2\n 44.413888\n1.7397541\n2\n" + answers + "137\n60\n");
  ChartRequest request;
  ParameterDialogue(scripted.console, request);
  return request;
}

TEST(ParameterDialogue, StoresThePlaceAndMargins) {
  const ChartRequest r = Dialogue("n\n1\n2\n3\n4\n");
  EXPECT_EQ(r.year, 1993);
  EXPECT_EQ(r.planets, std::vector<std::optional<Planet>>{Planet::kVenus});
  EXPECT_DOUBLE_EQ(*r.latitudeDeg, 44.413888);
  // The hours as typed, not turned into degrees and back.
  EXPECT_EQ(r.longitude->Hours(), 1.7397541);
  EXPECT_DOUBLE_EQ(r.longitude->Degrees(), 1.7397541 * 15);
  EXPECT_EQ(r.zoneHours, 2);
  EXPECT_EQ(r.screen.marginX, 137);
  EXPECT_EQ(r.screen.marginY, 60);
}

TEST(ParameterDialogue, HatchingAnswerChoosesTheColours) {
  struct Case {
    std::string answers;
    bool hatching;
    std::int16_t frame, sun, twilight, planet;
  };
  const Case cases[] = {
      // Yes: one answer colours the frame, the Sun and the planet.
      {"da\n9\n7\n3\n", true, 7, 7, 3, 7},
      {"D\n9\n7\n3\n", true, 7, 7, 3, 7},
      // No: four colours, the hatching colour never asked.
      {"Nu\n1\n2\n3\n4\n", false, 1, 2, 3, 4},
      // Anything else asks nothing and takes a printed chart's colours on a dark screen.
      {"x\n", false, 15, 14, 11, 12},
      {"\n", false, 15, 14, 11, 12},
      {" d\n", false, 15, 14, 11, 12},
  };
  for (const Case& c : cases) {
    const ChartRequest r = Dialogue(c.answers);
    const ScreenStyle style = ScreenStyleOf(r.screen).value();
    EXPECT_EQ(style.hatching, c.hatching) << c.answers;
    if (c.hatching) {
      EXPECT_EQ(style.hatchColour, 9) << c.answers;
    }
    EXPECT_EQ(style.frameColour, c.frame) << c.answers;
    EXPECT_EQ(style.sunColour, c.sun) << c.answers;
    EXPECT_EQ(style.twilightColour, c.twilight) << c.answers;
    EXPECT_EQ(style.planetColour, c.planet) << c.answers;
    EXPECT_EQ(style.marginY, 60) << c.answers;
  }
}

TEST(ParameterDialogue, PlanetNumberOutsideTheSevenNamesTheFilesAfterIt) {
  const struct {
    const char* planet;
    std::string image, table, chart;
  } cases[] = {
      {"0", "planet0-1993.png", "t/planet0planet0.csv", "planet0.svg"},
      {"8", "planet8-1993.png", "t/planet8planet8.csv", "planet8.svg"},
      {"-3", "planet-3-1993.png", "t/planet-3planet-3.csv", "planet-3.svg"},
      // A planet keeps the field for the job's own name.
      {"2", "{planet}-1993.png", "t/{planet}{planet}.csv", "{planet}.svg"},
  };
  for (const auto& c : cases) {
    PipeConsole scripted(std::string("1993\n") + c.planet + "\n44\n1.7\n2\nx\n137\n60\n");
    ChartRequest request;
    request.outputs = {"{planet}-1993.png", "t/{planet}{planet}.csv", "{planet}.svg"};
    ParameterDialogue(scripted.console, request);
    EXPECT_EQ(request.outputs.image, c.image);
    EXPECT_EQ(request.outputs.table, c.table);
    EXPECT_EQ(request.outputs.chart, c.chart);
  }
}

TEST(ParameterDialogue, LatitudeBeyondThePolesEndsTheDialogue) {
  for (const char* latitude : {"90.5", "-91", "1e3"}) {
    SCOPED_TRACE(latitude);
    PipeConsole scripted(std::string("1993\n2\n") + latitude + "\n1.7397541\n2\nx\n137\n60\n");
    ChartRequest request;
    try {
      ParameterDialogue(scripted.console, request);
      ADD_FAILURE() << "no input error";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find("planetvis: invalid latitude: \""),
                std::string::npos)
          << error.what();
      EXPECT_NE(std::string(error.what()).find("beyond the poles"), std::string::npos);
    }
  }
  // The poles themselves are places.
  for (const char* latitude : {"90", "-90"}) {
    PipeConsole scripted(std::string("1993\n2\n") + latitude + "\n1.7397541\n2\nx\n137\n60\n");
    ChartRequest request;
    ParameterDialogue(scripted.console, request);
    EXPECT_EQ(std::fabs(*request.latitudeDeg), 90);
  }
}

TEST(TitleScreen, EscEndsAndAnyOtherKeyContinues) {
  for (const auto& [key, continues] : {std::pair{"\x1b", false}, std::pair{"\n", true},
                                       std::pair{"a", true}, std::pair{" ", true}}) {
    PipeConsole scripted(key);
    EXPECT_EQ(TitleScreen(scripted.console), continues) << int(key[0]);
  }
}

}  // namespace
}  // namespace planetvis
