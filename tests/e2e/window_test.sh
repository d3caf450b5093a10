#!/usr/bin/env bash
# The window path for real: run planetvis on a virtual X server, check that its window
# shows the frame, then end the run with Enter on the console.
# Usage: window_test.sh PATH/TO/planetvis. Exits 77 (skipped) without Xvfb and its tools.
set -euo pipefail
program=$(realpath "$1")
if [ -z "${PLANETVIS_UNDER_XVFB:-}" ]; then
  for tool in xvfb-run xwd xwininfo xwdtopnm python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "window test: $tool not found" >&2; exit 77; }
  done
  export PLANETVIS_UNDER_XVFB=1
  exec xvfb-run -a -s "-noreset -screen 0 1600x1200x24" "$0" "$@"
fi
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

fail() { echo "window test: $*" >&2; [ -f stderr ] && cat stderr >&2; exit 1; }

mkfifo answers
"$program" --output diagram.png <answers >stdout 2>stderr &
pid=$!
exec 3>answers
# Enter on the title screen, then Bucharest 1993, Venus, no hatching, white frame.
printf '\n1993\n2\n44.413888\n1.7397541\n2\nn\n15\n14\n11\n12\n137\n60\n' >&3

for _ in $(seq 300); do
  grep -q ' luna = 13  :' stdout 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before the diagram was finished"
  sleep 0.1
done
grep -q ' luna = 13  :' stdout || fail "the sweep did not finish"
sleep 1

title="planetvis: Venus 1993"
xwininfo -root -tree | grep -q "\"$title\"" || fail "no window titled $title"
# Scaled by the largest whole factor that fits the 1600 x 1200 screen: 2.
size=$(xwininfo -name "$title" | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w "x" h}')
[ "$size" = 1280x960 ] || fail "the window is $size, not 1280x960"
xwd -root -silent | xwdtopnm 2>/dev/null >screen.ppm
python3 "$here/find_frame.py" screen.ppm || fail "the window does not show the frame"

printf '\n' >&3
exec 3>&-
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after Enter"
[ -s diagram.png ] || fail "no diagram.png written"
echo "window test: passed"
