#!/usr/bin/env python3
"""Every signal that ends a process, sent to planetvis while it writes its files. Each
run's targets hold old bytes beforehand; a run is signalled the moment one of its
temporary files appears. Afterwards no temporary file may be left, every target must be
either its old bytes or whole, a terminal must be back in its line mode, and the process
must have ended by that very signal; the two signals the program ignores (SIGPIPE,
SIGXFSZ) must leave the run to finish. Usage: signal_grid_test.py PATH/TO/planetvis
"""

import concurrent.futures
import ctypes
import os
import resource
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

PROGRAM = ""
# Generous: a sanitizer build is many times slower than a normal one.
TIMEOUT = 120
OLD = b"old bytes\n"
PNG_END = b"IEND\xaeB`\x82"
IN_CREATE = 0x100
# Bucharest 1993, Venus, no hatching, then the colours and the margins.
ANSWERS = b"1993\n2\n44.413888\n1.7397541\n2\nn\n15\n14\n11\n12\n137\n60\n"
PLACE = ["--year", "2024", "--latitude", "44.4139N", "--longitude", "26.0963E", "--zone", "2"]
PLANETS = ["mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune"]
CITIES = ["Bucharest", "Cluj-Napoca", "Iasi", "Timisoara", "Constanta", "Craiova", "Brasov",
          "Galati", "Ploiesti", "Oradea", "Braila", "Pitesti"]

libc = ctypes.CDLL(None, use_errno=True)


def ending_signals():
    """The signals that end a process unless caught, SIGKILL and SIGSTOP aside."""
    names = ["SIGHUP", "SIGINT", "SIGQUIT", "SIGILL", "SIGTRAP", "SIGABRT", "SIGBUS", "SIGFPE",
             "SIGUSR1", "SIGSEGV", "SIGUSR2", "SIGPIPE", "SIGALRM", "SIGTERM", "SIGSTKFLT",
             "SIGXCPU", "SIGXFSZ", "SIGVTALRM", "SIGPROF", "SIGIO", "SIGPWR", "SIGSYS"]
    numbers = [getattr(signal, name) for name in names if hasattr(signal, name)]
    return numbers + list(range(signal.SIGRTMIN, signal.SIGRTMAX + 1))


IGNORED = {signal.SIGPIPE, signal.SIGXFSZ}


def environment():
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    # A sent SIGSEGV, SIGBUS or SIGFPE is no fault of the program's: the sanitizer's own
    # report of such faults would stand in the way of the signal's default action.
    env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") +
                           ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0")
    return env


def signal_name(number):
    if signal.SIGRTMIN < number <= signal.SIGRTMAX:
        return "SIGRTMIN+%d" % (number - signal.SIGRTMIN)
    return signal.Signals(number).name


class CreationWatch:
    """Tells when a file is made in a folder (inotify)."""

    def __init__(self, folder):
        self.fd = libc.inotify_init1(os.O_CLOEXEC | os.O_NONBLOCK)
        if self.fd < 0 or libc.inotify_add_watch(self.fd, folder.encode(), IN_CREATE) < 0:
            raise OSError(ctypes.get_errno(), "inotify")

    def wait_for_temporary(self, process, count):
        """Until the count-th temporary file appears; False if the process ends first."""
        seen = 0
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            if not select.select([self.fd], [], [], 0.05)[0]:
                if process.poll() is not None:
                    return False
                continue
            data = os.read(self.fd, 65536)
            while data:
                length = struct.unpack_from("iIII", data)[3]
                name = data[16:16 + length].rstrip(b"\0")
                data = data[16 + length:]
                seen += name.startswith(b".planetvis-")
                if seen >= count:
                    return True
        return False

    def close(self):
        os.close(self.fd)


def whole(path):
    with open(path, "rb") as data:
        content = data.read()
    if content == OLD:
        return "old"
    if path.endswith(".png"):
        return "whole" if content.startswith(b"\x89PNG") and content.endswith(PNG_END) else "cut"
    lines = content.split(b"\n")
    return "whole" if lines[0].startswith(b"date,") and lines[-1] == b"" and \
        len(lines) in (367, 368) else "cut"


