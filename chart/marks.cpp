// The overview's planets and the marks of the year's phenomena beside the date scale.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart/marks.h"
#include "chart/observer.h"
#include "table/phenomenon_texts.h"
#include "table/planets.h"
#include "timescales/julian_date.h"

namespace planetvis::chart_parts {

std::string PlanetId(int planetNumber) {
  const std::optional<Planet> planet = PlanetOfNumber(planetNumber);
  return planet ? PlanetFileName(*planet) : std::string{};
}

StrokeStyle PlanetStroke(int planetNumber, double k) {
  struct Look {
    Rgba colour;
    double width;
    std::vector<double> dashes;
  };
  static const std::array<Look, 7> kLooks = {{
      {{150, 110, 0, 1}, 1.3, {1.0, 1.6}},                     // Mercury: dotted
      {{190, 30, 30, 1}, 2.2, {}},                             // Venus: thick and solid
      {{230, 110, 0, 1}, 1.5, {5.0, 2.0}},                     // Mars: dashed
      {{30, 90, 190, 1}, 1.8, {11.0, 2.0}},                    // Jupiter: long dashes
      {{120, 60, 160, 1}, 1.4, {6.0, 2.0, 1.2, 2.0}},          // Saturn: dash and dot
      {{0, 130, 120, 1}, 1.2, {2.5, 2.5}},                     // Uranus: short dashes
      {{70, 70, 70, 1}, 1.2, {7.0, 2.0, 1.2, 2.0, 1.2, 2.0}},  // Neptune: dash and two dots
  }};
  const Look& look = kLooks[static_cast<std::size_t>(std::clamp(planetNumber, 1, 7) - 1)];
  StrokeStyle stroke{look.colour, look.width * k, {}};
  for (double dash : look.dashes) stroke.dashPt.push_back(dash * k);
  return stroke;
}

std::optional<LocalInstant> LocalInstantOf(const YearTable& table, double utJD) {
  if (table.days.empty()) return std::nullopt;
  const std::vector<WallDay>& wallDays = table.request.wallDays;
  if (wallDays.size() == table.days.size()) {
    // A named zone: the day whose clocks run through the instant, and the time they show
    // then, by the offset in force at the instant itself.
    const std::optional<std::size_t> day = DayHolding(wallDays, utJD);
    if (!day) return std::nullopt;
    return LocalInstant{*day, std::clamp(wallDays[*day].ClockHoursAt(utJD), 0.0, 24.0)};
  }
  // A fixed offset: the day by the offset of the year's start, then again by that day's.
  const double firstMidnight = CalendarToJD(1, 1, table.request.year);
  double zone = table.request.ZoneHoursOnDay(0);
  std::size_t dayIndex = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const double days = utJD + zone / 24 - firstMidnight;
    if (days < 0 || days >= static_cast<double>(table.days.size())) return std::nullopt;
    dayIndex = static_cast<std::size_t>(days);
    zone = table.days[dayIndex].zoneHours;
  }
  const double hours = (utJD + zone / 24 - firstMidnight - static_cast<double>(dayIndex)) * 24;
  return LocalInstant{dayIndex, std::clamp(hours, 0.0, 24.0)};
}

std::optional<LocalMinute> LocalMinuteOf(const YearTable& table, double utJD) {
  const std::optional<LocalInstant> at = LocalInstantOf(table, utJD);
  if (!at) return std::nullopt;
  LocalMinute minute{at->dayIndex, static_cast<int>(std::lround(at->zoneHours * 60))};
  // 23:59:30 and later is the next day's 00:00; the year's last minute stays in the year.
  if (minute.minute >= 24 * 60) {
    if (minute.dayIndex + 1 < table.days.size()) {
      ++minute.dayIndex;
      minute.minute = 0;
    } else {
      minute.minute = 24 * 60 - 1;
    }
  }
  return minute;
}

std::string ClockText(int minuteOfDay) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minuteOfDay / 60 % 100, minuteOfDay % 60);
  return text;
}

std::string MagnitudeText(double magnitude, Language language) {
  const std::string text = Decimal(magnitude, language);
  return text[0] == '-' ? "\u2212" + text.substr(1) : text;
}

