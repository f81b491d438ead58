# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts (POSIX sh).
#
# stop_pids PID...: ends those of the processes still running (SIGTERM) and waits for them; an
# empty PID is passed over.
stop_pids() {
    for _pid in "$@"; do
        [ -n "$_pid" ] || continue
        if kill -0 "$_pid" 2>/dev/null; then
            kill "$_pid" 2>/dev/null || true
            wait "$_pid" 2>/dev/null || true
        fi
    done
}

# sim_start SIM OUT [ARGS...]: starts SIM --tcp 127.0.0.1:0 ARGS in the background, its stdout
# in OUT and its stderr in OUT.err; sets sim_pid and sim_port once it listens (waits at most
# 5 s), or says why and exits 1.
sim_start() {
    _sim=$1
    _out=$2
    shift 2
    "$_sim" --tcp 127.0.0.1:0 "$@" >"$_out" 2>"$_out.err" &
    sim_pid=$!
    sim_port=
    _tries=0
    while [ -z "$sim_port" ] && [ "$_tries" -lt 100 ]; do
        sim_port=$(sed -n 's/^tcp 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$_out" 2>/dev/null)
        [ -n "$sim_port" ] || { sleep 0.05; _tries=$((_tries + 1)); }
    done
    [ -n "$sim_port" ] || {
        echo "$(basename "$0"): tamrix-sim did not start: $(cat "$_out.err")" >&2
        exit 1
    }
}

# free_port: prints a TCP port on 127.0.0.1 that nothing listens on now.
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# wait_listening PORT TENTHS: true once something accepts on 127.0.0.1:PORT, within TENTHS
# tenths of a second.
wait_listening() {
    python3 - "$1" "$2" <<'PY'
import socket, sys, time
port, tenths = int(sys.argv[1]), int(sys.argv[2])
for _ in range(tenths):
    try:
        socket.create_connection(("127.0.0.1", port), 0.1).close()
        sys.exit(0)
    except OSError:
        time.sleep(0.1)
sys.exit(1)
PY
}
