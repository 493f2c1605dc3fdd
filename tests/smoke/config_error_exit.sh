#!/usr/bin/env bash
# The real viewer on a book without a valid configuration: the error box
# appears, and after it is closed the process ends with status 255.
set -euo pipefail
spravka=$1
book=$(mktemp -d)
trap 'rm -rf "$book"' EXIT
mkdir -p "$book/Data/Shared"
printf '[Information]\r\nvalue=Test\r\n' > "$book/Data/Shared/config.ini"

"$spravka" "$book" &
pid=$!
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ошибка$' | head -n1)
[ -n "$box" ] || { kill $pid; echo "no error box" >&2; exit 1; }
xdotool windowfocus --sync "$box" key Return
status=0
wait $pid || status=$?
[ "$status" -eq 255 ] || { echo "exit status $status, expected 255" >&2; exit 1; }
