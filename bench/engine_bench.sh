#!/usr/bin/env bash
# The page view on the browser engine against a bare QWebEngineView that loads
# the same page through the same scheme handler, side by side in one run:
#  1. opening a 250 KB real-style page in PageView and in the bare view, in
#     turn: Navigate to DocumentComplete (load to loadFinished), and the
#     longest and the median gap of a 5 ms timer on the GUI thread until the
#     page view has its text in (after DocumentComplete);
#  2. start-up to the first page painted, whole processes: the viewer
#     (startup-probe) on the sample book and on a generated book whose start
#     page is that page, the bare view on the same pages, an empty Qt window;
#  3. the memory of the viewer's process tree after ten pages and ten searches.
# usage: bench/engine_bench.sh [BUILD_DIR [ROUNDS]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
rounds=${2:-7}
probe=$build/bench/engine-probe
startup=$build/bench/startup-probe
sample=$here/../book
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export QTWEBENGINE_CHROMIUM_FLAGS=${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}
# The engine's sandbox refuses to run as root.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=${QTWEBENGINE_DISABLE_SANDBOX:-1}; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{v[NR]=$1} END {if (NR == 0) print 0; else if (NR % 2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
load() { echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) CPUs"; }

load
"$probe" make "$work/book" >/dev/null
page1='\Data\Information\start.htm'
page2='\Data\Information\p000001.htm'
echo "page: $(stat -c %s "$work/book/Data/Information/start.htm") bytes, Windows-1251"

echo "== 1. opening the page, $rounds rounds of two pages, PageView and the bare view in turn"
"$probe" open "$work/book" "$page1" "$page2" "$rounds" >"$work/open.txt"
for view in pageview bare; do
  open=$(awk -v v=$view '$1 == v {print $2}' "$work/open.txt" | median)
  longest=$(awk -v v=$view '$1 == v {print $3}' "$work/open.txt" | median)
  worst=$(awk -v v=$view '$1 == v {print $3}' "$work/open.txt" | sort -n | tail -1)
  gap=$(awk -v v=$view '$1 == v {print $4}' "$work/open.txt" | median)
  echo "$view: open ${open} ms (median); longest gap ${longest} ms (median of opens), ${worst} ms (worst); median gap ${gap} ms"
  if [ "$view" = pageview ]; then
    echo "pageview: the page's text in after $(awk '$1 == "pageview" {print $5}' "$work/open.txt" | median) ms (median)"
  fi
  eval "open_$view=$open longest_$view=$longest"
done
echo "open pageview/bare: $(ratio "$open_pageview" "$open_bare")  longest gap pageview/bare: $(ratio "$longest_pageview" "$longest_bare")"

echo "== 2. start-up to the first page painted, $rounds rounds, whole processes (ms)"
run() {  # label, command...: appends the whole-process wall time in ms to $work/label
  local label=$1 start end
  shift
  start=$(date +%s%N)
  "$@" >/dev/null 2>"$work/err" || { echo "FAILED: $label" >&2; cat "$work/err" >&2; return 1; }
  end=$(date +%s%N)
  echo $(((end - start) / 1000000)) >>"$work/$label"
}
for ((i = 0; i < rounds; i++)); do
  run empty "$startup" --empty
  run bare_generated "$probe" bare "$work/book" "$page1"
  run viewer_generated "$startup" "$work/book"
  run bare_sample "$probe" bare "$sample" '\Data\Information\Start.htm'
  run viewer_sample "$startup" "$sample"
done
for label in empty bare_generated viewer_generated bare_sample viewer_sample; do
  eval "m_$label=$(median <"$work/$label")"
  echo "$label: median $(eval echo \$m_$label) ms; all: $(tr '\n' ' ' <"$work/$label")"
done
for book in generated sample; do
  v=$(eval echo \$m_viewer_$book) b=$(eval echo \$m_bare_$book)
  echo "$book: viewer/bare $(ratio "$v" "$b")  viewer/empty $(ratio "$v" "$m_empty")  bare/empty $(ratio "$b" "$m_empty")"
done

echo "== 3. memory of the viewer's process tree (generated book), two runs"
for i in 1 2; do "$probe" memory "$work/book"; done
load
