#include "places/places.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace planetvis {
namespace {

PlacesContext Context(bool defaultZone = false) {
  PlacesContext context;
  context.fileName = "places.csv";
  context.zoneKnown = [](const std::string& zone) {
    return zone == "Europe/Bucharest" || zone == "Asia/Kolkata";
  };
  context.defaultZone = defaultZone;
  return context;
}

TEST(ReadPlaces, ReadsTheRowsOfACsvFileInAnyColumnOrder) {
  const PlacesList list = ReadPlaces(
      "# the yearbook's towns\n"
      "Latitude, NAME ,longitude,timezone\n"
      "44.4139N,Bucuresti,26.0963E,Europe/Bucharest\n"
      "\n"
      "28:36:50,New Delhi,77.21,+5:30\n"
      "-33.87,\"Sydney, NSW\",151.21,10\n"
      ",\"Cluj-Napoca, RO\",,\n"
      ",Chennai,,+5:30\r\n",
      Context());
  ASSERT_TRUE(list.errors.empty()) << list.errors.front();
  ASSERT_EQ(list.places.size(), 5u);
  const Place& bucharest = list.places[0];
  EXPECT_EQ(bucharest.line, 3u);
  EXPECT_EQ(bucharest.name, "Bucuresti");
  EXPECT_DOUBLE_EQ(bucharest.latitudeDeg, 44.4139);
  EXPECT_DOUBLE_EQ(bucharest.longitudeDeg, 26.0963);
  EXPECT_EQ(bucharest.timeZoneName, "Europe/Bucharest");
  EXPECT_FALSE(bucharest.zoneHours);
  EXPECT_NEAR(list.places[1].latitudeDeg, 28.6139, 1e-4);
  EXPECT_EQ(list.places[1].zoneHours, 5.5);
  EXPECT_EQ(list.places[1].fileName, "New_Delhi");
  EXPECT_EQ(list.places[2].name, "Sydney, NSW");
  EXPECT_EQ(list.places[2].fileName, "Sydney_NSW");
  // A row without coordinates is a city of the gazetteer, with its zone unless the row
  // gives one.
  EXPECT_EQ(list.places[3].name, "Cluj-Napoca, RO");
  EXPECT_NEAR(list.places[3].latitudeDeg, 46.767, 0.01);
  EXPECT_EQ(list.places[3].timeZoneName, "Europe/Bucharest");
  EXPECT_EQ(list.places[4].zoneHours, 5.5);
  EXPECT_EQ(list.places[4].timeZoneName, "");
  EXPECT_EQ(list.places[4].line, 8u);
}

TEST(ReadPlaces, ReadsAFileOfCityNames) {
  const PlacesList list = ReadPlaces("Paris, FR\nzurich\n\nСопиште\n", Context());
  ASSERT_TRUE(list.errors.empty()) << list.errors.front();
  ASSERT_EQ(list.places.size(), 3u);
  EXPECT_EQ(list.places[0].timeZoneName, "Europe/Paris");
  EXPECT_EQ(list.places[0].fileName, "Paris_FR");
  EXPECT_EQ(list.places[1].timeZoneName, "Europe/Zurich");
  EXPECT_EQ(list.places[2].fileName, "Сопиште");
  EXPECT_EQ(list.places[2].line, 4u);
}

TEST(ReadPlaces, ReportsEachBadLineAndReadsTheOthers) {
  const std::string longLine(1 << 20, 'x');
  const std::string text =
      "name,latitude,longitude,timezone\n"  // 1
      "Good,44,26,+2\n"                     // 2
      "North,95N,26,+2\n"                   // 3
      "East,44,26Q,+2\n"                    // 4
      "Mars,44,26,Mars/Olympus_Mons\n"      // 5
      ",44,26,+2\n"                         // 6
      "Good,45,27,+2\n"                     // 7: the name of line 2
      "good!,45,27,+2\n"                    // 8: a distinct file name
      + longLine +
      "\n"                          // 9
      "Zoneless,44,26,\n"           // 10
      "Far,44,26,+15\n"             // 11
      "Xanadu Springs,,,\n"         // 12
      "Springfield,,,\n"            // 13
      "Too,1,2,3,4\n"               // 14
      "\"Open,1,2,3\n"              // 15
      "*/*,1,2,3\n"                 // 16
      "Last,-10,-20,Asia/Kolkata";  // 17, no line feed
  const PlacesList list = ReadPlaces(text, Context());
  const std::map<int, std::string> expected = {
      {3, "\"95N\" is not a latitude from -90 to 90 degrees"},
      {4, "\"26Q\" is not a longitude from -180 to 180 degrees (east positive)"},
      {5, "unknown time zone \"Mars/Olympus_Mons\""},
      {6, "the place has no name"},
      {7, "\"Good\" has the file name of line 2 (Good)"},
      {9, "longer than 4096 bytes"},
      {10, "no time zone: give it in a timezone column, or --zone or --timezone"},
      {11, "unknown time zone \"+15\""},
      {12, "no city 'Xanadu Springs' in the gazetteer"},
      {13, "the city 'Springfield' is ambiguous"},
      {14, "5 fields, the header has 4"},
      {15, "a quote is not closed"},
      {16, "the name \"*/*\" leaves nothing for a file name"},
  };
  ASSERT_EQ(list.errors.size(), expected.size());
  std::size_t i = 0;
  for (const auto& [line, message] : expected) {
    const std::string prefix = "places.csv:" + std::to_string(line) + ": ";
    EXPECT_EQ(list.errors[i].rfind(prefix + message, 0), 0u) << list.errors[i];
    ++i;
  }
  ASSERT_EQ(list.places.size(), 3u);
  EXPECT_EQ(list.places[0].line, 2u);
  EXPECT_EQ(list.places[1].fileName, "good");
  EXPECT_EQ(list.places[2].line, 17u);
}

// Text is checked where it comes in, so that every file made from a name parses: a
// Latin-1 line, control characters and direction overrides are refused with their line
// (and shown escaped), a name too long for a file name too; a byte-order mark is skipped.
TEST(ReadPlaces, TextIsCheckedWhereItComesIn) {
  const std::string text =
      "\xEF\xBB\xBFname,latitude,longitude,timezone\n"   // 1: Excel's "CSV UTF-8"
      "Z\xfcrich,47.37,8.54,+1\n"                        // 2: Latin-1
      "A&B <x>\x01\x0b,1,2,+1\n"                         // 3
      "evil\xE2\x80\xAEgnp.exe,1,2,+1\n"                 // 4: U+202E
      "\x1b[2J,1,2,+1\n"                                 // 5: a terminal's escape
      "Llanfair\xC2\x85,1,2,+1\n"                        // 6: U+0085, a C1 control
      + std::string(201, 'L') + ",1,2,+1\n" +            // 7
      "Z\xc3\xbcrich,47.37,8.54,+1\n"                    // 8: UTF-8
      "-rf,1,2,+1\n"                                     // 9: no file name of an option
      "Tokyo,35.68,139.69,../../../../etc/localtime\n";  // 10
  const PlacesList list = ReadPlaces(text, Context());
  const std::vector<std::string> expected = {
      "places.csv:2: not UTF-8 text (save the file as UTF-8)",
      "places.csv:3: a control character",
      "places.csv:4: a character that turns the text's direction",
      "places.csv:5: a control character",
      "places.csv:6: a control character",
      "places.csv:7: the name \"" + std::string(40, 'L') +
          "\"... makes a file name of 201 bytes, more than 200",
      "places.csv:10: unknown time zone \"../../../../etc/localtime\": a zone from -12 to +14 "
      "hours ahead of UT (such as 2, -5, +5:30), or a named zone such as Europe/Bucharest",
  };
  EXPECT_EQ(list.errors, expected);
  ASSERT_EQ(list.places.size(), 2u);
  EXPECT_EQ(list.places[0].name, "Z\xc3\xbcrich");
  EXPECT_EQ(list.places[1].fileName, "rf");
}

TEST(ReadPlaces, TakesTheCommandLinesZoneForPlacesWithoutOne) {
  const PlacesList list = ReadPlaces("name,latitude,longitude\nA,1,2\nB,3,4\n", Context(true));
  ASSERT_TRUE(list.errors.empty());
  ASSERT_EQ(list.places.size(), 2u);
  EXPECT_FALSE(list.places[0].zoneHours);
  EXPECT_EQ(list.places[0].timeZoneName, "");
}

TEST(Shards, TogetherCoverEveryPlaceOnce) {
  for (const std::size_t count : {0u, 1u, 2u, 7u, 1000u}) {
    for (const int parts : {1, 2, 3, 7, 10}) {
      std::size_t next = 0;
      for (int k = 1; k <= parts; ++k) {
        const IndexRange range = ShardRange(count, Shard{k, parts});
        EXPECT_EQ(range.first, next);
        EXPECT_LE(range.last - range.first, count / parts + 1);
        next = range.last;
      }
      EXPECT_EQ(next, count);
    }
  }
  EXPECT_EQ(ParseShard("2/3")->index, 2);
  EXPECT_EQ(ParseShard("2/3")->count, 3);
  for (const char* bad : {"0/3", "4/3", "3", "/3", "1/", "a/b", "1/0", "-1/3", "1/2/3"}) {
    EXPECT_FALSE(ParseShard(bad)) << bad;
  }
}

TEST(Shards, FromTheSchedulersVariables) {
  struct Case {
    std::map<std::string, std::string> environment;
    int index;  // 0: refused
    int count;
  };
  const Case cases[] = {
      {{{"SLURM_ARRAY_TASK_ID", "0"}, {"SLURM_ARRAY_TASK_COUNT", "3"}}, 1, 3},
      {{{"SLURM_ARRAY_TASK_ID", "3"},
        {"SLURM_ARRAY_TASK_COUNT", "3"},
        {"SLURM_ARRAY_TASK_MIN", "1"}},
       3,
       3},
      {{{"SLURM_ARRAY_TASK_ID", "3"}, {"SLURM_ARRAY_TASK_COUNT", "3"}}, 0, 0},
      // --array=0-9:2: the tasks 0, 2, 4, 6, 8 are the shards 1 to 5.
      {{{"SLURM_ARRAY_TASK_ID", "6"},
        {"SLURM_ARRAY_TASK_COUNT", "5"},
        {"SLURM_ARRAY_TASK_MIN", "0"},
        {"SLURM_ARRAY_TASK_STEP", "2"}},
       4,
       5},
      {{{"SLURM_ARRAY_TASK_ID", "5"},
        {"SLURM_ARRAY_TASK_COUNT", "5"},
        {"SLURM_ARRAY_TASK_STEP", "2"}},
       0,
       0},
      {{{"SLURM_ARRAY_TASK_ID", "x"}, {"SLURM_ARRAY_TASK_COUNT", "3"}}, 0, 0},
      {{{"JOB_COMPLETION_INDEX", "4"}, {"PLANETVIS_SHARD_COUNT", "5"}}, 5, 5},
      {{{"JOB_COMPLETION_INDEX", "5"}, {"PLANETVIS_SHARD_COUNT", "5"}}, 0, 0},
      {{{"JOB_COMPLETION_INDEX", "0"}}, 0, 0},
      {{}, 0, 0},
  };
  for (const Case& c : cases) {
    const Expected<Shard> result = ShardFromEnvironment([&](const char* name) -> const char* {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    });
    if (c.index == 0) {
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error().rfind("--shard auto: ", 0), 0u) << result.error();
    } else {
      ASSERT_TRUE(result) << result.error();
      EXPECT_EQ(result->index, c.index);
      EXPECT_EQ(result->count, c.count);
    }
  }
}

}  // namespace
}  // namespace planetvis
