#!/usr/bin/env bash
# Whole-process dictionary search over a million generated headwords:
# spravka-cli dict --anywhere against grep -n -i -F with the same query, in one run.
#   grep/1251  : the same Lb.bs, byte semantics (LC_ALL=C); it folds only Latin
#                letters, so it misses a match that begins at a capital
#   grep/UTF-8 : the same headwords converted to UTF-8 (LC_ALL=C.UTF-8), which
#                folds Cyrillic and finds what spravka-cli finds
# usage: bench/dic_vs_grep.sh [BUILD_DIR] [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
count=${2:-1000000}
cli=$build/src/spravka-cli
maker=$build/bench/make-dic-book
for tool in "$cli" "$maker"; do
  [[ -x $tool ]] || { echo "missing $tool: build the default preset first" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "hyperfine is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$maker" "$work/book" "$count"
words=$work/book/Data/CFG/lb.bs
iconv -f CP1251 -t UTF-8 "$words" | tr -d '\r' >"$work/lb-utf8.txt"
echo "headwords: $(wc -l <"$words"), Lb.bs: $(stat -c %s "$words") bytes"

for query in 'ра' 'ков' 'щъщ' 'а'; do
  printf '%s' "$query" | iconv -f UTF-8 -t CP1251 >"$work/query1251"
  ours=$("$cli" dict --anywhere --book "$work/book" "$query" | wc -l)
  g1251=$(LC_ALL=C grep -n -i -F -f "$work/query1251" "$words" | wc -l || true)
  gutf8=$(LC_ALL=C.UTF-8 grep -n -i -F -- "$query" "$work/lb-utf8.txt" | wc -l || true)
  echo
  echo "query $query: spravka-cli $ours lines, grep/1251 $g1251, grep/UTF-8 $gutf8"
  [[ $ours == "$gutf8" ]] || echo "warning: spravka-cli and grep/UTF-8 disagree" >&2
  hyperfine --ignore-failure --warmup 2 --runs "${RUNS:-15}" --output=pipe --style basic \
    -n "spravka-cli dict" "$cli dict --anywhere --book $work/book '$query'" \
    -n "grep/1251" "LC_ALL=C grep -n -i -F -f $work/query1251 $words" \
    -n "grep/UTF-8" "LC_ALL=C.UTF-8 grep -n -i -F -- '$query' $work/lb-utf8.txt" |
    grep -v '^ *Range\|^ *$'
done
