#!/usr/bin/env bash
# The word-forms search against the whole-word search, whole processes:
# `spravka-cli search --forms W` over `spravka-cli search --word W`, best of
# RUNS warm runs each, side by side, on the 20,000-page generated book (whose
# words inflect) and on a book whose 2,193 topics share 681 pages of 30 KB.
# Also prints how many topics each finds, and the dictionary's load alone.
#
#   bench/forms_compare.sh [BUILD_DIR]        (default: build)
#   SPRAVKA_BENCH_BOOKS=/path  where the generated books are kept (default: /tmp)
#   RUNS=7
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
books=${SPRAVKA_BENCH_BOOKS:-${TMPDIR:-/tmp}}
runs=${RUNS:-7}
cli="$build/src/spravka-cli"
make_book="$build/bench/spravka-make-book"
for tool in iconv "$cli" "$make_book"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/build.sh)" >&2; exit 1; }
done
"$cli" --version | grep -q '^word forms: /' || { echo "no Russian dictionary (scripts/deps.sh)" >&2; exit 1; }

# The best wall time of the command, in milliseconds.
best() {
  local best_ns= start end
  for _ in $(seq "$runs"); do
    start=$(date +%s%N); "$@" >/dev/null; end=$(date +%s%N)
    [ -z "$best_ns" ] || [ $((end - start)) -lt "$best_ns" ] && best_ns=$((end - start))
  done
  awk -v ns="$best_ns" 'BEGIN { printf "%.1f", ns / 1e6 }'
}

big="$books/spravka-forms-20000x10240"
if [ ! -e "$big/generated" ]; then "$make_book" "$big" 20000 10240 && echo 1 >"$big/generated"; fi
shared="$books/spravka-forms-shared-681x30720"
if [ ! -e "$shared/generated" ]; then
  "$make_book" "$shared" 681 30720
  awk 'BEGIN { for (i = 0; i < 2193; ++i) printf "Тема %d<file=p%06d.htm>\r\n", i, (i * 7919) % 681 + 1 }' |
    iconv -f UTF-8 -t CP1251 >"$shared/Data/Shared/index.cfg"
  echo 1 >"$shared/generated"
fi

printf 'Whole process, best of %s warm runs\n' "$runs"
printf '%-22s %-8s %9s %9s %7s %8s %8s\n' book query word forms ratio "topics" "topics"
printf '%-22s %-8s %9s %9s %7s %8s %8s\n' "" "" "" "" "" "word" "forms"
for book in "$big" "$shared"; do
  for q in яблоня грядки сад; do
    "$cli" search --book "$book" --word "$q" >/dev/null  # warm the cache
    w=$(best "$cli" search --book "$book" --word "$q")
    f=$(best "$cli" search --book "$book" --forms "$q")
    nw=$("$cli" search --book "$book" --word "$q" | wc -l)
    nf=$("$cli" search --book "$book" --forms "$q" | wc -l)
    awk -v b="$(basename "$book")" -v q="$q" -v w="$w" -v f="$f" -v nw="$nw" -v nf="$nf" \
      'BEGIN { printf "%-22s %-8s %7.1fms %7.1fms %7.2f %8d %8d\n", b, q, w, f, f / w, nw, nf }'
  done
done
