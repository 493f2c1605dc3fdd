#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target (or the ones named) for
# SECONDS each, as many at once as there are cores (FUZZ_JOBS to change).
# The corpus of each target grows in build-fuzz/corpus/TARGET, starting from
# seeds made from the sample book; crashing inputs land in
# build-fuzz/findings/TARGET. Prints executions and coverage per target and
# fails when a target found a crash, a leak, a hang or a broken property.
# The page, article and list targets take inputs up to 1 MB; an input that
# runs longer than FUZZ_TIMEOUT seconds (10) is a hang and a finding.
# FUZZ_BUILD_DIR runs the targets of another build directory as they are,
# without building (a copy kept for a long run while work goes on).
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${FUZZ_BUILD_DIR:-build-fuzz}

if [ -z "${FUZZ_BUILD_DIR:-}" ] && ! log=$(scripts/build.sh fuzz 2>&1); then
  echo "$log" >&2
  exit 1
fi
FUZZ_BIG_SEEDS=1 fuzz/make_seeds.sh book "$build/seeds" >/dev/null
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets <"$build/fuzzers.txt"
jobs=${FUZZ_JOBS:-$(nproc)}
mkdir -p "$build/logs"

export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

# Targets whose inputs may reach 1 MB: the page, the article and the lists,
# where a long line or an unbroken word once cost minutes. The others keep
# libFuzzer's default length, which it takes from the seeds.
declare -A max_len=([page_view_fuzzer]=1048576 [article_view_fuzzer]=1048576
                    [list_file_fuzzer]=1048576 [contents_fuzzer]=1048576 [dictionary_fuzzer]=1048576
                    [crossword_fuzzer]=1048576)
# Seconds one input may take before it counts as a hang (FUZZ_TIMEOUT to change).
timeout=${FUZZ_TIMEOUT:-10}

run_one() {
  local target=$1 len=()
  mkdir -p "$build/corpus/$target" "$build/findings/$target"
  [ -z "${max_len[$target]:-}" ] || len=(-max_len="${max_len[$target]}")
  # A slow input counts as a hang; memory beyond the limit counts as a fault.
  "$build/fuzz/$target" "${len[@]}" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target/" "$build/corpus/$target" "$build/seeds/$target" \
    >"$build/logs/$target.log" 2>&1
}

running=0
for target in "${targets[@]}"; do
  [ -x "$build/fuzz/$target" ] || { echo "no fuzz target $target" >&2; exit 2; }
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

status=0
report=$build/fuzz-report.txt
{
  # cov: edges reached, of the edges instrumented (the core, and the widgets for the page view)
  printf '%-22s %8s %12s %9s %13s %7s %7s  %s\n' target seconds executions exec/s cov ft corpus result
  for target in "${targets[@]}"; do
    log=$build/logs/$target.log
    stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -n1; }
    last=$(grep -E '^#[0-9]+' "$log" | tail -n1 || true)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    edges=$(sed -n 's/.*(\([0-9]*\) inline 8-bit counters).*/\1/p' "$log" | head -n1)
    corpus=$(find "$build/corpus/$target" -type f | wc -l)
    result=ok
    if grep -qE '^==[0-9]+==ERROR|deadly signal|property broken|ALARM: working on the last Unit|out-of-memory|runtime error' "$log" ||
      [ -z "$(stat number_of_executed_units)" ]; then
      result="FAILED (see $log)"
    fi
    printf '%-22s %8s %12s %9s %13s %7s %7s  %s\n' "$target" "$seconds" "$(stat number_of_executed_units)" \
      "$(stat average_exec_per_sec)" "${cov:-?}/${edges:-?}" "${ft:-?}" "$corpus" "$result"
  done
} | tee "$report"
# The table is made in a pipeline's subshell: its verdict is read back from it.
! grep -q FAILED "$report" || status=1
exit $status
