#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What run.sh --port N does with an existing Monitor.ini: the program connects to the simulator
# on N, and the file stays as it was.
#
#   run-port-test.sh SOURCE_DIR BIN_DIR
#
# 1. scripts/ini-for-sim.awk on a table of settings files: the copy the program is given.
# 2. scripts/run-with-sim.sh on a program folder of its own (copies of BIN's programs), with a
#    Monitor.ini that points at another port: the simulator's log shows the program's
#    identification command, and Monitor.ini is unchanged.
set -euo pipefail
src=${1:?source folder}
bin=${2:?folder of the built programs}
fail=0
scratch=$(mktemp -d)
launcher_pid=""
cleanup() {
  if [ -n "$launcher_pid" ] && kill -0 "$launcher_pid" 2>/dev/null; then
    kill "$launcher_pid" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# --- 1. the copy ------------------------------------------------------------------------------
# Each case: the file (printf format), then the expected copy (printf format), for port 2345.
cases=(
  # keys in place, spelling and CR LF kept, other keys and comments untouched
  '; lab\r\n[View]\r\nDisplay=2\r\n[commsettings]\r\ncommtype = 0\r\nPort=3\r\nEPORT=2101\r\neaddress=192.168.1.200\r\n[DataLog]\r\nType=1\r\n'
  '; lab\r\n[View]\r\nDisplay=2\r\n[commsettings]\r\ncommtype =2\r\nPort=3\r\nEPORT=2345\r\neaddress=127.0.0.1\r\n[DataLog]\r\nType=1\r\n'
  # missing keys go to the end of their section, with the first line's ending
  '[CommSettings]\nPort=2\n[System]\nFilter=4\n'
  '[CommSettings]\nPort=2\nCommType=2\nEAddress=127.0.0.1\nEPort=2345\n[System]\nFilter=4\n'
  # no section: it is added at the end
  '[View]\r\nDisplay=1\r\n'
  '[View]\r\nDisplay=1\r\n[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=2345\r\n'
  # Latin-1 bytes pass unchanged
  '[DataLog]\nFile=Schicht\xe4\xdf.txt\n'
  '[DataLog]\nFile=Schicht\xe4\xdf.txt\n[CommSettings]\nCommType=2\nEAddress=127.0.0.1\nEPort=2345\n'
)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  # shellcheck disable=SC2059
  printf "${cases[i]}" > "$scratch/in.ini"
  # shellcheck disable=SC2059
  printf "${cases[i + 1]}" > "$scratch/want.ini"
  LC_ALL=C awk -v port=2345 -f "$src/scripts/ini-for-sim.awk" "$scratch/in.ini" > "$scratch/got.ini"
  if ! cmp -s "$scratch/want.ini" "$scratch/got.ini"; then
    echo "FAIL: copy of case $((i / 2 + 1)) differs (want, got):"
    od -c "$scratch/want.ini"; od -c "$scratch/got.ini"
    fail=1
  fi
done

# --- 2. the run -------------------------------------------------------------------------------
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
prog="$scratch/bin"
mkdir "$prog"
cp "$bin/tamrix-comm" "$bin/tamrix-sim" "$prog/"
port=$(free_port)
other=$(free_port)
# The file names another port, where nothing listens: a program that followed it would stay
# off line, and connect to nothing but the loopback interface.
printf '; the lab'"'"'s file\r\n[View]\r\nDisplay=1\r\n[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=%s\r\n' \
  "$other" > "$prog/Monitor.ini"
cp "$prog/Monitor.ini" "$scratch/Monitor.ini.before"

QT_QPA_PLATFORM=offscreen "$src/scripts/run-with-sim.sh" "$prog" --port "$port" \
  > "$scratch/out.txt" 2>&1 &
launcher_pid=$!
# Wait (at most 60 s) for the identification command "@" to reach the simulator on $port.
connected=0
for _ in $(seq 600); do
  if [ -f "$prog/tamrix-sim.log" ] && awk -F'\t' '$2 == "@" { found = 1 } END { exit !found }' \
       "$prog/tamrix-sim.log"; then
    connected=1
    break
  fi
  kill -0 "$launcher_pid" 2>/dev/null || break
  sleep 0.1
done
# The program runs in its own folder, where a data log named without a folder then lies.
cwd=""
for proc in /proc/[0-9]*; do
  # The copy in the scratch folder is this test's program alone.
  if [ "$(readlink "$proc/exe" 2>/dev/null)" = "$(readlink -f "$prog/tamrix-comm")" ]; then
    cwd=$(readlink "$proc/cwd")
  fi
done
copy=$(sed -n 's/^run.sh: the program connects to 127.0.0.1:[0-9]* through a copy of .* (\(.*\));$/\1/p' \
  "$scratch/out.txt")
kill "$launcher_pid" 2>/dev/null || true
wait "$launcher_pid" 2>/dev/null || true
launcher_pid=""

if [ $connected -ne 1 ]; then
  echo "FAIL: the program did not connect to the simulator on $port; the script said:"
  cat "$scratch/out.txt"
  fail=1
fi
grep -q "^run.sh: tamrix-sim listening: tcp 127.0.0.1:$port$" "$scratch/out.txt" \
  || { echo "FAIL: the simulator did not listen on $port"; cat "$scratch/out.txt"; fail=1; }
[ "$cwd" = "$(readlink -f "$prog")" ] \
  || { echo "FAIL: the program ran in '$cwd', not in its folder $prog"; fail=1; }
cmp -s "$scratch/Monitor.ini.before" "$prog/Monitor.ini" \
  || { echo "FAIL: Monitor.ini was changed"; fail=1; }
if [ -z "$copy" ]; then
  echo "FAIL: the script did not name the copy it made"; fail=1
elif [ -e "$copy" ]; then
  echo "FAIL: the copy $copy was left behind"; rm -f "$copy"; fail=1
fi

[ $fail -eq 0 ] && echo "run.sh --port: 1 run and $((${#cases[@]} / 2)) settings copies as expected"
exit $fail
