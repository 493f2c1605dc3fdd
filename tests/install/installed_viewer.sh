#!/usr/bin/env bash
# The installed viewer started by name with no argument and no book beside
# it opens the installed sample book: its window carries the book's title.
# Closing the window ends the process with status 0.
set -euo pipefail
build=$1 cmake=$2 close_window=$3 shots=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
book=$prefix/share/spravka/book
title=$(iconv -f CP1251 -t UTF-8 "$(find "$book" -ipath '*/data/shared/config.ini' | head -n1)" |
  tr -d '\r' | sed -n 's/^[[:space:]]*value[[:space:]]*=[[:space:]]*//p' | head -n1)
[ -n "$title" ] || { echo "the installed book has no title" >&2; exit 1; }

(cd / && PATH="$prefix/bin:$PATH" exec spravka) &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$scratch"' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n1)
[ -n "$window" ] || { echo "no window titled $title" >&2; exit 1; }
mkdir -p "$shots"
import -window root "$shots/installed.png"
echo "screenshot: $shots/installed.png"
"$close_window" "$window"
status=0
wait $pid || status=$?
[ "$status" -eq 0 ] || { echo "exit status $status, expected 0" >&2; exit 1; }
