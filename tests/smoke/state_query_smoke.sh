#!/usr/bin/env bash
# The real viewer answers its state query: "json" gets one line of JSON,
# any other line the "key=value" lines, each answer closed by "end"; the end
# of its input leaves the viewer running.
set -euo pipefail
spravka=$1 book=$2 close_window=$3
here=$(dirname "$0")
source "$here/state_query.sh"

title=$(iconv -f CP1251 -t UTF-8 "$(find "$book" -ipath '*/data/shared/config.ini' | head -n1)" |
  tr -d '\r' | sed -n 's/^[[:space:]]*value[[:space:]]*=[[:space:]]*//p' | head -n1)
[ -n "$title" ] || state_fail "the sample book has no title"

state_start "$spravka" "$book"
state_wait '.page.busy == false and .page.location != ""' "the first page loads"
state_assert ".windows.Form1.title == \"$title\"" "the main window has the book's title"
state_assert '.history.len == 1 and .history.pos == 0 and .treeTopic == 0' "topic 0 is open and is the one history entry"
state_assert '.windows.Form1.widgets.SeSkinBtnBack.enabled == false' "Back is disabled"

echo state >&"$STATE_TO"
answer=()
while IFS= read -r -t "$STATE_TIMEOUT" -u "$STATE_FROM" line && [ "$line" != end ]; do answer+=("$line"); done
printf '%s\n' "${answer[@]}" | grep -qx "title=$title" || state_fail "no title line in: ${answer[*]}"
printf '%s\n' "${answer[@]}" | grep -qx 'shown=1' || state_fail "no shown=1 line in: ${answer[*]}"
echo "ok: another request gets the key=value lines"

# The input ends: no more answers, and the window still runs and closes.
window=$(jq -r '.windows.Form1.winId' "$STATE_FILE")
exec {STATE_TO}>&-
xdotool getwindowname "$window" | grep -qx "$title" || state_fail "the window went with the input"
kill -0 "$STATE_PID" || state_fail "the viewer ended with its input"
echo "ok: the viewer runs on after its input ends"
"$close_window" "$window"
status=0
wait "$STATE_PID" || status=$?
trap 'rm -rf "$STATE_DIR"' EXIT
[ "$status" -eq 0 ] || state_fail "exit status $status, expected 0"
