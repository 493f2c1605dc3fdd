# Sourced by real-window tests: start the viewer with its state report on and
# ask it for snapshots (JSON, read with jq). Needs bash, jq and a display.
#
#   source state_query.sh
#   state_start "$spravka" "$book"        # sets STATE_PID, waits for the first snapshot
#   state_wait '.page.busy == false'      # asks again until the jq test holds
#   state '.history.pos'                  # a value of a fresh snapshot
#   state_stop                            # closes the main window, checks exit status 0

STATE_DIR=${STATE_DIR:-$(mktemp -d)}
STATE_FILE="$STATE_DIR/state.json"
STATE_PID=
STATE_TIMEOUT=${STATE_TIMEOUT:-20}
# STATE_KEEP_DIR: where the last snapshot is copied when a check fails.

state_fail() {
  echo "FAIL: $*" >&2
  # The last snapshot outlives the run when the caller names a place for it.
  if [ -s "$STATE_FILE" ] && [ -n "${STATE_KEEP_DIR:-}" ]; then
    cp "$STATE_FILE" "$STATE_KEEP_DIR/state-at-failure.json"
    echo "last snapshot: $STATE_KEEP_DIR/state-at-failure.json" >&2
  fi
  exit 1
}

# Starts the viewer on a book; extra arguments go to it.
state_start() {
  local spravka=$1
  shift
  rm -f "$STATE_FILE"
  SPRAVKA_STATE_FILE="$STATE_FILE" "$spravka" "$@" &
  STATE_PID=$!
  trap 'kill "$STATE_PID" 2>/dev/null || true; rm -rf "$STATE_DIR"' EXIT
  local deadline=$((SECONDS + STATE_TIMEOUT))
  # The first snapshot is written once the event loop runs and SIGUSR1 is taken.
  until [ -s "$STATE_FILE" ]; do
    kill -0 "$STATE_PID" 2>/dev/null || state_fail "the viewer ended before its first snapshot"
    [ $SECONDS -lt $deadline ] || state_fail "no first snapshot within ${STATE_TIMEOUT}s"
    sleep 0.05
  done
}

# Asks for a fresh snapshot and waits for it; it is then in $STATE_FILE.
state_refresh() {
  local previous
  previous=$(jq -r '.serial' "$STATE_FILE")
  kill -USR1 "$STATE_PID" 2>/dev/null || state_fail "the viewer is gone"
  local deadline=$((SECONDS + STATE_TIMEOUT))
  # The file is replaced whole, so a new serial means a whole new snapshot.
  until [ "$(jq -r '.serial' "$STATE_FILE" 2>/dev/null)" != "$previous" ]; do
    [ $SECONDS -lt $deadline ] || state_fail "the viewer wrote no snapshot within ${STATE_TIMEOUT}s"
    sleep 0.02
  done
}

# Prints a jq filter's result on a fresh snapshot.
state() {
  state_refresh
  jq -r "$@" "$STATE_FILE"
}

# Asks again and again until the jq test is true; fails after the timeout,
# naming the test and showing what it read last.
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
  local window
  window=$(jq -r '.windows.Form1.winId' "$STATE_FILE")
  "$close_window" "$window"
  local status=0
  wait "$STATE_PID" || status=$?
  trap 'rm -rf "$STATE_DIR"' EXIT
  [ "$status" -eq 0 ] || state_fail "exit status $status, expected 0"
}
