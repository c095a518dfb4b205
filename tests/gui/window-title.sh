#!/usr/bin/env bash
# Starts a program on the X server in DISPLAY and waits until a window with
# the expected title is mapped, then ends the program.
set -u
program=$1 title=$2
[ -n "${DISPLAY:-}" ] || { echo "no X server (run under tests/support/with-xvfb.sh)"; exit 77; }
"$program" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
# Up to a minute: a sanitized program on a loaded machine starts slowly.
for _ in $(seq 1 600); do
  if xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\""; then
    echo "window \"$title\" is shown"
    exit 0
  fi
  kill -0 $pid 2>/dev/null || { echo "program ended early"; exit 1; }
  sleep 0.1
done
echo "no window \"$title\""
exit 1
