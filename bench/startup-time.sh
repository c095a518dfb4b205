#!/usr/bin/env bash
# Times corvan15, corvan13 and the minimal Qt window from their start until
# their main window is mapped, side by side: one start of each in turn per
# round, so that a machine whose load changes treats all three alike. Prints
# each program's median wall time and, per round, its time over the minimal
# window's, as a median too; then the same of the processor time each had
# used when its window was mapped, which a loaded machine disturbs less. Run it with an X server in DISPLAY (no window manager),
# e.g. under tests/support/with-xvfb.sh.
# Usage: bench/startup-time.sh PROGRAM_DIR TOOL_DIR [ROUNDS]
#   PROGRAM_DIR holds corvan15 and corvan13 (out/release/bin for what a
#   user builds), TOOL_DIR window-map-time and minimal-window (the bin
#   folder of a build with benchmarks).
set -euo pipefail
programs=${1:?program folder}
tools=${2:?tool folder}
rounds=${3:-15}
[ -n "${DISPLAY:-}" ] || { echo "no X server in DISPLAY"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=(minimal corvan15 corvan13)
commands=("$tools/minimal-window" "$programs/corvan15" "$programs/corvan13")

time_once() {
  # Each start gets a fresh per-user folder, as a new user has.
  local data
  data=$(mktemp -d "$work/data.XXXX")
  CORVAN_DATA_DIR="$data" XDG_RUNTIME_DIR="$work" "$tools/window-map-time" "$1" 2>>"$work/stderr" || {
    echo "$1 did not show its window:" >&2
    cat "$work/stderr" >&2
    exit 1
  }
}

# One start of each first, not counted: the files come into the page cache.
for command in "${commands[@]}"; do time_once "$command" >/dev/null; done
for _ in $(seq "$rounds"); do
  for i in "${!names[@]}"; do time_once "${commands[$i]}" >>"$work/${names[$i]}"; done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# column COLUMN NAME: one of the two figures of each of NAME's starts.
column() { cut -d' ' -f"$1" "$work/$2"; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $rounds rounds"
for figure in 1 2; do
  [ "$figure" = 1 ] && echo "wall time, start to mapped window:" || echo "processor time used by then:"
  printf '%-9s %10s %10s %10s %14s\n' program "median ms" "min ms" "max ms" "x minimal"
  for name in "${names[@]}"; do
    ratio=$(paste <(column "$figure" "$name") <(column "$figure" minimal) | awk '{ print $1 / $2 }' | median)
    printf '%-9s %10.1f %10.1f %10.1f %14.2f\n' "$name" "$(column "$figure" "$name" | median)" \
      "$(column "$figure" "$name" | sort -g | head -n1)" "$(column "$figure" "$name" | sort -g | tail -n1)" "$ratio"
  done
done
