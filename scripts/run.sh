#!/usr/bin/env bash
# Installs only what running needs, builds the viewer (without the tests, in
# build-run/), and opens it on a book (default: the sample book). As root the
# page engine's sandbox cannot run, so the viewer is started without it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
scripts/build.sh run
options=()
if [ "$(id -u)" -eq 0 ]; then
  echo "run.sh: running as root, so the viewer starts with --no-sandbox (the page engine's sandbox cannot run as root);" \
    "run it as a normal user to keep the sandbox" >&2
  options+=(--no-sandbox)
fi
exec build-run/src/spravka "${options[@]}" "${1:-$PWD/book}"
