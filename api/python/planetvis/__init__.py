"""planetvis: the annual visibility of a planet at a place.

For every day of a year: sunrise and sunset, the twilight's end and beginning, the
planet's rising and setting, and on request the observer's events (a minimum altitude,
the planet's transit, the Moon's rising and setting); the planets' phenomena; the year's
table as the program's CSV and its chart for print as SVG, PDF or PNG.

    >>> import planetvis
    >>> t = planetvis.year(2024, "saturn", latitude=40.71, longitude=-74.01,
    ...                    timezone="America/New_York")
    >>> t.sunrise[:2]                      # zone clock hours, NaN where none
    >>> t.times("planet_set")[0]           # a datetime with the offset then in force
    >>> open("saturn.csv", "w").write(t.csv())
    >>> t.chart("saturn.pdf", lang="en")   # or t.chart(format="svg") -> bytes

Longitudes are east positive, latitudes north positive, in degrees; a fixed zone is
`zone` hours ahead of UT, a named one `timezone` (IANA, from the system's database).
A value that cannot be computed raises ValueError with a one-line message.
"""

import dataclasses
import datetime
import os

from . import _planetvis

__version__ = _planetvis.__version__
__all__ = ["year", "phenomena", "phenomena_csv", "YearTable", "Phenomenon", "MoonPhase",
           "EVENTS", "PLANETS"]

# The day's events, named as the CSV's columns.
EVENTS = ("sunrise", "sunset", "twilight_begin", "twilight_end", "planet_rise", "planet_set",
          "planet_above", "planet_below", "planet_transit", "moonrise", "moonset")
# The planets, numbered 1 (mercury) to 7 (neptune).
PLANETS = ("mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune")
_MOON_PHASES = ("new-moon", "first-quarter", "full-moon", "last-quarter")
# The Julian date of 1970-01-01 0h UT.
_UNIX_EPOCH_JD = 2440587.5


def _datetime(ut_jd, offset_hours):
    """The instant ut_jd (UT Julian date) as a datetime in the zone offset_hours ahead of
    UT (proleptic Gregorian, to the microsecond); None outside the years 1 to 9999."""
    zone = datetime.timezone(datetime.timedelta(hours=offset_hours))
    try:
        utc = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc) + datetime.timedelta(
            days=ut_jd - _UNIX_EPOCH_JD)
    except OverflowError:
        return None
    return utc.astimezone(zone)


def _place(latitude, longitude, zone, timezone):
    return _planetvis.Place(float(latitude), float(longitude), float(zone), timezone or "")


@dataclasses.dataclass(frozen=True)
class Phenomenon:
    """A phenomenon of the year: `kind` as the events file names it ("opposition",
    "greatest-elongation-east", "full-moon", ...), `planet` its name ("moon" for a phase),
    `time` its instant with the zone's offset then, `ut_jd` the instant as a UT Julian
    date, `elongation_deg` from the Sun (east positive), `magnitude` (None for the Moon),
    and for two planets in conjunction `other_planet` and `separation_deg` (north of it)."""
    kind: str
    planet: str
    time: datetime.datetime
    ut_jd: float
    offset_hours: float
    elongation_deg: float
    magnitude: float
    other_planet: str
    separation_deg: float


@dataclasses.dataclass(frozen=True)
class MoonPhase:
    """A principal phase of the Moon: `kind` ("new-moon", "first-quarter", "full-moon",
    "last-quarter"), the row of its day `day_index` (0 on 1 January), `time` with the
    offset then in force, `ut_jd`."""
    kind: str
    day_index: int
    time: datetime.datetime
    ut_jd: float


