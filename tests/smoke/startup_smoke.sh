#!/usr/bin/env bash
# The real viewer in a real window: it starts on the sample book with the
# book's title as its caption, a screenshot is kept, and closing the window
# ends the process with status 0.
set -euo pipefail
spravka=$1 book=$2 shots=$3 close_window=$4
mkdir -p "$shots"
title=$(iconv -f CP1251 -t UTF-8 "$(find "$book" -ipath '*/data/shared/config.ini' | head -n1)" |
  tr -d '\r' | sed -n 's/^[[:space:]]*value[[:space:]]*=[[:space:]]*//p' | head -n1)
[ -n "$title" ] || { echo "the sample book has no title" >&2; exit 1; }

"$spravka" "$book" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n1)
[ -n "$window" ] || { echo "no window titled $title" >&2; exit 1; }
import -window root "$shots/startup.png"
echo "screenshot: $shots/startup.png"
"$close_window" "$window"
status=0
wait $pid || status=$?
trap - EXIT
[ "$status" -eq 0 ] || { echo "exit status $status, expected 0" >&2; exit 1; }
