#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU of the program's window while it polls tamrix-sim over TCP, SECONDS long, with the shutter
# closed and open (a run, with the chart drawing), offscreen and on Xvfb; beside it the C client
# polling the same commands for as long. Each against a simulator of its own on 127.0.0.1.
# Also the window's CPU per transaction with nothing to draw, against the console's fed the same
# commands at the same pace.
#
#   bench/gui_cpu.sh [BUILD [SECONDS]]      defaults build-rel and 60
set -euo pipefail

build=${1:-build-rel}
seconds=${2:-60}
gui="$build/bench/gui_program"
client="$build/bench/tamrix-cclient"
console="$build/bin/tamrix-console"
sim="$build/bin/tamrix-sim"
for f in "$gui" "$client" "$sim" "$console"; do
  [ -x "$f" ] || { echo "gui_cpu.sh: $f is not built" >&2; exit 1; }
done

work=$(mktemp -d)
started=()
. "$(dirname "$0")/sim-lib.sh"
stop_started() {
  stop_pids ${started[@]+"${started[@]}"}
  rm -rf "$work"
}
trap stop_started EXIT
trap "exit 130" INT TERM

# Starts a simulator logging to $work/$1.log; sets sim_port and sim_pid.
start_sim() {
  sim_start "$sim" "$work/$1.out" --state "$work/$1.state" --log "$work/$1.log"
  started+=("$sim_pid")
}

# The commands the simulator's log $1 has from time $2 up to time $3 (its own time format).
logged_between() {
  awk -F'\t' -v a="$2" -v b="$3" '$1 >= a && $1 < b' "$1" | wc -l
}

# The program on platform $1 with the shutter $2; prints "percent transactions".
program_run() {
  local name="prog-$1-$2"
  start_sim "$name"
  printf '%s\r\n' '[View]' 'Display=1' 'Graph=1' '[CommSettings]' 'CommType=2' \
    'EAddress=127.0.0.1' "EPort=$sim_port" > "$work/$name.ini"
  if [ "$1" = xvfb ]; then
    QT_QPA_PLATFORM=xcb DISPLAY=":$display" "$gui" "$work/$name.ini" "$seconds" "$2" \
      > "$work/$name.result" 2>/dev/null
  else
    QT_QPA_PLATFORM=offscreen "$gui" "$work/$name.ini" "$seconds" "$2" \
      > "$work/$name.result" 2>/dev/null
  fi
  kill "$sim_pid"; wait "$sim_pid" 2>/dev/null || true
  read -r _ cpu _ wall _ d1 t1 _ d2 t2 _ shutter < "$work/$name.result"
  local n
  n=$(logged_between "$work/$name.log" "$d1 $t1" "$d2 $t2")
  echo "$(echo "100 * $cpu / $wall" | bc -l) $n $cpu $shutter"
}

# The C client polling with the shutter $1; prints "percent".
client_run() {
  local name="client-$1"
  start_sim "$name"
  [ "$1" = open ] && echo U1 | "$client" --tcp "127.0.0.1:$sim_port" lines > /dev/null
  "$client" --tcp "127.0.0.1:$sim_port" poll "$seconds" > "$work/$name.time"
  kill "$sim_pid"; wait "$sim_pid" 2>/dev/null || true
  read -r _ cpu _ wall < "$work/$name.time"
  echo "100 * $cpu / $wall" | bc -l
}

