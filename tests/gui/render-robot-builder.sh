#!/usr/bin/env bash
# corvan-render robot-builder: draws the page, and refuses bad arguments.
set -u
render=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for args in "" "--all" "--robot 2 --size 800x500"; do
  # shellcheck disable=SC2086
  "$render" robot-builder "$work/page.png" $args || fail "robot-builder $args"
  [ -s "$work/page.png" ] || fail "robot-builder $args wrote nothing"
  rm -f "$work/page.png"
done
for args in "" "$work/x.png --robot 6" "$work/x.png --size 10x10" "$work/x.png --bogus"; do
  # shellcheck disable=SC2086
  "$render" robot-builder $args 2> /dev/null
  [ $? -eq 2 ] || fail "robot-builder $args did not exit 2"
done
echo "corvan-render robot-builder: ok"
