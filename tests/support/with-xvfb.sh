#!/usr/bin/env bash
# Runs a command on a private Xvfb server of its own, so that tests needing a
# real X display depend on no server outside the test. The server picks a free
# display number itself, and does not reset when its last client goes: a
# client that connects while the server resets is dropped, and the probe
# below and the tests' own polling clients come and go all the time.
# When no usable server can be had here, the test is reported as skipped (77)
# with what the server said, not as a program fault; when the command fails,
# the server's words follow its own.
set -u
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }
work=$(mktemp -d) || exit 1
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
report() {
  echo "$1"
  echo "--- Xvfb said:"
  cat "$work/xvfb.log"
  exit 77
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 1 600); do
  grep -q '^[0-9]' "$work/display" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || report "Xvfb ended before it was ready"
  sleep 0.1
done
grep -q '^[0-9]' "$work/display" 2>/dev/null || report "Xvfb was not ready after 60 s"
export DISPLAY=":$(head -n1 "$work/display")"
unset XAUTHORITY
xwininfo -root >/dev/null 2>"$work/probe" || report "no connection to $DISPLAY: $(cat "$work/probe")"

"$@"
status=$?
if [ $status -ne 0 ]; then
  kill -0 "$server" 2>/dev/null || echo "the X server at $DISPLAY has ended"
  echo "--- Xvfb said:"
  cat "$work/xvfb.log"
fi
exit $status
