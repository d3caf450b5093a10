"""The Python module against the program: the same tables and events byte for byte, and
the columns, dates and errors a user reads. PLANETVIS names the built program."""

import datetime
import math
import os
import subprocess

import numpy
import pytest

import planetvis

PROGRAM = os.environ["PLANETVIS"]


def program_output(*arguments):
    run = subprocess.run([PROGRAM, *arguments], capture_output=True, text=True, check=True)
    return run.stdout


CASES = [
    (dict(year=1993, planet="venus", latitude=44.4139, longitude=26.0963, zone=2), "hours",
     ["--year", "1993", "--planet", "venus", "--latitude", "44.4139", "--longitude", "26.0963",
      "--zone", "2"]),
    (dict(year=1993, planet=3, latitude=-33.87, longitude=151.21, zone=10, method="classic"),
     "clock", ["--year", "1993", "--planet", "mars", "--latitude", "-33.87", "--longitude",
               "151.21", "--zone", "10", "--method", "classic", "--table-format", "clock"]),
    (dict(year=2024, planet="Saturn", latitude=40.71, longitude=-74.01,
          timezone="America/New_York", min_altitude=10, twilight="nautical", moon=True,
          transit=True), "iso",
     ["--year", "2024", "--planet", "saturn", "--latitude", "40.71", "--longitude", "-74.01",
      "--timezone", "America/New_York", "--min-altitude", "10", "--twilight", "nautical",
      "--moon", "--transit", "--table-format", "iso"]),
]


@pytest.mark.parametrize("asked,form,arguments", CASES)
def test_table_is_the_programs(asked, form, arguments):
    table = planetvis.year(**asked)
    assert table.csv(form) == program_output(*arguments, "--table-format", form, "--table", "-")


def test_phenomena_are_the_programs():
    events = planetvis.phenomena(2025, latitude=44.4139, longitude=26.0963,
                                 timezone="Europe/Bucharest", moon=True)
    assert planetvis.phenomena_csv(events) == program_output(
        "--year", "2025", "--planet", "all", "--latitude", "44.4139", "--longitude", "26.0963",
        "--timezone", "Europe/Bucharest", "--moon", "--events", "-")
    opposition = next(e for e in events if e.planet == "mars" and e.kind == "opposition")
    assert opposition.time.utcoffset() == datetime.timedelta(hours=2)
    assert (opposition.time.year, opposition.time.month) == (2025, 1)
    full = next(e for e in events if e.kind == "full-moon")
    assert full.planet == "moon" and full.magnitude is None
    conjunctions = [e for e in events if e.kind == "planet-conjunction"]
    assert conjunctions and all(e.other_planet in planetvis.PLANETS for e in conjunctions)


def test_columns_and_times_across_a_change_of_the_clocks():
    table = planetvis.year(2024, "venus", latitude=40.71, longitude=-74.01,
                           timezone="America/New_York", moon=True)
    assert len(table) == 366 and table.method == "precise"
    assert isinstance(table.sunrise, numpy.ndarray) and table.sunrise.dtype == numpy.float64
    assert table.dates()[69] == (2024, 3, 10)
    assert table.utc_offset[0] == -5 and table.utc_offset[182] == -4
    rises = table.times("sunrise")
    assert rises[0].utcoffset() == datetime.timedelta(hours=-5)
    assert rises[182].utcoffset() == datetime.timedelta(hours=-4)
    assert abs(rises[0].hour + rises[0].minute / 60 - table.sunrise[0]) < 1 / 60
    assert table.sunrise_jd[0] == pytest.approx(2460310.5 + (table.sunrise[0] + 5) / 24, abs=1e-9)
    # Not asked: no transit, every value NaN.
    assert numpy.isnan(table.planet_transit).all()
    phases = table.moon_phases()
    assert [p.kind for p in phases[:4]] == ["last-quarter", "new-moon", "first-quarter", "full-moon"]


def test_a_polar_year_has_no_sunrise_in_the_polar_night():
    table = planetvis.year(2024, None, latitude=78.22, longitude=15.65, timezone="Arctic/Longyearbyen")
    assert math.isnan(table.sunrise[0]) and table.times("sunrise")[0] is None
    assert not table.all_day_above("sunrise")[0] and table.all_day_above("sunrise")[172]
    assert numpy.isnan(table.magnitude).all()


def test_charts_as_bytes_and_files(tmp_path):
    table = planetvis.year(2024, "jupiter", latitude=44.4139, longitude=26.0963, zone=2)
    path = tmp_path / "jupiter.pdf"
    pdf = table.chart(str(path), lang="en")
    assert pdf.startswith(b"%PDF-") and path.read_bytes() == pdf
    svg = table.chart(format="svg", lang="en")
    subprocess.run([PROGRAM, "--year", "2024", "--planet", "jupiter", "--latitude", "44.4139",
                    "--longitude", "26.0963", "--zone", "2", "--lang", "en", "--chart",
                    str(tmp_path / "program.svg")], check=True, capture_output=True)
    assert svg == (tmp_path / "program.svg").read_bytes()
    assert table.chart(format="png", dpi=36).startswith(b"\x89PNG")


@pytest.mark.parametrize("asked,message", [
    (dict(year=2024, planet="pluto", latitude=0, longitude=0), "planet pluto"),
    (dict(year=2024, planet=8, latitude=0, longitude=0), "planet 8"),
    (dict(year=2024, planet=1, latitude=95, longitude=0), "latitude"),
    (dict(year=2024, planet=1, latitude=0, longitude=0, timezone="Nowhere/Atlantis"), "Nowhere"),
    (dict(year=2024, planet=1, latitude=0, longitude=0, method="classic", moon=True), "--moon"),
    (dict(year=2024, planet=1, latitude=0, longitude=0, twilight="dusk"), "twilight dusk"),
])
def test_refusals_name_what_was_wrong(asked, message):
    with pytest.raises(ValueError, match=message):
        planetvis.year(**asked)
