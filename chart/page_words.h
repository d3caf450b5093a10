#pragma once
// The words of the chart's page in both languages, and the place, zones and dates as its
// texts write them.

#include <array>
#include <string>

#include "table/language.h"
#include "table/year_table.h"

namespace planetvis::chart_parts {

// The page's words in one language (the observer's are in chart/observer.h).
struct PageWords {
  std::array<const char*, 12> months;
  const char* shade;
  const char* midnightSun;
  const char* polarNight;
  const char* twilightAllNight;
  const char* polarNightShort;  // before a shade laid over the polar night
  const char* place;            // followed by latitude and longitude
  const char* latitude;         // before the latitude
  const char* longitude;        // before the longitude
  const char* zone;             // before the zone
  const char* precise;          // the note on precise times
  const char* clocks;           // before a named zone's line of its own
  const char* from;             // a named zone's offset "from" the day its clocks change to it
  const char* to;               // and "to" the day they change back
  const char* planets;          // the overview's title, before the year
  const char* planetShade;      // the overview's shade
};
const PageWords& PageWordsOf(Language language);

// The months' names: "ianuarie", "January".
const std::array<const char*, 12>& MonthNames(Language language);
// The place's latitude and longitude: "44°25′ N, 26°06′ E".
std::string PlaceText(const YearRequest& request);
// An offset from UT: "UT+2", "UT−3:30", "UT".
std::string ZoneOffsetText(double zoneHours);
// An angle as whole degrees and minutes with its hemisphere letter: "44°25′ N".
std::string DegreesMinutes(double degrees, char positive, char negative);
// A named zone by its name and its offsets, with the days its clocks change:
// "America/New_York, EST (UT−5), EDT (UT−4) from 10 March to 3 November".
std::string NamedZoneText(const YearTable& table, const PageWords& words);
// The same without the zone's name: "EET (UT+2), EEST (UT+3) from 30 March to 26 October".
std::string ZoneOffsetsText(const YearTable& table, const PageWords& words);
// The planet's name and the year, "VENUS 1993"; the year alone without a planet.
std::string TitleOf(const YearRequest& request, Language language);

}  // namespace planetvis::chart_parts