class YearTable:
    """A year's table: one row a day, 1 January first. Each event of EVENTS is a NumPy
    array of zone clock hours (0 to 24, NaN where it does not happen), with its instants
    as `<event>_jd` (UT Julian dates) and `times(event)` (datetimes with their offsets);
    the dates as `year`, `month`, `day` (the program's calendar: Julian before 15 October
    1582); `utc_offset` at each day's 00:00; `elongation_deg`, `magnitude`,
    `transit_altitude_deg`, `moon_illuminated` (NaN where not computed)."""

    def __init__(self, table):
        self._table = table
        self._arrays = None
        self.method = table.method()

    @property
    def _columns(self):
        # The arrays made when first read, so that a year asked only for its CSV or
        # chart costs no more than the library's.
        if self._arrays is None:
            self._arrays = self._table.columns()
        return self._arrays

    def __len__(self):
        return len(self._columns["day"])

    def __getattr__(self, name):
        if name.startswith("_"):
            raise AttributeError(name)
        columns = self._columns
        if name in EVENTS:
            return columns[name]["clock"]
        if name.endswith("_jd") and name[:-3] in EVENTS:
            return columns[name[:-3]]["ut_jd"]
        if name in columns:
            return columns[name]
        raise AttributeError(name)

    def all_day_above(self, event):
        """True for each day on which `event` does not happen because the body stayed
        above its altitude all day (False: below, or the event happens)."""
        return self._columns[event]["above"] == 1

    def times(self, event):
        """The event's instant each day as a datetime with the offset then in force, None
        where it does not happen."""
        arrays = self._columns[event]
        return [None if jd != jd else _datetime(jd, offset)
                for jd, offset in zip(arrays["ut_jd"].tolist(), arrays["offset"].tolist())]

    def dates(self):
        """Each day's (year, month, day)."""
        return list(zip(self.year.astype(int).tolist(), self.month.astype(int).tolist(),
                        self.day.astype(int).tolist()))

    def moon_phases(self):
        """The Moon's principal phases of the year (computed with moon=True), in order."""
        return [MoonPhase(_MOON_PHASES[kind], day, _datetime(jd, offset), jd)
                for kind, day, jd, _clock, offset in self._table.moon_phases()]

    def csv(self, format="hours"):
        """The table as the program's CSV (--table): "hours", "clock" or "iso" times."""
        return self._table.csv(format)

    def chart(self, path=None, format=None, page="a4", landscape=False, dpi=300, lang="ro",
              theme="print", place_name=""):
        """The chart for print as bytes, written to `path` too when given (its format from
        the name's extension unless `format`, "svg", "pdf" or "png", says). `page` a4, a5,
        letter, a3 or legal; `lang` "ro" or "en"; `theme` "print" or "screen"."""
        if format is None:
            format = os.path.splitext(path)[1][1:].lower() if path else "svg"
        data = self._table.chart(format, page, landscape, dpi, lang, theme == "screen",
                                 place_name)
        if path is not None:
            with open(path, "wb") as file:
                file.write(data)
        return data


def year(year, planet=None, *, latitude, longitude, zone=0.0, timezone=None, method=None,
         min_altitude=None, twilight="astronomical", moon=False, transit=False, threads=1):
    """The year's table of `planet` (a name of PLANETS or 1 to 7; None: the Sun and the
    twilight alone) at a place. `method` "precise" (the default for 1000 to 3000) or
    "classic"; the observer's options, the precise method's: `min_altitude` degrees (0 to
    60), `twilight` "civil", "nautical" or "astronomical", `moon`, `transit`. `threads`:
    the precise method's work shared among up to so many threads."""
    if isinstance(planet, str):
        planet = planet.lower()
    observer = _planetvis.Observer(min_altitude, twilight, moon, transit)
    table = _planetvis.compute_year(year, planet, _place(latitude, longitude, zone, timezone),
                                    method, observer, threads)
    return YearTable(table)


def _planet_name(number):
    return "moon" if number == 0 else PLANETS[number - 1]


def phenomena(year, planets=None, *, latitude=0.0, longitude=0.0, zone=0.0, timezone=None,
              moon=False):
    """The year's phenomena of `planets` (names or numbers; all seven by default) from 0 h
    of the zone on 1 January, by the precise ephemeris (the years 1000 to 3000), with the
    Moon's phases when `moon`: a list of Phenomenon in the order of time."""
    numbers = [p if isinstance(p, int) else PLANETS.index(p.lower()) + 1 for p in planets or []]
    found = _planetvis.phenomena(year, _place(latitude, longitude, zone, timezone), numbers, moon)
    return [Phenomenon(p.kind, _planet_name(p.planet), _datetime(p.ut_jd, p.offset_hours),
                       p.ut_jd, p.offset_hours, p.elongation_deg, p.magnitude,
                       PLANETS[p.other_planet - 1] if p.other_planet else "",
                       p.separation_deg) for p in found]


def phenomena_csv(events):
    """The phenomena as the program's events CSV (--events)."""
    records = []
    for event in events:
        record = _planetvis.Phenomenon()
        record.ut_jd = event.ut_jd
        record.offset_hours = event.offset_hours
        record.planet = 0 if event.planet == "moon" else PLANETS.index(event.planet) + 1
        record.kind = event.kind
        record.elongation_deg = event.elongation_deg
        record.magnitude = event.magnitude
        record.other_planet = PLANETS.index(event.other_planet) + 1 if event.other_planet else 0
        record.separation_deg = event.separation_deg
        records.append(record)
    return _planetvis.phenomena_csv(records)