# The console fed the window's quiet tick (P1 to P6, M, O, U?) every 250 ms, for the window's CPU
# per transaction against a console paced as the window is; prints "percent transactions cpu".
console_run() {
  local name="console" fifo="$work/console.in" pid t0 t1 cpu n
  start_sim "$name"
  mkfifo "$fifo"
  "$console" --tcp "127.0.0.1:$sim_port" < "$fifo" > /dev/null 2>&1 &
  pid=$!
  started+=("$pid")
  exec 4> "$fifo"
  # Time on a CPU in ns (schedstat): the clock ticks of stat are too coarse for a quiet process.
  local ns0 ns1 from to
  local deadline=$((SECONDS + 3 + seconds))
  local settled=0
  while [ "$SECONDS" -lt "$deadline" ]; do
    printf 'P1\nP2\nP3\nP4\nP5\nP6\nM\nO\nU?\n' >&4
    sleep 0.25
    if [ "$settled" -eq 0 ] && [ "$SECONDS" -ge $((deadline - seconds)) ]; then
      settled=1
      ns0=$(cut -d' ' -f1 "/proc/$pid/schedstat")
      t0=$(date +%s.%N)
      from=$(date '+%Y-%m-%d %H:%M:%S.%3N')
    fi
  done
  ns1=$(cut -d' ' -f1 "/proc/$pid/schedstat")
  t1=$(date +%s.%N)
  to=$(date '+%Y-%m-%d %H:%M:%S.%3N')
  exec 4>&-
  wait "$pid" 2>/dev/null || true
  kill "$sim_pid"; wait "$sim_pid" 2>/dev/null || true
  cpu=$(echo "($ns1 - $ns0) / 1000000000" | bc -l)
  n=$(logged_between "$work/$name.log" "$from" "$to")
  echo "$(echo "100 * $cpu / ($t1 - $t0)" | bc -l) $n $cpu"
}

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
started+=("$!")
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
display=$(cat "$work/display")
[ -n "$display" ] || { echo "gui_cpu.sh: Xvfb did not start" >&2; exit 1; }

# The runs go two at a time, the program's and the client's, to halve the time it takes.
declare -A result
for shutter in closed open; do
  client_run "$shutter" > "$work/c-$shutter" &
  c=$!
  for platform in offscreen xvfb; do
    result[$platform-$shutter]=$(program_run "$platform" "$shutter")
  done
  wait "$c"
  result[client-$shutter]=$(cat "$work/c-$shutter")
done
result[console]=$(console_run)

echo "CPU of a core while polling, ${seconds} s each (load: $(cut -d' ' -f1-3 /proc/loadavg))"
for platform in offscreen xvfb; do
  for shutter in closed open; do
    read -r pct n cpu caption <<< "${result[$platform-$shutter]}"
    printf '  tamrix-comm %-9s shutter %-6s %6.3f %%  (%d transactions, %.1f us each; button "%s ...")\n' \
      "$platform" "$shutter" "$pct" "$n" "$(echo "$cpu * 1000000 / $n" | bc -l)" "$caption"
  done
done
for shutter in closed open; do
  printf '  C client               shutter %-6s %6.3f %%\n' "$shutter" "${result[client-$shutter]}"
done
read -r cp cn ccpu <<< "${result[console]}"
read -r _ wn wcpu _ <<< "${result[offscreen-closed]}"
printf '  tamrix-console fed the quiet tick  %6.3f %%  (%d transactions, %.1f us each)\n' \
  "$cp" "$cn" "$(echo "$ccpu * 1000000 / $cn" | bc -l)"
read -r oc _ <<< "${result[offscreen-closed]}"; read -r oo _ <<< "${result[offscreen-open]}"
read -r xc _ <<< "${result[xvfb-closed]}"; read -r xo _ <<< "${result[xvfb-open]}"
printf 'ratio tamrix-comm / C client, closed / open: offscreen %.1f / %.1f, Xvfb %.1f / %.1f; window / console per quiet transaction %.2f\n' \
  "$(echo "$oc / ${result[client-closed]}" | bc -l)" "$(echo "$oo / ${result[client-open]}" | bc -l)" \
  "$(echo "$xc / ${result[client-closed]}" | bc -l)" "$(echo "$xo / ${result[client-open]}" | bc -l)" \
  "$(echo "($wcpu / $wn) / ($ccpu / $cn)" | bc -l)"
