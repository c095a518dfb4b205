#!/usr/bin/env bash
# corvan-render dialog: draws a property dialog at its template's size in
# either release, and refuses kinds without a dialog and bad arguments.
set -u
render=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The condition editor: 335 by 106 dialog units, 1.5 pixels each.
for release in "" earlier; do
  # shellcheck disable=SC2086
  "$render" dialog 18 "$work/if.png" $release || fail "dialog 18 $release"
  size=$(od -An -tu1 -j16 -N8 "$work/if.png" | tr -s ' ')
  [ "$size" = " 0 0 1 247 0 0 0 159" ] || fail "condition editor is not 503 by 159:$size"
done

for args in "24 $work/x.png" "1000 $work/x.png" "abc $work/x.png" "99 $work/x.png" "18" "18 $work/x.png later"; do
  # shellcheck disable=SC2086
  "$render" dialog $args 2> /dev/null
  [ $? -eq 2 ] || fail "dialog $args did not exit 2"
done
echo "corvan-render dialog: ok"
