#!/usr/bin/env bash
# One table of start-up cases of the real viewer: as root with and without
# --no-sandbox, without a display (X11 and Wayland), --print-pdf without one.
# Each row checks the exit status, what stderr says, and that no private
# temporary folder is left behind. Runs under with_xvfb.sh.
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
# the one line stderr must hold ("" for none of ours, a trailing * for a prefix).
row() {
  local want_status=$1 want_err=$2
  shift 2
  local status=0
  timeout 120 "$@" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  local ours
  ours=$(grep '^spravka' "$scratch/err" || true)
  if [ "$status" -ne "$want_status" ]; then
    problem "$*: exit status $status, expected $want_status ($(head -c 300 "$scratch/err"))"
  elif [ -z "$want_err" ] && [ -n "$ours" ]; then
    problem "$*: stderr says: $ours"
  elif [ -n "$want_err" ] && [ "$(wc -l <"$scratch/err")" -ne 1 ]; then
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

if [ "$(id -u)" -eq 0 ]; then
  row 1 "$root_line" "${sandbox_on[@]}" "$spravka" "$book"
  row 1 "$root_line" "${sandbox_on[@]}" "$spravka" --print-pdf "$scratch/a.pdf" "$book"
  row 1 "$root_line" "${sandbox_on[@]}" "${nodisplay[@]}" "$spravka" "$book"  # the sandbox is said first
  row 0 "" "${sandbox_on[@]}" "$spravka" --no-sandbox --version
  row 0 "" "${sandbox_on[@]}" "$spravka" --no-sandbox --print-pdf "$scratch/c.pdf" "$book"
  [ -s "$scratch/c.pdf" ] || problem "--no-sandbox --print-pdf as root wrote no PDF"
else
  echo "not root: the root rows are left out"
fi
row 1 "spravka: no display: neither DISPLAY nor WAYLAND_DISPLAY is set" "${nodisplay[@]}" "$spravka" "$book"
row 1 "spravka: no display: cannot open the X display :77" env -u WAYLAND_DISPLAY DISPLAY=:77 "$spravka" "$book"
row 1 "spravka: no display: *" env -u DISPLAY WAYLAND_DISPLAY=wayland-77 "$spravka" "$book"
row 1 "spravka: no display: *" env DISPLAY=:77 WAYLAND_DISPLAY=wayland-77 "$spravka" "$book"
row 0 "" "${nodisplay[@]}" "$spravka" --print-pdf "$scratch/b.pdf" "$book"
[ -s "$scratch/b.pdf" ] || problem "--print-pdf without a display wrote no PDF"
exit $fail
