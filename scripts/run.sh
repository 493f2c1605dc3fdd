#!/usr/bin/env bash
# Installs what is missing, builds, and opens the viewer on a book (default: the sample book).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh default
exec build/src/spravka "${1:-$PWD/book}"
