#!/usr/bin/env python3
"""The built program at a terminal that receives signals, and on an X display that goes
away under it. Usage: terminal_display_test.py PATH/TO/planetvis

The terminal is a pseudo-terminal; the display is a virtual X server of the test's own
(those tests are skipped where Xvfb is missing).
"""

import ctypes
import ctypes.util
import fcntl
import os
import resource
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest

PROGRAM = ""
# Bucharest 1993, Venus, no hatching, then the colours and the margins.
ANSWERS = b"1993\n2\n44.413888\n1.7397541\n2\nn\n15\n14\n11\n12\n137\n60\n"
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Generous: a sanitizer build is many times slower than a normal one.
TIMEOUT = 60


def environment(display=None):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    if display is not None:
        env["DISPLAY"] = display
    return env


def wait_until(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.01)


class Terminal:
    """planetvis in the foreground of a pseudo-terminal of its own, its parent a small
    session leader, so that its process group can be stopped as a shell's job can."""

    def __init__(self, workdir):
        self.master, slave = os.openpty()
        report_read, report_write = os.pipe()
        leader = os.fork()
        if leader == 0:
            try:
                os.close(self.master)
                os.close(report_read)
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                child = os.fork()
                if child == 0:
                    os.setpgid(0, 0)
                    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
                    os.tcsetpgrp(slave, os.getpid())
                    for number in (signal.SIGTTOU, signal.SIGPIPE, signal.SIGINT):
                        signal.signal(number, signal.SIG_DFL)
                    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
                    os.chdir(workdir)
                    os.dup2(slave, 0)
                    os.dup2(slave, 1)
                    errors = os.open("stderr", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
                    os.dup2(errors, 2)
                    os.execve(PROGRAM, [PROGRAM], environment())
                os.write(report_write, b"%d\n" % child)
                _, status = os.waitpid(child, 0)
                os.write(report_write, b"%d\n" % status)
            finally:
                os._exit(0)
        os.close(slave)
        os.close(report_write)
        self.leader = leader
        self.reports = os.fdopen(report_read, "rb")
        self.pid = int(self.reports.readline())
        self.shown = b""

    def drain(self):
        while select.select([self.master], [], [], 0)[0]:
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                return
            if not chunk:
                return
            self.shown += chunk

    def raw(self):
        self.drain()
        return not termios.tcgetattr(self.master)[3] & termios.ICANON

    def cooked(self):
        lflag = termios.tcgetattr(self.master)[3]
        return bool(lflag & termios.ICANON) and bool(lflag & termios.ECHO)

    def state(self):
        with open("/proc/%d/stat" % self.pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0]

    def type(self, keys):
        os.write(self.master, keys)

    def wait_status(self):
        line = b""
        deadline = time.monotonic() + TIMEOUT
        while not line and time.monotonic() < deadline:
            self.drain()
            if select.select([self.reports], [], [], 0.05)[0]:
                line = self.reports.readline()
        if not line:
            raise AssertionError("planetvis did not end")
        os.waitpid(self.leader, 0)
        return int(line)

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.close(self.master)
        self.reports.close()


class SignalsAtTheTitleScreen(unittest.TestCase):
    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="planetvis-terminal-")
        self.terminal = Terminal(self.workdir)
        self.addCleanup(shutil.rmtree, self.workdir)
        self.addCleanup(self.terminal.close)
        wait_until(self.terminal.raw, "the key read in raw mode")

    def test_quit_restores_the_terminal(self):
        os.kill(self.terminal.pid, signal.SIGQUIT)
        status = self.terminal.wait_status()
        self.assertTrue(os.WIFSIGNALED(status), "exit status %d" % os.WEXITSTATUS(status))
        self.assertEqual(os.WTERMSIG(status), signal.SIGQUIT)
        self.assertTrue(self.terminal.cooked())

    def test_stop_restores_the_terminal_and_continue_reads_the_key_raw(self):
        os.kill(self.terminal.pid, signal.SIGTSTP)
        wait_until(lambda: self.terminal.state() == "T", "the program to stop")
        self.assertTrue(self.terminal.cooked())
        os.kill(self.terminal.pid, signal.SIGCONT)
        wait_until(self.terminal.raw, "raw mode again after SIGCONT")
        # A key without Enter still goes through, unechoed: Esc ends the run.
        self.terminal.type(b"\x1b")
        status = self.terminal.wait_status()
        self.assertTrue(os.WIFEXITED(status))
        self.assertEqual(os.WEXITSTATUS(status), 0)
        self.assertTrue(self.terminal.cooked())
        self.assertNotIn(b"\x1b\r", self.terminal.shown)


