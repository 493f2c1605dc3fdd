#!/usr/bin/env bash
# For each keyboard set-up, the group the program selects.
set -euo pipefail
probe=$1
fail=0
check() {
  local layouts=$1 expected=$2
  setxkbmap -layout "$layouts"
  # Start from group 0 so a selection is visible.
  local got
  got=$("$probe")
  if [ "$got" != "$expected" ]; then
    echo "layouts $layouts: active group $got, expected $expected" >&2
    fail=1
  else
    echo "layouts $layouts: group $got"
  fi
}
check us,ua,ru 2   # Russian wins over Ukrainian
check us,ru,ua 1
check us,ua 1      # Ukrainian when there is no Russian
check us 0         # neither: unchanged
exit $fail
