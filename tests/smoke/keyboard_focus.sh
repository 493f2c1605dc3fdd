#!/usr/bin/env bash
# The real viewer with two layouts, us and ru: ru while its window has the
# focus, the reader's us again when another program has it, ru again on
# return, and us after the viewer is closed.
set -euo pipefail
spravka=$1 book=$2 probe=$3 close_window=$4
setxkbmap -layout us,ru
"$probe" lock 0

# Waits until the active group is the one expected (the viewer reacts to
# focus changes through its event loop).
expect_group() {
  local want=$1 what=$2 got deadline=$((SECONDS + 20))
  while got=$("$probe" group) && [ "$got" != "$want" ]; do
    [ $SECONDS -lt $deadline ] || { echo "FAIL: $what: group $got, expected $want" >&2; exit 1; }
    sleep 0.05
  done
  echo "ok: $what (group $got)"
}

coproc OTHER { exec "$probe" window; }
other_pid=$OTHER_PID
read -r -t 20 -u "${OTHER[0]}" other || { echo "the other program shows no window" >&2; exit 1; }

"$spravka" "$book" &
viewer=$!
trap 'kill $viewer $other_pid 2>/dev/null || true' EXIT
# The viewer's window is looked up afresh for each focus: while the viewer
# starts, a window found a moment ago may already be gone (BadWindow).
focus_viewer() {
  local deadline=$((SECONDS + 30))
  until window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$viewer" --class spravka | head -n1) &&
    [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || { echo "FAIL: the viewer shows no window that takes the focus" >&2; exit 1; }
  done
}

focus_viewer
expect_group 1 "the viewer has the focus: Russian"
xdotool windowfocus --sync "$other"
expect_group 0 "another program has the focus: the reader's layout"
focus_viewer
expect_group 1 "back in the viewer: Russian again"

"$close_window" "$window"
status=0
wait $viewer || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status" >&2; exit 1; }
got=$("$probe" group)
[ "$got" = 0 ] || { echo "FAIL: after the viewer ended: group $got, expected 0" >&2; exit 1; }
echo "ok: the viewer ended: the reader's layout (group $got)"
