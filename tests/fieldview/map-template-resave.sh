#!/usr/bin/env bash
# corvan-tool resave on map templates: the hand-made templates of the fuzz
# seeds and the built-in ones come back byte for byte; a file with another
# header or version is refused with its message and nothing is written.
set -u
tool=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

count=0
for folder in "$@"; do
  for f in "$folder"/*.zqmaptempl; do
    [ -e "$f" ] || continue
    "$tool" resave "$f" "$work/out.zqmaptempl" || fail "resave $f"
    cmp "$f" "$work/out.zqmaptempl" || fail "resave changed $f"
    count=$((count + 1))
  done
done
[ "$count" -gt 0 ] || fail "no templates found"

printf 'Corvan Map Template' > "$work/short.zqmaptempl"
"$tool" resave "$work/short.zqmaptempl" "$work/written.zqmaptempl" 2> "$work/err"
[ $? -eq 2 ] || fail "resave of a short header did not exit 2"
[ ! -e "$work/written.zqmaptempl" ] || fail "resave of a short header wrote a file"
grep -qF "无效的文件格式" "$work/err" || fail "no message for a short header"

{ head -c 64 "$1"/mixed.zqmaptempl; printf '\2\0\0\0'; } > "$work/v2.zqmaptempl"
"$tool" resave "$work/v2.zqmaptempl" "$work/written.zqmaptempl" 2> "$work/err"
[ $? -eq 2 ] || fail "resave of version 2 did not exit 2"
grep -qF "不支持的文件版本。" "$work/err" || fail "no message for version 2"
echo "map template resave passes"
