#!/usr/bin/env bash
# corvan-tool's program-file commands on the hand-made program files of the
# fuzz seeds: resaving reproduces each file, gen-c prints the pane text with
# its CR LF line ends, and a file that is no program file is refused.
set -u
tool=$1 files=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Beside the original, so that a linked field keeps its relative path. A
# file that lists a main program after a sub-program is written main
# programs first; every other file comes back byte for byte, and a written
# file always does.
for f in "$files"/*.rbt; do
  cp "$f" "$work/in.rbt"
  "$tool" resave "$work/in.rbt" "$work/out.rbt" || fail "resave $f"
  "$tool" resave "$work/out.rbt" "$work/again.rbt" || fail "resave of resaved $f"
  cmp "$work/out.rbt" "$work/again.rbt" || fail "resave changed resaved $f"
  [ "$(basename "$f")" = main-after-sub.rbt ] && continue
  cmp "$f" "$work/out.rbt" || fail "resave changed $f"
done
cp "$files/main-after-sub.rbt" "$work/in.rbt"
"$tool" resave "$work/in.rbt" "$work/reordered.rbt" || fail "resave main-after-sub.rbt"
cmp -s "$work/in.rbt" "$work/reordered.rbt" && fail "main-after-sub.rbt kept its order"

printf 'void sub1(){\r\n}\r\nint main(void){\r\n init_devices();\r\n sub1();\t//代码段\r\n}\r\n' > "$work/expected"
"$tool" gen-c "$files/main-after-sub.rbt" --main 2 --model 0 > "$work/text" || fail "gen-c of main-after-sub.rbt"
cmp "$work/expected" "$work/text" || fail "gen-c text of main-after-sub.rbt"

printf 'int main(void){\r\n init_devices();\r\n}\r\n' > "$work/expected"
"$tool" gen-c "$files/new-document.rbt" > "$work/text" || fail "gen-c"
cmp "$work/expected" "$work/text" || fail "gen-c text"

printf 'void sub1(){\r\n}\r\nint main(void){\r\n init_devices();\r\n sub1();\t//代码段\r\n}\r\n' > "$work/expected"
"$tool" gen-c "$files/five-mains.rbt" --main 5 --model 0 > "$work/text" || fail "gen-c --main 5"
cmp "$work/expected" "$work/text" || fail "gen-c --main 5 text"

"$tool" gen-c "$files/five-mains.rbt" --main 6 > /dev/null 2>&1 && fail "gen-c accepted main program 6"

printf '\1\0\0\0\0\0\0\0' > "$work/bad.rbt"
"$tool" resave "$work/bad.rbt" "$work/written.rbt" 2> "$work/err"
[ $? -eq 2 ] || fail "resave of a bad file did not exit 2"
[ ! -e "$work/written.rbt" ] || fail "resave of a bad file wrote a file"
grep -qF "无法识别的文件格式。" "$work/err" || fail "no message for a bad file"
"$tool" gen-c "$work/bad.rbt" > "$work/text" 2> /dev/null
[ $? -eq 2 ] && [ ! -s "$work/text" ] || fail "gen-c of a bad file"
echo "program commands pass"
