#!/usr/bin/env bash
# spravka --print-pdf: the page of a topic into a PDF file with no window,
# its body text at a readable size; a bad topic, or one whose page cannot be
# shown (a file the engine would save), ends with status 1 and a message.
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

# A book whose topic 1 names a file that is no page.
tiny="$out/tiny"
mkdir -p "$tiny/Data/Shared" "$tiny/Data/Information" "$tiny/Data/Cfg"
printf '[Information]\r\nvalue=Book\r\nid=T-1\r\n' >"$tiny/Data/Shared/config.ini"
printf 'Part\r\n\tFile<file=data.bin>\r\n' >"$tiny/Data/Shared/index.cfg"
for list in Lb.bs LB_1.BS cross.cd text.cd page.cd; do printf 'x\r\n' >"$tiny/Data/Cfg/$list"; done
head -c 4096 /dev/zero | tr '\0' '\1' >"$tiny/Data/Information/data.bin"
status=0
"$spravka" --print-pdf "$out/file.pdf" --topic 1 "$tiny" 2>"$out/err" || status=$?
[ "$status" -eq 1 ] || { echo "a page that cannot be shown: status $status, expected 1" >&2; exit 1; }
grep -q "the page could not be shown" "$out/err" || { cat "$out/err" >&2; echo "no message for the page that cannot be shown" >&2; exit 1; }
[ ! -e "$out/file.pdf" ] || { echo "a PDF was written for a page that cannot be shown" >&2; exit 1; }
echo ok
