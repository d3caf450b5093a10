#include "cli/options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "request/values.h"

namespace planetvis {
namespace {

// The command line of `arguments`, which the test expects to be read.
CommandLine Parse(const std::vector<std::string>& arguments) {
  const Expected<CommandLine, UsageFailure> parsed = ParseCommandLine(arguments);
  EXPECT_TRUE(parsed) << parsed.error();
  return parsed ? *parsed : CommandLine{};
}

// Why `arguments` cannot be run, which the test expects them not to be.
UsageFailure Refusal(const std::vector<std::string>& arguments) {
  const Expected<CommandLine, UsageFailure> parsed = ParseCommandLine(arguments);
  EXPECT_FALSE(parsed);
  return parsed ? UsageFailure{} : parsed.failure();
}

// A config file that the test expects to be read.
CommandLine Config(std::string_view text, const std::string& fileName) {
  const Expected<CommandLine> parsed = ParseConfigFile(text, fileName);
  EXPECT_TRUE(parsed) << parsed.error();
  return parsed ? *parsed : CommandLine{};
}

TEST(Options, EveryAnswerOfTheDialogueHasAnOption) {
  const CommandLine result =
      Parse({"--year", "1993", "--planet=Venus", "--latitude", "44:24:50", "--longitude=26.1E",
             "--zone", "+5:30", "--hatch", "9", "--colours", "15,11", "--margins", "100,50"});
  ASSERT_EQ(result.action, CommandAction::kRun);
  const ChartRequest& p = result.request;
  EXPECT_TRUE(result.nonInteractive);
  EXPECT_EQ(p.year, 1993);
  EXPECT_EQ(p.planets, std::vector<std::optional<Planet>>{Planet::kVenus});
  EXPECT_NEAR(*p.latitudeDeg, 44.0 + 24.0 / 60 + 50.0 / 3600, 1e-12);
  EXPECT_EQ(p.longitude->Degrees(), 26.1);
  EXPECT_EQ(p.longitude->Hours(), 26.1 / 15);
  EXPECT_DOUBLE_EQ(*p.zoneHours, 5.5);
  EXPECT_EQ(p.screen.hatching, true);
  EXPECT_EQ(p.screen.hatchColour, 9);
  EXPECT_EQ(p.screen.colours, (std::vector<std::int16_t>{15, 11}));
  EXPECT_EQ(p.screen.marginX, 100);
  EXPECT_EQ(p.screen.marginY, 50);
}

TEST(Options, OutputOptionsAloneKeepTheDialogue) {
  const CommandLine result = Parse({"--output", "a.png", "--table", "-"});
  ASSERT_EQ(result.action, CommandAction::kRun);
  EXPECT_FALSE(result.nonInteractive);
  EXPECT_EQ(result.request.outputs.image, "a.png");
  EXPECT_EQ(result.request.outputs.table, "-");
}

// Every bad value is named with what is allowed, as a usage error of its own.
TEST(Options, BadValuesAreNamedWithTheirRange) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
    bool suggestHelp;
  };
  const Case cases[] = {
      {{"--year", "32768"}, "--year: \"32768\" is not a year from -32768 to 32767", false},
      {{"--year", "19x"}, "--year: \"19x\" is not a year", false},
      {{"--planet", "pluto"}, "--planet: \"pluto\" is not a planet", false},
      {{"--latitude", "95"}, "--latitude: \"95\" is not a latitude from -90 to 90 degrees", false},
      {{"--longitude", "181"}, "--longitude: \"181\" is not a longitude from -180 to 180", false},
      {{"--longitude-hours", "13"}, "--longitude-hours: \"13\" is not a longitude from -12", false},
      {{"--zone", "15"}, "--zone: \"15\" is not a zone from -12 to +14", false},
      {{"--timezone", "Europe/ Bucharest"}, "--timezone: \"Europe/ Bucharest\" is not", false},
      {{"--hatch", "16"}, "--hatch: \"16\" is not a colour from 0 to 15", false},
      {{"--colours", "15,-1"}, "--colours: \"-1\" is not a colour from 0 to 15", false},
      {{"--colours", "1,2,3"}, "--colours: \"1,2,3\" is not FRAME,TWILIGHT", false},
      {{"--margins", "316,60"}, "--margins: \"316,60\" is not X,Y with X from 0 to 315", false},
      {{"--margins", "137,236"}, "Y from 0 to 235 pixels", false},
      {{"--margins", "137"}, "--margins: \"137\" is not X,Y", false},
      {{"--table-format", "csv"}, "--table-format: \"csv\" is not hours, clock or iso", false},
      {{"--page", "a0"}, "--page: \"a0\" is not a4, a5, a3, letter or legal", false},
      {{"--orientation", "up"}, "--orientation: \"up\" is not portrait or landscape", false},
      {{"--dpi", "35"}, "--dpi: \"35\" is not a resolution from 36 to 1200", false},
      {{"--dpi", "2000"}, "--dpi: \"2000\" is not a resolution from 36 to 1200", false},
      {{"--longitude-hours", "+-5"}, "--longitude-hours: \"+-5\" is not a longitude", false},
      {{"--lang", "fr"}, "--lang: \"fr\" is not ro or en", false},
      {{"--theme", "dark"}, "--theme: \"dark\" is not print, screen or mono", false},
      {{"--min-altitude", "60.5"},
       "--min-altitude: \"60.5\" is not an altitude from 0 to 60",
       false},
      {{"--min-altitude", "-1"}, "--min-altitude: \"-1\" is not an altitude from 0 to 60", false},
      {{"--twilight", "dusk"},
       "--twilight: \"dusk\" is not civil, nautical or astronomical",
       false},
      {{"--moon=yes"}, "option --moon takes no value", true},
      {{"--help=me"}, "option --help takes no value", true},
      {{"--output="}, "--output needs a file name", false},
      {{"--zone", "2", "--timezone", "Europe/Bucharest"}, "--zone and --timezone exclude", false},
      {{"--frobnicate"}, "unknown option --frobnicate", true},
      {{"--year=1993=2"}, "--year: \"1993=2\"", false},
      {{"-x"}, "unknown option -x", true},
      {{"--lon", "26"}, "option --lon is ambiguous", true},
      {{"--year"}, "option --year needs a value", true},
      {{"venus"}, "unexpected argument \"venus\"", true},
      // Names are checked where they come in, so that every file made from them parses.
      {{"--place-name", "Z\xfcrich"}, "--place-name: \"Z\\xfcrich\": not UTF-8 text", false},
      {{"--place-name", "A&B <x>\x01\x0b"}, "\"A&B <x>\\x01\\x0b\": a control character", false},
      {{"--place-name",
        "a\xE2\x80\xAE"
        "b"},
       "turns the text's direction",
       false},
      {{"--city", "\x1b[2JParis"}, "--city: \"\\x1b[2JParis\": a control character", false},
      {{"--timezone", "../../etc/localtime"}, "is not a time zone name", false},
      {{"--timezone", "/etc/localtime"}, "is not a time zone name", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    const UsageFailure refusal = Refusal(c.arguments);
    EXPECT_NE(refusal.message.find(c.message), std::string::npos) << refusal.message;
    EXPECT_EQ(refusal.message.find('\n'), std::string::npos);
    EXPECT_EQ(refusal.suggestHelp, c.suggestHelp);
  }
}

// A value is shown in a message so that no byte of it acts on the terminal, and a long
// one is cut: escape sequences, NUL and other controls as \xNN, at most 40 bytes.
TEST(Options, ValuesInMessagesAreEscapedAndShortened) {
  EXPECT_EQ(Refusal({"--year", "19\x1b[31m93"}).message,
            "--year: \"19\\x1b[31m93\" is not a year from -32768 to 32767");
  EXPECT_EQ(Refusal({"--theme", "da\x01rk\x0e"}).message,
            "--theme: \"da\\x01rk\\x0e\" is not print, screen or mono");
  EXPECT_EQ(Refusal({"--theme", "Br\xc3\xa4ila"}).message,
            "--theme: \"Br\xc3\xa4ila\" is not print, screen or mono");
  const std::string error = Refusal({"--theme", std::string(131072, 'x')}).message;
  EXPECT_LT(error.size(), 100u) << error.size();
  EXPECT_NE(error.find("\"" + std::string(40, 'x') + "\"..."), std::string::npos) << error;
  EXPECT_EQ(Refusal({"unexpected\x7f"}).message, "unexpected argument \"unexpected\\x7f\"");
}

// The chart's whole range of resolutions, and a '+' before the number.
TEST(Options, ValuesAtTheEdgesOfTheirRanges) {
  EXPECT_EQ(Parse({"--dpi", "36"}).request.chart.dotsPerInch, 36);
  EXPECT_EQ(Parse({"--dpi", "1200"}).request.chart.dotsPerInch, 1200);
  EXPECT_EQ(Parse({"--longitude-hours", "+1.5"}).request.longitude->Hours(), 1.5);
  EXPECT_EQ(Parse({"--min-altitude", "0"}).request.observing.minAltitudeDeg, 0.0);
  EXPECT_EQ(Parse({"--min-altitude", "60"}).request.observing.minAltitudeDeg, 60.0);
}

// The observer's options fill the request's observing part; alone they keep the dialogue.
TEST(Options, WhatTheObserverAsks) {
  const CommandLine result = Parse(
      {"--min-altitude", "12.5", "--twilight", "Nautical", "--moon", "--transit", "--precise"});
  ASSERT_EQ(result.action, CommandAction::kRun);
  EXPECT_FALSE(result.nonInteractive);
  const ObservingRequest& o = result.request.observing;
  EXPECT_EQ(o.minAltitudeDeg, 12.5);
  EXPECT_EQ(o.twilight, TwilightDepth::kNautical);
  EXPECT_TRUE(o.moon);
  EXPECT_TRUE(o.transit);
  EXPECT_EQ(Parse({"--twilight", "civil"}).request.observing.twilight, TwilightDepth::kCivil);
  EXPECT_FALSE(Parse({"--twilight", "astronomical"}).request.observing.Any());
}

TEST(Options, HelpVersionAndTheEndOfOptions) {
  EXPECT_EQ(Parse({"-h"}).action, CommandAction::kHelp);
  EXPECT_EQ(Parse({"--year", "1993", "--help"}).action, CommandAction::kHelp);
  EXPECT_EQ(Parse({"-V"}).action, CommandAction::kVersion);
  // After "--" nothing is an option.
  EXPECT_NE(Refusal({"--", "--help"}).message.find("unexpected argument \"--help\""),
            std::string::npos);
  // Unambiguous abbreviations are the options they begin.
  EXPECT_EQ(Parse({"--lat", "44"}).request.latitudeDeg, 44);
  // The parser starts afresh on every call.
  EXPECT_EQ(Parse({"--year", "2000"}).request.year, 2000);
}

TEST(Options, ConfigFileGivesDefaultsUnderTheCommandLine) {
  const CommandLine config = Config(
      "# Bucharest\n"
      "latitude = 44.4139N\n"
      "  longitude=26.0963E  \n"
      "zone = 2\n"
      "\n"
      "no-hatch\n"
      "colours = 15,14,11,12\n"
      "table-format = clock\n",
      "planetvis.conf");
  ASSERT_EQ(config.action, CommandAction::kRun);
  EXPECT_FALSE(config.nonInteractive);
  const CommandLine line =
      Parse({"--year", "1993", "--planet", "2", "--timezone", "Europe/Bucharest", "--hatch", "3"});
  const ChartRequest p = MergeOptions(config, line);
  EXPECT_NEAR(*p.latitudeDeg, 44.4139, 1e-12);
  EXPECT_NEAR(p.longitude->Degrees(), 26.0963, 1e-12);
  // The command line's named zone replaces the file's fixed one, its hatching the file's
  // none.
  EXPECT_FALSE(p.zoneHours.has_value());
  EXPECT_EQ(p.timeZoneName, "Europe/Bucharest");
  EXPECT_EQ(p.screen.hatching, true);
  EXPECT_EQ(p.screen.hatchColour, 3);
  EXPECT_EQ(p.screen.colours, (std::vector<std::int16_t>{15, 14, 11, 12}));
  EXPECT_EQ(p.tableFormat, TableFormat::kClock);
  // And the other way round: the command line's fixed zone and no hatching.
  const ChartRequest q = MergeOptions(Config("timezone = UTC\nhatch = 4\n", "c.conf"),
                                      Parse({"--zone", "3", "--no-hatch"}));
  EXPECT_EQ(q.zoneHours, 3);
  EXPECT_FALSE(q.timeZoneName.has_value());
  EXPECT_EQ(q.screen.hatching, false);
  EXPECT_FALSE(q.screen.hatchColour.has_value());

  // A choice typed on the command line wins even when it is the default.
  const CommandLine choices = Config(
      "table-format = iso\npage = letter\norientation = landscape\ndpi = 600\nlang = en\n"
      "theme = screen\nmethod = classic\n",
      "planetvis.conf");
  ASSERT_EQ(choices.action, CommandAction::kRun);
  const ChartRequest typed =
      MergeOptions(choices, Parse({"--table-format", "hours", "--page", "a4", "--dpi", "300",
                                   "--lang", "ro", "--theme", "print", "--precise"}));
  EXPECT_EQ(typed.tableFormat, TableFormat::kHours);
  EXPECT_EQ(typed.chart.page, PageSize::kA4);
  EXPECT_EQ(typed.chart.dotsPerInch, 300);
  EXPECT_EQ(typed.chart.language, Language::kRomanian);
  EXPECT_EQ(typed.chart.theme, Theme::kPrint);
  EXPECT_EQ(typed.method, Method::kPrecise);
  EXPECT_EQ(typed.chart.orientation, Orientation::kLandscape);  // not typed: the file's
  const ChartRequest untyped = MergeOptions(choices, Parse({}));
  EXPECT_EQ(untyped.tableFormat, TableFormat::kIso);
  EXPECT_EQ(untyped.chart.page, PageSize::kLetter);
  EXPECT_EQ(untyped.chart.dotsPerInch, 600);
  EXPECT_EQ(untyped.chart.language, Language::kEnglish);
  EXPECT_EQ(untyped.chart.theme, Theme::kScreen);
  EXPECT_EQ(untyped.method, Method::kLowPrecision);
  // --precise is --method precise; without either the method is left to the run.
  EXPECT_FALSE(Parse({}).request.method.has_value());
  EXPECT_EQ(Parse({"--method", "Classic"}).request.method, Method::kLowPrecision);
  EXPECT_EQ(MergeOptions(choices, Parse({"--method=precise"})).method, Method::kPrecise);
  EXPECT_FALSE(Parse({"--precise"}).nonInteractive);

  struct Bad {
    const char* text;
    const char* message;
  };
  for (const Bad& bad : {Bad{"latitude = 91\n", "my.conf:1: --latitude: \"91\""},
                         Bad{"\nfoo = 1\n", "my.conf:2: unknown setting \"foo\""},
                         Bad{"config = other\n", "my.conf:1: unknown setting \"config\""},
                         Bad{"year\n", "my.conf:1: year needs a value"},
                         Bad{"window = yes\n", "my.conf:1: window takes no value"},
                         Bad{"zone = 2\ntimezone = UTC\n", "my.conf: --zone and --timezone"}}) {
    SCOPED_TRACE(bad.text);
    const Expected<CommandLine> result = ParseConfigFile(bad.text, "my.conf");
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find(bad.message), std::string::npos) << result.error();
  }
}

}  // namespace
}  // namespace planetvis
