#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Process start to the first reading: tamrix-comm (offscreen, TCP) and the C client replaying
# the same commands ("@", "J", films 1 to 99, "B?", "C?", then a measurement set), each against
# a fresh tamrix-sim on 127.0.0.1. The time is from just before the exec to the simulator's log
# line of the first "P1"; the program's figure is also split at its first command and its "C?".
# Beside them "tamrix-comm --version", which ends before Qt starts: the exec and the libraries;
# and a bare Qt Widgets window (bare_window) built, shown and painted: the floor of any start
# of a Qt Widgets program. Last the shared objects each opened (with strace), and the ratios.
#
#   bench/startup.sh [BUILD [ROUNDS]]      defaults build-rel and 7; medians of ROUNDS
set -euo pipefail

build=${1:-build-rel}
rounds=${2:-7}
bin="$build/bin"
client="$build/bench/tamrix-cclient"
bare="$build/bench/bare_window"
for f in "$bin/tamrix-comm" "$bin/tamrix-sim" "$client" "$bare"; do
  [ -x "$f" ] || { echo "startup.sh: $f is not built" >&2; exit 1; }
done

work=$(mktemp -d)
sim_pid=""
run_pid=""
. "$(dirname "$0")/sim-lib.sh"
stop_started() {
  stop_pids "$run_pid" "$sim_pid"
  rm -rf "$work"
}
trap stop_started EXIT
trap "exit 130" INT TERM

now() { date +%s.%N; }
# Seconds since the epoch of the log line of the first COMMAND, empty when there is none yet.
logged() {
  local stamp
  stamp=$(awk -F'\t' -v c="$1" '$2 == c { print $1; exit }' "$work/sim.log")
  [ -n "$stamp" ] && date -d "$stamp" +%s.%N
}

start_sim() {
  : > "$work/sim.log"
  rm -f "$work/sim.state"
  sim_start "$bin/tamrix-sim" "$work/sim.out" --state "$work/sim.state" --log "$work/sim.log"
  port=$sim_port
}

# Waits (at most 10 s) until the simulator has logged a "P1".
wait_first_reading() {
  for _ in $(seq 1000); do
    grep -q $'\tP1\t' "$work/sim.log" && return 0
    sleep 0.01
  done
  echo "startup.sh: no reading within 10 s" >&2
  exit 1
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

export QT_QPA_PLATFORM=offscreen
: > "$work/program" ; : > "$work/first" ; : > "$work/films" ; : > "$work/client" ; : > "$work/libs"
: > "$work/bare"
for _ in $(seq "$rounds"); do
  # The floor of any start: the exec and the loading of Qt's libraries ("--version" ends there).
  t0=$(now)
  "$bin/tamrix-comm" --version >/dev/null
  echo "($(now) - $t0) * 1000" | bc -l >> "$work/libs"
  t0=$(now)
  "$bare" >/dev/null 2>&1
  echo "($(now) - $t0) * 1000" | bc -l >> "$work/bare"

  start_sim
  printf '%s\r\n' '[View]' 'Display=1' 'Graph=1' '[CommSettings]' 'CommType=2' \
    'EAddress=127.0.0.1' "EPort=$port" > "$work/Monitor.ini"
  t0=$(now)
  "$bin/tamrix-comm" --settings "$work/Monitor.ini" >/dev/null 2>&1 &
  run_pid=$!
  wait_first_reading
  stop_pids "$run_pid"; run_pid=""
  first=$(logged '@'); params=$(logged 'C?'); reading=$(logged P1)
  echo "($reading - $t0) * 1000" | bc -l >> "$work/program"
  echo "($first - $t0) * 1000" | bc -l >> "$work/first"
  echo "($params - $first) * 1000" | bc -l >> "$work/films"
  stop_pids "$sim_pid"; sim_pid=""

  start_sim
  t0=$(now)
  "$client" --tcp "127.0.0.1:$port" startup 99 >/dev/null
  echo "($(logged P1) - $t0) * 1000" | bc -l >> "$work/client"
  stop_pids "$sim_pid"; sim_pid=""
done

program=$(median < "$work/program")
client_ms=$(median < "$work/client")
printf 'process start to first P1, 99 films over TCP, median of %d (load: %s)\n' "$rounds" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '  tamrix-comm  %7.1f ms  (start to its first command %.1f ms, connect and 101 film and\n' \
  "$program" "$(median < "$work/first")"
printf '               parameter reads %.1f ms, to the first reading after them %.1f ms)\n' \
  "$(median < "$work/films")" \
  "$(paste "$work/program" "$work/first" "$work/films" | awk '{ print $1 - $2 - $3 }' | median)"
printf '  tamrix-comm --version (exec and its libraries) %.1f ms\n' "$(median < "$work/libs")"
printf '  a bare Qt Widgets window, shown and painted  %.1f ms\n' "$(median < "$work/bare")"
printf '  C client     %7.1f ms\n' "$client_ms"

# What each start loads: the shared objects (libraries and Qt plugins) opened before the first
# P1, and for the bare window before it ends; once, when strace is installed.
if command -v strace >/dev/null; then
  loaded() { grep -v ENOENT "$1" | grep -o '"[^"]*\.so[.0-9]*"' | tr -d '"' | sort -u; }
  strace -f -e trace=openat -o "$work/bare.trace" "$bare" >/dev/null 2>&1
  start_sim
  printf '%s\r\n' '[View]' 'Display=1' 'Graph=1' '[CommSettings]' 'CommType=2' \
    'EAddress=127.0.0.1' "EPort=$port" > "$work/Monitor.ini"
  strace -f -e trace=openat -o "$work/program.trace" \
    "$bin/tamrix-comm" --settings "$work/Monitor.ini" >/dev/null 2>&1 &
  run_pid=$!
  wait_first_reading
  # The objects opened up to the first reading; the program's pid is strace's child.
  loaded "$work/program.trace" > "$work/program.so"
  stop_pids "$(pgrep -P "$run_pid")" "$run_pid"; run_pid=""
  stop_pids "$sim_pid"; sim_pid=""
  loaded "$work/bare.trace" > "$work/bare.so"
  printf 'shared objects opened: bare window %d (%d Qt plugins), tamrix-comm to its first P1 %d\n' \
    "$(wc -l < "$work/bare.so")" "$(grep -c /plugins/ "$work/bare.so")" \
    "$(wc -l < "$work/program.so")"
  printf '  tamrix-comm only: %s\n' \
    "$(comm -13 "$work/bare.so" "$work/program.so" | xargs -r -n1 basename | tr '\n' ' ')"
fi
printf 'ratio tamrix-comm / C client: %.1f\n' "$(echo "$program / $client_ms" | bc -l)"
printf 'ratio tamrix-comm / bare Qt Widgets window: %.2f\n' \
  "$(echo "$program / $(median < "$work/bare")" | bc -l)"
