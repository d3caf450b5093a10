// The daily stretches of the time axis behind the shaded regions and the polar bands,
// and their joining into polygons.

#include <algorithm>
#include <cmath>

#include "chart/stretches.h"

namespace planetvis::chart_parts {

namespace {

constexpr double kHalfDay = 12;  // hours
constexpr double kDay = 24;      // hours

// Stretches of the date's own clock (0 to 24 h zone time) during which a body is in the
// `inside` state, from the event that takes it there (`enter`) and the one that takes it
// out (`leave`). Only one event happening means the body crosses once that date: out of
// the state before it enters, in it after it leaves.
DaySpans ClockSpans(const DayEvent& enter, const DayEvent& leave, AllDay inside) {
  if (!enter.Happens() && !leave.Happens()) {
    return enter.allDay == inside ? DaySpans{{0, kDay}} : DaySpans{};
  }
  if (!enter.Happens()) return {{0, *leave.zoneHours}};
  if (!leave.Happens()) return {{*enter.zoneHours, kDay}};
  const double in = *enter.zoneHours;
  const double out = *leave.zoneHours;
  if (in <= out) return {{in, out}};
  return {{0, out}, {in, kDay}};
}

// Clock stretches laid on the time axis: the date's evening (12 h to 24 h) on the first
// half, its morning (0 h to 12 h) on the second, as the screen shows them. Sorted.
DaySpans OnAxis(const DaySpans& clock) {
  DaySpans axis;
  for (const Span& span : clock) {
    if (span.to > kHalfDay)
      axis.push_back({std::max(span.from, kHalfDay) - kHalfDay, span.to - kHalfDay});
    if (span.from < kHalfDay)
      axis.push_back({span.from + kHalfDay, std::min(span.to, kHalfDay) + kHalfDay});
  }
  std::sort(axis.begin(), axis.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
  return axis;
}

// The stretches lying in both sorted lists, sorted; empty ones dropped.
DaySpans Intersect(const DaySpans& a, const DaySpans& b) {
  DaySpans both;
  for (const Span& x : a) {
    for (const Span& y : b) {
      const double from = std::max(x.from, y.from);
      const double to = std::min(x.to, y.to);
      if (to > from) both.push_back({from, to});
    }
  }
  std::sort(both.begin(), both.end(), [](const Span& p, const Span& q) { return p.from < q.from; });
  return both;
}

bool SunStaysAllDay(const DayRow& row, AllDay state) {
  return !row[Curve::kSunrise].Happens() && !row[Curve::kSunset].Happens() &&
         row[Curve::kSunset].allDay == state;
}

}  // namespace

double HoursFromNoon(double zoneHours) {
  const double hours = std::fmod(zoneHours - kHalfDay, kDay);
  return hours < 0 ? hours + kDay : hours;
}

DayRegions RegionsOfDay(const DayRow& row, const ObservingRequest& observing) {
  const DaySpans sunDown =
      OnAxis(ClockSpans(row[Curve::kSunset], row[Curve::kSunrise], AllDay::kBelow));
  const DaySpans night =
      OnAxis(ClockSpans(row[Curve::kTwilightEnd], row[Curve::kTwilightBegin], AllDay::kBelow));
  const DaySpans planetUp =
      observing.minAltitudeDeg
          ? OnAxis(ClockSpans(row.observing.planetAbove, row.observing.planetBelow, AllDay::kAbove))
          : OnAxis(ClockSpans(row[Curve::kPlanetRise], row[Curve::kPlanetSet], AllDay::kAbove));
  const DaySpans eveningHalf{{0, kHalfDay}};
  const DaySpans morningHalf{{kHalfDay, kDay}};

  // The evening stretch is the part before midnight, the morning stretch the part after:
  // a planet up all night fills both, meeting on the midnight line.
  DayRegions regions;
  const DaySpans visible = Intersect(sunDown, planetUp);
  regions.evening = Intersect(visible, eveningHalf);
  regions.morning = Intersect(visible, morningHalf);
  const DaySpans visibleInNight = Intersect(visible, night);
  if (observing.moon) {
    const ObservingEvents& moon = row.observing;
    regions.moonlit =
        Intersect(visibleInNight, OnAxis(ClockSpans(moon.moonrise, moon.moonset, AllDay::kAbove)));
  }
  regions.eveningNight = Intersect(visibleInNight, eveningHalf);
  regions.morningNight = Intersect(visibleInNight, morningHalf);
  if (SunStaysAllDay(row, AllDay::kAbove)) {
    regions.midnightSun = {{0, kDay}};
  } else if (SunStaysAllDay(row, AllDay::kBelow)) {
    regions.polarNight = {{0, kDay}};
  } else if (night.empty()) {
    // Twilight all night: the Sun goes down, never as deep as the twilight's depth.
    for (const Span& span : sunDown) {
      if (!regions.twilightAllNight.empty() && regions.twilightAllNight.back().to >= span.from) {
        regions.twilightAllNight.back().to = std::max(regions.twilightAllNight.back().to, span.to);
      } else {
        regions.twilightAllNight.push_back(span);
      }
    }
  }
  return regions;
}

DayRegions RegionsOfRow(const YearTable& table, std::size_t day,
                        const ObservingRequest& observing) {
  const std::vector<WallDay>& wallDays = table.request.wallDays;
  if (day < wallDays.size() && wallDays[day].endJD <= wallDays[day].startJD) return {};
  return RegionsOfDay(table.days[day], observing);
}

namespace {

double Length(const DaySpans& spans) {
  double hours = 0;
  for (const Span& span : spans) hours += span.to - span.from;
  return hours;
}

}  // namespace

ShownAreas AreasShown(const std::vector<DayRegions>& days, bool shades) {
  constexpr double kEpsilon = 1e-6;  // hours
  ShownAreas shown{};
  for (const DayRegions& day : days) {
    const Band band = !day.midnightSun.empty()        ? Band::kMidnightSun
                      : !day.polarNight.empty()       ? Band::kPolarNight
                      : !day.twilightAllNight.empty() ? Band::kTwilightAllNight
                                                      : Band::kNone;
    // Each layer lies within the one under it: the band, the planet up with the Sun down,
    // in the night, in the night with the Moon up.
    const std::array<double, 4> lengths = {
        Length(day.midnightSun) + Length(day.polarNight) + Length(day.twilightAllNight),
        shades ? Length(day.evening) + Length(day.morning) : 0,
        shades ? Length(day.eveningNight) + Length(day.morningNight) : 0,
        shades ? Length(day.moonlit) : 0};
    auto& row = shown[static_cast<std::size_t>(band)];
    for (std::size_t layer = band == Band::kNone ? 1 : 0; layer < 4; ++layer) {
      const double over = layer + 1 < 4 ? lengths[layer + 1] : 0;
      if (lengths[layer] > over + kEpsilon) row[layer] = true;
    }
  }
  return shown;
}

std::vector<std::vector<AxisPoint>> JoinDaySpans(const std::vector<DaySpans>& perDay) {
  struct Run {
    int firstDay = 0;  // 1 on 1 January
    std::vector<Span> spans;
  };
  std::vector<Run> open;
  std::vector<Run> closed;
  for (std::size_t index = 0; index < perDay.size(); ++index) {
    const DaySpans& today = perDay[index];
    std::vector<bool> taken(today.size(), false);
    std::vector<Run> next;
    for (Run& run : open) {
      const Span& last = run.spans.back();
      bool joined = false;
      for (std::size_t j = 0; j < today.size() && !joined; ++j) {
        if (!taken[j] && today[j].from <= last.to && last.from <= today[j].to) {
          taken[j] = true;
          run.spans.push_back(today[j]);
          joined = true;
        }
      }
      (joined ? next : closed).push_back(std::move(run));
    }
    for (std::size_t j = 0; j < today.size(); ++j) {
      if (!taken[j]) next.push_back({static_cast<int>(index) + 1, {today[j]}});
    }
    open = std::move(next);
  }
  closed.insert(closed.end(), open.begin(), open.end());
  std::sort(closed.begin(), closed.end(), [](const Run& a, const Run& b) {
    return a.firstDay != b.firstDay ? a.firstDay < b.firstDay
                                    : a.spans.front().from < b.spans.front().from;
  });

  std::vector<std::vector<AxisPoint>> polygons;
  for (const Run& run : closed) {
    const double first = run.firstDay;
    const double last = first + static_cast<double>(run.spans.size()) - 1;
    std::vector<AxisPoint> ring;
    ring.push_back({run.spans.front().from, first - 0.5});
    for (std::size_t k = 0; k < run.spans.size(); ++k) {
      ring.push_back({run.spans[k].from, first + static_cast<double>(k)});
    }
    ring.push_back({run.spans.back().from, last + 0.5});
    ring.push_back({run.spans.back().to, last + 0.5});
    for (std::size_t k = run.spans.size(); k-- > 0;) {
      ring.push_back({run.spans[k].to, first + static_cast<double>(k)});
    }
    ring.push_back({run.spans.front().to, first - 0.5});
    polygons.push_back(std::move(ring));
  }
  return polygons;
}

}  // namespace planetvis::chart_parts
