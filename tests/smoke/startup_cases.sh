#!/usr/bin/env bash
# One table of start-up and end cases of the real viewer: as root with and
# without --no-sandbox, without a display (X11 and Wayland), --print-pdf
# without one, and SIGTERM, SIGHUP and SIGINT to the open window. Each row
# checks the exit status, what stderr says, that no private temporary folder
# is left behind, and for the signals that the reader's keyboard group
# comes back. Runs under with_xvfb.sh.
set -euo pipefail
spravka=$1 book=$2 probe=$3
scratch=$(mktemp -d)
viewer=
trap '[ -z "$viewer" ] || kill -KILL $viewer 2>/dev/null || true; rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR=$scratch/runtime  # Qt's complaint about a missing one is not ours
mkdir -m 700 "$XDG_RUNTIME_DIR"
export TMPDIR=$scratch/tmp
mkdir "$TMPDIR"
fail=0
problem() { echo "FAIL: $*" >&2; fail=1; }
setxkbmap -layout us,ru
"$probe" lock 0

root_line="spravka: the page engine's sandbox cannot run as root: run spravka as a normal user, or give --no-sandbox to run it without the sandbox"
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
sandbox_on=(env -u QTWEBENGINE_DISABLE_SANDBOX)

# What every row checks at its end: no folder of ours left in the temporary folder.
left_behind() {
  local left
  left=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'spravka-*' | head -n1)
  if [ -n "$left" ]; then
    problem "$1: left behind $left"
    rm -rf "$TMPDIR"/spravka-*
  fi
}

# row STATUS STDERR-LINE ARGV...: a start that ends by itself; STDERR-LINE is
# the first line of ours on stderr ("" for none, a trailing * for a prefix),
# and with status 1 the only line there.
row() {
  local want_status=$1 want_err=$2
  shift 2
  local status=0
  timeout 120 "$@" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  local ours
  ours=$(grep -m1 '^spravka' "$scratch/err" || true)
  if [ "$status" -ne "$want_status" ]; then
    problem "$*: exit status $status, expected $want_status ($(head -c 300 "$scratch/err"))"
  elif [ -z "$want_err" ] && [ -n "$ours" ]; then
    problem "$*: stderr says: $ours"
  elif [ "$status" -eq 1 ] && [ -n "$want_err" ] && [ "$(wc -l <"$scratch/err")" -ne 1 ]; then
    problem "$*: stderr is not one line: $(head -c 300 "$scratch/err")"
  elif [ "${want_err%\*}" != "$want_err" ] && [[ "$ours" != "${want_err%\*}"* ]]; then
    problem "$*: stderr says '$ours', expected '$want_err'"
  elif [ -n "$want_err" ] && [ "${want_err%\*}" = "$want_err" ] && [ "$ours" != "$want_err" ]; then
    problem "$*: stderr says '$ours', expected '$want_err'"
  else
    echo "ok: $* -> $status${ours:+, $ours}"
  fi
  left_behind "$*"
}

# Waits at most 30 s for the viewer to end; its exit status in $status.
wait_end() {
  local deadline=$((SECONDS + 30))
  while kill -0 $viewer 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  if kill -0 $viewer 2>/dev/null; then
    problem "$1: the viewer is still running"
    kill -KILL $viewer
  fi
  status=0
  wait $viewer || status=$?
  viewer=
}

# Waits until the active keyboard group is the one expected.
expect_group() {
  local want=$1 what=$2 got deadline=$((SECONDS + 20))
  while got=$("$probe" group) && [ "$got" != "$want" ]; do
    [ $SECONDS -lt $deadline ] || { problem "$what: keyboard group $got, expected $want"; return; }
    sleep 0.05
  done
}

