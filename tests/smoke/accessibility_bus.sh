#!/usr/bin/env bash
# The real viewer as a screen reader sees it: on a private session bus with
# the desktop's accessibility bus, the window's tree names the toolbar
# buttons and holds the contents tree, the lists and the page.
# Exits 77 (skipped) only when the buses cannot start.
set -euo pipefail
spravka=$1 book=$2 close_window=$3 client=$4

source "$(dirname "$0")/accessibility_buses.sh"
echo "accessibility bus: $address"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$spravka" "$book" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --class spravka | head -n1 || true)
[ -n "$window" ] || window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" . | head -n1)
[ -n "$window" ] || { echo "the viewer shows no window" >&2; exit 1; }

/usr/bin/python3 "$client" "$pid"

"$close_window" "$window"
status=0
wait $pid || status=$?
trap - EXIT
[ "$status" -eq 0 ] || { echo "exit status $status, expected 0" >&2; exit 1; }
