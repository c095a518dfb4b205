#!/usr/bin/env bash
# The test drivers leave a user's state alone: with the per-user folder
# planted with undo stacks, recent lists, default layouts, obstacle settings,
# the default map and a user template, every corvan-tool resave (and the
# other core commands) and every corvan-render command leaves each file
# there byte for byte, with its inode and time, and adds none.
# Runs on an X server (with-xvfb.sh) so that the 3D scene command can draw.
set -u
tool=$1 render=$2 seeds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

data="$work/data"
mkdir -p "$data/template/map" "$data/template/module"
cp "$seeds/fuzz_undo_stack/four-edits" "$data/Undo.tmp"
cp "$seeds/fuzz_undo_stack/four-edits" "$data/Redo.tmp"
printf 'field undo' > "$data/SUndo.tmp"
printf 'field redo' > "$data/SRedo.tmp"
cp "$seeds/fuzz_recent_list/two-paths.lls" "$data/vendrel.lls"
cp "$seeds/fuzz_recent_list/two-paths.lls" "$data/Simulate.lls"
for robot in 0 1 2 3 4; do cp "$seeds/fuzz_sensor_layout/layout51.sdd" "$data/defaultsensor$robot.def"; done
cp "$seeds/fuzz_obstacle_defaults/four-sensors.def" "$data/defaultred.def"
cp "$seeds/fuzz_field_body/mixed.map" "$data/defaultmap.def"
cp "$seeds/fuzz_map_template/mixed.zqmaptempl" "$data/template/map/mine.zqmaptempl"
snapshot() { (cd "$data" && find . -printf '%p %y %s %i %T@ %m\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
before=$(snapshot)
export CORVAN_DATA_DIR="$data"

check() {
  local after
  after=$(snapshot)
  [ "$after" = "$before" ] || fail "$* changed the data folder:$(diff <(echo "$before") <(echo "$after"))"
}

program="$seeds/fuzz_program_file/two-mains-two-subs.rbt"
one="$seeds/fuzz_program_file/new-document.rbt"
field="$seeds/fuzz_field_body/mixed.map"
out="$work/out"
mkdir "$out"

for input in "$program" "$field" "$seeds/fuzz_sensor_layout/layout51.sdd" "$seeds/fuzz_map_template/mixed.zqmaptempl"; do
  "$tool" resave "$input" "$out/resaved.${input##*.}" || fail "resave $input"
  check "corvan-tool resave $input"
done
"$tool" gen-c "$program" > /dev/null || fail "gen-c"
check "corvan-tool gen-c"
"$tool" layout "$program" > /dev/null || fail "layout"
check "corvan-tool layout"
"$tool" simulate --program "$one" --robot 250,-150 --seconds 0.5 > /dev/null || fail "simulate"
check "corvan-tool simulate"

run() {
  "$render" "$@" > /dev/null 2>&1 || fail "corvan-render $*"
  check "corvan-render $*"
}
run chart "$program" "$out/chart.png"
run palette "$out/palette.png"
run dialog 5 "$out/dialog.png"
run dialog 5 "$out/dialog13.png" earlier
for name in CModThing CSetRed CLEDShowDlg CLinkMapDlg; do run field-dialog "$name" "$out/$name.png"; done
run print "$program" "$out/print.pdf"
run field "$field" "$out/field.png" --program "$one" --robot 250,-150 --seconds 0.5
run program-window "$program" "$out/window.png"
run program-window "$program" "$out/window-sub.png" --sub
run robot-builder "$out/builder.png" --all
# Mesa's driver allocations show as leaks once it is unloaded (see tests/view3d).
QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" run scene "$field" "$out/scene.png" --size 320x240 --program "$one" --robot 250,-150 --seconds 0.5
echo "the drivers left the data folder alone"