# signal_row NAME STATUS ARGV...: the viewer opens its window and has the
# focus (the Russian group), gets the signal, and ends as a close does.
signal_row() {
  local signal=$1 want_status=$2
  shift 2
  # A background job of a script starts with SIGINT ignored, which the viewer keeps ignoring.
  env --default-signal=INT,HUP,TERM "$@" >"$scratch/out" 2>"$scratch/err" </dev/null &
  viewer=$!
  local window="" deadline=$((SECONDS + 60))
  until window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$viewer" --class spravka | head -n1) &&
    [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || { problem "SIG$signal: the viewer shows no window"; kill -KILL $viewer; viewer=; return; }
  done
  expect_group 1 "SIG$signal: the viewer has the focus"
  # The private temporary folder exists while the viewer runs.
  [ -n "$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'spravka-*')" ] || problem "SIG$signal: no temporary folder while running"
  kill -"$signal" $viewer
  local status
  wait_end "SIG$signal"
  local ours
  ours=$(grep '^spravka' "$scratch/err" || true)
  if [ "$status" -ne "$want_status" ]; then
    problem "SIG$signal: exit status $status, expected $want_status ($(head -c 300 "$scratch/err"))"
  elif [ -n "$ours" ]; then
    problem "SIG$signal: stderr says: $ours"
  else
    echo "ok: SIG$signal -> $status"
  fi
  local group
  group=$("$probe" group)
  [ "$group" = 0 ] || problem "SIG$signal: after the end the keyboard group is $group, not the reader's 0"
  left_behind "SIG$signal"
}

# box_row WHAT STATUS BOOK ACT: the showing sequence holds a message box
# open; ACT ("answer" or a signal) ends it.
box_row() {
  local what=$1 want_status=$2 box_book=$3 act=$4
  env --default-signal=INT,HUP,TERM "$spravka" "$box_book" >"$scratch/out" 2>"$scratch/err" </dev/null &
  viewer=$!
  local box
  box=$(timeout 30 xdotool search --sync --onlyvisible --pid "$viewer" | head -n1) || true
  if [ -z "$box" ]; then
    problem "$what: no message box"
    kill -KILL $viewer
    viewer=
    return
  fi
  if [ "$act" = answer ]; then
    xdotool windowfocus --sync "$box" key Return
  else
    kill -"$act" $viewer
  fi
  local status
  wait_end "$what"
  [ "$status" -eq "$want_status" ] && echo "ok: $what -> $status" ||
    problem "$what: exit status $status, expected $want_status ($(head -c 300 "$scratch/err"))"
  left_behind "$what"
}

# A book without a valid configuration: its error box, then status 255.
badconfig=$scratch/badconfig
mkdir -p "$badconfig/Data/Shared"
printf '[Information]\r\nvalue=Test\r\n' >"$badconfig/Data/Shared/config.ini"
# A book whose contents file has a report on each of three lines: a box for
# each, then one for the missing lists.
reports=$scratch/reports
mkdir -p "$reports/Data/Shared"
printf '[Information]\r\nvalue=Test\r\nid=1\r\n' >"$reports/Data/Shared/config.ini"
printf '\t\tA\r\nB\r\n\t\tC\r\nD\r\n\t\tE\r\n' >"$reports/Data/Shared/index.cfg"

if [ "$(id -u)" -eq 0 ]; then
  row 1 "$root_line" "${sandbox_on[@]}" "$spravka" "$book"
  row 1 "$root_line" "${sandbox_on[@]}" "$spravka" --print-pdf "$scratch/a.pdf" "$book"
  row 1 "spravka: no display: neither DISPLAY nor WAYLAND_DISPLAY is set" "${sandbox_on[@]}" "${nodisplay[@]}" "$spravka" "$book"
  row 2 "spravka: Unknown option 'bogus'." "${sandbox_on[@]}" "$spravka" --bogus "$book"  # a refusal comes first
  row 0 "" "${sandbox_on[@]}" "$spravka" --no-sandbox --version
  row 0 "" "${sandbox_on[@]}" "$spravka" --no-sandbox --print-pdf "$scratch/c.pdf" "$book"
  [ -s "$scratch/c.pdf" ] || problem "--no-sandbox --print-pdf as root wrote no PDF"
  signal_row TERM 0 "${sandbox_on[@]}" "$spravka" --no-sandbox "$book"
else
  echo "not root: the root rows are left out"
fi
row 1 "spravka: no display: neither DISPLAY nor WAYLAND_DISPLAY is set" "${nodisplay[@]}" "$spravka" "$book"
row 1 "spravka: no display: cannot open the X display :77" env -u WAYLAND_DISPLAY DISPLAY=:77 "$spravka" "$book"
row 1 "spravka: no display: *" env -u DISPLAY WAYLAND_DISPLAY=wayland-77 "$spravka" "$book"
row 1 "spravka: no display: *" env DISPLAY=:77 WAYLAND_DISPLAY=wayland-77 "$spravka" "$book"
row 0 "" "${nodisplay[@]}" "$spravka" --print-pdf "$scratch/b.pdf" "$book"
[ -s "$scratch/b.pdf" ] || problem "--print-pdf without a display wrote no PDF"
box_row "the configuration's error box answered" 255 "$badconfig" answer
box_row "SIGTERM while the first of the contents' boxes is open" 0 "$reports" TERM
signal_row TERM 0 "$spravka" "$book"
signal_row HUP 0 "$spravka" "$book"
signal_row INT 130 "$spravka" "$book"
exit $fail
