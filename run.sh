#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tamrix Comm and runs it against the instrument simulator on 127.0.0.1.
#
#   ./run.sh            build, start tamrix-sim, run tamrix-comm on the current display
#   ./run.sh --xvfb     the same on a virtual X server (no display needed)
#   ./run.sh --port N   the simulator's TCP port (default: EPort of Monitor.ini, else 2101)
#   ./run.sh --usb      the simulator also serves a simulated USB instrument (serial number
#                       TX0001) on build/bin/tamrix-sim.usb, and a new Monitor.ini uses it
#
# A missing build/bin/Monitor.ini is written to connect to the simulator: by TCP, or with --usb
# by USB (CommType=1, USBSimSocket=tamrix-sim.usb). An existing one is left as it is; the
# simulator then listens on its EPort. The simulator keeps its films and system parameters in
# build/bin/tamrix-sim.state and is stopped when the program exits.
set -euo pipefail
cd "$(dirname "$0")"

xvfb=0
usb=0
port=""
while [ $# -gt 0 ]; do
  case "$1" in
    --xvfb) xvfb=1 ;;
    --usb) usb=1 ;;
    --port) port=${2:?--port wants a number}; shift ;;
    -h|--help) awk 'NR > 2 && !/^#/ { exit } NR > 2' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

if [ $xvfb -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (DISPLAY is empty). Run it from a desktop session, or use" >&2
  echo "        ./run.sh --xvfb to run on a virtual X server." >&2
  exit 1
fi

./scripts/ensure-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel --target tamrix-comm tamrix-sim
bin="$build/bin"
ini="$bin/Monitor.ini"

# Value of KEY in [CommSettings] of Monitor.ini (sections and keys match without case).
ini_value() {
  awk -v key="$1" -F= '
    /^[[:space:]]*\[/ { sec = tolower($0); gsub(/[[:space:]\[\]]/, "", sec); next }
    sec == "commsettings" { k = tolower($1); gsub(/[[:space:]]/, "", k)
      if (k == tolower(key)) { v = substr($0, index($0, "=") + 1); gsub(/^[[:space:]]+|[[:space:]\r]+$/, "", v); print v; exit } }
  ' "$ini"
}

usb_socket="$bin/tamrix-sim.usb"
if [ ! -f "$ini" ]; then
  port=${port:-2101}
  # Sensor rates shown from the start; the program's own default shows no sensor quantity.
  if [ $usb -eq 1 ]; then
    # USBSerNum 0 is no instrument's: the one attached is taken and its number kept.
    printf '%s\r\n' '[View]' 'Display=1' 'Graph=1' \
      '[CommSettings]' 'CommType=1' 'USBSerNum=0' 'USBSimSocket=tamrix-sim.usb' \
      'EAddress=127.0.0.1' "EPort=$port" > "$ini"
    echo "run.sh: wrote $ini (USB to the simulator's device on $usb_socket)"
  else
    printf '%s\r\n' '[View]' 'Display=1' 'Graph=1' \
      '[CommSettings]' 'CommType=2' 'EAddress=127.0.0.1' "EPort=$port" > "$ini"
    echo "run.sh: wrote $ini (TCP to the simulator on 127.0.0.1:$port)"
  fi
else
  if [ -z "$port" ]; then
    port=$(ini_value EPort)
    [[ "$port" =~ ^[0-9]+$ ]] || port=2101
  fi
  if [ $usb -eq 1 ]; then
    if [ "$(ini_value CommType)" != "1" ] || [ "$(ini_value USBSimSocket)" != "tamrix-sim.usb" ]; then
      echo "run.sh: note: $ini does not use the simulator's USB device (CommType=1,"
      echo "        USBSimSocket=tamrix-sim.usb); the program connects as it says."
      echo "        Delete the file to get one for the simulator."
    fi
  elif [ "$(ini_value CommType)" != "2" ] || [ "$(ini_value EAddress)" != "127.0.0.1" ] \
     || [ "$(ini_value EPort)" != "$port" ]; then
    echo "run.sh: note: $ini does not point at 127.0.0.1:$port; the program connects as it says."
    echo "        Delete the file to get one for the simulator (./run.sh --usb for one on USB)."
  fi
fi

simout=$(mktemp)
sim_pid=""
comm_pid=""
xvfb_pid=""
# Ends what this script started, by PID: the program (when run.sh itself is stopped) and the
# simulator.
stop_started() {
  local pid
  for pid in $comm_pid $sim_pid $xvfb_pid; do
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -f "$simout"
}
trap stop_started EXIT
trap "exit 130" INT TERM

sim_args=(--tcp "127.0.0.1:$port" --state "$bin/tamrix-sim.state")
ready='^tcp '
if [ $usb -eq 1 ]; then
  sim_args+=(--usb "$usb_socket")
  ready='^usb '
fi
"$bin/tamrix-sim" "${sim_args[@]}" >"$simout" &
sim_pid=$!
# Wait (at most 5 s) for the simulator to say where it listens (the usb line comes last).
for _ in $(seq 50); do
  grep -q "$ready" "$simout" && break
  kill -0 "$sim_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q "$ready" "$simout"; then
  echo "run.sh: tamrix-sim did not start on 127.0.0.1:$port (port in use? try --port N)" >&2
  exit 1
fi
echo "run.sh: tamrix-sim listening: $(grep -m1 '^tcp ' "$simout")"
[ $usb -eq 1 ] && echo "run.sh: tamrix-sim USB device TX0001: $(grep -m1 '^usb ' "$simout")"

if [ $xvfb -eq 1 ]; then
  # Xvfb picks a free display and writes its number to the file.
  xdisplay=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$xdisplay" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -s "$xdisplay" ] && break
    sleep 0.1
  done
  [ -s "$xdisplay" ] || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(tr -d '[:space:]' < "$xdisplay")"
  rm -f "$xdisplay"
  echo "run.sh: virtual display $DISPLAY (screenshot: DISPLAY=$DISPLAY import -window root shot.png)"
fi

# In the background so that a signal to run.sh is handled at once, not after the program ends.
"$bin/tamrix-comm" &
comm_pid=$!
status=0
wait "$comm_pid" || status=$?
comm_pid=""
exit $status
