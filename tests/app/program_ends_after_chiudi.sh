#!/usr/bin/env bash
# Starts the real program in a virtual X display, with arguments it must ignore, moves the
# focus to "&Chiudi" with the keyboard as a user would, presses Enter and expects exit code 0.
set -euo pipefail
program=$1
work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

# If the program read its arguments, "-platform offscreen" would keep its window off the display.
(cd "$work" && QT_QPA_PLATFORM=xcb exec "$program" -platform offscreen -reverse --unknown-option PBriv3.mdb) &
app_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Procedura di importazione$' | head -n 1)
xdotool windowfocus --sync "$window"
sleep 0.3
# From "&Test collegamento": the path box, "&Cerca database", three check boxes, the list,
# the articles box, then "&Chiudi" (the start button is disabled and skipped).
xdotool key --delay 30 Tab Tab Tab Tab Tab Tab Tab Tab Return

code=0
timeout 20 tail --pid="$app_pid" -f /dev/null || { echo "the program did not end after Chiudi"; exit 1; }
wait "$app_pid" || code=$?
app_pid=
[ "$code" -eq 0 ] || { echo "exit code $code, expected 0"; exit 1; }
echo "the program ended with exit code 0 after Chiudi"
