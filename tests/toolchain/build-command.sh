#!/usr/bin/env bash
# corvan-tool build on a hand-made program file: the four build files and
# main.hex arrive in the output folder, the result text is printed, and the
# work folder is gone afterwards. Skipped without the AVR tool chain.
set -u
tool=$1 files=$2
command -v make > /dev/null && command -v avr-gcc > /dev/null || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export TMPDIR=$work/tmp
mkdir "$TMPDIR"

for model in 0 2; do
  out=$work/out$model
  "$tool" build "$files/two-mains-two-subs.rbt" --model $model --out "$out" --main 2 > "$work/said" 2> "$work/make" \
    || fail "build for model $model"
  [ "$(cat "$work/said")" = "编译成功!" ] || fail "result text: $(cat "$work/said")"
  for f in makefile library.c library.h main.c main.hex; do [ -s "$out/$f" ] || fail "no $f for model $model"; done
  head -c 23 "$out/main.c" | cmp - <(printf '#include "library.h"\r\n ') || fail "include line"
  grep -q "avr-gcc" "$work/make" || fail "no make output"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "work folder left behind"
done
head -c 28 "$work/out0/library.h" | cmp - <(printf '#define DEV_SELECT_5PORT \r\n ') || fail "model 0 define line"
grep -q "atmega64" "$work/out2/makefile" || fail "model 2 makefile"

"$tool" build "$files/two-mains-two-subs.rbt" --model 3 --out "$work/x" 2> /dev/null; [ $? -eq 2 ] || fail "model 3 accepted"
"$tool" build "$files/two-mains-two-subs.rbt" --model 0 2> /dev/null; [ $? -eq 2 ] || fail "no --out accepted"
"$tool" build "$files/two-mains-two-subs.rbt" --model 0 --out "$work/x" --main 3 2> /dev/null
[ $? -eq 2 ] || fail "main program 3 accepted"

PATH=/nonexistent "$tool" build "$files/two-mains-two-subs.rbt" --model 0 --out "$work/x" > "$work/said"
[ $? -eq 1 ] && [ "$(cat "$work/said")" = "编译失败!找不到winavr。" ] || fail "missing tool chain"
echo "build command passes"
