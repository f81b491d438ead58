#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the tamrix-comm of BIN against the tamrix-sim of BIN on 127.0.0.1; run.sh calls it after
# the build, and the tests call it on a folder of their own.
#
#   scripts/run-with-sim.sh BIN [--xvfb] [--port N] [--usb]
#
# BIN/Monitor.ini is written when missing (TCP to the simulator, or with --usb USB to its
# simulated device on BIN/tamrix-sim.usb) and never changed otherwise.
# With --port N and an existing file, the program is started with --settings on a temporary
# copy that says CommType=2, EAddress=127.0.0.1 and EPort=N, removed again at the end.
# The simulator keeps its state in BIN/tamrix-sim.state and logs every command it receives to
# BIN/tamrix-sim.log (emptied at each start).
set -euo pipefail

bin=${1:?usage: run-with-sim.sh BIN [--xvfb] [--port N] [--usb]}
shift
xvfb=0
usb=0
port=""
while [ $# -gt 0 ]; do
  case "$1" in
    --xvfb) xvfb=1 ;;
    --usb) usb=1 ;;
    --port) port=${2:?--port wants a number}; shift ;;
    *) echo "run-with-sim.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [ -n "$port" ] && { ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; }; then
  echo "run.sh: --port wants a TCP port number from 1 to 65535, not '$port'" >&2
  exit 2
fi
if [ $xvfb -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] \
   && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display (DISPLAY is empty). Run it from a desktop session, or use" >&2
  echo "        ./run.sh --xvfb to run on a virtual X server." >&2
  exit 1
fi

ini="$bin/Monitor.ini"

# Value of KEY in [CommSettings] of Monitor.ini (sections and keys match without case).
ini_value() {
  LC_ALL=C awk -v key="$1" -F= '
    /^[[:space:]]*\[/ { sec = tolower($0); gsub(/[[:space:]\[\]\r]/, "", sec); next }
    sec == "commsettings" { k = tolower($1); gsub(/[[:space:]]/, "", k)
      if (k == tolower(key)) { v = substr($0, index($0, "=") + 1); gsub(/^[[:space:]]+|[[:space:]\r]+$/, "", v); print v; exit } }
  ' "$ini"
}

settings=()
settings_copy=""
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
elif [ -n "$port" ]; then
  settings_copy=$(mktemp "${TMPDIR:-/tmp}/tamrix-run-XXXXXX.ini")
  LC_ALL=C awk -v port="$port" -f "$(dirname "$0")/ini-for-sim.awk" "$ini" > "$settings_copy"
  settings=(--settings "$settings_copy")
  echo "run.sh: the program connects to 127.0.0.1:$port through a copy of $ini ($settings_copy);"
  echo "        $ini is left as it is, and settings changed in this run are not kept."
else
  port=$(ini_value EPort)
  [[ "$port" =~ ^[0-9]+$ ]] || port=2101
  if [ $usb -eq 1 ]; then
    if [ "$(ini_value CommType)" != "1" ] || [ "$(ini_value USBSimSocket)" != "tamrix-sim.usb" ]; then
      echo "run.sh: note: $ini does not use the simulator's USB device (CommType=1,"
      echo "        USBSimSocket=tamrix-sim.usb); the program connects as it says."
      echo "        Delete the file to get one for the simulator."
    fi
  elif [ "$(ini_value CommType)" != "2" ] || [ "$(ini_value EAddress)" != "127.0.0.1" ]; then
    echo "run.sh: note: $ini does not point at 127.0.0.1:$port; the program connects as it says."
    echo "        Use --port N to connect to the simulator anyway, or delete the file."
  fi
fi

simout=$(mktemp)
sim_pid=""
comm_pid=""
xvfb_pid=""
# Ends what this script started, by PID: the program (when the script itself is stopped), the
# simulator and the virtual display.
stop_started() {
  local pid
  for pid in $comm_pid $sim_pid $xvfb_pid; do
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -f "$simout" ${settings_copy:+"$settings_copy"}
}
trap stop_started EXIT
trap "exit 130" INT TERM

: > "$bin/tamrix-sim.log"
sim_args=(--tcp "127.0.0.1:$port" --state "$bin/tamrix-sim.state" --log "$bin/tamrix-sim.log")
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
if [ $usb -eq 1 ]; then
  echo "run.sh: tamrix-sim USB device TX0001: $(grep -m1 '^usb ' "$simout")"
fi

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

# In the background so that a signal to the script is handled at once, not after the program
# ends; in BIN, where a data log named without a folder (the default tamrix.txt) then lies.
(cd "$bin" && exec ./tamrix-comm ${settings[@]+"${settings[@]}"}) &
comm_pid=$!
status=0
wait "$comm_pid" || status=$?
comm_pid=""
exit $status
