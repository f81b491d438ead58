#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU of the program's window while it polls tamrix-sim over TCP, SECONDS long, offscreen and on
# Xvfb: with the shutter closed, with a run started by a click on "Open Shutter", and with a run
# started by a click on START while the shutter is open (both runs chart); beside it the C
# client polling the same commands for as long. Each against a simulator of its own on 127.0.0.1.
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

# Opens the shutter of the simulator on sim_port, or stops it (sim_pid) and says why; the run
# (a subshell) ends with it, and its caller's wait with that.
open_shutter() {
  echo U1 | "$client" --tcp "127.0.0.1:$sim_port" lines > /dev/null 2>&1 && return 0
  kill "$sim_pid"; wait "$sim_pid" 2>/dev/null || true
  echo "gui_cpu.sh: the simulator's shutter did not open" >&2
  exit 1
}

# Starts a simulator logging to $work/$1.log; sets sim_port and sim_pid.
start_sim() {
  sim_start "$sim" "$work/$1.out" --state "$work/$1.state" --log "$work/$1.log"
  started+=("$sim_pid")
}

# The commands the simulator's log $1 has from time $2 up to time $3 (its own time format).
logged_between() {
  awk -F'\t' -v a="$2" -v b="$3" '$1 >= a && $1 < b' "$1" | wc -l
}

# The program on platform $1 in case $2 (closed, open or start); prints "percent transactions
# cpu run-button-caption".
program_run() {
  local name="prog-$1-$2"
  start_sim "$name"
  if [ "$2" = start ]; then open_shutter; fi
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
  local cpu wall d1 t1 d2 t2 run n
  read -r _ cpu _ wall _ d1 t1 _ d2 t2 _ run _ < "$work/$name.result"
  n=$(logged_between "$work/$name.log" "$d1 $t1" "$d2 $t2")
  echo "$(echo "100 * $cpu / $wall" | bc -l) $n $cpu $run"
}

# The C client polling with the shutter $1; prints "percent".
client_run() {
  local name="client-$1"
  start_sim "$name"
  if [ "$1" = open ]; then open_shutter; fi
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

# The runs go two at a time, the program's and the client's, to halve the time it takes. The
# run started by START polls with the shutter open, as the client beside it does.
cases=(closed open start)
declare -A result
for how in "${cases[@]}"; do
  shutter=open
  [ "$how" = closed ] && shutter=closed
  client_run "$shutter" > "$work/c-$how" &
  c=$!
  for platform in offscreen xvfb; do
    result[$platform-$how]=$(program_run "$platform" "$how")
  done
  wait "$c" || { echo "gui_cpu.sh: the C client's run failed" >&2; exit 1; }
  result[client-$how]=$(cat "$work/c-$how")
done
result[console]=$(console_run)

declare -A label=([closed]="shutter closed" [open]="Open Shutter run" [start]="START run")
echo "CPU of a core while polling, ${seconds} s each (load: $(cut -d' ' -f1-3 /proc/loadavg))"
for platform in offscreen xvfb; do
  for how in "${cases[@]}"; do
    read -r pct n cpu run <<< "${result[$platform-$how]}"
    printf '  tamrix-comm %-9s %-16s %6.3f %%  (%d transactions, %.1f us each; run button "%s")\n' \
      "$platform" "${label[$how]}" "$pct" "$n" "$(echo "$cpu * 1000000 / $n" | bc -l)" "$run"
  done
done
for how in "${cases[@]}"; do
  printf '  C client    beside    %-16s %6.3f %%\n' "${label[$how]}" "${result[client-$how]}"
done
read -r cp cn ccpu <<< "${result[console]}"
read -r _ wn wcpu _ <<< "${result[offscreen-closed]}"
printf '  tamrix-console fed the quiet tick  %6.3f %%  (%d transactions, %.1f us each)\n' \
  "$cp" "$cn" "$(echo "$ccpu * 1000000 / $cn" | bc -l)"
ratio() {
  local p
  read -r p _ <<< "${result[$1-$2]}"
  echo "$p / ${result[client-$2]}" | bc -l
}
printf 'ratio tamrix-comm / C client, closed / Open Shutter / START:'
printf ' offscreen %.2f / %.2f / %.2f,' "$(ratio offscreen closed)" "$(ratio offscreen open)" \
  "$(ratio offscreen start)"
printf ' Xvfb %.2f / %.2f / %.2f;' "$(ratio xvfb closed)" "$(ratio xvfb open)" "$(ratio xvfb start)"
printf ' window / console per quiet transaction %.2f\n' "$(echo "($wcpu / $wn) / ($ccpu / $cn)" | bc -l)"
