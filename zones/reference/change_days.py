#!/usr/bin/python3
"""The days named zones change their clocks on, 1970 to 2100, from Python's zoneinfo.

Writes change-days.csv beside this script: for each zone of ZONES and each date on which
its clocks change, the offsets the day's row names and the stretches of UT on which the
clocks show that date, each with its offset; and zone-places.csv: each zone's place from
the database's zone1970.tab. See README.md.
"""

import csv
import datetime
import multiprocessing
import os
import zoneinfo

# Zones whose rules are unusual: changes on the day before (a negative time of day) or
# days after (past 24:00) the rule's day, at 24:00, at 00:01 back across midnight, around
# Ramadan, two hours at once, half an hour, 45 minutes, a negative summer time, whole
# days skipped.
ZONES = [
    "America/Nuuk",          # 23:00 on Saturday (M3.5.0/-1)
    "America/Scoresbysund",  # the same rule, its standard offset changed in 2024
    "America/Santiago",      # 24:00 on Saturday, back to 23:00 and on from 24:00
    "America/Havana",        # from 00:00 to 01:00
    "America/St_Johns",      # 00:01 back to 23:01 (1987 to 2010), -3:30 and -2:30
    "Asia/Gaza",             # 50:00 on Thursday; around Ramadan; 00:00 and 01:00
    "Asia/Jerusalem",        # 26:00 on Thursday (M3.4.4/26)
    "Asia/Tehran",           # 24:00 (to 2022)
    "Africa/Cairo",          # 00:00 on Friday, 24:00 on Thursday
    "Africa/Casablanca",     # an hour less during Ramadan, to 2087
    "Europe/Dublin",         # a negative summer time in the data (winter is the saving)
    "Pacific/Apia",          # 30 December 2011 skipped; summer time to 2021
    "Pacific/Kiritimati",    # 31 December 1994 skipped
    "Pacific/Kwajalein",     # 21 August 1993 skipped
    "Australia/Lord_Howe",   # half an hour
    "Pacific/Chatham",       # 45-minute offsets, changes at 2:45
    "Antarctica/Troll",      # two hours at once
    "Antarctica/Casey",      # back across midnight by three hours (2010) and many more
]

FIRST_YEAR, LAST_YEAR = 1970, 2100
UTC = datetime.timezone.utc
DAY = 86400


def offset_at(zone, t):
    """The offset of `zone` at Unix second t, seconds."""
    local = datetime.datetime.fromtimestamp(t, UTC).astimezone(zone)
    return int(local.utcoffset().total_seconds())


def transitions(zone):
    """(instant, offset before, offset after) of every change from FIRST_YEAR to LAST_YEAR:
    the offset looked at every hour, each change then bisected to the second."""
    t = int(datetime.datetime(FIRST_YEAR, 1, 1, tzinfo=UTC).timestamp()) - DAY
    last = int(datetime.datetime(LAST_YEAR + 1, 1, 1, tzinfo=UTC).timestamp()) + DAY
    found = []
    before = offset_at(zone, t)
    while t < last:
        after = offset_at(zone, t + 3600)
        if after != before:
            lo, hi = t, t + 3600
            while hi - lo > 1:
                mid = (lo + hi) // 2
                lo, hi = (mid, hi) if offset_at(zone, mid) == before else (lo, mid)
            found.append((hi, before, offset_at(zone, hi)))
            before = offset_at(zone, hi)
        t += 3600
    return found


def local_day(seconds):
    """The date of a clock time given as seconds from 1970-01-01 00:00."""
    return datetime.date(1970, 1, 1) + datetime.timedelta(days=seconds // DAY)


def change_dates(changes):
    """The dates each change touches: those of the clock times it skips or repeats."""
    dates = set()
    for at, before, after in changes:
        low, high = sorted((at + before, at + after))
        day = local_day(low)
        while (day - datetime.date(1970, 1, 1)).days * DAY < high:
            dates.add(day)
            day += datetime.timedelta(days=1)
    return dates


def pieces_of(date, changes, zone):
    """The stretches of UT on which the clocks show `date`, each (from, to, offset)."""
    midnight = (date - datetime.date(1970, 1, 1)).days * DAY
    edges = [midnight - 2 * DAY] + [at for at, _, _ in changes
                                    if abs(at - midnight) < 2 * DAY] + [midnight + 3 * DAY]
    pieces = []
    for a, b in zip(edges, edges[1:]):
        offset = offset_at(zone, a)
        start, end = max(a, midnight - offset), min(b, midnight + DAY - offset)
        if start < end:
            pieces.append((start, end, offset))
    return pieces


def offset_text(seconds):
    sign = "-" if seconds < 0 else "+"
    return "%s%02d:%02d" % (sign, abs(seconds) // 3600, abs(seconds) % 3600 // 60)


def row_offsets(date, changes, zone):
    """The offsets a day's row names: the one its 00:00 is shown on (the earlier where
    it is shown twice, the one before where it is skipped), and after the last change
    that skips or repeats a clock time of the day, if one does."""
    midnight = datetime.datetime(date.year, date.month, date.day, tzinfo=zone)
    text = offset_text(int(midnight.utcoffset().total_seconds()))
    own = [after for at, before, after in changes if date in change_dates([(at, before, after)])]
    return text + ("/" + offset_text(own[-1]) if own else "")


def zone_rows(name):
    zone = zoneinfo.ZoneInfo(name)
    changes = transitions(zone)
    rows = []
    for date in sorted(change_dates(changes)):
        if not FIRST_YEAR <= date.year <= LAST_YEAR:
            continue
        pieces = " ".join("%d:%d:%d" % p for p in pieces_of(date, changes, zone))
        rows.append((name, date.isoformat(), row_offsets(date, changes, zone), pieces))
    return rows


def degrees(text, width):
    """An ISO 6709 angle of zone1970.tab ("+6411" or "-0514433"), degrees."""
    sign = -1 if text[0] == "-" else 1
    digits = text[1:]
    whole, rest = int(digits[:width]), digits[width:]
    minutes = int(rest[:2])
    seconds = int(rest[2:4]) if len(rest) > 2 else 0
    return sign * (whole + minutes / 60 + seconds / 3600)


def zone_places():
    """(zone, latitude, longitude) of each zone of ZONES, as zone1970.tab places it."""
    places = {}
    with open(os.path.join(zoneinfo.TZPATH[0], "zone1970.tab")) as table:
        for line in table:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            coordinates = fields[1]
            split = max(coordinates.rfind("+"), coordinates.rfind("-"))
            latitude, longitude = coordinates[:split], coordinates[split:]
            places[fields[2]] = (degrees(latitude, 2), degrees(longitude, 3))
    return [(zone, "%.4f" % places[zone][0], "%.4f" % places[zone][1]) for zone in ZONES]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "zone-places.csv"), "w", newline="") as out:
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(("zone", "latitude_deg", "longitude_deg"))
        writer.writerows(zone_places())
    with multiprocessing.Pool() as pool:
        results = pool.map(zone_rows, ZONES)
    with open(os.path.join(here, "change-days.csv"), "w", newline="") as out:
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(("zone", "date", "utc_offset", "pieces"))
        for rows in results:
            writer.writerows(rows)


if __name__ == "__main__":
    main()
