"""The web page in headless Chromium, driven through its DevTools protocol.

Serves the built page on 127.0.0.1, opens it in a fresh Chromium profile and checks:
it loads without console errors; the default chart (Venus over Bucharest, 1993) appears
with its title and six curves; changing the planet and the latitude redraws it; a bad
latitude shows the message with the range and keeps the last good chart; the downloaded
CSV, screen PNG and SVG equal the native program's for the same parameters (the CSV also
for a named zone, the precise SVG with the phenomena marked, the overview sheet's SVG as
--sheet overview draws it); the phenomena listed under the chart are the rows of the program's
--events CSV, and beyond the Arctic Circle the words name every kind of stretch, the polar
night's from the program's table; the address brings the same fields back. Prints the page's
load and redraw times.

    python3 web/browser_test.py --site build-web/site --native build/planetvis
"""

import argparse
import base64
import functools
import http.server
import json
import os
import pathlib
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib
from decimal import ROUND_HALF_UP, Decimal
from xml.etree import ElementTree

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import serve  # noqa: E402  (the page's own local server)

CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
]


class Failure(Exception):
    pass


# ---- A WebSocket client, just enough for the DevTools protocol ----------------------


class WebSocket:
    def __init__(self, url: str):
        parts = urllib.parse.urlsplit(url)
        self.sock = socket.create_connection((parts.hostname, parts.port), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET {parts.path} HTTP/1.1\r\nHost: {parts.hostname}:{parts.port}\r\n"
                   "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                   f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise Failure("DevTools closed the connection during the handshake")
            response += chunk
        head, self.buffer = response.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise Failure(f"DevTools refused the WebSocket: {head[:200]!r}")

    def _read(self, count: int) -> bytes:
        while len(self.buffer) < count:
            chunk = self.sock.recv(max(65536, count - len(self.buffer)))
            if not chunk:
                raise Failure("DevTools closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def _send_frame(self, opcode: int, payload: bytes) -> None:
        header = bytes([0x80 | opcode])
        if len(payload) < 126:
            header += bytes([0x80 | len(payload)])
        elif len(payload) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(payload))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(payload))
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(header + mask + masked)

    def send(self, text: str) -> None:
        self._send_frame(0x1, text.encode())

    def receive(self) -> str:
        message = b""
        while True:
            first, second = self._read(2)
            opcode, length = first & 0x0F, second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            mask = self._read(4) if second & 0x80 else None
            payload = self._read(length)
            if mask:
                payload = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
            if opcode == 0x8:
                raise Failure("DevTools closed the WebSocket")
            if opcode == 0x9:
                self._send_frame(0xA, payload)
                continue
            if opcode in (0x0, 0x1, 0x2):
                message += payload
                if first & 0x80:
                    return message.decode()


