#!/usr/bin/env bash
# Whole-process crossword search over a million generated words: spravka-cli
# cross against grep -n -i -x with the same pattern ('.' for '+'), in one run.
#   grep/1251  : the same cross.cd, byte semantics (LC_ALL=C); it folds only
#                Latin letters, so it finds the words typed in the pattern's case
#   grep/UTF-8 : the same words converted to UTF-8 (LC_ALL=C.UTF-8), which
#                folds Cyrillic and finds what spravka-cli finds
# usage: bench/cross_vs_grep.sh [BUILD_DIR] [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
count=${2:-1000000}
cli=$build/src/spravka-cli
maker=$build/bench/make-cross-book
for tool in "$cli" "$maker"; do
  [[ -x $tool ]] || { echo "missing $tool: build the default preset first" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "hyperfine is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$maker" "$work/book" "$count"
words=$work/book/Data/CFG/Cross.cd
iconv -f CP1251 -t UTF-8 "$words" | tr -d '\r' >"$work/cross-utf8.txt"
echo "words: $(wc -l <"$words"), cross.cd: $(stat -c %s "$words") bytes"

for pattern in 'К+Т+++' '+++++' 'ябл+++' '++++++++++++++++'; do
  regex=${pattern//+/.}
  # Every line of the generated cross.cd ends with CR LF: the CR belongs to the line.
  printf '%s\r\n' "$regex" | iconv -f UTF-8 -t CP1251 >"$work/regex1251"
  ours=$("$cli" cross --book "$work/book" "$pattern" | wc -l)
  g1251=$(LC_ALL=C grep -n -i -x -f "$work/regex1251" "$words" | wc -l || true)
  gutf8=$(LC_ALL=C.UTF-8 grep -n -i -x -- "$regex" "$work/cross-utf8.txt" | wc -l || true)
  echo
  echo "pattern $pattern: spravka-cli $ours lines, grep/1251 $g1251, grep/UTF-8 $gutf8"
  [[ $ours == "$gutf8" ]] || echo "warning: spravka-cli and grep/UTF-8 disagree" >&2
  hyperfine --ignore-failure --warmup 2 --runs "${RUNS:-15}" --output=pipe --style basic \
    -n "spravka-cli cross" "$cli cross --book $work/book '$pattern'" \
    -n "grep/1251" "LC_ALL=C grep -n -i -x -f $work/regex1251 $words" \
    -n "grep/UTF-8" "LC_ALL=C.UTF-8 grep -n -i -x -- '$regex' $work/cross-utf8.txt" |
    grep -v '^ *Range\|^ *$'
done