std::vector<PagePoint> MarkOutline(PhenomenonKind kind, PagePoint centre, double radius,
                                   PagePoint evening) {
  const double r = radius;
  const PagePoint c = centre;
  switch (kind) {
    case PhenomenonKind::kConjunction:
    case PhenomenonKind::kInferiorConjunction:
    case PhenomenonKind::kSuperiorConjunction:
    case PhenomenonKind::kOpposition: return DiscOutline(c, r, 0, 4);
    case PhenomenonKind::kGreatestElongationEast:
    case PhenomenonKind::kGreatestElongationWest: {
      const double sign = kind == PhenomenonKind::kGreatestElongationEast ? 1 : -1;
      const PagePoint tip{evening.x * sign, evening.y * sign};  // unit direction
      const PagePoint side{-tip.y, tip.x};
      return {{c.x + tip.x * r * 1.2, c.y + tip.y * r * 1.2},
              {c.x - tip.x * r + side.x * r, c.y - tip.y * r + side.y * r},
              {c.x - tip.x * r - side.x * r, c.y - tip.y * r - side.y * r}};
    }
    case PhenomenonKind::kStationaryRetrograde:
    case PhenomenonKind::kStationaryDirect: {
      const double s = r * 0.85;
      return {{c.x - s, c.y - s}, {c.x + s, c.y - s}, {c.x + s, c.y + s}, {c.x - s, c.y + s}};
    }
    case PhenomenonKind::kPlanetConjunction:
      return {{c.x, c.y - r * 1.2}, {c.x + r, c.y}, {c.x, c.y + r * 1.2}, {c.x - r, c.y}};
    case PhenomenonKind::kNewMoon:
    case PhenomenonKind::kFirstQuarter:
    case PhenomenonKind::kFullMoon:
    case PhenomenonKind::kLastQuarter: break;  // the chart's own phase discs show them
  }
  return {};
}

bool MarkFilled(PhenomenonKind kind) {
  return kind != PhenomenonKind::kOpposition && kind != PhenomenonKind::kStationaryRetrograde &&
         kind != PhenomenonKind::kStationaryDirect;
}

std::vector<MarkLegendEntry> MarkLegend(Language language) {
  const bool ro = language == Language::kRomanian;
  return {{PhenomenonKind::kConjunction, ro ? "conjuncție cu Soarele" : "conjunction with the Sun"},
          {PhenomenonKind::kOpposition, PhenomenonKindWords(PhenomenonKind::kOpposition, language)},
          {PhenomenonKind::kGreatestElongationEast,
           ro ? "elongație maximă (est, vest)" : "greatest elongation (east, west)"},
          {PhenomenonKind::kStationaryRetrograde, ro ? "punct staționar" : "stationary point"},
          {PhenomenonKind::kPlanetConjunction,
           ro ? "conjuncția a două planete" : "two planets in conjunction"}};
}

std::string MarkListing(const YearTable& table, const Phenomenon& p, Language language,
                        const std::array<const char*, 12>& months) {
  std::string text = PhenomenonKindWords(p.kind, language);
  if (p.kind == PhenomenonKind::kPlanetConjunction) {
    // Where the chart's planet passes the other, as the phenomena's table says it.
    const bool own = p.body == table.request.planet;
    const bool north = own ? p.separationDeg >= 0 : p.separationDeg < 0;
    const std::optional<Planet> other = own ? p.otherPlanet : std::optional<Planet>(p.body);
    const std::string name = other ? PlanetName(*other, language) : "";
    const std::string apart = Decimal(std::abs(p.separationDeg), language) + "°";
    text = language == Language::kRomanian
               ? "la " + apart + (north ? " nord de " : " sud de ") + name
               : apart + (north ? " north of " : " south of ") + name;
  }
  if (const std::optional<LocalMinute> at = LocalMinuteOf(table, p.utJD)) {
    const DayRow& row = table.days[at->dayIndex];
    text.append(" ").append(std::to_string(row.day)).append(" ");
    text.append(months[std::clamp<int>(row.month, 1, 12) - 1]).append(" ");
    text.append(ClockText(at->minute));
  }
  const bool elongation = p.kind == PhenomenonKind::kGreatestElongationEast ||
                          p.kind == PhenomenonKind::kGreatestElongationWest;
  if (elongation) text += ", " + Decimal(std::abs(p.elongationDeg), language) + "°";
  return text;
}

}  // namespace planetvis::chart_parts
