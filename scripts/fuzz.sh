#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset: clang, address and undefined-behaviour
# sanitizers) and runs each for a bounded time over a seed corpus made from assets/ and from
# what the game writes, then prints the runs each reached. A crash, a hang or a leak stops
# with a failure and leaves the input that caused it in build/fuzz/findings/<target>/.
#
#   ./scripts/fuzz.sh [--smoke] [seconds per target, default 60] [target ...]
#
# --smoke (the test script's short run) starts from the seeds alone, with a fixed random
# seed, and keeps nothing it finds: the same inputs on every run, so a failure is a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
smoke=0
if [ "${1:-}" = "--smoke" ]; then
  smoke=1
  shift
fi
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(content_catalogue content_world content_units localisation ui_screen store server_files cloud_slot)

./scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

build=build/fuzz
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
failed=0
summary=()
for target in "${targets[@]}"; do
  binary="$build/fuzz/fuzz_$target"
  seeds="$build/seeds/$target"     # the seeds, remade on every run
  corpus="$build/corpus/$target"   # what the fuzzer found interesting, kept between runs
  findings="$build/findings/$target"
  options=()
  if [ "$smoke" -eq 1 ]; then
    corpus="$build/smoke/$target"
    rm -rf "$corpus"
    options=(-seed=1)
  fi
  rm -rf "$seeds"
  mkdir -p "$corpus" "$findings"
  BM_FUZZ_WRITE_SEEDS="$seeds" "$binary" 2>/dev/null
  log="$build/findings/$target.log"
  status=0
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -len_control=0 -print_final_stats=1 \
    "${options[@]}" -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  if [ "$status" -ne 0 ]; then
    failed=1
    summary+=("$target: FAILED after ${runs:-?} runs (see $log and $findings/)")
    grep -m1 -E 'ERROR|runtime error|Timeout|out-of-memory' "$log" || true
  else
    summary+=("$target: ${runs:-?} runs in ${seconds} s")
  fi
done
printf '%s\n' "${summary[@]}"
exit "$failed"
