#!/usr/bin/env bash
# spravka --print-pdf: the page of a topic into a PDF file with no window,
# its body text at a readable size; a bad topic ends with status 1 and a message.
set -euo pipefail
spravka=$1 book=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX="${QTWEBENGINE_DISABLE_SANDBOX:-1}"; fi

"$spravka" --print-pdf "$out/page.pdf" --topic 2 "$book" 2>"$out/err" || { cat "$out/err" >&2; echo "exit status $?, expected 0" >&2; exit 1; }
[ -s "$out/page.pdf" ] || { echo "no PDF written" >&2; exit 1; }
pdftotext "$out/page.pdf" - | grep -q . || { echo "the PDF has no text" >&2; exit 1; }
# Word heights in points: the smallest words of the page are still body text.
smallest=$(pdftotext -bbox "$out/page.pdf" - | sed -n 's/.*yMin="\([0-9.]*\)".*yMax="\([0-9.]*\)".*/\1 \2/p' |
  awk '{ h = $2 - $1; if (min == "" || h < min) min = h } END { print min }')
echo "smallest word height: $smallest pt"
awk -v h="$smallest" 'BEGIN { exit !(h >= 7) }' || { echo "text smaller than 7 pt" >&2; exit 1; }

status=0
"$spravka" --print-pdf "$out/none.pdf" --topic 99999 "$book" 2>"$out/err" || status=$?
[ "$status" -eq 1 ] || { echo "a missing topic: status $status, expected 1" >&2; exit 1; }
grep -q "topic 99999" "$out/err" || { echo "no message for the missing topic" >&2; exit 1; }
[ ! -e "$out/none.pdf" ] || { echo "a PDF was written for a missing topic" >&2; exit 1; }
echo ok
