#!/usr/bin/env bash
# corvan-render field-dialog: draws every field dialog, and refuses unknown
# names and bad arguments.
set -u
render=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for name in CSetThing CEditWall CEditRoad CEditSensor CModThing CModBezierThing CSetPointDlg CSetRed CCarAngle \
            CSetColor CSetLight CLEDShowDlg CSimulateMainSelectDlg CLinkMapDlg; do
  "$render" field-dialog "$name" "$work/$name.png" || fail "field-dialog $name"
  [ -s "$work/$name.png" ] || fail "field-dialog $name wrote nothing"
done
# The object dialog of a kind of each row layout, and a kind no dialog creates.
for kind in 4 16 18 24 29 31; do
  "$render" field-dialog CModThing "$work/kind.png" "$kind" || fail "field-dialog CModThing $kind"
done
# The earlier release's LED table.
"$render" field-dialog CLEDShowDlg "$work/led13.png" 1 || fail "field-dialog CLEDShowDlg 1"

for args in "CNoSuchDlg $work/x.png" "CModThing $work/x.png 32" "CModThing $work/x.png -1" "CSetRed" \
            "CSetRed $work/x.png 1 2"; do
  # shellcheck disable=SC2086
  "$render" field-dialog $args 2> /dev/null
  [ $? -eq 2 ] || fail "field-dialog $args did not exit 2"
done
echo "corvan-render field-dialog: ok"
