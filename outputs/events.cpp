// The events file: the year's phenomena as CSV or as an iCalendar file (RFC 5545).

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "outputs/outputs.h"
#include "precise/precise.h"
#include "table/csv.h"
#include "table/phenomenon_texts.h"
#include "table/planets.h"
#include "timescales/julian_date.h"
#include "zones/time_zone.h"

namespace planetvis {
namespace {

// The date and clock time of a Julian date in the proleptic Gregorian calendar, the one
// ISO 8601 and iCalendar count in (the table's ISO timestamps too), to the nearest second.
DateTime DateTimeOfJD(double jd) {
  const auto total = static_cast<std::int64_t>(std::llround((jd - 0.5) * 86400.0));
  const std::int64_t days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
  const auto seconds = static_cast<int>(total - days * 86400);
  const GregorianDate date = GregorianDateOf(static_cast<double>(days) + 0.5);  // its 0 h
  DateTime t;
  t.year = date.year;
  t.month = date.month;
  t.day = date.day;
  t.hour = seconds / 3600;
  t.minute = seconds / 60 % 60;
  t.second = seconds % 60;
  return t;
}

std::string Format(const char* format, auto... values) {
  char text[128];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// "2024-01-12T14:37:05" and the offset: "Z" for UT, "+02:00" for a zone.
std::string IsoDateTime(double jd, double zoneHours, bool utc) {
  const DateTime t = DateTimeOfJD(jd + zoneHours / 24.0);
  std::string text =
      Format("%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  if (utc) return text + "Z";
  const long minutes = std::lround(zoneHours * 60.0);
  return text + Format("%c%02ld:%02ld", minutes < 0 ? '-' : '+', std::labs(minutes) / 60,
                       std::labs(minutes) % 60);
}

// iCalendar's UTC form: "20240112T143705Z".
std::string ICalendarTime(double jd) {
  const DateTime t = DateTimeOfJD(jd);
  return Format("%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// The file name of `planet`; "" for none.
std::string FileNameOf(std::optional<Planet> planet) {
  return planet ? PlanetFileName(*planet) : std::string();
}

// The CSV's detail: where a planet stands from the other at their conjunction.
std::string Detail(const Phenomenon& p) {
  if (p.kind != PhenomenonKind::kPlanetConjunction) return {};
  return Format("%s deg %s of %s", FixedDecimals(std::abs(p.separationDeg), 2).c_str(),
                p.separationDeg >= 0 ? "north" : "south", FileNameOf(p.otherPlanet).c_str());
}

// The body's name in the file: the planet's English name, or "moon" for a phase.
std::string BodyFileName(const Phenomenon& p) {
  return PlanetFileName(p.body);
}

// Where the planet stands from the Sun and how bright it is, in words.
std::string Description(const Phenomenon& p, Language language) {
  const bool ro = language == Language::kRomanian;
  if (IsMoonPhase(p.kind)) {
    const std::string angle = Decimal(std::abs(p.elongationDeg), language) + "°";
    return ro ? "Luna se află la " + angle + " de Soare."
              : "The Moon stands " + angle + " from the Sun.";
  }
  const std::string name = PlanetName(p.body, language);
  const std::string angle = Decimal(std::abs(p.elongationDeg), language) + "°";
  const std::string magnitude =
      (ro ? "; magnitudinea " : "; magnitude ") + Decimal(p.magnitude, language) + ".";
  const double apart = std::abs(p.elongationDeg);
  if (apart < 10) {
    return name +
           (ro ? " se află la " + angle + " de Soare, pierdut în strălucirea lui"
               : " stands " + angle + " from the Sun, lost in its glare") +
           magnitude;
  }
  if (apart > 170) {
    return name +
           (ro ? " se află opus Soarelui, pe cer toată noaptea"
               : " stands opposite the Sun, in the sky all night") +
           magnitude;
  }
  const bool east = p.elongationDeg > 0;
  if (ro) {
    return name + " se află la " + angle + (east ? " est" : " vest") + " de Soare, pe cerul de " +
           (east ? "seară" : "dimineață") + magnitude;
  }
  return name + " stands " + angle + (east ? " east" : " west") + " of the Sun, in the " +
         (east ? "evening" : "morning") + " sky" + magnitude;
}

// A TEXT value with its backslashes, semicolons, commas and line ends escaped.
std::string EscapeText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\' || c == ';' || c == ',') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

// One content line, folded after at most 75 octets (never inside a UTF-8 character), each
// piece ending in CR LF and each continuation starting with a space.
std::string ContentLine(const std::string& line) {
  std::string out;
  std::size_t start = 0;
  std::size_t limit = 75;
  while (line.size() - start > limit) {
    std::size_t end = start + limit;
    while (end > start && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    out += line.substr(start, end - start) + "\r\n ";
    start = end;
    limit = 74;  // the leading space counts
  }
  return out + line.substr(start) + "\r\n";
}

// The elongation's and the magnitude's decimals in the file.
constexpr int kDecimals = 2;

// The planets' phenomena with the Moon's phases of the same year among them, in the
// order of time.
std::vector<Phenomenon> WithMoonPhases(std::vector<Phenomenon> events, const YearRequest& year) {
  YearRequest moon = year;
  moon.planet.reset();
  moon.observing = {};
  moon.observing.moon = true;
  const std::vector<Phenomenon> phases = MoonPhasePhenomena(ComputePreciseYear(moon));
  events.insert(events.end(), phases.begin(), phases.end());
  std::stable_sort(events.begin(), events.end(),
                   [](const Phenomenon& a, const Phenomenon& b) { return a.utJD < b.utJD; });
  return events;
}

}  // namespace

bool IsICalendarPath(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".ics";
}

std::string EventsCsv(const std::vector<Phenomenon>& events, const std::vector<double>& zoneHours) {
  std::string csv = "utc,local,planet,kind,elongation_deg,magnitude,detail\n";
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Phenomenon& p = events[i];
    const double zone = i < zoneHours.size() ? zoneHours[i] : 0.0;
    // A phase of the Moon has no magnitude of a planet.
    const std::string magnitude = IsMoonPhase(p.kind) ? "" : FixedDecimals(p.magnitude, kDecimals);
    csv += IsoDateTime(p.utJD, 0, true) + "," + IsoDateTime(p.utJD, zone, false) + "," +
           BodyFileName(p) + "," + std::string(PhenomenonKindName(p.kind)) + "," +
           FixedDecimals(p.elongationDeg, kDecimals) + "," + magnitude + "," + Detail(p) + "\n";
  }
  return csv;
}

std::string EventsCalendarName(const std::vector<Planet>& planets, bool moonPhases,
                               const std::string& placeName, int year, Language language) {
  const bool ro = language == Language::kRomanian;
  std::vector<std::string> names;
  for (const Planet planet : planets) names.push_back(PlanetName(planet, language));
  if (moonPhases) names.emplace_back(ro ? "Luna" : "the Moon");
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 < names.size() ? ", " : ro ? " și " : " and ";
    text += names[i];
  }
  text += (ro ? " în " : " in ") + std::to_string(year);
  if (!placeName.empty()) text += (ro ? " la " : " at ") + placeName;
  return text;
}

std::string EventsICalendar(const std::vector<Phenomenon>& events, Language language,
                            const std::string& calendarName, double stampJD) {
  std::string ics = ContentLine("BEGIN:VCALENDAR") + ContentLine("VERSION:2.0") +
                    ContentLine("PRODID:-//planetvis//planetvis " PLANETVIS_VERSION "//EN") +
                    ContentLine("CALSCALE:GREGORIAN") +
                    ContentLine("NAME:" + EscapeText(calendarName)) +
                    ContentLine("X-WR-CALNAME:" + EscapeText(calendarName));
  const std::string stamp = ICalendarTime(stampJD);
  for (const Phenomenon& p : events) {
    // The same phenomenon keeps its UID when the file is made again: its planets, its
    // kind and its UT date.
    const std::string date = ICalendarTime(p.utJD).substr(0, 8);
    std::string uid = date + "-" + BodyFileName(p) + "-" + std::string(PhenomenonKindName(p.kind));
    if (p.otherPlanet) uid.append("-").append(FileNameOf(p.otherPlanet));
    // An instant: it ends where it starts, so that no client gives it a length of its own.
    const std::string at = ICalendarTime(p.utJD);
    ics += ContentLine("BEGIN:VEVENT") + ContentLine("UID:" + uid + "@planetvis") +
           ContentLine("DTSTAMP:" + stamp) + ContentLine("DTSTART:" + at) +
           ContentLine("DTEND:" + at) +
           ContentLine("SUMMARY:" + EscapeText(PhenomenonSummary(p, language))) +
           ContentLine("DESCRIPTION:" + EscapeText(Description(p, language))) +
           ContentLine("TRANSP:TRANSPARENT") + ContentLine("END:VEVENT");
  }
  return ics + ContentLine("END:VCALENDAR");
}

Expected<YearEvents> FindEvents(const EventsJob& job) {
  const YearRequest& year = job.year;
  YearEvents found;
  try {
    found.events = YearPhenomena(year, job.planets);
    if (job.moonPhases) found.events = WithMoonPhases(std::move(found.events), year);
  } catch (const std::exception& error) {
    return Failure{"cannot make the events of " + std::to_string(year.year) + ": " + error.what()};
  }
  found.zoneHours.assign(found.events.size(), year.zoneHours);
  if (!year.timeZoneName.empty()) {
    std::vector<double> instants;
    for (const Phenomenon& p : found.events) instants.push_back(p.utJD);
    Expected<std::vector<double>> offsets = OffsetsAtInstants(year.timeZoneName, instants);
    if (!offsets) return Failure{"--timezone: " + offsets.error()};
    found.zoneHours = std::move(*offsets);
  }
  return found;
}

Expected<std::string> MakeEvents(const EventsJob& job, const std::string& placeName,
                                 double stampJD) {
  Expected<YearEvents> found = FindEvents(job);
  if (!found) return Failure{found.error()};
  if (IsICalendarPath(job.path)) {
    const std::string name =
        EventsCalendarName(job.planets, job.moonPhases, placeName, job.year.year, job.language);
    return EventsICalendar(found->events, job.language, name, stampJD);
  }
  return EventsCsv(found->events, found->zoneHours);
}

namespace {

// `value` as the file writes it, to its decimals.
double AsWritten(double value) {
  return std::strtod(FixedDecimals(value, kDecimals).c_str(), nullptr);
}

}  // namespace

Expected<std::vector<ListedEvent>> ListEvents(const EventsJob& job) {
  const Expected<YearEvents> found = FindEvents(job);
  if (!found) return Failure{found.error()};
  std::vector<ListedEvent> listed;
  for (std::size_t i = 0; i < found->events.size(); ++i) {
    const Phenomenon& p = found->events[i];
    listed.push_back({p, DateTimeOfJD(p.utJD + found->zoneHours[i] / 24.0),
                      AsWritten(p.elongationDeg), AsWritten(p.magnitude)});
  }
  return listed;
}

}  // namespace planetvis
