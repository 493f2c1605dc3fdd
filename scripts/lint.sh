#!/usr/bin/env bash
# The code's form, as CI checks it: every tracked C++ file as .clang-format
# lays it out, and clang-tidy's checks of .clang-tidy (the bugprone,
# performance and readability ones that hold on the tree) over src/, read
# from the default build's compile_commands.json (scripts/build.sh default).
# Usage: scripts/lint.sh [format | tidy | all]   (all is the default)
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
status=0
if [ "$what" != tidy ]; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
  clang-format --dry-run --Werror "${files[@]}" || { echo "lint: run clang-format -i on the files above" >&2; status=1; }
fi
if [ "$what" != format ]; then
  [ -f build/compile_commands.json ] || { echo "lint: no build/compile_commands.json (scripts/build.sh default)" >&2; exit 1; }
  # Our sources only: not the files moc and the resource compiler make.
  tidy=0
  run-clang-tidy -p build -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option \
    '^(?!.*_autogen).*/src/(app|cli|core|ui)/' >build/clang-tidy.log 2>&1 || tidy=1
  if [ "$tidy" -ne 0 ]; then
    grep -E 'warning:|error:' build/clang-tidy.log | sort -u >&2 || true
    echo "lint: clang-tidy's findings above (build/clang-tidy.log)" >&2
    status=1
  fi
fi
exit $status
