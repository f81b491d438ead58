#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/fuzz.sh [SECONDS]: builds the fuzz targets of tests/fuzz when needed (clang, libFuzzer,
# ASan and UBSan, in build-fuzz) and runs each for SECONDS (default 60), starting from its seeds
# and earlier findings. Prints executions per second and findings per target; the inputs of
# the findings land in build-fuzz/findings/<target>/. Exits non-zero when any target found one.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ $seconds =~ ^[0-9]+$ && $seconds -gt 0 ]] || { echo "usage: $0 [SECONDS]" >&2; exit 2; }

# One name per target of tests/fuzz/CMakeLists.txt (fuzz_<name>, corpus/<name>, regressions/<name>).
targets=(receiver replies profile charts)

./scripts/ensure-deps.sh fuzz
build=${FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTAMRIX_FUZZ=ON >/dev/null
cmake --build "$build" --parallel "${JOBS:-4}" --target "${targets[@]/#/fuzz_}"

# A finding must stop the fuzzer: every report aborts, and no leak or error is let through.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Most findings a target collects before it is stopped: one fault tends to be hit again and again.
most_findings=20
total_findings=0
printf '%-10s %8s %12s %10s %9s\n' target seconds executions "execs/s" findings
for t in "${targets[@]}"; do
  work=$build/fuzz-work/$t
  findings=$build/findings/$t
  rm -rf "$work/logs"
  mkdir -p "$work/corpus" "$work/logs" "$findings"
  seeds=(tests/fuzz/corpus/"$t")
  [ -d tests/fuzz/regressions/"$t" ] && seeds+=(tests/fuzz/regressions/"$t")
  # A target's dictionary (tests/fuzz/<name>.dict) gives the fuzzer the words of its format.
  dict=()
  [ -f tests/fuzz/"$t".dict ] && dict=(-dict=tests/fuzz/"$t".dict)
  before=$(find "$findings" -type f | wc -l)
  start=$(date +%s)
  runs=0
  # libFuzzer stops at its first finding; it starts again until the time is up, keeping the
  # corpus it grew (the committed seeds are only read).
  while :; do
    left=$((seconds - ($(date +%s) - start)))
    [ "$left" -gt 0 ] || break
    log=$work/logs/$((runs++)).log
    had=$(find "$findings" -type f | wc -l)
    rc=0
    "$build/fuzz/fuzz_$t" -max_total_time="$left" -timeout=10 -print_final_stats=1 "${dict[@]}" \
      -artifact_prefix="$findings/" "$work/corpus" "${seeds[@]}" >"$log" 2>&1 || rc=$?
    now=$(find "$findings" -type f | wc -l)
    # A failure that left no input behind is no finding but a fuzzer that cannot run.
    if [ "$rc" -ne 0 ] && [ "$now" -eq "$had" ]; then
      echo "fuzz_$t failed without a finding (exit $rc); see $log" >&2
      exit 1
    fi
    [ "$now" -lt $((before + most_findings)) ] || break
  done
  elapsed=$(($(date +%s) - start))
  execs=$(cat "$work"/logs/*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
          awk '{n += $1} END {print n + 0}')
  found=$(($(find "$findings" -type f | wc -l) - before))
  total_findings=$((total_findings + found))
  printf '%-10s %8d %12d %10d %9d\n' "$t" "$elapsed" "$execs" $((execs / (elapsed > 0 ? elapsed : 1))) "$found"
  # What each finding was (the full reports stay in build-fuzz/fuzz-work/<target>/logs).
  grep -hE '(==ERROR|invariant broken|runtime error|^SUMMARY)' "$work"/logs/*.log | sort | uniq -c |
    sed 's/^/    /' || true
done
[ "$total_findings" -eq 0 ]
