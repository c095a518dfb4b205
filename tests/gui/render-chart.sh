#!/usr/bin/env bash
# corvan-render chart: draws a program of a file whole, twice as large at
# zoom 20, and refuses what it cannot draw.
set -u
render=$1 files=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
size() { od -An -tu4 --endian=big -j16 -N8 "$1" | tr -s ' '; }

"$render" chart "$files/two-mains-two-subs.rbt" "$work/a.png" || fail "chart"
"$render" chart "$files/two-mains-two-subs.rbt" "$work/b.png" --zoom 20 --program 3 || fail "chart --zoom 20 --program 3"
"$render" chart "$files/two-mains-two-subs.rbt" "$work/c.png" --program 3 || fail "chart --program 3"
read -r w1 h1 <<< "$(size "$work/c.png")"
read -r w2 h2 <<< "$(size "$work/b.png")"
[ "$w1" -gt 100 ] && [ "$h1" -gt 100 ] || fail "a chart of $w1 by $h1"
[ "$w2" -eq $((2 * w1)) ] && [ "$h2" -eq $((2 * h1)) ] || fail "zoom 20 gives $w2 by $h2 for $w1 by $h1"

for args in "--program 4" "--zoom 0" "--zoom x" "--program" "--colour red"; do
  # shellcheck disable=SC2086
  "$render" chart "$files/two-mains-two-subs.rbt" "$work/d.png" $args 2> /dev/null
  [ $? -eq 2 ] || fail "chart $args did not exit 2"
done
printf 'not a program' > "$work/bad.rbt"
"$render" chart "$work/bad.rbt" "$work/d.png" 2> /dev/null
[ $? -eq 2 ] || fail "a file that is no program did not exit 2"
[ ! -e "$work/d.png" ] || fail "a refused chart wrote a picture"
echo "corvan-render chart: ok"