class DevTools:
    """One browser connection; page commands go to the attached page's channel."""

    def __init__(self, url: str):
        self.ws = WebSocket(url)
        self.next_id = 0
        self.events = []
        self.page_channel = None

    def call(self, method: str, params=None, to_page=True, timeout=60):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if to_page and self.page_channel:
            message["sessionId"] = self.page_channel
        self.ws.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            reply = json.loads(self.ws.receive())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure(f"{method}: {reply['error']}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)
        raise Failure(f"{method}: no reply")

    def evaluate(self, expression: str):
        result = self.call("Runtime.evaluate", {
            "expression": expression, "awaitPromise": True, "returnByValue": True})
        if "exceptionDetails" in result:
            raise Failure(f"page script failed: {expression[:80]}: "
                          f"{result['exceptionDetails'].get('exception', {}).get('description')}")
        return result["result"].get("value")

    def wait_for(self, expression: str, what: str, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.02)
        raise Failure(f"timed out waiting for {what}")

    def pump(self, seconds: float) -> None:
        """Takes in the events that arrive within `seconds`."""
        self.ws.sock.settimeout(seconds)
        try:
            while True:
                self.events.append(json.loads(self.ws.receive()))
        except (socket.timeout, TimeoutError):
            pass
        finally:
            self.ws.sock.settimeout(60)

    def console_errors(self):
        errors = []
        for event in self.events:
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.exceptionThrown":
                errors.append(params["exceptionDetails"].get("text", "exception"))
            elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
                errors.append(" ".join(str(a.get("value", a.get("description", "")))
                                       for a in params.get("args", [])))
            elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
                errors.append(f"{params['entry'].get('text')} {params['entry'].get('url', '')}")
        return errors


# ---- PNG pixels, for comparing the screens ------------------------------------------


def png_resolution(data: bytes):
    """Each pHYs chunk of a PNG whose chunks' sums are right: pixels a metre across and
    down and the unit; None when a sum is wrong."""
    found, at = [], 8
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            return None
        if kind == b"pHYs":
            found.append(struct.unpack(">IIB", body))
        at += 12 + length
    return found


def png_pixels(data: bytes):
    """Width, height and the RGB bytes of an 8-bit PNG (grey, RGB, palette or RGBA) or of a
    4-bit palette PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("not a PNG")
    at, idat, palette = 8, b"", b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if (depth != 8 and (depth, colour) != (4, 3)) or interlace:
        raise Failure("PNG kind not handled by the test")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    if depth == 4:
        # Two palette indices a byte, the left pixel's in the high half; no filter but
        # "none" makes sense on indices, so the rows unpack to the 8-bit form.
        stride = (width + 1) // 2
        unpacked = bytearray()
        for y in range(height):
            line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
            if line[0] != 0:
                raise Failure("4-bit PNG with a filter other than none")
            indices = bytearray()
            for byte in line[1:]:
                indices += bytes([byte >> 4, byte & 0x0F])
            unpacked += b"\0" + indices[:width]
        raw = bytes(unpacked)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        filter_type = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if filter_type == 1:
                line[i] = (line[i] + left) & 0xFF
            elif filter_type == 2:
                line[i] = (line[i] + up) & 0xFF
            elif filter_type == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif filter_type == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
        rows.append(bytes(line))
        previous = line
    rgb = bytearray()
    for line in rows:
        for x in range(width):
            pixel = line[x * channels:(x + 1) * channels]
            if colour == 3:
                rgb += palette[pixel[0] * 3:pixel[0] * 3 + 3]
            elif colour in (0, 4):
                rgb += bytes([pixel[0]] * 3)
            else:
                rgb += pixel[:3]
    return width, height, bytes(rgb)


# ---- The native program ---------------------------------------------------------------


def native_outputs(program: str, workdir: pathlib.Path, year: int, planet: int,
                   latitude: float, longitude_deg: float, zone: int):
    """The native program's CSV and screen PNG for these parameters, answered through
    its dialogue (hatching on, colours 14, 15 and 11, margins 137 and 60)."""
    longitude_hours = repr(longitude_deg / 15)  # the page's degrees / 15, to the last bit
    answers = (f"\n{year}\n{planet}\n{latitude!r}\n{longitude_hours}\n{zone}\n"
               "d\n14\n15\n11\n137\n60\n\n")
    csv_path, png_path = workdir / "native.csv", workdir / "native.png"
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    run = subprocess.run([program, "--table", str(csv_path), "--output", str(png_path)],
                         input=answers.encode(), env=env, capture_output=True, timeout=120)
    if run.returncode != 0:
        raise Failure(f"native program failed: {run.stderr.decode()[-500:]}")
    return csv_path.read_bytes(), png_path.read_bytes()


def native_has(program: str, option: str) -> bool:
    """Whether the native program's help names `option`."""
    help_text = subprocess.run([program, "--help"], capture_output=True, timeout=30).stdout
    return option.encode() in help_text


def native_option_output(program: str, workdir: pathlib.Path, option: str, name: str,
                         arguments) -> bytes:
    """The file the native program writes for `option` FILE after these chart options: by
    the classic method unless they ask for --precise, as the page computes (a program
    whose default for the years 1000 to 3000 is the precise method is told so)."""
    path = workdir / name
    if "--precise" not in arguments and native_has(program, "--method"):
        arguments = [*arguments, "--method", "classic"]
    run = subprocess.run([program, *arguments, option, str(path), "--output",
                          str(workdir / "options.png")],
                         capture_output=True, timeout=120, stdin=subprocess.DEVNULL,
                         env={k: v for k, v in os.environ.items()
                              if k not in ("DISPLAY", "WAYLAND_DISPLAY")})
    if run.returncode != 0:
        raise Failure(f"native {option} failed: {run.stderr.decode()[-500:]}")
    return path.read_bytes()


def native_chart(program: str, workdir: pathlib.Path, arguments):
    """The native program's print chart as SVG, or None in a program without --chart."""
    if not native_has(program, "--chart"):
        return None
    return native_option_output(program, workdir, "--chart", "native.svg", arguments)


def native_table(program: str, workdir: pathlib.Path, arguments):
    """The native program's CSV for chart options, or None in a program without them."""
    if not native_has(program, "--timezone"):
        return None
    return native_option_output(program, workdir, "--table", "native-options.csv", arguments)


# ---- The test ---------------------------------------------------------------------------


# The page's fields, as the address names them.
FIELDS = ["year", "planet", "latitude", "longitude", "zone", "hatchColour", "frameColour",
          "sunColour", "twilightColour", "planetColour", "minAltitude", "twilight"]


class PageTest:
    def __init__(self, devtools: DevTools, base_url: str, downloads: pathlib.Path, server=None):
        self.dt = devtools
        self.server = server
        self.base_url = base_url
        self.downloads = downloads
        self.checks = 0

    def check(self, condition, message: str) -> None:
        self.checks += 1
        if not condition:
            raise Failure(message)

    def type_into(self, field: str, text: str) -> None:
        """Replaces a field's text as a user would: focus, select all, type."""
        self.dt.evaluate(f"(() => {{ const e = document.getElementById({json.dumps(field)});"
                         " e.focus(); e.select(); })()")
        if text:
            self.dt.call("Input.insertText", {"text": text})
            self.settled()
        else:
            self.dt.call("Input.dispatchKeyEvent", {"type": "keyDown", "key": "Delete",
                                                    "code": "Delete", "windowsVirtualKeyCode": 46})
            self.dt.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": "Delete",
                                                    "code": "Delete", "windowsVirtualKeyCode": 46})

    def choose(self, field: str, value: str) -> None:
        self.dt.evaluate(f"(() => {{ const e = document.getElementById({json.dumps(field)});"
                         f" e.focus(); e.value = {json.dumps(value)};"
                         " e.dispatchEvent(new Event('input', {bubbles: true}));"
                         " e.dispatchEvent(new Event('change', {bubbles: true})); })()")

    def redraws(self) -> int:
        return int(self.dt.evaluate("Number(document.body.dataset.redraws || 0)"))

    def text(self, element_id: str) -> str:
        return self.dt.evaluate(f"document.getElementById({json.dumps(element_id)}).textContent")

    def chart_snapshot(self) -> str:
        """What the chart area shows now: the SVG text or the canvas pixels."""
        return self.dt.evaluate(
            "(() => { const p = document.getElementById('print-view');"
            " if (!p.hidden) return p.innerHTML;"
            " return document.getElementById('screen').toDataURL(); })()")

    def settled(self) -> None:
        """Waits until a named zone's file, when one was asked for, has been fetched."""
        self.dt.wait_for("document.body.dataset.pending !== 'true'", "the zone's data")

    def download(self, button: str, name: str) -> bytes:
        self.settled()
        target = self.downloads / name
        if target.exists():
            target.unlink()
        self.dt.evaluate(f"document.getElementById({json.dumps(button)}).click()")
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            self.dt.pump(0.05)
            done = [e for e in self.dt.events if e.get("method") == "Browser.downloadProgress"
                    and e["params"].get("state") == "completed"]
            if done and target.exists():
                self.dt.events = [e for e in self.dt.events if e not in done]
                return target.read_bytes()
        raise Failure(f"no download {name} after clicking {button}")

    def fetched(self):
        """The site's files the page has fetched, by their paths in the site."""
        return self.dt.evaluate(
            "[location.href, ...performance.getEntriesByType('resource').map(e => e.name)]"
            ".map(u => new URL(u)).filter(u => u.origin === location.origin)"
            ".map(u => u.pathname.slice(1) || 'index.html')")

    def first_visit(self, site: pathlib.Path) -> str:
        """What the first visit fetches, and a named zone's one file only when it is asked
        for; the files' sizes, and compressed with gzip -9, for the record."""
        files = sorted(set(self.fetched()))
        self.check("planetvis.wasm" in files and not any(
            f.startswith("zoneinfo/") and f != "zoneinfo/zones.json" for f in files),
            f"the first visit fetched {files}")
        self.type_into("zone", "America/Chicago")
        zones = [f for f in self.fetched() if f.startswith("zoneinfo/")]
        self.check(sorted(zones) == ["zoneinfo/America/Chicago", "zoneinfo/zones.json"]
                   and "America/Chicago" in self.text("description"),
                   f"the zone America/Chicago fetched {zones}")
        self.type_into("zone", "+2")
        sizes = [((site / f).stat().st_size, len(zlib.compress((site / f).read_bytes(), 9)))
                 for f in files if f != "index.html"] + [
            ((site / "index.html").stat().st_size,
             len(zlib.compress((site / "index.html").read_bytes(), 9)))]
        return (f"{len(files)} files, {sum(a for a, _ in sizes) / 1000:.0f} kB, "
                f"{sum(b for _, b in sizes) / 1000:.0f} kB compressed")

    def open(self, query: str) -> float:
        self.dt.call("Page.navigate", {"url": f"{self.base_url}index.html{query}"})
        self.dt.wait_for("document.readyState === 'complete' && "
                         "document.body && document.body.dataset.ready === 'true'", "page ready")
        return float(self.dt.evaluate("Number(document.body.dataset.readyMs)"))

    def precise_year_ms(self) -> float:
        """The median time of the page's module for one precise year, Venus over Bucharest
        in 1993, for the record (the native figure is precise_benchmark's BM_PreciseYear)."""
        return float(self.dt.evaluate("""(async () => {
            const m = await createPlanetvis();
            const request = {year: 1993, planet: 2, latitudeDeg: 44.413888,
              longitudeDeg: 26.0963115, zoneHours: 2, timeZoneName: ''};
            const times = [];
            for (let i = 0; i < 10; i++) {
              const started = performance.now();
              const year = m.makeYear(request, true, {}).value;
              times.push(performance.now() - started);
              year.delete();
            }
            return times.sort((a, b) => a - b)[5]; })()"""))

    def module_failures(self) -> None:
        """What the module throws inside is caught there: the overview of a classic year
        outside the phenomena's ephemeris draws without them, and a failure that reaches
        the bridge (its test entry, standing in for the overview) is the status line's
        one-line message, the chart taken away, with no console error."""
        self.open("?year=500&method=classic&view=overview")
        self.check(self.dt.evaluate("document.body.dataset.state") == "drawn"
                   and self.dt.evaluate("!!document.querySelector('#print-view svg')"),
                   "the overview of the year 500 was not drawn")
        # A named zone the module cannot read is refused, not taken for the fixed zone.
        refused = self.dt.evaluate("""(async () => {
            const m = await createPlanetvis();
            const made = m.makeYear({year: 2024, planet: 2, latitudeDeg: 44.4,
              longitudeDeg: 26.1, zoneHours: 2, timeZoneName: 'Europe/Nowhere'}, true, {});
            if (made.value) made.value.delete();
            return made.error || ''; })()""")
        self.check("Europe/Nowhere" in refused,
                   f"a zone the module cannot read gave a year ({refused!r})")
        # Every module the page makes has its overview fail inside.
        script = self.dt.call("Page.addScriptToEvaluateOnNewDocument", {"source": """
            Object.defineProperty(window, 'createPlanetvis', {configurable: true,
              get() { return this.madeForTest; },
              set(make) {
                this.madeForTest = (...args) => make(...args).then((m) => {
                  m.overview = () => m.failInside('the overview cannot be drawn');
                  return m;
                });
              }});"""})["identifier"]
        try:
            self.open("?year=1993&view=overview")
            self.dt.pump(0.3)
            self.check(self.dt.evaluate("document.body.dataset.state") == "failed"
                       and self.text("status") == "planetvis: the overview cannot be drawn"
                       and self.dt.evaluate("document.getElementById('chart').hidden"),
                       f"the module's failure showed \"{self.text('status')}\"")
            self.dt.evaluate("document.getElementById('view-print').click()")
            self.check(self.dt.evaluate("document.body.dataset.state") == "drawn"
                       and self.text("status") == ""
                       and not self.dt.evaluate("document.getElementById('chart').hidden"),
                       "the planet's chart did not come back after the overview failed")
        finally:
            self.dt.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script})
        errors = self.dt.console_errors()
        self.check(not errors, f"console errors after the module's failures: {errors}")

    def offline(self) -> None:
        """After a visit the page draws again with the server gone (last: it stops it)."""
        self.open("?year=2024&planet=3&latitude=40.71N&longitude=74.01W&zone=America/New_York")
        self.check(self.dt.evaluate("navigator.serviceWorker.ready.then(r => !!r.active)"),
                   "no service worker")
        self.dt.wait_for("!!navigator.serviceWorker.controller", "the page under its worker")
        # The worker's cache is named by the site's version: one, the build's.
        self.check(self.dt.evaluate(
            "caches.keys().then(n => n.length === 1 && n[0] === "
            "`planetvis-${document.body.dataset.site}` ? caches.open(n[0]) : null)"
            ".then(c => c ? c.keys() : []).then(k => k.length)") >= 8,
            "the worker kept too little, or not under the site's version")
        self.server.shutdown()
        self.server.server_close()
        self.open("?year=2025&planet=4&latitude=33:52S&longitude=151.21E&zone=%2B10&lang=en")
        drawn = self.dt.evaluate(
            "[...document.querySelectorAll('#print-view svg [id^=\"curve-\"]')]"
            ".filter(c => c.getTotalLength() > 100).length")
        self.check(drawn == 6 and "Jupiter 2025" in self.text("chart-title"),
                   "with the network gone the page did not draw")
        # A named zone of that visit comes from the worker's copy; another is marked.
        self.type_into("zone", "America/New_York")
        self.check("America/New_York" in self.text("description")
                   and self.text("zone-error") == "", "offline the visited zone is lost")
        self.type_into("zone", "Asia/Tokyo")
        self.check(self.dt.evaluate("document.getElementById('zone').getAttribute("
                                    "'aria-invalid')") == "true"
                   and "Asia/Tokyo" in self.text("zone-error")
                   and "America/New_York" in self.text("description"),
                   "offline a zone never fetched is not marked, or the chart was lost")

    def smallest_text_px(self) -> float:
        """The print chart's smallest text as shown, CSS pixels."""
        return float(self.dt.evaluate(
            "(() => { const svg = document.querySelector('#print-view svg');"
            " const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;"
            " return Math.min(...[...svg.querySelectorAll('text')].map(t =>"
            " Number(t.getAttribute('font-size') || t.closest('[font-size]')"
            ".getAttribute('font-size')) * scale)); })()"))

    def desktop_text_size(self) -> None:
        self.dt.call("Emulation.setDeviceMetricsOverride", {
            "width": 1366, "height": 900, "deviceScaleFactor": 1, "mobile": False})
        self.open("?lang=en&view=print")
        smallest = self.smallest_text_px()
        self.check(smallest >= 9, f"the print chart's smallest text is {smallest:.1f} px at 1366")
        self.dt.call("Emulation.clearDeviceMetricsOverride")

    def phone(self) -> None:
        """A phone's screen: the chart first, readable; the fields one tap away."""
        self.dt.call("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        for lang in ("ro", "en"):
            self.open(f"?lang={lang}&view=overview")
            smallest = self.smallest_text_px()
            self.check(smallest >= 9, f"the overview's smallest text is {smallest:.1f} px")
            width = self.dt.evaluate("document.documentElement.scrollWidth")
            self.check(width <= 390, f"with the overview the phone's page is {width} px wide")
            self.open(f"?lang={lang}&view=print")
            smallest = self.smallest_text_px()
            self.check(smallest >= 9, f"the print chart's smallest text is {smallest:.1f} px")
            place = self.dt.evaluate(
                "(() => { const box = e => document.getElementById(e).getBoundingClientRect();"
                " return [box('print-view').top, box('plot-area').bottom, box('form').top,"
                " document.documentElement.scrollWidth]; })()")
            self.check(place[0] < 250 and place[1] <= 844 and place[2] > place[1],
                       f"on a phone the chart is not first and whole in view: {place}")
            self.check(place[3] <= 390, f"the phone's page is {place[3]} px wide")
            small = self.dt.evaluate(
                "[...document.querySelectorAll('button, select, input:not([type=checkbox])"
                ":not([type=radio]), .views label, .choice, summary, .check')]"
                ".filter(e => e.offsetParent !== null)"
                ".map(e => [e.id || e.className || e.tagName, e.getBoundingClientRect()])"
                ".filter(([, b]) => b.height < 44 || b.width < 44).map(([n, b]) =>"
                " `${n} ${Math.round(b.width)}x${Math.round(b.height)}`)")
            self.check(not small, f"touch targets under 44 px: {small}")
            self.dt.evaluate("document.getElementById('edit').click()")
            try:
                self.dt.wait_for("(() => { const b = document.getElementById('year')"
                                 ".getBoundingClientRect(); return b.top >= 0 && b.bottom <= 844"
                                 " && document.activeElement.id === 'year'; })()",
                                 "the fields after one tap", timeout=5)
            except Failure:
                raise Failure("the fields are not in view after one tap: " + json.dumps(
                    self.dt.evaluate("[document.getElementById('year').getBoundingClientRect()"
                                     ".top, document.activeElement.id, scrollY]")))
            self.dt.evaluate("document.getElementById('view-screen').click()")
            width = self.dt.evaluate(
                "document.getElementById('screen').getBoundingClientRect().width")
            self.check(width > 360, f"on a phone the screen is {width:.0f} px wide")
            # A restored session: its line below the chart, which stays in the first screen.
            self.open(f"?year=2001&planet=5&latitude=10N&longitude=10E&zone=%2B1&lang={lang}")
            self.open(f"?lang={lang}")
            place = self.dt.evaluate(
                "(() => { const box = e => document.getElementById(e).getBoundingClientRect();"
                " return [!document.getElementById('restored').hidden, box('plot-area').bottom,"
                " box('chart').bottom, box('restored').top, box('restored').height]; })()")
            self.check(place[0] and place[1] <= 844 and place[2] <= place[3] and place[4] > 0,
                       f"on a phone the restored line pushes the chart down: {place}")
        self.dt.evaluate("document.getElementById('reset').click()")
        self.dt.call("Emulation.clearDeviceMetricsOverride")

    def downloads_and_print(self) -> None:
        """The chart as PNG at a chosen resolution, and the print view on A4 and letter."""
        self.open("?year=1993&planet=2&latitude=44.413888N&longitude=26.0963115E&zone=%2B2"
                  "&method=precise&view=print&lang=ro")
        self.choose("dpi", "96")
        png = self.download("download-chart-png", "planetvis-venus-1993-chart-96dpi.png")
        width, height = struct.unpack(">II", png[16:24])
        self.check((width, height) == (794, 1123), f"the 96 dpi chart is {width} x {height}")
        # Its resolution, as the program's own PNG charts give it: 96 dpi, 3780 a metre.
        self.check(png_resolution(png) == [(3780, 3780, 1)],
                   f"the 96 dpi chart's pHYs chunks are {png_resolution(png)}")
        for paper, size in (("a4", (595.28, 841.89)), ("letter", (612, 792))):
            self.choose("paper", paper)
            self.dt.evaluate("window.dispatchEvent(new Event('beforeprint'))")
            pdf = base64.b64decode(self.dt.call("Page.printToPDF", {
                "preferCSSPageSize": True, "printBackground": True})["data"])
            info = subprocess.run(["pdfinfo", "-"], input=pdf, capture_output=True,
                                  timeout=60).stdout.decode()
            fields = dict(line.split(":", 1) for line in info.splitlines() if ":" in line)
            self.check(fields.get("Pages", "").strip() == "1",
                       f"the print view on {paper} has {fields.get('Pages')} pages")
            shown = [float(v) for v in fields["Page size"].split("pts")[0].split(" x ")]
            self.check(abs(shown[0] - size[0]) < 1 and abs(shown[1] - size[1]) < 1,
                       f"the print view on {paper} is {fields['Page size']}")
            text = subprocess.run(["pdftotext", "-", "-"], input=pdf, capture_output=True,
                                  timeout=60).stdout.decode()
            self.check("VENUS 1993" in text and "Anul" not in text and "CSV" not in text,
                       f"the print view on {paper} is not the chart's page alone")
        self.choose("paper", "a4")

    def restoring(self) -> None:
        """The last session comes back visibly, and the reset forgets it."""
        self.open("?year=2001&planet=5&latitude=10N&longitude=10E&zone=%2B1")
        self.open("")
        self.check(self.dt.evaluate("!document.getElementById('restored').hidden")
                   and self.dt.evaluate("document.getElementById('year').value") == "2001",
                   "the last session did not come back with its line")
        self.dt.evaluate("document.getElementById('reset').click()")
        self.check(self.dt.evaluate("document.getElementById('restored').hidden")
                   and self.dt.evaluate("document.getElementById('year').value") == "1993"
                   and "Venus 1993" in self.text("chart-title"),
                   "the reset did not bring the defaults back")
        self.open("")
        self.check(self.dt.evaluate("document.getElementById('restored').hidden"),
                   "the session came back after the reset")
        # A spoilt store: what is text comes back marked, the rest is ignored.
        self.dt.evaluate("localStorage.setItem('planetvis', JSON.stringify({year:"
                         " '<img src=x onerror=alert(1)>', latitude: 95, zone: {hours: 2}}))")
        self.open("")
        self.check(self.dt.evaluate("document.getElementById('year').getAttribute("
                                    "'aria-invalid')") == "true"
                   and not self.dt.evaluate("document.getElementById('restored').hidden"),
                   "a spoilt stored year is not marked")
        self.check(self.dt.evaluate("document.querySelectorAll('img').length === 0 &&"
                                    " !window.alerted"), "a stored value injected an element")
        self.dt.evaluate("localStorage.setItem('planetvis', '{not json')")
        self.open("")
        self.check("Venus 1993" in self.text("chart-title"), "spoilt storage stopped the page")
        self.dt.evaluate("document.getElementById('reset').click()")

    def bad_addresses(self) -> int:
        """Addresses with wrong values: each field marked with the program's message, no
        console error, no element injected, the page ready."""
        script = "<img src=x onerror=alert(1)>"
        every = {name: script for name in FIELDS}
        every.update({"hatching": "0", "view": script, "lang": script, "method": script,
                      "moon": script, "transit": script})
        cases = [
            ({"latitude": "95N"}, ["latitude"]),
            ({"year": "abc"}, ["year"]),
            ({"year": "99999"}, ["year"]),
            ({"year": "500"}, ["year"]),  # beyond the precise method
            ({"longitude": "200E"}, ["longitude"]),
            ({"longitude": "NaN", "latitude": "Infinity"}, ["longitude", "latitude"]),
            ({"zone": "+15"}, ["zone"]),
            ({"zone": "Mars/Olympus_Mons"}, ["zone"]),
            ({"zone": "<script>alert(1)</script>"}, ["zone"]),
            ({"hatchColour": "16", "frameColour": "-1"}, ["hatchColour", "frameColour"]),
            ({"planet": "8"}, ["planet"]),
            ({"planet": "__proto__", "lang": "constructor"}, ["planet"]),
            ({"lang": "__proto__", "view": "toString", "method": "constructor",
              "latitude": "--"}, ["latitude"]),
            ({"latitude": "9" * 5000}, ["latitude"]),
            ({"longitude": "1" + "0" * 3000 + "E"}, ["longitude"]),
            ({"year": script}, ["year"]),
            ({"latitude": "\u0000", "sunColour": "1e1", "hatching": "0"},
             ["latitude", "sunColour"]),
            ({"twilightColour": " ", "planetColour": "\U0001F600", "hatching": "0"},
             ["twilightColour", "planetColour"]),
            # With hatching the Sun and the planet take the frame's colour, whatever theirs.
            ({"sunColour": "99", "planetColour": "x"}, []),
            ({"year": "1993.5", "zone": "Europe/../../etc"}, ["year", "zone"]),
            ({"minAltitude": "61", "twilight": "constructor"}, ["minAltitude", "twilight"]),
            ({"view": "overview", "latitude": "95N", "zone": "Mars/Olympus_Mons"},
             ["latitude", "zone"]),
            (every, FIELDS),
        ]
        for values, marked in cases:
            self.dt.events = [e for e in self.dt.events if e.get("method") not in (
                "Runtime.exceptionThrown", "Runtime.consoleAPICalled", "Log.entryAdded")]
            query = "?" + urllib.parse.urlencode(
                {k: v.encode().decode("unicode_escape") if "\\" in v else v
                 for k, v in values.items()})
            self.open(query)
            self.dt.pump(0.1)
            shown = self.dt.evaluate(
                "[...document.querySelectorAll('[aria-invalid=true]')].map(e => e.id)")
            self.check(sorted(shown) == sorted(marked),
                       f"{query[:80]}: marked {shown}, not {marked}")
            for field in marked:
                words = self.dt.evaluate(
                    f"document.querySelector('#{field}-error .program-message')?.textContent")
                self.check(words and (" is not " in words or " outside " in words)
                           and len(words) < 200, f"{query[:80]}: {field} says {words!r}")
            injected = self.dt.evaluate(
                "[...document.querySelectorAll('img, script:not([src]), [onerror], iframe')]"
                ".length + (window.alerted ? 1 : 0)")
            self.check(injected == 0, f"{query[:80]}: an element was injected")
            self.check(self.dt.evaluate("document.documentElement.lang") in ("ro", "en"),
                       f"{query[:80]}: the page's language is not its own")
            errors = self.dt.console_errors()
            self.check(not errors, f"{query[:80]}: console errors {errors}")
        self.dt.evaluate("localStorage.clear()")
        return len(cases)

    def set_fields(self, values) -> None:
        for field, value in values.items():
            if field == "planet":
                self.choose(field, value)
            else:
                self.type_into(field, value)

    def observing_case(self, native: str, workdir: pathlib.Path) -> None:
        """What the observer asks goes into the precise CSV, as the program's options put it."""
        self.open("?year=2024&planet=5&latitude=44.413888N&longitude=26.0963115E"
                  "&zone=Europe/Bucharest&minAltitude=10&twilight=nautical&moon=1&transit=1")
        csv = self.download("download-csv", "planetvis-saturn-2024.csv").decode()
        header = csv.split("\n", 1)[0]
        self.check("planet_above,planet_below,planet_transit,transit_altitude_deg,moonrise,"
                   "moonset,moon_illuminated" in header, f"the observer's CSV header is {header}")
        if native_has(native, "--moon"):
            arguments = ["--year", "2024", "--planet", "5", "--latitude", "44.413888N",
                         "--longitude", "26.0963115E", "--timezone", "Europe/Bucharest",
                         "--precise", "--min-altitude", "10", "--twilight", "nautical",
                         "--moon", "--transit"]
            native_csv = native_option_output(native, workdir, "--table", "observing.csv",
                                              arguments)
            self.check(csv.encode() == native_csv,
                       "the observer's CSV differs from the program's")
        self.dt.evaluate("document.getElementById('reset').click()")

    def events_case(self, native: str, workdir: pathlib.Path, stem: str, arguments) -> None:
        """The year's phenomena listed in the page and downloaded as the program's
        iCalendar file."""
        listed = self.dt.evaluate("[...document.querySelectorAll('#description .phenomena li')]"
                                  ".map(li => li.textContent)")
        self.check(len(listed) >= 1 and all(":" in item for item in listed),
                   f"the phenomena of {stem} are not listed: {listed}")
        ics = self.download("download-ics", f"planetvis-{stem}.ics").decode()
        self.check(ics.startswith("BEGIN:VCALENDAR\r\n") and
                   ics.count("BEGIN:VEVENT") == len(listed),
                   f"the iCalendar file of {stem} does not hold the {len(listed)} events listed")
        if native_has(native, "--events"):
            self.listed_as_events_file(listed, native_option_output(
                native, workdir, "--events", "events.csv", arguments).decode(), stem)
            native_ics = native_option_output(native, workdir, "--events", "events.ics",
                                              arguments).decode()
            unstamped = [lambda text: "\n".join(line for line in text.split("\r\n")
                                                if not line.startswith("DTSTAMP"))]
            self.check(unstamped[0](ics) == unstamped[0](native_ics),
                       f"the iCalendar file of {stem} differs from the program's --events")

    def listed_as_events_file(self, listed, csv: str, stem: str) -> None:
        """The phenomena listed are the rows of the program's events CSV, in its order: each
        on the day and at the minute of its local time, with the elongation (at a greatest
        elongation) and the magnitude of the file to one decimal."""
        comma = self.dt.evaluate("document.documentElement.lang") == "ro"

        def one_decimal(text: str) -> str:
            value = str(Decimal(text).quantize(Decimal("0.1"), rounding=ROUND_HALF_UP))
            return value.replace(".", ",") if comma else value

        rows = csv.splitlines()[1:]
        self.check(len(rows) == len(listed),
                   f"{stem}: {len(listed)} phenomena listed, {len(rows)} in the events file")
        for item, row in zip(listed, rows):
            _, local, _, kind, elongation, magnitude, _ = row.split(",")
            date, clock = local.split("T")
            angle = (f", {one_decimal(elongation.lstrip('-'))}°;"
                     if kind.startswith("greatest-elongation") else "")
            self.check(item.startswith(f"{int(date[8:10])} ") and f", {clock[:5]}: " in item
                       and angle in item and item.endswith(f" {one_decimal(magnitude)}"),
                       f"{stem}: the phenomenon listed as {item!r} is not the file's {row!r}")

    def visibility_case(self, native: str, workdir: pathlib.Path) -> None:
        """Beyond the Arctic Circle each kind of stretch is named in the words under the
        chart, in both languages, and the polar night's are the winter's days without
        sunrise or sunset in the program's table."""
        query = "?year=2024&planet=5&latitude=69:30N&longitude=19E&zone=Europe/Oslo"
        table = native_option_output(native, workdir, "--table", "arctic.csv", [
            "--year", "2024", "--planet", "5", "--latitude", "69:30N", "--longitude", "19E",
            "--timezone", "Europe/Oslo", "--precise"]).decode()
        months = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
                  "Dec"]
        runs = []
        for index, row in enumerate(table.splitlines()[1:]):
            date, sunrise, sunset = row.split(",")[:3]
            if sunrise or sunset or date[5:7] in ("04", "05", "06", "07", "08"):
                continue
            day = f"{int(date[8:10])} {months[int(date[5:7]) - 1]}"
            if runs and runs[-1][2] == index - 1:
                runs[-1][1:] = [day, index]
            else:
                runs.append([day, day, index])
        polar = " and ".join(f"from {first} to {last}" for first, last, _ in runs)
        for lang, kinds in (("en", ["Visible in the evening, after sunset: from ",
                                    "Visible in the morning, before sunrise: from ",
                                    "Visible all night: from ",
                                    f"Visible in the polar night: {polar}."]),
                            ("ro", ["Vizibilă seara, după apusul Soarelui: de la ",
                                    "Vizibilă dimineața, înainte de răsăritul Soarelui: de la ",
                                    "Vizibilă toată noaptea: de la ",
                                    "Vizibilă în noaptea polară: de la 1 ian. la "])):
            self.open(f"{query}&lang={lang}")
            paragraphs = self.dt.evaluate("[...document.querySelectorAll('#description p')]"
                                          ".map(p => p.textContent)")
            missing = [kind for kind in kinds if not any(p.startswith(kind) for p in paragraphs)]
            self.check(not missing, f"the {lang} words lack {missing}: {paragraphs}")
        self.dt.evaluate("document.getElementById('reset').click()")

    def precise_cases(self, native: str, workdir: pathlib.Path) -> None:
        cases = [
            ({"year": "1993", "planet": "2", "latitude": "44.413888N",
              "longitude": "26.0963115E", "zone": "+2"}, "venus-1993",
             ["--zone", "2"]),
            ({"year": "2024", "planet": "3", "latitude": "40.71N", "longitude": "74.01W",
              "zone": "America/New_York"}, "mars-2024", ["--timezone", "America/New_York"]),
            ({"year": "2025", "planet": "1", "latitude": "28:36:50N", "longitude": "77.21E",
              "zone": "+5:30"}, "mercury-2025", ["--zone", "+5:30"]),
            # Named zones after the zone files' last listed change, where their clocks
            # follow the files' footer rule: the module's zone data and the system's agree.
            ({"year": "2040", "planet": "5", "latitude": "51.48N", "longitude": "0.01W",
              "zone": "Europe/London"}, "saturn-2040", ["--timezone", "Europe/London"]),
            ({"year": "2100", "planet": "4", "latitude": "40.71N", "longitude": "74.01W",
              "zone": "America/New_York"}, "jupiter-2100", ["--timezone", "America/New_York"]),
            ({"year": "2100", "planet": "2", "latitude": "31.55S", "longitude": "159.08E",
              "zone": "Australia/Lord_Howe"}, "venus-2100", ["--timezone", "Australia/Lord_Howe"]),
        ]
        self.observing_case(native, workdir)
        self.visibility_case(native, workdir)
        for index, (values, stem, zone) in enumerate(cases):
            self.set_fields(values)
            arguments = ["--year", values["year"], "--planet", values["planet"],
                         "--latitude", values["latitude"], "--longitude", values["longitude"],
                         *zone, "--precise"]
            page_csv = self.download("download-csv", f"planetvis-{stem}.csv")
            native_csv = native_option_output(native, workdir, "--table", "precise.csv",
                                              arguments)
            self.check(page_csv == native_csv,
                       f"the page's precise CSV of {stem} differs from the program's --precise")
            if index < 2:
                self.events_case(native, workdir, stem, arguments)
            native_svg = native_chart(native, workdir, arguments)
            if native_svg is not None:
                page_svg = self.download("download-svg", f"planetvis-{stem}.svg")
                self.check(page_svg == native_svg,
                           f"the page's precise SVG of {stem} differs from the program's")
                # The planet's phenomena marked beside the date scale, as by --chart.
                self.check(index > 0 or b'id="marks-venus-inferior-conjunction"' in page_svg,
                           f"the page's precise SVG of {stem} has no phenomena marked")
        self.overview_case(native, workdir)

    def overview_case(self, native: str, workdir: pathlib.Path) -> None:
        """The overview sheet of all the planets: the program's --sheet overview SVG, with
        the planets' phenomena marked; on the page's own narrow page in a narrow column."""
        self.open("?year=2024&planet=3&latitude=40.71N&longitude=74.01W"
                  "&zone=America/New_York&view=overview&lang=en")
        self.check("planets in 2024" in self.text("chart-title")
                   and self.dt.evaluate("document.querySelector('#print-view svg title')"
                                        "?.textContent") == "THE PLANETS 2024",
                   "the overview view does not show the overview sheet")
        # The words under it describe the sheet: every planet's stretches, the Sun's
        # curves once, and the phenomena of all the planets, each named; in both languages.
        for lang, names, sun in (("en", ["Mercury", "Venus", "Mars", "Jupiter", "Saturn",
                                         "Uranus", "Neptune"], "The Sun, the same"),
                                 ("ro", ["Mercur", "Venus", "Marte", "Jupiter", "Saturn",
                                         "Uranus", "Neptun"], "Soarele, același")):
            if self.dt.evaluate("document.documentElement.lang") != lang:
                self.dt.evaluate("document.getElementById('language').click()")
            paragraphs = self.dt.evaluate("[...document.querySelectorAll('#description p')]"
                                          ".map(p => p.textContent)")
            curves = self.dt.evaluate("[...document.querySelectorAll('#description ul.curves li')]"
                                      ".map(li => li.textContent)")
            events = self.dt.evaluate("[...document.querySelectorAll('#description"
                                      " ul.phenomena li')].map(li => li.textContent)")
            named = [name for name in names if any(p.startswith(f"{name}: ") for p in paragraphs)]
            self.check(named == names and any(p.startswith(sun) for p in paragraphs)
                       and len(curves) == 4
                       and all(any(f": {name}, " in e for e in events)
                               for name in ("Mercur" if lang == "ro" else "Mercury", "Jupiter",
                                            "Neptun" if lang == "ro" else "Neptune")),
                       f"the {lang} words under the overview do not describe the sheet: "
                       f"{paragraphs} {curves} {events[:5]}")
        self.dt.evaluate("document.getElementById('language').click()")
        page_svg = self.download("download-svg", "planetvis-overview-2024.svg")
        self.check(b'id="marks-jupiter-' in page_svg and b'id="curve-neptune-rise"' in page_svg,
                   "the page's overview lacks a planet's curves or marks")
        if native_has(native, "--sheet"):
            path = workdir / "overview.svg"
            run = subprocess.run(
                [native, "--year", "2024", "--latitude", "40.71N", "--longitude", "74.01W",
                 "--timezone", "America/New_York", "--precise", "--lang", "en",
                 "--sheet", "overview", "--chart", str(path)],
                capture_output=True, timeout=120, stdin=subprocess.DEVNULL)
            self.check(run.returncode == 0 and path.read_bytes() == page_svg,
                       "the page's overview differs from the program's --sheet overview")
        self.choose("paper", "letter")
        letter = self.download("download-svg", "planetvis-overview-2024.svg")
        self.check(b'viewBox="0 0 612 792"' in letter, "the overview on letter is not letter")
        self.choose("paper", "a4")
        # Printed, the overview's page alone.
        self.dt.evaluate("window.dispatchEvent(new Event('beforeprint'))")
        pdf = base64.b64decode(self.dt.call("Page.printToPDF", {
            "preferCSSPageSize": True, "printBackground": True})["data"])
        text = subprocess.run(["pdftotext", "-", "-"], input=pdf, capture_output=True,
                              timeout=60).stdout.decode()
        self.check("THE PLANETS 2024" in text and "Latitude" not in text,
                   "the overview's print view is not the overview's page alone")
        self.open("?lang=ro&view=print&year=1993&planet=2&latitude=44.413888N"
                  "&longitude=26.0963115E&zone=%2B2")

    def run(self, native: str, workdir: pathlib.Path, site: pathlib.Path) -> None:
        # A script that got in would show itself by calling alert.
        self.dt.call("Page.addScriptToEvaluateOnNewDocument", {
            "source": "window.alert = () => { window.alerted = true; };"})
        # The default chart, in a fresh profile.
        ready_ms = self.open("")
        first_visit = self.first_visit(site)
        title = self.text("chart-title")
        self.check("Venus 1993" in title, f"default chart title is {title!r}")
        self.check(self.dt.evaluate("document.documentElement.lang") == "ro", "page not Romanian")
        self.check(self.dt.evaluate("document.querySelector('#print-view svg title')"
                                    "?.textContent") == "VENUS 1993",
                   "the print chart has no title")
        drawn = self.dt.evaluate(
            "[...document.querySelectorAll('#print-view svg [id^=\"curve-\"]')]"
            ".filter(c => c.getTotalLength() > 100).map(c => c.id)")
        self.check(len(drawn) == 6, f"the print chart does not draw six curves: {drawn}")
        unlabelled = self.dt.evaluate(
            "[...document.querySelectorAll('input, select, button')]"
            ".filter(e => !(e.labels && e.labels.length) && !e.textContent.trim()).map(e => e.id)")
        self.check(not unlabelled, f"fields without a label: {unlabelled}")
        curves = self.dt.evaluate(
            "[...document.querySelectorAll('#description ul.curves li')].map(li => li.textContent)")
        self.check(len(curves) == 6 and all(":" in c and "între" in c for c in curves),
                   f"the description does not name six curves with their hours: {curves}")
        description = self.text("description")
        self.check("seara" in description and "dimineața" in description,
                   "the description lacks the evening and morning stretches")

        # Precise, the page's default: the CSV and the SVG have the bytes of the program's
        # --precise, for a fixed zone, a named zone with summer time and a zone with minutes.
        self.check(self.dt.evaluate("document.getElementById('method-precise').checked"),
                   "the precise method is not the page's default")
        self.precise_cases(native, workdir)

        # The classic method: the results of the native program's dialogue.
        self.dt.evaluate("document.getElementById('method-classic').click()")
        self.set_fields({"year": "1993", "planet": "2", "latitude": "44.413888N",
                         "longitude": "26.0963115E", "zone": "+2"})

        # Same results as the native program, Venus over Bucharest.
        csv, png = native_outputs(native, workdir, 1993, 2, 44.413888, 26.0963115, 2)
        page_csv = self.download("download-csv", "planetvis-venus-1993.csv")
        self.check(page_csv == csv, "the page's CSV differs from the native program's")
        page_png = self.download("download-png", "planetvis-venus-1993.png")
        self.check(png_pixels(page_png) == png_pixels(png),
                   "the page's screen differs from the native program's")
        page_svg = self.download("download-svg", "planetvis-venus-1993.svg")
        title = ElementTree.fromstring(page_svg).find("{http://www.w3.org/2000/svg}title")
        self.check(title is not None and title.text == "VENUS 1993",
                   "the downloaded SVG is not the chart's document")
        native_svg = native_chart(native, workdir, ["--year", "1993", "--planet", "2", "--latitude",
                                                    "44.413888N", "--longitude", "26.0963115E",
                                                    "--zone", "2"])
        if native_svg is not None:
            self.check(page_svg == native_svg, "the page's SVG differs from the native program's")
        shared = self.dt.evaluate(
            "(() => { const chart = new Set([...document.querySelectorAll('#print-view [id]')]"
            ".map(e => e.id)); return [...document.querySelectorAll('[id]')]"
            ".filter(e => !e.closest('#print-view') && chart.has(e.id)).map(e => e.id); })()")
        self.check(not shared, f"the page and its chart share element ids: {shared}")

        # Changing the planet redraws the print chart, changing the latitude the screen.
        before, shown = self.redraws(), self.chart_snapshot()
        self.choose("planet", "4")
        self.check(self.redraws() == before + 1, "changing the planet did not redraw")
        self.check("Jupiter 1993" in self.text("chart-title"), "the title did not follow the planet")
        after_planet = self.chart_snapshot()
        self.check(after_planet != shown, "the chart did not change with the planet")
        print_redraw_ms = float(self.dt.evaluate("Number(document.body.dataset.redrawMs)"))

        # The screen view: exact 640 x 480, filling the column with square, sharp pixels.
        self.dt.evaluate("document.getElementById('view-screen').click()")
        fill = self.dt.evaluate(
            "(() => { const c = document.getElementById('screen'), box = c.getBoundingClientRect();"
            " return [box.width / document.getElementById('chart').clientWidth,"
            " box.width / box.height, getComputedStyle(c).imageRendering]; })()")
        self.check(abs(fill[0] - 1) < 0.01 and abs(fill[1] - 4 / 3) < 0.01
                   and fill[2] == "pixelated",
                   f"the screen does not fill the column with pixelated rendering: {fill}")
        self.check(self.dt.evaluate("document.getElementById('screen').getAttribute('aria-label')")
                   .endswith("JUPITER 1993"), "the screen's label lacks its title")
        after_planet = self.chart_snapshot()
        before = self.redraws()
        self.type_into("latitude", "33:52S")
        self.check(self.redraws() == before + 1, "changing the latitude did not redraw")
        after_latitude = self.chart_snapshot()
        self.check(after_latitude != after_planet, "the chart did not change with the latitude")
        redraw_ms = float(self.dt.evaluate("Number(document.body.dataset.redrawMs)"))
        csv, _ = native_outputs(native, workdir, 1993, 4, -(33 + 52 / 60), 26.0963115, 2)
        self.check(self.download("download-csv", "planetvis-jupiter-1993.csv") == csv,
                   "the CSV for Jupiter at 33:52S differs from the native program's")

        # A bad latitude: the message beside the field, the last good chart kept.
        count = self.redraws()
        self.type_into("latitude", "95N")
        message = self.text("latitude-error")
        self.check("-90" in message and "90" in message,
                   f"no range message beside a bad latitude: {message!r}")
        self.check(self.dt.evaluate(
            "document.getElementById('latitude').getAttribute('aria-invalid')") == "true",
            "the bad latitude is not marked invalid")
        self.check(self.redraws() == count and self.chart_snapshot() == after_latitude,
                   "a bad latitude did not keep the last good chart")
        self.dt.evaluate("document.getElementById('view-print').click()")
        self.check(not self.dt.evaluate("document.getElementById('print-view').hidden"),
                   "the view does not switch while a field is bad")
        self.dt.evaluate("document.getElementById('view-screen').click()")
        self.check(self.chart_snapshot() == after_latitude,
                   "switching views with a bad field lost the last good screen")
        self.type_into("year", "40000")
        self.check("32767" in self.text("year-error"), "no range message beside a bad year")
        self.type_into("year", "1993")
        self.type_into("latitude", "33:52S")
        self.check(self.text("latitude-error") == "", "the message stayed after a good latitude")

        # The address keeps the fields: a reload shows the same chart.
        query = self.dt.evaluate("location.search")
        self.check("planet=4" in query, f"the address lacks the planet: {query}")
        self.open(query)
        self.check(self.dt.evaluate("document.getElementById('latitude').value") == "33:52S",
                   "the address did not bring the latitude back")
        self.check(self.chart_snapshot() == after_latitude, "the address did not redraw the same")

        # A named zone follows the clocks as the program's --timezone does.
        self.type_into("zone", "Europe/Bucharest")
        named = self.download("download-csv", "planetvis-jupiter-1993.csv")
        native_named = native_table(native, workdir, ["--year", "1993", "--planet", "4",
                                                      "--latitude", "33:52S", "--longitude",
                                                      "26.0963115E", "--timezone",
                                                      "Europe/Bucharest"])
        if native_named is not None:
            self.check(named == native_named,
                       "the CSV for Europe/Bucharest differs from the program's --timezone")
        else:
            rows = {line.split(",")[0]: line for line in named.decode().splitlines()}
            self.check(rows["1993-01-15"].endswith("+02:00")
                       and rows["1993-07-01"].endswith("+03:00"),
                       "the named zone does not follow summer time")
        self.type_into("zone", "+2")

        # The edges of every range draw without a fault: the poles, the first and last
        # years, every planet, a zone with minutes.
        for field, value in (("latitude", "90N"), ("latitude", "-90"), ("latitude", "69:30N"),
                             ("year", "-32768"), ("year", "32767"), ("zone", "-12"),
                             ("zone", "+5:45"), ("year", "2024")):
            count = self.redraws()
            self.type_into(field, value)
            self.check(self.redraws() == count + 1 and self.text(f"{field}-error") == "",
                       f"{field} {value} did not redraw")
        for planet in "1234567":
            self.choose("planet", planet)
            self.check(self.dt.evaluate("document.querySelectorAll('#description ul.curves li').length") == 6
                       and self.text("chart-title").split()[0] in self.text("description"),
                       f"planet {planet} is not described")
        self.type_into("latitude", "33:52S")
        self.type_into("zone", "+2")
        self.type_into("year", "1993")
        self.choose("planet", "4")

        # "Use my location" fills the place from the browser's geolocation.
        self.dt.call("Browser.grantPermissions", {"permissions": ["geolocation"]}, to_page=False)
        self.dt.call("Emulation.setGeolocationOverride",
                     {"latitude": 46.7712, "longitude": -23.6236, "accuracy": 10})
        self.dt.evaluate("document.getElementById('locate').click()")
        self.dt.wait_for("document.getElementById('latitude').value === '46.7712N'",
                         "the latitude from the location")
        self.check(self.dt.evaluate("document.getElementById('longitude').value") == "23.6236W",
                   "the longitude from the location")
        self.type_into("latitude", "33:52S")
        self.type_into("longitude", "26.0963115E")
        self.type_into("zone", "+2")

        # The city search fills the place and the zone from the program's gazetteer.
        self.type_into("city", "Cluj-Napoca")
        self.dt.wait_for("document.getElementById('zone').value === 'Europe/Bucharest'",
                         "the zone of Cluj-Napoca")
        place = self.dt.evaluate("['latitude', 'longitude'].map(f =>"
                                 " document.getElementById(f).value)")
        self.check(place[0].startswith("46.7") and place[0].endswith("N")
                   and place[1].startswith("23.") and place[1].endswith("E"),
                   f"Cluj-Napoca filled in {place}")
        if native_has(native, "--city"):
            year, planet = self.dt.evaluate("[document.getElementById('year').value,"
                                            " document.getElementById('planet').value]")
            native_city = native_table(native, workdir, ["--year", year, "--planet", planet,
                                                         "--city", "Cluj-Napoca"])
            self.check(self.download("download-csv", f"planetvis-jupiter-{year}.csv")
                       == native_city, "the CSV of Cluj-Napoca differs from the program's --city")
        # Local names and the names in the chart's languages, accents typed or not, as the
        # command line's --city finds them; each fills in the city's zone.
        for query, label, zone in [("București", "București, București, RO", "Europe/Bucharest"),
                                   ("Bucuresti", "București, București, RO", "Europe/Bucharest"),
                                   ("Wien", "Wien, Vienna, AT", "Europe/Vienna"),
                                   ("München", "München, Bavaria, DE", "Europe/Berlin"),
                                   ("Den Haag", "Den Haag, South Holland, NL", "Europe/Amsterdam"),
                                   ("Praha", "Praha, Prague, CZ", "Europe/Prague"),
                                   ("Warszawa", "Warszawa, Mazovia, PL", "Europe/Warsaw"),
                                   ("Lisboa", "Lisboa, Lisbon, PT", "Europe/Lisbon"),
                                   ("Zhanjiang", "Zhanjiang, Guangdong, CN", "Asia/Shanghai")]:
            self.type_into("zone", "+2")
            self.type_into("city", query)
            self.dt.wait_for(f"document.getElementById('zone').value === {json.dumps(zone)}"
                             " && document.getElementById('city-status').textContent"
                             f".includes({json.dumps(label)})", f"the city search for {query}")
        self.type_into("city", "Bucur")
        self.dt.wait_for("document.querySelectorAll('#city-list button').length > 0",
                         "the cities that begin with Bucur")
        first = self.dt.evaluate("document.querySelector('#city-list button').textContent")
        self.check(first == "București, București, RO", f"the first city for Bucur is {first}")
        # Another language's name, in the page's language: Warsaw is Varșovia in Romanian.
        self.type_into("city", "Vars")
        self.dt.wait_for("[...document.querySelectorAll('#city-list button')]"
                         ".some(b => b.textContent === 'Varșovia, Mazovia, PL')",
                         "Warsaw by its Romanian name")
        self.type_into("city", "Springfield")
        self.dt.wait_for("document.querySelectorAll('#city-list button').length > 1",
                         "the Springfields to choose from")
        chosen = self.dt.evaluate("(() => { const b = document.querySelector("
                                  "'#city-list button'); b.click(); return b.textContent; })()")
        self.check("Springfield" in chosen and self.dt.evaluate(
            "document.getElementById('zone').value").startswith("America/"),
            f"choosing {chosen} did not fill an American zone")
        self.type_into("latitude", "33:52S")
        self.type_into("longitude", "26.0963115E")
        self.type_into("zone", "+2")

        # English.
        self.dt.evaluate("document.getElementById('language').click()")
        self.check(self.dt.evaluate("document.documentElement.lang") == "en"
                   and "Jupiter 1993" in self.text("chart-title")
                   and "Latitude" in self.text("description") + self.dt.evaluate(
                       "document.querySelector('label[for=latitude]').textContent"),
                   "the English switch did not change the texts")

        # Redraw times, for the record: the median of ten latitude changes in each view.
        medians = {}
        for view in ("print", "screen"):
            self.dt.evaluate(f"document.getElementById('view-{view}').click()")
            times = []
            for step in range(10):
                self.type_into("latitude", f"{40 + step}N")
                times.append(float(self.dt.evaluate("Number(document.body.dataset.redrawMs)")))
            medians[view] = sorted(times)[len(times) // 2]

        self.dt.pump(0.3)
        errors = self.dt.console_errors()
        self.check(not errors, f"console errors: {errors}")

        precise_ms = self.precise_year_ms()
        self.module_failures()
        self.downloads_and_print()
        self.restoring()
        bad = self.bad_addresses()
        self.phone()
        self.desktop_text_size()
        self.dt.pump(0.3)
        errors = self.dt.console_errors()
        self.check(not errors, f"console errors: {errors}")
        print(f"browser test: {bad} bad addresses refused cleanly; a precise year in the page "
              f"takes {precise_ms:.1f} ms (median of 10)")
        self.offline()
        print(f"browser test: the first visit fetches {first_visit}")
        print(f"browser test: {self.checks} checks passed; page ready in {ready_ms:.0f} ms; "
              f"first redraws: print chart {print_redraw_ms:.1f} ms, screen {redraw_ms:.1f} ms; "
              f"median redraw: print chart {medians['print']:.1f} ms, "
              f"screen {medians['screen']:.1f} ms")


def screenshots(devtools: DevTools, base_url: str, folder: pathlib.Path) -> None:
    """The page at a desktop's and a phone's size in both languages, as PNG files."""
    folder.mkdir(parents=True, exist_ok=True)
    for name, width, height, mobile in (("desktop", 1366, 900, False),
                                        ("phone", 390, 844, True),
                                        ("phone-whole", 390, 3200, True)):
        devtools.call("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
        for lang, query in (("ro", ""), ("en", ""),
                            ("en-bad", "&latitude=95N&year=%3Cimg%20src%3Dx%3E"),
                            ("ro-screen", "&view=screen&minAltitude=10&moon=1"),
                            ("ro-overview", "&view=overview"),
                            ("en-overview", "&view=overview"),
                            ("en-observer", "&minAltitude=10&moon=1&transit=1&twilight=civil")):
            devtools.call("Page.navigate", {"url": f"{base_url}index.html?lang={lang[:2]}{query}"})
            devtools.wait_for("document.body && document.body.dataset.ready === 'true'",
                              "page ready")
            time.sleep(0.3)
            shot = devtools.call("Page.captureScreenshot", {"format": "png"})
            (folder / f"{name}-{lang}.png").write_bytes(base64.b64decode(shot["data"]))
    devtools.call("Emulation.clearDeviceMetricsOverride")


def start_server(site: str):
    class QuietHandler(serve.Handler):
        def log_message(self, *args):
            pass

    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(chromium: str, profile: pathlib.Path):
    command = [chromium, *CHROMIUM_FLAGS, f"--user-data-dir={profile}",
               "--remote-debugging-port=0", "--window-size=1280,900"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    command.append("about:blank")
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = profile / "DevToolsActivePort"
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if port_file.exists():
            lines = port_file.read_text().split()
            if len(lines) >= 2:
                return process, f"ws://127.0.0.1:{lines[0]}{lines[1]}"
        if process.poll() is not None:
            raise Failure(f"chromium ended at start with status {process.returncode}")
        time.sleep(0.05)
    process.kill()
    raise Failure("chromium did not open its DevTools port")


def stop(process, server) -> None:
    """Chromium ended, and the page's server."""
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
    server.shutdown()
    server.server_close()


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True, help="the built page's folder")
    parser.add_argument("--native", required=True, help="the native planetvis program")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--screenshots", metavar="FOLDER", type=pathlib.Path,
                        help="only take the page's screenshots into FOLDER")
    args = parser.parse_args()

    server = start_server(args.site)
    base_url = f"http://127.0.0.1:{server.server_address[1]}/"
    # Chromium's helpers may still be writing to the profile as it is removed.
    with tempfile.TemporaryDirectory(prefix="planetvis-web-", ignore_cleanup_errors=True) as temp:
        workdir = pathlib.Path(temp)
        profile, downloads = workdir / "profile", workdir / "downloads"
        profile.mkdir()
        downloads.mkdir()
        process, url = start_chromium(args.chromium, profile)
        try:
            devtools = DevTools(url)
            target = devtools.call("Target.createTarget", {"url": "about:blank"})
            devtools.page_channel = devtools.call("Target.attachToTarget", {
                "targetId": target["targetId"], "flatten": True})["sessionId"]
            devtools.call("Browser.setDownloadBehavior", {
                "behavior": "allow", "downloadPath": str(downloads), "eventsEnabled": True},
                to_page=False)
            for domain in ("Page", "Runtime", "Log"):
                devtools.call(f"{domain}.enable")
            if args.screenshots:
                screenshots(devtools, base_url, args.screenshots)
            else:
                PageTest(devtools, base_url, downloads, server).run(args.native, workdir,
                                                                   pathlib.Path(args.site))
        except Failure as failure:
            print(f"browser test FAILED: {failure}", file=sys.stderr)
            return 1
        finally:
            stop(process, server)
    return 0


if __name__ == "__main__":
    sys.exit(main())
