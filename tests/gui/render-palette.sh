#!/usr/bin/env bash
# corvan-render palette: writes a picture of the requested size and refuses
# a drawer or a size it cannot draw.
set -u
render=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$render" palette "$work/p.png" --open 3 --size 163x500 || fail "palette --open 3"
size=$(od -An -tu1 -j16 -N8 "$work/p.png" | tr -s ' ')
[ "$size" = " 0 0 0 163 0 0 1 244" ] || fail "picture is not 163 by 500:$size"

for args in "--open 7" "--open x" "--size 163" "--size 0x10" "--colour red" "--open"; do
  # shellcheck disable=SC2086
  "$render" palette "$work/q.png" $args 2> /dev/null
  [ $? -eq 2 ] || fail "palette $args did not exit 2"
done
echo "corvan-render palette: ok"
