#!/usr/bin/env bash
# Whole-process crossword search over a million generated words: spravka-cli
# cross against grep -n -i -x with the same pattern ('.' for '+'), in one run.
#   grep/1251  : the same cross.cd, byte semantics (LC_ALL=C); it folds only
#                Latin letters, so it finds the words typed in the pattern's case
#   grep/UTF-8 : the same words converted to UTF-8 (LC_ALL=C.UTF-8), which
#                folds Cyrillic and finds what spravka-cli finds
#   grep/cp1251: the same cross.cd in a ru_RU.CP1251 locale made for the run,
#                which folds Cyrillic in 1251 as we do (the baseline of the goal)
# usage: bench/cross_vs_grep.sh [BUILD_DIR] [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/list_vs_grep.sh
make_list_book cross Cross.cd "${1:-build}" "${2:-1000000}"
echo "words: $(wc -l <"$words"), cross.cd: $(stat -c %s "$words") bytes"

for pattern in 'К+Т+++' '+++++' 'ябл+++' '++++++++++++++++'; do
  regex=${pattern//+/.}
  # Every line of the generated cross.cd ends with CR LF: the CR belongs to the line.
  printf '%s\r\n' "$regex" | iconv -f UTF-8 -t CP1251 >"$work/regex1251"
  compare_with_grep "pattern $pattern" \
    "$cli cross --book $work/book '$pattern'" \
    "LC_ALL=C grep -n -i -x -f $work/regex1251 $words" \
    "LC_ALL=C.UTF-8 grep -n -i -x -- '$regex' $words_utf8" \
    "${grep_cp1251:+$grep_cp1251 -n -i -x -f $work/regex1251 $words}"
done
