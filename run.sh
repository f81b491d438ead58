#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tamrix Comm and runs it against the instrument simulator on 127.0.0.1.
#
#   ./run.sh            build, start tamrix-sim, run tamrix-comm on the current display
#   ./run.sh --xvfb     the same on a virtual X server (no display needed)
#   ./run.sh --port N   the simulator listens on N and the program connects to N
#   ./run.sh --usb      the simulator also serves a simulated USB instrument (serial number
#                       TX0001) on build/bin/tamrix-sim.usb, and a new Monitor.ini uses it
#
# A missing build/bin/Monitor.ini is written to connect to the simulator: by TCP (on --port N,
# else 2101), or with --usb by USB (CommType=1, USBSimSocket=tamrix-sim.usb). An existing one is
# never changed: without --port the simulator listens on its EPort; with --port the program
# reads a temporary copy set to 127.0.0.1:N. The simulator keeps its films and system parameters
# in build/bin/tamrix-sim.state, logs every command it receives to build/bin/tamrix-sim.log, and
# is stopped when the program exits.
set -euo pipefail
cd "$(dirname "$0")"

xvfb=0
pass=()
while [ $# -gt 0 ]; do
  case "$1" in
    --xvfb) xvfb=1; pass+=(--xvfb) ;;
    --usb) pass+=(--usb) ;;
    --port)
      port=${2:-}
      if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
        echo "run.sh: --port wants a TCP port number from 1 to 65535, not '$port'" >&2
        exit 2
      fi
      pass+=(--port "$port"); shift ;;
    -h|--help) awk 'NR > 2 && !/^#/ { exit } NR > 2' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

# Told before the build, not after it.
if [ $xvfb -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] \
   && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display (DISPLAY is empty). Run it from a desktop session, or use" >&2
  echo "        ./run.sh --xvfb to run on a virtual X server." >&2
  exit 1
fi

./scripts/ensure-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel --target tamrix-comm tamrix-sim tamrix-console
exec ./scripts/run-with-sim.sh "$build/bin" ${pass[@]+"${pass[@]}"}
