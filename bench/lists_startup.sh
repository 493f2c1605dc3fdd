#!/usr/bin/env bash
# The viewer's start to its first page, and its resident memory once the
# lists are in, on a generated book whose crossword and dictionary lists hold
# a million entries each, against the same book with its small lists, run in
# turn each round (startup-probe, offscreen). Prints min/median/max of the
# start over the small-list book's and of the memory added over the list
# files' bytes.
#
#   bench/lists_startup.sh [BUILD_DIR [ROUNDS]]   (default: build, 9)
#   SPRAVKA_BENCH_BOOKS=/path   where the generated books are kept (default: /tmp)
#   SPRAVKA_BENCH_LISTS=1000000 entries in each list set
#   SPRAVKA_PROBE=/path/to/another/startup-probe   a second build, timed beside the first
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-9}
count=${SPRAVKA_BENCH_LISTS:-1000000}
books=${SPRAVKA_BENCH_BOOKS:-${TMPDIR:-/tmp}}
probe="$build/bench/startup-probe"
other=${SPRAVKA_PROBE:-}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export QTWEBENGINE_CHROMIUM_FLAGS=${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}
# The engine's sandbox refuses root.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=${QTWEBENGINE_DISABLE_SANDBOX:-1}; fi
small="$books/spravka-lists-small"
large="$books/spravka-lists-$count"
if [ ! -e "$large/generated" ]; then
  rm -rf "$small" "$large" "$large.lists"
  "$build/bench/spravka-make-book" "$small" 2000 2048 100 0 1 >/dev/null  # topic 0 a page
  cp -r "$small" "$large"
  "$build/bench/make-list-book" cross "$large.lists" "$count"
  "$build/bench/make-list-book" dic "$large.lists" "$count"
  # Under the names the book has, so that no name is found twice.
  for pair in cross.cd:Cross.cd text.cd:Text.CD page.cd:page.cd Lb.bs:lb.bs LB_1.BS:LB_1.bs; do
    cp "$large.lists/Data/CFG/${pair#*:}" "$large/Data/Cfg/${pair%%:*}"
  done
  rm -rf "$large.lists"
  echo 1 >"$large/generated"
fi
list_bytes=$(cat "$large"/Data/Cfg/* | wc -c)

stats() {  # min median max of the numbers on standard input
  sort -g | awk '{ v[NR] = $1 } END { printf "%.2f %.2f %.2f", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

measure() {  # PROBE: prints its rows "start_ratio memory_ratio small_ms large_ms"
  local p=$1 s l
  "$p" "$small" >/dev/null 2>&1; "$p" "$large" >/dev/null 2>&1
  for ((r = 0; r < rounds; ++r)); do
    read -r s_ms s_kb < <(timeout 120 "$p" "$small" 2>/dev/null)
    read -r l_ms l_kb < <(timeout 120 "$p" "$large" 2>/dev/null)
    awk -v sm="$s_ms" -v lm="$l_ms" -v sk="$s_kb" -v lk="$l_kb" -v b="$list_bytes" \
      'BEGIN { printf "%.3f %.3f %d %d %d %d\n", lm / sm, (lk - sk) * 1024 / b, sm, lm, sk, lk }'
  done
}

report() {  # NAME PROBE
  local rows
  rows=$(measure "$2")
  printf '%-8s start/small %18s   added/list-bytes %18s   small %s ms, large %s ms; RSS %s / %s MB\n' "$1" \
    "$(cut -d' ' -f1 <<<"$rows" | stats)" "$(cut -d' ' -f2 <<<"$rows" | stats)" \
    "$(cut -d' ' -f3 <<<"$rows" | stats | cut -d' ' -f2)" "$(cut -d' ' -f4 <<<"$rows" | stats | cut -d' ' -f2)" \
    "$(cut -d' ' -f5 <<<"$rows" | awk '{ print $1 / 1024 }' | stats | cut -d' ' -f2)" \
    "$(cut -d' ' -f6 <<<"$rows" | awk '{ print $1 / 1024 }' | stats | cut -d' ' -f2)"
}

echo "list files: $((list_bytes / 1024 / 1024)) MB; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
report this "$probe"
[ -n "$other" ] && report other "$other"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
