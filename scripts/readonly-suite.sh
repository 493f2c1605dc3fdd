#!/usr/bin/env bash
# Runs the whole test suite of a preset with the sample book read-only (a
# read-only mount in a private mount namespace where the system allows it,
# else the write permission taken away), then checks that no file under the
# book changed: the same entries, modes, sizes, mtimes and content hashes.
# Usage: scripts/readonly-suite.sh PRESET [CTEST ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
book=$PWD/book

manifest() {
  (cd "$book" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
}

before=$(manifest)
status=0
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  echo "=== $preset: the whole suite with $book mounted read-only"
  unshare -m bash -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" "$1" && shift && exec "$@"' \
    _ "$book" ctest --preset "$preset" "$@" || status=$?
elif unshare -rm true 2>/dev/null; then
  echo "=== $preset: the whole suite with $book mounted read-only (user namespace)"
  unshare -rm bash -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" "$1" && shift && exec "$@"' \
    _ "$book" ctest --preset "$preset" "$@" || status=$?
else
  echo "=== $preset: the whole suite with $book without write permission"
  trap 'chmod -R u+w "$book"' EXIT
  chmod -R a-w "$book"
  before=$(manifest)
  ctest --preset "$preset" "$@" || status=$?
fi
after=$(manifest)
chmod -R u+w "$book"
trap - EXIT
if [ "$before" != "$after" ]; then
  echo "the test suite changed the book:" >&2
  diff <(echo "$before") <(echo "$after") | head -n 20 >&2
  exit 1
fi
echo "=== $preset: nothing under $book changed"
exit $status
