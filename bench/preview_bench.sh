#!/usr/bin/env bash
# Print preview against the engine's PDF of the same page, on generated pages
# of about one, five and fourteen printed sheets, A4 with 15 mm margins:
#  - time: the preview shown with its sheets (preview-probe sheets, from the
#    command) over a whole `spravka --print-pdf` process of the same topic;
#  - memory: the process tree's peak while the preview opens over its peak
#    while the engine writes the PDF (preview-probe pdf), and what stays
#    after the preview closed, over the tree before it opened.
# usage: bench/preview_bench.sh [BUILD_DIR [ROUNDS]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
rounds=${2:-5}
probe=$build/bench/preview-probe
viewer=$build/src/spravka
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export QTWEBENGINE_CHROMIUM_FLAGS=${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}
# The engine's sandbox refuses to run as root.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=${QTWEBENGINE_DISABLE_SANDBOX:-1}; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{v[NR]=$1} END {if (NR == 0) print 0; else if (NR % 2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
field() { tr ' ' '\n' | awk -F= -v k="$1" '$1 == k {print $2}'; }
now_ms() { date +%s%3N; }
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) CPUs"

for bytes in 2500 14000 42000; do
  book=$work/book$bytes
  "$build/bench/spravka-make-book" "$book" 2 "$bytes" 0 0 1 >/dev/null
  "$viewer" --print-pdf "$work/cli.pdf" --topic 1 "$book" 2>/dev/null
  sheets=$(pdfinfo "$work/cli.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}' || echo '?')
  echo "== page of $bytes bytes: $sheets sheets"
    for _ in $(seq "$rounds"); do
    start=$(now_ms)
    "$viewer" --print-pdf "$work/cli.pdf" --topic 1 "$book" 2>/dev/null
    echo $(($(now_ms) - start)) >>"$work/cli.txt"
  done
  cli=$(median <"$work/cli.txt")
  rm -f "$work"/*.txt
  for mode in pdf sheets sheets:landscape; do
    : >"$work/$mode.txt"
    for _ in $(seq "$rounds"); do
      "$probe" "$book" 1 "${mode%%:*}" "$( [ "${mode#*:}" = landscape ] && echo landscape || echo portrait)" \
        2>/dev/null >>"$work/$mode.txt"
    done
  done
  pdfPeak=$(field peak_kb <"$work/pdf.txt" | median)
  echo "spravka --print-pdf, whole process: ${cli} ms"
  for mode in pdf sheets sheets:landscape; do
    [ -s "$work/$mode.txt" ] || continue
    ms=$(field ms <"$work/$mode.txt" | median)
    peak=$(field peak_kb <"$work/$mode.txt" | median)
    base=$(field base_kb <"$work/$mode.txt" | median)
    after=$(field after_kb <"$work/$mode.txt" | median)
    echo "$mode: ${ms} ms ($(ratio "$ms" "$cli") x --print-pdf), peak $((peak / 1024)) MB" \
      "($(ratio "$peak" "$pdfPeak") x the PDF's), grown $(((peak - base) / 1024)) MB, kept after $(((after - base) / 1024)) MB"
  done
done
