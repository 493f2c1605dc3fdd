#!/usr/bin/env bash
# The real viewer started with no argument, beside a book whose configuration
# is missing: it reports the configuration error and ends with status 255; it
# does not open the sample book installed beside the program instead.
set -euo pipefail
spravka=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
mkdir -p "$prefix/bin/Data/Shared" "$prefix/share/spravka/book/Data/Shared"
cp "$spravka" "$prefix/bin/spravka"
printf '[Information]\r\nvalue=Installed\r\nid=1\r\n' > "$prefix/share/spravka/book/Data/Shared/config.ini"

"$prefix/bin/spravka" &
pid=$!
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ошибка$' | head -n1) || true
[ -n "$box" ] || { kill $pid; echo "no error box" >&2; exit 1; }
xdotool windowfocus --sync "$box" key Return
status=0
wait $pid || status=$?
[ "$status" -eq 255 ] || { echo "exit status $status, expected 255" >&2; exit 1; }
