#!/usr/bin/env bash
# The real viewer answers state queries: a first snapshot once it is up, a
# fresh one for each SIGUSR1, and a state file asked for inside the book is
# refused with a message while the viewer runs on without writing there.
set -euo pipefail
spravka=$1 book=$2 close_window=$3
here=$(dirname "$0")
source "$here/state_query.sh"

state_start "$spravka" "$book"
state_wait '.page.busy == false and .page.location != ""' "the first page loads"
title=$(iconv -f CP1251 -t UTF-8 "$(find "$book" -ipath '*/data/shared/config.ini' | head -n1)" |
  tr -d '\r' | sed -n 's/^[[:space:]]*value[[:space:]]*=[[:space:]]*//p' | head -n1)
state_assert ".windows.Form1.title == \"$title\"" "the main window has the book's title"
state_assert '.history.len == 1 and .history.pos == 0 and .treeTopic == 0' "topic 0 is open and is the one history entry"
state_assert '.windows.Form1.widgets.SeSkinBtnBack.enabled == false' "Back is disabled"
first=$(jq -r .serial "$STATE_FILE")
for _ in 1 2 3; do state_refresh; done
[ "$(jq -r .serial "$STATE_FILE")" -eq $((first + 3)) ] || state_fail "three signals, three snapshots"
echo "ok: one snapshot per signal"
state_stop "$close_window"

# Inside the book: refused, the viewer starts anyway, nothing is written there.
copy=$(mktemp -d)
trap 'rm -rf "$copy" "$STATE_DIR"' EXIT
cp -r "$book" "$copy/book"
before=$(cd "$copy/book" && find . -type f -exec sha256sum {} + | sort)
SPRAVKA_STATE_FILE="$copy/book/Data/state.json" "$spravka" "$copy/book" 2>"$copy/stderr" &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n1)
[ -n "$window" ] || state_fail "the viewer did not start with a refused state file"
grep -q 'SPRAVKA_STATE_FILE ignored: the state file would lie in the book directory' "$copy/stderr" ||
  state_fail "no message about the refused state file: $(cat "$copy/stderr")"
echo "ok: a state file in the book is refused"
"$close_window" "$window"
status=0
wait $pid || status=$?
[ "$status" -eq 0 ] || state_fail "exit status $status, expected 0"
after=$(cd "$copy/book" && find . -type f -exec sha256sum {} + | sort)
[ "$before" = "$after" ] || state_fail "the book changed"
echo "ok: the book is unchanged"
