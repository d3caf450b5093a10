#!/usr/bin/python3
"""The events file as iCalendar, read by Debian's python3-icalendar and checked against
RFC 5545: CR LF line ends, lines folded at 75 octets, one VEVENT an event of the CSV,
UTC times, each event ending where it starts, unique UIDs that stay the same when the
file is made again, summaries in the chart's language, the calendar named after the
planets, the year and the place.

Usage: icalendar_test.py PROGRAM. Exits 77 (skipped) where icalendar is missing.
"""

import datetime
import os
import subprocess
import sys
import tempfile

try:
    import icalendar
except ImportError:
    print("python3-icalendar is not installed: skipped")
    sys.exit(77)

PROGRAM = os.path.abspath(sys.argv[1])
PLACE = ["--year", "2024", "--planet", "all", "--latitude", "44.4139N", "--longitude",
         "26.0963E", "--timezone", "Europe/Bucharest"]


def run(folder, extra, stamp="1700000000", place=PLACE):
    environment = dict(os.environ, SOURCE_DATE_EPOCH=stamp)
    subprocess.run([PROGRAM] + place + extra, cwd=folder, env=environment, check=True,
                   capture_output=True)


def check(condition, message):
    if not condition:
        print("FAILED: " + message)
        sys.exit(1)


def main():
    with tempfile.TemporaryDirectory() as folder:
        run(folder, ["--events", "year.ics"])
        run(folder, ["--events", "year.csv"])
        run(folder, ["--events", "again.ics"], stamp="1800000000")
        run(folder, ["--events", "english.ics", "--lang", "en"])
        run(folder, ["--events", "city.ics", "--lang", "en"],
            place=["--year", "2024", "--planet", "venus", "--city", "Cluj-Napoca"])
        data = open(os.path.join(folder, "year.ics"), "rb").read()
        rows = open(os.path.join(folder, "year.csv"), encoding="utf-8").read().splitlines()[1:]

        check(data.endswith(b"\r\n"), "the file ends in CR LF")
        lines = data.split(b"\r\n")[:-1]
        check(all(b"\n" not in line and b"\r" not in line for line in lines), "bare line ends")
        check(all(len(line) <= 75 for line in lines), "a line longer than 75 octets")
        check(any(line.startswith(b" ") for line in lines), "no folded line to check")
        data.decode("utf-8")  # whole characters on each side of every fold

        calendar = icalendar.Calendar.from_ical(data)
        check(calendar["VERSION"] == "2.0", "VERSION")
        name = "Mercur, Venus, Marte, Jupiter, Saturn, Uranus și Neptun în 2024"
        check(str(calendar["NAME"]) == name and str(calendar["X-WR-CALNAME"]) == name,
              "the calendar's name: %s" % calendar.get("NAME"))
        check("PRODID" in calendar, "PRODID")
        events = calendar.walk("VEVENT")
        check(len(events) == len(rows), "%d events for %d rows" % (len(events), len(rows)))
        uids = [str(e["UID"]) for e in events]
        check(len(set(uids)) == len(uids), "UIDs repeat")
        for event, row in zip(events, rows):
            start = event.decoded("DTSTART")
            check(start.tzinfo is not None and start.utcoffset() == datetime.timedelta(0),
                  "DTSTART not in UTC")
            check(start.strftime("%Y-%m-%dT%H:%M:%SZ") == row.split(",")[0],
                  "DTSTART %s for the row %s" % (start, row))
            check(event.decoded("DTEND") == start, "DTEND is not DTSTART")
            check(event.decoded("DTSTAMP") == datetime.datetime(2023, 11, 14, 22, 13, 20,
                                                                tzinfo=datetime.timezone.utc),
                  "DTSTAMP")
            check(str(event["SUMMARY"]).strip() != "", "empty SUMMARY")
        summaries = " ".join(str(e["SUMMARY"]) for e in events)
        check("conjuncție" in summaries and "elongația" in summaries, "Romanian summaries")

        again = icalendar.Calendar.from_ical(open(os.path.join(folder, "again.ics"), "rb").read())
        check([str(e["UID"]) for e in again.walk("VEVENT")] == uids, "UIDs change")
        english = icalendar.Calendar.from_ical(
            open(os.path.join(folder, "english.ics"), "rb").read())
        check(any("greatest eastern elongation" in str(e["SUMMARY"])
                  for e in english.walk("VEVENT")), "English summaries")
        city = icalendar.Calendar.from_ical(open(os.path.join(folder, "city.ics"), "rb").read())
        check(str(city["NAME"]) == "Venus in 2024 at Cluj-Napoca",
              "the city's calendar: %s" % city.get("NAME"))
    print("iCalendar: %d events checked" % len(events))


if __name__ == "__main__":
    main()