class ImageOnATerminal(unittest.TestCase):
    def test_standard_output_at_a_terminal_is_refused_before_any_work(self):
        master, slave = os.openpty()
        self.addCleanup(os.close, master)
        program = subprocess.run([PROGRAM, "--output", "-"], stdin=subprocess.DEVNULL,
                                 stdout=slave, stderr=subprocess.PIPE, env=environment(),
                                 timeout=TIMEOUT)
        os.close(slave)
        shown = b""
        while select.select([master], [], [], 0)[0]:
            try:
                chunk = os.read(master, 4096)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
        self.assertEqual(program.returncode, 2, program.stderr)
        self.assertEqual(program.stderr.count(b"\n"), 1, program.stderr)
        self.assertIn(b"--output -", program.stderr)
        self.assertNotIn(PNG_SIGNATURE, shown)


def x_server():
    """A virtual X server on a free display: (process, display name)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end, "rb") as numbers:
        number = numbers.readline().strip()
    if not number:
        server.kill()
        server.wait()
        raise unittest.SkipTest("Xvfb did not start")
    return server, ":" + number.decode()


@unittest.skipUnless(shutil.which("Xvfb") and shutil.which("xwininfo"), "needs Xvfb and xwininfo")
class LostDisplay(unittest.TestCase):
    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="planetvis-display-")
        self.addCleanup(shutil.rmtree, self.workdir)
        self.server, self.display = x_server()
        self.addCleanup(self.stop_server)

    def stop_server(self):
        if self.server.poll() is None:
            self.server.kill()
        self.server.wait()

    def start(self, arguments, close_stdout=False):
        errors = open(os.path.join(self.workdir, "stderr"), "wb")
        self.addCleanup(errors.close)
        program = subprocess.Popen(
            [PROGRAM] + arguments, cwd=self.workdir, env=environment(self.display),
            stdin=subprocess.PIPE,
            stdout=subprocess.DEVNULL, stderr=errors,
            preexec_fn=(lambda: os.close(1)) if close_stdout else None)
        self.addCleanup(program.stdin.close)
        self.addCleanup(lambda: program.poll() is None and program.kill())
        program.stdin.write(b"\n" + ANSWERS)
        program.stdin.flush()
        return program

    def errors(self):
        with open(os.path.join(self.workdir, "stderr"), "rb") as text:
            return text.read().decode(errors="replace")

    def file(self, name):
        path = os.path.join(self.workdir, name)
        if not os.path.exists(path):
            return b""
        with open(path, "rb") as data:
            return data.read()

    def headless_image(self):
        """The same diagram drawn without a display, for comparison."""
        folder = os.path.join(self.workdir, "headless")
        os.mkdir(folder)
        subprocess.run([PROGRAM, "--output", "diagram.png"], cwd=folder, env=environment(),
                       input=b"\n" + ANSWERS + b"\n", stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=TIMEOUT, check=True)
        with open(os.path.join(folder, "diagram.png"), "rb") as data:
            return data.read()

    def wait_for_outputs(self, program):
        def written():
            self.assertIsNone(program.poll(), self.errors())
            return "table written to times.csv" in self.errors()
        wait_until(written, "the outputs to be written while the window is shown")

    def window_id(self):
        tree = subprocess.run(["xwininfo", "-root", "-tree"], env=environment(self.display),
                              capture_output=True, text=True, check=True).stdout
        for line in tree.splitlines():
            if '"planetvis"' in line:
                return int(line.split()[0], 16)
        self.fail("no window titled planetvis")

    def assert_lost_with_outputs_safe(self, program, message):
        status = program.wait(timeout=TIMEOUT)
        self.assertNotEqual(status, 0)
        lines = self.errors().splitlines()
        self.assertTrue(all(line.startswith("planetvis: ") for line in lines), lines)
        self.assertEqual(lines[-1], message)
        self.assertEqual(self.file("diagram.png"), self.headless_image())
        self.assertTrue(self.file("times.csv").startswith(b"date,sunrise,"))

    def test_server_killed_during_the_wait_for_enter(self):
        program = self.start(["--output", "diagram.png", "--table", "times.csv"])
        self.wait_for_outputs(program)
        self.window_id()
        self.server.kill()
        self.assert_lost_with_outputs_safe(program, "planetvis: lost the connection to the display")

    def test_window_destroyed_by_another_client_during_the_wait(self):
        program = self.start(["--output", "diagram.png", "--table", "times.csv"])
        self.wait_for_outputs(program)
        xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        connection = xlib.XOpenDisplay(self.display.encode())
        self.assertTrue(connection)
        xlib.XDestroyWindow(connection, self.window_id())
        xlib.XSync(connection, 0)
        xlib.XCloseDisplay(connection)
        self.assert_lost_with_outputs_safe(program, "planetvis: the window was destroyed")

    def test_closed_standard_output_with_a_display(self):
        # Descriptor 1 must not become the X connection: the run ends on Enter as usual.
        program = self.start(["--output", "diagram.png"], close_stdout=True)
        program.stdin.write(b"\n")
        program.stdin.close()
        self.assertEqual(program.wait(timeout=TIMEOUT), 0, self.errors())
        self.assertEqual(self.file("diagram.png"), self.headless_image())


if __name__ == "__main__":
    PROGRAM = os.path.realpath(sys.argv.pop(1))
    unittest.main(verbosity=2)
