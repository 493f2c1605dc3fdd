#!/usr/bin/env bash
# Installs only what running needs, builds the viewer (without the tests, in
# build-run/), and opens it on a book (default: the sample book).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
scripts/build.sh run
exec build-run/src/spravka "${1:-$PWD/book}"
