#!/usr/bin/env bash
# Full-text search speed: `spravka-cli search` against `rg -c -F` and
# `grep -r -c -F` over the same pages of generated books (2,000 and 20,000
# pages of 10 KB), warm cache, both case modes, in one hyperfine run per
# case; then the viewer's later searches against its first one, in process.
# Prints tables of ratios (spravka's time divided by the other's; below 1 is faster).
#
#   bench/search_compare.sh [BUILD_DIR]        (default: build)
#   SPRAVKA_BENCH_BOOKS=/path  where the generated books are kept (default: /tmp)
#   SPRAVKA_BENCH_PAGES="2000 20000"  the book sizes
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
books=${SPRAVKA_BENCH_BOOKS:-${TMPDIR:-/tmp}}
pages_list=${SPRAVKA_BENCH_PAGES:-"2000 20000"}
cli="$build/src/spravka-cli"
make_book="$build/bench/spravka-make-book"
for tool in hyperfine rg grep iconv "$cli" "$make_book"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/deps.sh bench; scripts/build.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
latin=malus
cyrillic=яблоня
printf '%s\n' "$cyrillic" | iconv -f UTF-8 -t CP1251 >"$work/pattern1251"  # hyperfine takes UTF-8 arguments only

printf '\nFirst search, whole process (mean of hyperfine runs, warm cache)\n'
printf '%-7s %-8s %-6s %10s %10s %10s %9s %9s\n' pages query case spravka rg grep "vs rg" "vs grep"
for pages in $pages_list; do
  book="$books/spravka-book-${pages}x10240"
  if [ ! -e "$book/generated" ]; then
    "$make_book" "$book" "$pages" 10240 && echo 1 >"$book/generated"
  fi
  info="$book/Data/Information"
  for query in latin cyrillic; do
    for mode in insensitive case; do
      i=-i; ours=(); [ "$mode" = case ] && { i=; ours=(--case); }
      if [ "$query" = latin ]; then
        q=$latin; rg_cmd="rg -c -F $i $q $info"; grep_cmd="grep -r -c -F $i $q $info"
      else
        # ripgrep reads the pages as 1251; grep compares the 1251 bytes (its -i folds ASCII only there).
        q=$cyrillic; rg_cmd="rg -E windows-1251 -c -F $i $q $info"; grep_cmd="env LC_ALL=C grep -r -c -F $i -f $work/pattern1251 $info"
      fi
      csv="$work/$pages-$query-$mode.csv"
      hyperfine -N -i --style none --warmup 3 --min-runs 10 --export-csv "$csv" --output=pipe \
        "$cli search --book $book ${ours[*]} $q" "$rg_cmd" "$grep_cmd" >/dev/null 2>&1  # grep and rg end with 1 when nothing is found
      awk -F, -v p="$pages" -v q="$query" -v m="$mode" 'NR > 1 { t[NR - 1] = $2 * 1000 }
        END { printf "%-7s %-8s %-6s %8.1fms %8.1fms %8.1fms %9.2f %9.2f\n", p, q, (m == "case" ? "match" : "any"),
              t[1], t[2], t[3], t[1] / t[2], t[1] / t[3] }' "$csv"
    done
  done
done

# A book whose topics share their pages, as real ones do (2,193 topics over
# 681 pages): each page file is read once however many topics name it.
printf '\nTopics sharing pages (2,193 topics, 681 pages of 30 KB), whole process, warm cache\n'
printf '%-8s %-6s %10s %10s %9s\n' query case spravka rg "vs rg"
shared="$books/spravka-book-shared-681x30720"
if [ ! -e "$shared/generated" ]; then
  "$make_book" "$shared" 681 30720
  awk 'BEGIN { for (i = 0; i < 2193; ++i) printf "Тема %d<file=p%06d.htm>\r\n", i, (i * 7919) % 681 + 1 }' |
    iconv -f UTF-8 -t CP1251 >"$shared/Data/Shared/index.cfg"
  echo 1 >"$shared/generated"
fi
for query in latin cyrillic; do
  for mode in insensitive case; do
    i=-i; ours=(); [ "$mode" = case ] && { i=; ours=(--case); }
    if [ "$query" = latin ]; then q=$latin; rg_cmd="rg -c -F $i $q $shared/Data/Information"
    else q=$cyrillic; rg_cmd="rg -E windows-1251 -c -F $i $q $shared/Data/Information"; fi
    csv="$work/shared-$query-$mode.csv"
    hyperfine -N -i --style none --warmup 3 --min-runs 10 --export-csv "$csv" --output=pipe \
      "$cli search --book $shared ${ours[*]} $q" "$rg_cmd" >/dev/null 2>&1
    awk -F, -v q="$query" -v m="$mode" 'NR > 1 { t[NR - 1] = $2 * 1000 }
      END { printf "%-8s %-6s %8.1fms %8.1fms %9.2f\n", q, (m == "case" ? "match" : "any"), t[1], t[2], t[1] / t[2] }' "$csv"
  done
done

printf '\nLater searches against the first, in process (search_bench, all cores)\n'
bench="$build/bench/search_bench"
sizes=$(echo $pages_list | tr ' ' '|')
SPRAVKA_BENCH_BOOKS="$books" "$bench" --benchmark_filter="Search/pages:($sizes)/.*threads:0" --benchmark_format=csv \
  2>/dev/null >"$work/gbench.csv"
awk -F, '
  /^"BM_(First|Later)Search/ {
    gsub(/"/, "", $1); split($1, part, "/"); kind = part[1]; key = part[2] " " part[3];
    time[kind, key] = $3; unit = $5; if (kind == "BM_LaterSearch") { keys[key] = 1; kept[key] = $NF }
  }
  END {
    printf "%-24s %12s %12s %8s %10s\n", "book, case", "first", "later", "ratio", "kept MiB";
    for (k in keys) printf "%-24s %10.2f%s %10.2f%s %8.1f %10.1f\n", k, time["BM_FirstSearch", k], unit,
                          time["BM_LaterSearch", k], unit, time["BM_FirstSearch", k] / time["BM_LaterSearch", k], kept[k];
  }' "$work/gbench.csv" | sort
