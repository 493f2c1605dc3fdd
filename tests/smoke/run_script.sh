#!/usr/bin/env bash
# scripts/run.sh in a stand-in tree (installing and building do nothing, the
# viewer says what it was given): as root it passes --no-sandbox and says
# so on stderr; as another user it passes the book alone and says nothing.
set -euo pipefail
run_sh=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/build-run/src"
cp "$run_sh" "$tree/scripts/run.sh"
printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/deps.sh"
cp "$tree/scripts/deps.sh" "$tree/scripts/build.sh"
printf '#!/bin/sh\necho "$*"\n' >"$tree/build-run/src/spravka"
chmod -R a+rX "$tree"
chmod a+x "$tree/scripts/"*.sh "$tree/build-run/src/spravka"
fail=0
problem() { echo "FAIL: $*" >&2; fail=1; }

# check WHO ARGS WANT-ARGS WANT-ERR (a pattern, "" for nothing) COMMAND...
check() {
  local who=$1 want_args=$2 want_err=$3
  shift 3
  local got err
  got=$("$@" "$tree/scripts/run.sh" /srv/book 2>"$tree/err") || { problem "$who: run.sh failed: $(cat "$tree/err")"; return; }
  err=$(cat "$tree/err")
  [ "$got" = "$want_args" ] || problem "$who: the viewer got '$got', expected '$want_args'"
  if [ -z "$want_err" ]; then
    [ -z "$err" ] || problem "$who: run.sh says: $err"
  else
    [[ "$err" == $want_err ]] || problem "$who: run.sh says '$err'"
  fi
  echo "ok: $who: $got${err:+ ($err)}"
}

if [ "$(id -u)" -eq 0 ]; then
  check root "--no-sandbox /srv/book" "*root*--no-sandbox*" env
  if command -v setpriv >/dev/null; then
    check "user nobody" "/srv/book" "" setpriv --reuid=65534 --regid=65534 --clear-groups
  fi
else
  check "user $(id -un)" "/srv/book" "" env
fi
exit $fail
