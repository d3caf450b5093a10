// The words of the chart's page in both languages, and the place, zones and dates as its
// texts write them.

#include "chart/page_words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "table/planets.h"

namespace planetvis::chart_parts {

namespace {

// The offset a named zone's clocks keep from the start of a day of the year on.
struct ClockSpan {
  std::size_t firstDay;  // index of the row
  ZoneOffset offset;
};

// The spans of the year's rows: the offset of 1 January, then one from each day the
// clocks change.
std::vector<ClockSpan> ClockSpans(const YearTable& table) {
  const std::vector<WallDay>& days = table.request.wallDays;
  std::vector<ClockSpan> spans;
  for (std::size_t i = 0; i < days.size() && i < table.days.size(); ++i) {
    if (i == 0) spans.push_back({0, days[0].start});
    // A change back across midnight is on the days either side of it: one span.
    if (!days[i].changes.empty() &&
        days[i].changes.back().after.zoneHours != spans.back().offset.zoneHours) {
      spans.push_back({i, days[i].changes.back().after});
    }
  }
  return spans;
}

// "EDT (UT\u22124)", or "UT+10:30" for an offset without a name.
std::string SpanOffsetText(const ZoneOffset& offset) {
  const std::string number = ZoneOffsetText(offset.zoneHours);
  return offset.abbreviation.empty() ? number : offset.abbreviation + " (" + number + ")";
}

}  // namespace

const PageWords& PageWordsOf(Language language) {
  static const PageWords kRomanian{
      {"ianuarie", "februarie", "martie", "aprilie", "mai", "iunie", "iulie", "august",
       "septembrie", "octombrie", "noiembrie", "decembrie"},
      "planeta deasupra orizontului, Soarele sub orizont",
      "Soarele nu apune (soarele de la miezul nopții)",
      "noapte polară (Soarele nu răsare)",
      "crepuscul toată noaptea",
      "noapte polară",
      "Locul: ",
      "latitudinea ",
      ", longitudinea ",
      "; ora: ",
      "; ore după o efemeridă modernă",
      "Ora: ",
      " din ",
      " până la ",
      "PLANETELE",
      "planeta deasupra orizontului, în noaptea astronomică (în culoarea ei)"};
  static const PageWords kEnglish{{"January", "February", "March", "April", "May", "June", "July",
                                   "August", "September", "October", "November", "December"},
                                  "planet above the horizon, Sun below it",
                                  "midnight Sun",
                                  "polar night",
                                  "twilight all night",
                                  "polar night",
                                  "Place: ",
                                  "latitude ",
                                  ", longitude ",
                                  "; times: ",
                                  "; times from a modern ephemeris",
                                  "Times: ",
                                  " from ",
                                  " to ",
                                  "THE PLANETS",
                                  "planet above the horizon in astronomical night (in its colour)"};
  return language == Language::kEnglish ? kEnglish : kRomanian;
}

const std::array<const char*, 12>& MonthNames(Language language) {
  return PageWordsOf(language).months;
}

std::string PlaceText(const YearRequest& request) {
  return DegreesMinutes(request.latitudeDeg, 'N', 'S') + ", " +
         DegreesMinutes(request.longitude.Degrees(), 'E', 'W');
}

std::string DegreesMinutes(double degrees, char positive, char negative) {
  const long minutes = std::lround(std::fabs(degrees) * 60);
  char text[48];
  std::snprintf(text, sizeof text, "%ld\u00b0%02ld\u2032 %c", minutes / 60, minutes % 60,
                degrees < 0 ? negative : positive);
  return text;
}

std::string ZoneOffsetText(double zoneHours) {
  const long minutes = std::lround(std::fabs(zoneHours) * 60);
  if (minutes == 0) return "UT";
  std::string text = zoneHours < 0 ? "UT\u2212" : "UT+";
  char number[24];
  if (minutes % 60 == 0) {
    std::snprintf(number, sizeof number, "%ld", minutes / 60);
  } else {
    std::snprintf(number, sizeof number, "%ld:%02ld", minutes / 60, minutes % 60);
  }
  return text + number;
}

std::string NamedZoneText(const YearTable& table, const PageWords& texts) {
  const std::string offsets = ZoneOffsetsText(table, texts);
  return table.request.timeZoneName + (offsets.empty() ? "" : ", " + offsets);
}

std::string ZoneOffsetsText(const YearTable& table, const PageWords& texts) {
  const std::vector<ClockSpan> spans = ClockSpans(table);
  auto date = [&](const ClockSpan& span) {
    const DayRow& row = table.days[span.firstDay];
    return std::to_string(row.day) + " " + texts.months[std::clamp<int>(row.month, 1, 12) - 1];
  };
  std::string text;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    text += (i == 0 ? "" : ", ") + SpanOffsetText(spans[i].offset);
    if (i == 0) continue;
    text += texts.from + date(spans[i]);
    // A change and the change back to the offset before it, as summer time.
    if (i + 1 < spans.size() && spans[i + 1].offset.zoneHours == spans[i - 1].offset.zoneHours) {
      text += texts.to + date(spans[i + 1]);
      ++i;
    }
  }
  return text;
}

std::string TitleOf(const YearRequest& request, Language language) {
  const std::string year = std::to_string(request.year);
  if (!request.planet) return year;
  const std::string_view name =
      language == Language::kEnglish ? EnglishName(*request.planet) : RomanianName(*request.planet);
  return std::string(name) + " " + year;
}

}  // namespace planetvis::chart_parts
