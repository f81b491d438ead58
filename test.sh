#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test. Exits non-zero on any failure.
# --sanitize: the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize; the first report of either fails its test.
set -euo pipefail
cd "$(dirname "$0")"
sanitize=0
case "${1:-}" in
  "") ;;
  --sanitize) sanitize=1 ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
./scripts/ensure-deps.sh
./scripts/check-format.sh
./scripts/check-layers.py
if [ "$sanitize" -eq 1 ]; then
  build=${BUILD_DIR:-build-sanitize}
  # -O1 with line tables only builds in about half the time of -O2 -g (CI runs both suites),
  # and a unity build (16 sources a compiler run) cuts it further; the reports still name file
  # and line. The normal build compiles each file alone, so a missing include still shows there.
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMRIX_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16
  # Every report stops the process with a failure; leaks outside our code are suppressed
  # (tests/sanitize/lsan.supp says which and why).
  export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  export LSAN_OPTIONS=suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0
else
  build=${BUILD_DIR:-build}
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel ${JOBS:-}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
