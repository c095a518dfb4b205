#!/usr/bin/env bash
# corvan-render field: draws a field file, with robots after a short run of
# a program, and refuses what it cannot draw.
set -u
render=$1 fields=$2 programs=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
size() { od -An -tu4 --endian=big -j16 -N8 "$1" | tr -s ' '; }

"$render" field "$fields/mixed.map" "$work/a.png" || fail "field"
"$render" field "$fields/mixed.map" "$work/b.png" --zoom 10 || fail "field --zoom 10"
read -r w h <<< "$(size "$work/a.png")"
[ "$w" -eq 1024 ] && [ "$h" -eq 768 ] || fail "a field of $w by $h"
cmp -s "$work/a.png" "$work/b.png" && fail "zoom 10 draws the same as zoom 5"
"$render" field "$fields/empty.map" "$work/c.png" --program "$programs/new-document.rbt" \
  --robot 250,-150,90 --seconds 1 || fail "a run of one robot"
# A program that does not pass the start check does not run.
"$render" field "$fields/empty.map" "$work/d.png" --program "$programs/two-mains-two-subs.rbt" \
  --robot 100,-100 --robot 250,-150,90 --seconds 1 2> /dev/null
[ $? -eq 2 ] || fail "a program with unrecognised statements ran"

one="$programs/new-document.rbt"
for args in "--zoom 2" "--zoom 11" "--zoom x" "--robot 1,2" "--program $one" "--program $one --robot 100,-100 --robot 200,-100" \
            "--program $one --robot 1,-1" "--program $one --robot 100" "--seconds" "--colour red"; do
  # shellcheck disable=SC2086
  "$render" field "$fields/empty.map" "$work/d.png" $args 2> /dev/null
  [ $? -eq 2 ] || fail "field $args did not exit 2"
done
printf 'not a field' > "$work/bad.map"
"$render" field "$work/bad.map" "$work/d.png" 2> /dev/null
[ $? -eq 2 ] || fail "a file that is no field did not exit 2"
[ ! -e "$work/d.png" ] || fail "a refused field wrote a picture"
echo "corvan-render field: ok"
