#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark once, one after the other, in one Release build, and keeps what each printed, so
# the figures of the benchmark page are taken in one run on one machine at one load.
# Usage: bench/all.sh [BUILD [OUT]]   (default build-rel, bench-out)
# The soak is not run here: it takes hours; run bench/soak.sh on its own.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
build=${1:-build-rel}
out=${2:-bench-out}
case $build in /*) ;; *) build=$repo/$build ;; esac
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ ! -x "$build/bench/link_bench" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
fi
cmake --build "$build" >/dev/null || { echo "bench/all.sh: the build failed" >&2; exit 1; }

{
  echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "commit: $(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo unknown)"
  echo "cpu: $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo), $(nproc) cores"
  echo "memory: $(awk '/MemTotal/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo)"
  echo "kernel: $(uname -r)"
} | tee "$out/machine.txt"

# NAME TIMEOUT COMMAND...: runs one benchmark, bounded, with the load before and after it.
run() {
  local name=$1 bound=$2
  shift 2
  local before after rc
  before=$(cut -d' ' -f1-3 /proc/loadavg)
  printf '%-22s ' "$name"
  (cd "$out" && timeout --kill-after=10 "$bound" "$@") >"$out/$name.txt" 2>&1
  rc=$?
  after=$(cut -d' ' -f1-3 /proc/loadavg)
  printf 'exit %-3s load %s -> %s\n' "$rc" "$before" "$after"
  printf 'load before: %s\nload after: %s\nexit: %s\n' "$before" "$after" "$rc" >>"$out/$name.txt"
}

b=$build/bench
# The benchmarks that open windows do it offscreen unless told otherwise; Debian's python3, which
# has python3-websocket, for the dashboard's.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
run link_bench 600 "$b/link_bench"
run poll_bench 600 "$b/poll_bench"
run gui_cpu 900 "$here/gui_cpu.sh" "$build" 30
run startup 600 "$here/startup.sh" "$build"
run chart_bench 300 "$b/chart_bench"
run health_bench 600 "$b/health_bench" 20
run settings_bench 300 "$b/settings_bench"
mkdir -p "$out/datalog"
run datalog_bench 300 "$b/datalog_bench" "$out/datalog"
[ -x "$b/film_editor_bench" ] && run film_editor_bench 600 "$b/film_editor_bench"
run film_import_bench 300 "$b/film_import_bench"
run archive_bench 600 "$b/archive_bench"
run run_browser_bench 600 "$b/run_browser_bench"
run report_bench 600 "$b/report_bench"
run publish_bench 300 "$b/publish_bench" 10
run labwide_bench 900 "$b/labwide_bench"
run dashboard_bench 300 "$py" "$here/dashboard_bench.py" "$repo" "$build/bin" 30
echo "every benchmark's output is in $out"
