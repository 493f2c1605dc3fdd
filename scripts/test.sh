#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer configuration,
# and runs the whole test suite in both (the normal one with the sample book
# read-only, checking afterwards that nothing under it changed); then checks
# the code's form (scripts/lint.sh), builds the fuzz targets and runs each
# for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)
status=0
for preset in default asan; do
  echo "=== $preset: build"
  scripts/build.sh "$preset"
  echo "=== $preset: test"
  # The asan test preset sets the sanitizer options (leak suppressions included).
  # The normal build's run is the one with the sample book read-only.
  run=(ctest --preset "$preset")
  [ "$preset" = default ] && run=(scripts/readonly-suite.sh "$preset")
  "${run[@]}" -j "$jobs" --timeout 600 || status=1
done
echo "=== lint: clang-format and clang-tidy (scripts/lint.sh)"
scripts/lint.sh || status=1
echo "=== fuzz: build and a short run of every target"
scripts/fuzz.sh "${SPRAVKA_FUZZ_SECONDS:-5}" || status=1
exit $status
