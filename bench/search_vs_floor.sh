#!/usr/bin/env bash
# `spravka-cli search` for a word that every page holds, whole processes,
# against `read-floor` (reading the same pages whole, one thread per CPU, each
# with a descriptor table of its own), run in turn in each round on a
# generated book (80,000 pages of 10 KB unless told), warm cache. Prints the
# search's time over the floor's, min/median/max over the rounds, for each
# CPU set (all, 8 cores, 1 core by default).
#
#   bench/search_vs_floor.sh [BUILD_DIR [ROUNDS]]   (default: build, 9)
#   SPRAVKA_BENCH_BOOKS=/path   where the generated books are kept (default: /tmp)
#   SPRAVKA_BENCH_PAGES=80000   SPRAVKA_BENCH_CPUS="all 0-7 5"
#   SPRAVKA_CLI=/path/to/another/spravka-cli   a second program, timed beside the first
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-9}
pages=${SPRAVKA_BENCH_PAGES:-80000}
books=${SPRAVKA_BENCH_BOOKS:-${TMPDIR:-/tmp}}
cpus_list=${SPRAVKA_BENCH_CPUS:-"all 0-7 5"}
cli="$build/src/spravka-cli"
other=${SPRAVKA_CLI:-}
floor="$build/bench/read-floor"
book="$books/spravka-book-${pages}x10240"
if [ ! -e "$book/generated" ]; then
  "$build/bench/spravka-make-book" "$book" "$pages" 10240 && echo 1 >"$book/generated"
fi

ms() {  # runs the command, prints its wall milliseconds
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

stats() {  # min median max of the numbers on standard input
  sort -g | awk '{ v[NR] = $1 } END { printf "%.2f %.2f %.2f", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %8s %8s %18s' cpus floor search "search/floor"
[ -n "$other" ] && printf ' %8s %18s' other "other/floor"
printf '\n'
for cpus in $cpus_list; do
  run=()
  [ "$cpus" != all ] && run=(taskset -c "$cpus")
  for warm in 1 2; do "${run[@]}" "$floor" "$book" >/dev/null; "${run[@]}" "$cli" search --book "$book" яблоня >/dev/null; done
  : >"$book.ratios"; : >"$book.other"; f_all=(); s_all=(); o_all=()
  for ((r = 0; r < rounds; ++r)); do
    f=$(ms "${run[@]}" "$floor" "$book")
    s=$(ms "${run[@]}" "$cli" search --book "$book" яблоня)
    f_all+=("$f"); s_all+=("$s")
    awk -v s="$s" -v f="$f" 'BEGIN { print s / f }' >>"$book.ratios"
    if [ -n "$other" ]; then
      o=$(ms "${run[@]}" "$other" search --book "$book" яблоня)
      o_all+=("$o")
      awk -v s="$o" -v f="$f" 'BEGIN { print s / f }' >>"$book.other"
    fi
  done
  fmed=$(printf '%s\n' "${f_all[@]}" | stats | cut -d' ' -f2)
  smed=$(printf '%s\n' "${s_all[@]}" | stats | cut -d' ' -f2)
  printf '%-6s %6.0fms %6.0fms %18s' "$cpus" "$(echo "$fmed / 1000" | bc -l)" "$(echo "$smed / 1000" | bc -l)" "$(stats <"$book.ratios")"
  if [ -n "$other" ]; then
    omed=$(printf '%s\n' "${o_all[@]}" | stats | cut -d' ' -f2)
    printf ' %6.0fms %18s' "$(echo "$omed / 1000" | bc -l)" "$(stats <"$book.other")"
  fi
  printf '\n'
done
rm -f "$book.ratios" "$book.other"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
