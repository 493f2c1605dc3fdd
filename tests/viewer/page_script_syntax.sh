#!/usr/bin/env bash
# The page script parses as JavaScript. Skipped (77) where no node is installed.
set -euo pipefail
script=$1
node=$(command -v node || command -v nodejs || true)
if [ -z "$node" ]; then
  echo "node is not on PATH: the page script's syntax check is skipped"
  exit 77
fi
"$node" --check "$script"
echo "the page script parses"
