#!/bin/sh
# Runs the window tests on a virtual X server of an ordinary desktop's
# size. Usage: window_xvfb_test.sh PATH/TO/window_test
# Exits 77 (skipped) when xvfb-run is not installed.
set -eu
program=${1:?usage: window_xvfb_test.sh PATH/TO/window_test}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not found" >&2
  exit 77
fi
# -noreset: the server stays up between one window and the next, which would otherwise
# find it resetting after the last client left.
exec xvfb-run -a -s "-noreset -screen 0 1920x1080x24" env PLANETVIS_WINDOW_TEST=1 "$program" --gtest_filter='WindowTest.*'
