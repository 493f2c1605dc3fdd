#!/usr/bin/env bash
# The page on screen as a screen reader reads it, on a private session bus
# with the desktop's accessibility bus: the start page's first paragraph
# comes through, whether assistive technology is announced by Qt's switch
# (QT_LINUX_ACCESSIBILITY_ALWAYS_ON) or by the bus's IsEnabled, as a desktop
# sets it when a screen reader starts. Exits 77 (skipped) only when the buses
# cannot start.
set -euo pipefail
spravka=$1 book=$2 close_window=$3 client=$4
first_words="Эта книга — небольшой справочник"

source "$(dirname "$0")/accessibility_buses.sh"

set_enabled() {
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled "<$1>" >/dev/null
}

run_case() {
  local name=$1
  shift
  echo "== $name"
  env "$@" "$spravka" "$book" &
  local pid=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" . | head -n1 || true)
  if [ -z "$window" ]; then
    kill $pid 2>/dev/null || true
    echo "the viewer shows no window" >&2
    return 1
  fi
  local result=0
  /usr/bin/python3 "$client" "$pid" "$first_words" || result=1
  "$close_window" "$window"
  wait $pid || result=1
  return $result
}

failed=0
set_enabled false
run_case "Qt's accessibility switch" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 || failed=1
set_enabled true
run_case "the accessibility bus enabled" -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON || failed=1
set_enabled false
exit $failed
