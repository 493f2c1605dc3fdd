# Sourced by real-window tests: start the viewer with its state query on
# (SPRAVKA_STATE_ON_STDIN, app/state_query.h) and ask it for snapshots: the
# request "json" is answered with one line of JSON, read here with jq.
# Needs bash, jq and a display.
#
#   source state_query.sh
#   state_start "$spravka" "$book"        # sets STATE_PID, waits for the first answer
#   state_wait '.page.busy == false'      # asks again until the jq test holds
#   state '.history.pos'                  # a value of a fresh snapshot
#   state_stop "$close_window"            # closes the main window, checks exit status 0

STATE_DIR=${STATE_DIR:-$(mktemp -d)}
STATE_FILE="$STATE_DIR/state.json"  # the last snapshot
STATE_PID=
STATE_TIMEOUT=${STATE_TIMEOUT:-20}
# STATE_KEEP_DIR: where the last snapshot is copied when a check fails.

state_fail() {
  echo "FAIL: $*" >&2
  if [ -s "$STATE_FILE" ] && [ -n "${STATE_KEEP_DIR:-}" ]; then
    cp "$STATE_FILE" "$STATE_KEEP_DIR/state-at-failure.json"
    echo "last snapshot: $STATE_KEEP_DIR/state-at-failure.json" >&2
  fi
  exit 1
}

# Starts the viewer; the arguments go to it. Its standard input and output
# become the query's pipes; its standard error stays the test's.
state_start() {
  local spravka=$1
  shift
  coproc STATE_VIEWER { SPRAVKA_STATE_ON_STDIN=1 exec "$spravka" "$@"; }
  STATE_PID=$STATE_VIEWER_PID
  # Own copies: bash drops the coprocess's descriptors once it ends.
  exec {STATE_TO}>&"${STATE_VIEWER[1]}" {STATE_FROM}<&"${STATE_VIEWER[0]}"
  trap 'kill "$STATE_PID" 2>/dev/null || true; rm -rf "$STATE_DIR"' EXIT
  # The first answer comes once the event loop runs.
  state_refresh
}

# Asks for a fresh snapshot and waits for it; it is then in $STATE_FILE.
state_refresh() {
  echo json >&"$STATE_TO" || state_fail "the viewer is gone"
  local line json=
  while :; do
    IFS= read -r -t "$STATE_TIMEOUT" -u "$STATE_FROM" line ||
      state_fail "no answer from the viewer within ${STATE_TIMEOUT}s"
    [ "$line" = end ] && break
    json=$line
  done
  printf '%s\n' "$json" >"$STATE_FILE"
}

# Prints a jq filter's result on a fresh snapshot.
state() {
  state_refresh
  jq -r "$@" "$STATE_FILE"
}

# Asks again and again until the jq test is true; fails after the timeout,
# naming the test and keeping what it read last.
state_wait() {
  local test=$1 what=${2:-$1}
  local deadline=$((SECONDS + STATE_TIMEOUT))
  while :; do
    state_refresh
    jq -e "$test" "$STATE_FILE" >/dev/null 2>&1 && return 0
    [ $SECONDS -lt $deadline ] || state_fail "$what (not true within ${STATE_TIMEOUT}s)"
    sleep 0.05
  done
}

# The jq test holds on a fresh snapshot, at once.
state_assert() {
  local test=$1 what=${2:-$1}
  state_refresh
  jq -e "$test" "$STATE_FILE" >/dev/null 2>&1 || state_fail "$what"
  echo "ok: $what"
}

# The centre of a geometry object ({x, y, w, h}) given by a jq path, as "X Y".
state_centre() {
  state_refresh
  jq -r "$1 | \"\\(.x + (.w / 2 | floor)) \\(.y + (.h / 2 | floor))\"" "$STATE_FILE"
}

# Closes the main window as a window manager would and checks the exit status.
state_stop() {
  local close_window=$1
  "$close_window" "$(jq -r '.windows.Form1.winId' "$STATE_FILE")"
  local status=0
  wait "$STATE_PID" || status=$?
  exec {STATE_TO}>&- {STATE_FROM}<&-
  trap 'rm -rf "$STATE_DIR"' EXIT
  [ "$status" -eq 0 ] || state_fail "exit status $status, expected 0"
}
