#!/usr/bin/env bash
# Real keys in a real window, on the Russian layout the viewer makes active at
# start-up: Ctrl+D shows the dictionary dialog and Ctrl+P the print dialog.
set -euo pipefail
spravka=$1 book=$2 close_window=$3
setxkbmap -layout us,ru
title=$(iconv -f CP1251 -t UTF-8 "$(find "$book" -ipath '*/data/shared/config.ini' | head -n1)" |
  tr -d '\r' | sed -n 's/^[[:space:]]*value[[:space:]]*=[[:space:]]*//p' | head -n1)
[ -n "$title" ] || { echo "the sample book has no title" >&2; exit 1; }

"$spravka" "$book" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n1)
[ -n "$window" ] || { echo "no window titled $title" >&2; exit 1; }

# No window manager runs: give the main window the input focus by hand.
xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+Cyrillic_ve
dic=$(timeout 10 xdotool search --sync --onlyvisible --name '^Словарь$' | head -n1) || true
[ -n "$dic" ] || { echo "Ctrl+D showed no dictionary dialog" >&2; exit 1; }
echo "Ctrl+D: dictionary dialog $dic"

# Printing needs a page on screen: the first one may still be loading.
print=
for _ in 1 2 3 4 5 6 7 8 9 10; do
  xdotool windowfocus --sync "$window"
  xdotool key --window "$window" ctrl+Cyrillic_ze
  print=$(timeout 2 xdotool search --sync --onlyvisible --name '^(Print|Печать)$' | head -n1) || true
  [ -z "$print" ] || break
done
[ -n "$print" ] || { echo "Ctrl+P showed no print dialog" >&2; exit 1; }
echo "Ctrl+P: print dialog $print ($(xdotool getwindowname "$print"))"
"$close_window" "$print"

"$close_window" "$window"
status=0
wait $pid || status=$?
trap - EXIT
[ "$status" -eq 0 ] || { echo "exit status $status, expected 0" >&2; exit 1; }
