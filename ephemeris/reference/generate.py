#!/usr/bin/python3
"""Reference heliocentric places from PyEphem for the tests of the planets' mean elements.

Writes heliocentric.csv beside this script: for each planet and a few dynamical-time
(TT) Julian dates from 1000 to 3000, the planet's heliocentric ecliptic longitude,
latitude and distance in the mean ecliptic and equinox of date. See README.md.
"""

import csv
import math
import os

import ephem

PLANETS = [
    ("mercury", ephem.Mercury), ("venus", ephem.Venus), ("mars", ephem.Mars),
    ("jupiter", ephem.Jupiter), ("saturn", ephem.Saturn), ("uranus", ephem.Uranus),
    ("neptune", ephem.Neptune),
]
DUBLIN_TO_JD = 2415020.0  # PyEphem counts days from 1899 December 31 12h
# TT Julian dates: 1000 to 3000, unevenly spaced so that each planet is met at other
# points of its orbit; J2000.0 itself and the years the program's tests chart.
TT_DATES = [
    2086307.5,   # 1000 January 1 (Julian calendar)
    2268923.25,  # 1500 March 3
    2378496.75,  # 1800 June 14
    2415020.0,   # 1900 January 0.5
    2448988.5,   # 1993 January 1
    2451545.0,   # J2000.0
    2460310.5,   # 2024 January 1
    2488070.0,   # 2100 January 1.5
    2634166.0,   # 2500 January 1.5
    2816788.0,   # 3000 January 1.5
]


def ut_of_tt(tt_jd):
    """The UT Julian date whose TT by PyEphem's own TT - UT is tt_jd."""
    ut = tt_jd
    for _ in range(4):
        ut = tt_jd - ephem.delta_t(ephem.Date(ut - DUBLIN_TO_JD)) / 86400.0
    return ut


def main():
    rows = []
    for name, body_class in PLANETS:
        body = body_class()
        for tt in TT_DATES:
            date = ephem.Date(ut_of_tt(tt) - DUBLIN_TO_JD)
            body.compute(date, epoch=date)
            rows.append([name, f"{tt:.2f}", f"{math.degrees(body.hlon):.6f}",
                         f"{math.degrees(body.hlat):.6f}", f"{body.sun_distance:.7f}"])
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "heliocentric.csv")
    with open(path, "w", newline="") as out:
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(["planet", "tt_jd", "longitude_deg", "latitude_deg", "distance_au"])
        writer.writerows(rows)


if __name__ == "__main__":
    main()
