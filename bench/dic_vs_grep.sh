#!/usr/bin/env bash
# Whole-process dictionary search over a million generated headwords:
# spravka-cli dict (anywhere and at the start) against grep -n -i with the
# same query, in one run.
#   grep/1251  : the same Lb.bs, byte semantics (LC_ALL=C); it folds only Latin
#                letters, so it misses a match that begins at a capital
#   grep/UTF-8 : the same headwords converted to UTF-8 (LC_ALL=C.UTF-8), which
#                folds Cyrillic and finds what spravka-cli finds
#   grep/cp1251: the same Lb.bs in a ru_RU.CP1251 locale made for the run, which
#                folds Cyrillic in 1251 as we do (the baseline of the goal)
# usage: bench/dic_vs_grep.sh [BUILD_DIR] [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/list_vs_grep.sh
make_list_book dic lb.bs "${1:-build}" "${2:-1000000}"
echo "headwords: $(wc -l <"$words"), Lb.bs: $(stat -c %s "$words") bytes"

for query in 'ра' 'ков' 'щъщ' 'а'; do
  printf '%s' "$query" | iconv -f UTF-8 -t CP1251 >"$work/query1251"
  compare_with_grep "query $query" \
    "$cli dict --anywhere --book $work/book '$query'" \
    "LC_ALL=C grep -n -i -F -f $work/query1251 $words" \
    "LC_ALL=C.UTF-8 grep -n -i -F -- '$query' $words_utf8" \
    "${grep_cp1251:+$grep_cp1251 -n -i -F -f $work/query1251 $words}"
done
for query in 'ра' 'ков' 'щъщ' 'а'; do
  printf '^%s' "$query" | iconv -f UTF-8 -t CP1251 >"$work/prefix1251"
  compare_with_grep "prefix $query" \
    "$cli dict --book $work/book '$query'" \
    "LC_ALL=C grep -n -i -f $work/prefix1251 $words" \
    "LC_ALL=C.UTF-8 grep -n -i -- '^$query' $words_utf8" \
    "${grep_cp1251:+$grep_cp1251 -n -i -f $work/prefix1251 $words}"
done