class Run:
    """One run of the grid: its folder with old targets, the process, what it left."""

    def __init__(self, setup, number):
        self.setup, self.number = setup, number
        self.folder = tempfile.mkdtemp(prefix="planetvis-signal-")
        self.master = None

    def targets(self):
        if self.setup == "charts":
            return [p + ext for p in PLANETS for ext in (".png", ".csv")]
        if self.setup == "atlas":
            return [c + "-" + p + ".csv" for c in CITIES for p in PLANETS]
        return ["diagram.png", "times.csv"]

    def start(self):
        for name in self.targets():
            with open(os.path.join(self.folder, name), "wb") as old:
                old.write(OLD)
        errors = open(os.path.join(self.folder, "stderr"), "wb")
        common = dict(cwd=self.folder, env=environment(), stderr=errors)
        if self.setup == "charts":
            self.process = subprocess.Popen(
                [PROGRAM] + PLACE + ["--planet", "all", "--chart", "{planet}.png", "--dpi", "600",
                                     "--table", "{planet}.csv"],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, **common)
        elif self.setup == "atlas":
            with open(os.path.join(self.folder, "places.txt"), "w") as places:
                places.write("\n".join(CITIES) + "\n")
            self.process = subprocess.Popen(
                [PROGRAM, "--places", "places.txt", "--year", "2024", "--planet", "all",
                 "--method", "classic", "--table", "{place}-{planet}.csv"],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, **common)
        else:
            self.master, slave = os.openpty()
            self.process = subprocess.Popen(
                [PROGRAM, "--output", "diagram.png", "--table", "times.csv"],
                stdin=slave, stdout=slave, start_new_session=True, **common)
            os.close(slave)
        errors.close()

    def drain(self):
        while self.master is not None and select.select([self.master], [], [], 0)[0]:
            try:
                if not os.read(self.master, 4096):
                    return
            except OSError:
                return

    def raw(self):
        self.drain()
        return not termios.tcgetattr(self.master)[3] & termios.ICANON

    def wait_until(self, condition):
        deadline = time.monotonic() + TIMEOUT
        while not condition():
            if time.monotonic() > deadline or self.process.poll() is not None:
                return False
            time.sleep(0.005)
        return True

    def answer_dialogue(self):
        if not self.wait_until(self.raw):
            return False
        os.write(self.master, b"\r")
        if not self.wait_until(lambda: not self.raw()):
            return False
        os.write(self.master, ANSWERS)
        return True

    def outcome(self):
        """Runs it and signals it; a list of what went wrong, empty when nothing did."""
        watch = CreationWatch(self.folder)
        try:
            self.start()
            if self.setup == "terminal" and not self.answer_dialogue():
                return ["the dialogue did not get going"]
            # The charts' and the atlas's runs at different files of their first third (so
            # that the run is not over before the signal is sent), the dialogue's at its first.
            count = 1 if self.setup == "terminal" else 1 + self.number % (len(self.targets()) // 3)
            if not watch.wait_for_temporary(self.process, count):
                return ["no temporary file appeared: " + self.errors()]
            self.process.send_signal(self.number)
            if self.number in IGNORED and self.setup == "terminal":
                # The run goes on to its wait for Enter.
                os.write(self.master, b"\n")
            status = self.wait()
        finally:
            watch.close()
        return self.problems(status)

    def wait(self):
        deadline = time.monotonic() + TIMEOUT
        while self.process.poll() is None and time.monotonic() < deadline:
            self.drain()
            time.sleep(0.01)
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
            return None
        return self.process.returncode

    def errors(self):
        with open(os.path.join(self.folder, "stderr"), "rb") as text:
            return text.read().decode(errors="replace").strip()[-300:]

    def problems(self, status):
        states = {name: whole(os.path.join(self.folder, name)) for name in self.targets()}
        left = [name for name in os.listdir(self.folder) if name.startswith(".planetvis-")]
        # On a busy machine the run may have written its last file and ended before the
        # signal reached it: then all is whole and the run is counted apart.
        self.late = (status == 0 and self.number not in IGNORED and not left and
                     set(states.values()) == {"whole"})
        if self.late:
            return []
        problems = []
        if status is None:
            problems.append("did not end")
        elif self.number in IGNORED:
            if status != 0:
                problems.append("ignored signal, yet exit status %d: %s" % (status, self.errors()))
        elif status != -self.number:
            problems.append("ended with status %d, not by the signal: %s" % (status, self.errors()))
        if left:
            problems.append("temporary files left: %s" % left)
        cut = [name for name, state in states.items() if state == "cut"]
        if cut:
            problems.append("half-written: %s" % cut)
        if self.number in IGNORED and "old" in states.values():
            problems.append("ignored signal, yet not every file written")
        if self.master is not None:
            lflag = termios.tcgetattr(self.master)[3]
            if not (lflag & termios.ICANON and lflag & termios.ECHO):
                problems.append("the terminal was left raw")
        self.interrupted = "old" in states.values()
        return problems

    def close(self):
        if self.master is not None:
            os.close(self.master)
        shutil.rmtree(self.folder, ignore_errors=True)


def run_one(setup, number):
    run = Run(setup, number)
    try:
        problems = run.outcome()
        return setup, number, problems, getattr(run, "interrupted", False), \
            getattr(run, "late", False)
    finally:
        run.close()


class SignalGrid(unittest.TestCase):
    def test_every_ending_signal_mid_write(self):
        cases = [(setup, number) for setup in ("charts", "atlas", "terminal")
                 for number in ending_signals()]
        workers = min(8, os.cpu_count() or 1)
        with concurrent.futures.ThreadPoolExecutor(workers) as pool:
            results = list(pool.map(lambda case: run_one(*case), cases))
        failures = ["%s %s: %s" % (setup, signal_name(number), "; ".join(problems))
                    for setup, number, problems, *_ in results if problems]
        interrupted = sum(1 for result in results if result[3])
        late = sum(1 for result in results if result[4])
        print("signal grid: %d signals x %d setups = %d runs, %d with files left to write "
              "when the signal came, %d over before it came, %d faults" % (
                  len(ending_signals()), 3, len(results), interrupted, late, len(failures)),
              file=sys.stderr)
        self.assertEqual(failures, [], "\n".join(failures))
        # A few at most: a program that let such a signal pass would show here.
        self.assertLessEqual(late, len(results) // 10)


if __name__ == "__main__":
    PROGRAM = os.path.realpath(sys.argv.pop(1))
    # No core files from the signals that would leave one; the runs inherit the limit.
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    unittest.main(verbosity=2)
