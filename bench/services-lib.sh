# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts (POSIX sh) after sim-lib.sh: a mosquitto broker and a
# PostgreSQL 15 server of the benchmark's own, on 127.0.0.1 at free ports, each stopped by its
# PID with every wait bounded.

# broker_start DIR: mosquitto with its configuration and log in DIR; sets broker_pid and
# broker_port once it accepts (within 10 s), or says why and exits 1.
broker_start() {
    broker_port=$(free_port)
    {
        echo "listener $broker_port 127.0.0.1"
        echo "allow_anonymous true"
        # As root it would become the user mosquitto.
        [ "$(id -u)" -ne 0 ] || echo "user root"
    } >"$1/mosquitto.conf"
    /usr/sbin/mosquitto -c "$1/mosquitto.conf" >"$1/mosquitto.log" 2>&1 &
    broker_pid=$!
    wait_listening "$broker_port" 100 || {
        echo "$(basename "$0"): mosquitto did not start: $(tail -n 3 "$1/mosquitto.log")" >&2
        exit 1
    }
}

pg_bin=/usr/lib/postgresql/15/bin

# pg_psql DIR DATABASE ARGS...: psql as the superuser over the server's socket in DIR.
pg_psql() {
    _pgdir=$1
    _db=$2
    shift 2
    (cd "$_pgdir" && runuser -u postgres -- "$pg_bin/psql" -h "$_pgdir" -p "$pg_port" -d "$_db" \
        -X -q -A -t -v ON_ERROR_STOP=1 "$@")
}

# pg_start DIR SQL: initdb into DIR (made, and given to the postgres user: neither initdb nor
# the server runs as root), the server on 127.0.0.1, the database tamrix made from SQL; sets
# pg_pid, pg_runuser and pg_port once it is ready (within 30 s), or says why and exits 1. The
# folder above DIR must let others through.
pg_start() {
    _pgdir=$1
    mkdir -p "$_pgdir"
    chown postgres:postgres "$_pgdir"
    chmod 700 "$_pgdir"
    cp "$2" "$_pgdir/lab.sql"
    echo "soak-admin" >"$_pgdir/pw"
    chown postgres:postgres "$_pgdir/lab.sql" "$_pgdir/pw"
    chmod 600 "$_pgdir/pw"
    (cd "$_pgdir" && runuser -u postgres -- "$pg_bin/initdb" -D "$_pgdir/data" -U postgres \
        --auth-local=trust --auth-host=scram-sha-256 --pwfile="$_pgdir/pw" -E UTF8 --no-sync) \
        >"$_pgdir/initdb.log" 2>&1 || {
        echo "$(basename "$0"): initdb failed: $(tail -n 3 "$_pgdir/initdb.log")" >&2
        exit 1
    }
    pg_port=$(free_port)
    (cd "$_pgdir" && exec runuser -u postgres -- "$pg_bin/postgres" -D "$_pgdir/data" \
        -p "$pg_port" -c listen_addresses=127.0.0.1 -c unix_socket_directories="$_pgdir") \
        >"$_pgdir/server.log" 2>&1 &
    pg_runuser=$!
    pg_pid=
    _tries=0
    while [ -z "$pg_pid" ] && [ "$_tries" -lt 300 ] && kill -0 "$pg_runuser" 2>/dev/null; do
        if [ "$(sed -n 8p "$_pgdir/data/postmaster.pid" 2>/dev/null | tr -d ' ')" = ready ]; then
            pg_pid=$(sed -n 1p "$_pgdir/data/postmaster.pid")
        else
            sleep 0.1
            _tries=$((_tries + 1))
        fi
    done
    [ -n "$pg_pid" ] || {
        echo "$(basename "$0"): postgres did not start: $(tail -n 3 "$_pgdir/server.log")" >&2
        exit 1
    }
    pg_psql "$_pgdir" postgres -c "CREATE DATABASE tamrix" >/dev/null
    pg_psql "$_pgdir" tamrix -f "$_pgdir/lab.sql" >/dev/null
}

# pg_stop: the fast shutdown (SIGINT), at most 30 s, then SIGKILL; and the runuser around it.
pg_stop() {
    if [ -n "${pg_pid:-}" ] && kill -0 "$pg_pid" 2>/dev/null; then
        kill -INT "$pg_pid" 2>/dev/null || true
        _tries=0
        while kill -0 "$pg_pid" 2>/dev/null && [ "$_tries" -lt 300 ]; do
            sleep 0.1
            _tries=$((_tries + 1))
        done
        kill -KILL "$pg_pid" 2>/dev/null || true
    fi
    pg_pid=
    stop_pids "${pg_runuser:-}"
    pg_runuser=
}
