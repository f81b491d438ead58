#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory and CPU of tamrix-comm over a long run against tamrix-sim on 127.0.0.1: the
# program polls, charts and logs the whole time: bench/soak_program, which is the program with a
# timed operator, starts a run every CYCLE seconds (shutter and START) and stops it CYCLE/2
# later (STOP and shutter). A row a sample, with the longest tick of the update timer and its
# 99th percentile, then the growth of resident memory per hour and the CPU of the first hour
# against the last.
#
#   bench/soak.sh HOURS [-b BUILD] [--sample SECONDS] [--cycle SECONDS] [--speed N] [--all]
#
# HOURS may be a fraction (0.1 is six minutes); they are hours of use. Defaults: BUILD build, a
# sample every 60 s, a run every 600 s. The first 10 % of the run (at most ten minutes) is the
# warm-up and is left out of the growth. Needs the program's offscreen platform only: no display.
# --speed N (1 to 10) presses HOURS into HOURS/N: the program polls every 250/N ms and runs
# every CYCLE/N s, so the soak makes the transactions and runs of HOURS of use; times and
# growth are then given in hours of use. What follows the clock rather than the work (the log's
# line a second, the CPU column, a share of a core in wall time) is not pressed.
# --all has everything else on as well: a mosquitto broker and a PostgreSQL 15 server of the
# soak's own on 127.0.0.1 (needs root, for the postgres user), the readings published to the
# broker (as many a second as the speed, the share of real use), a rate band that each run's
# rate lies below (raised after 5 s of open shutter, cleared when it closes), and the lab
# replicator sending the run archive to the server.
set -eu

usage() {
    echo "usage: $0 HOURS [-b BUILD] [--sample SECONDS] [--cycle SECONDS] [--speed N] [--all]" >&2
    exit 64
}
[ $# -ge 1 ] || usage
hours=$1
shift
build=build
sample=60
cycle=600
speed=1
all=
while [ $# -gt 0 ]; do
    case "$1" in
        -b) build=${2:?}; shift 2 ;;
        --sample) sample=${2:?}; shift 2 ;;
        --cycle) cycle=${2:?}; shift 2 ;;
        --speed) speed=${2:?}; shift 2 ;;
        --all) all=1; shift ;;
        *) usage ;;
    esac
done
case "$speed" in [1-9] | 10) ;; *) usage ;; esac
# Wall-clock seconds of the soak.
total=$(awk -v h="$hours" -v n="$speed" 'BEGIN { s = h * 3600 / n; if (s < 1) exit 1; printf "%d", s }') ||
    usage
wall_cycle=$(awk -v c="$cycle" -v n="$speed" 'BEGIN { printf "%.3f", c / n }')
poll=$(awk -v n="$speed" 'BEGIN { printf "%d", 250 / n }')
for exe in bench/soak_program bin/tamrix-sim; do
    [ -x "$build/$exe" ] || { echo "$build/$exe is missing: build first" >&2; exit 2; }
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/tamrix-soak-XXXXXX")
sim_pid=
prog_pid=
broker_pid=
. "$(dirname "$0")/sim-lib.sh"
. "$(dirname "$0")/services-lib.sh"
cleanup() {
    stop_pids "$prog_pid" "$sim_pid" "$broker_pid"
    pg_stop
    [ -n "${SOAK_KEEP:-}" ] && echo "kept $dir" >&2 || rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A portable copy of its own, so that its films and settings are the soak's alone.
mkdir "$dir/bin"
cp "$build/bench/soak_program" "$dir/bin/"
[ ! -f "$build/bin/UploadData.mdb" ] || cp "$build/bin/UploadData.mdb" "$dir/bin/"
[ ! -d "$build/bin/help" ] || cp -r "$build/bin/help" "$dir/bin/"

sim_start "$build/bin/tamrix-sim" "$dir/sim.out" --state "$dir/sim.state"
port=$sim_port

printf '%s\r\n' '[View]' 'Display=1' 'Graph=1' \
    '[CommSettings]' 'CommType=2' 'EAddress=127.0.0.1' "EPort=$port" \
    '[DataLog]' 'File=soak.txt' 'Type=1' 'Start=0' 'End=100000' 'Interval=1' \
    '[Archive]' 'Enable=1' 'File=Runs.sqlite' \
    >"$dir/bin/Monitor.ini"
if [ -n "$all" ]; then
    [ "$(id -u)" -eq 0 ] || { echo "$0: --all needs root, to run PostgreSQL as postgres" >&2; exit 2; }
    # The postgres user must pass through to its folder.
    chmod 711 "$dir"
    broker_start "$dir"
    pg_start "$dir/pg" "$(dirname "$0")/../packaging/postgresql/tamrix-lab.sql"
    pg_psql "$dir/pg" tamrix -c "ALTER ROLE tamrix_writer PASSWORD 'soak-writer'" >/dev/null
    echo soak-writer >"$dir/bin/lab.pw"
    chmod 600 "$dir/bin/lab.pw"
    printf '%s\r\n' '[MQTT]' 'Enable=1' 'Host=127.0.0.1' "Port=$broker_port" 'InstrumentId=soak' \
        "ReadingsHz=$speed" \
        '[Alarms]' 'RateLow=3' 'RateHigh=10' 'RateSeconds=5' \
        '[LabArchive]' 'Enable=1' 'Host=127.0.0.1' "Port=$pg_port" 'Database=tamrix' \
        'User=tamrix_writer' "PasswordFile=$dir/bin/lab.pw" >>"$dir/bin/Monitor.ini"
fi
# In its folder, where the log named without a folder then lies.
(cd "$dir/bin" && QT_QPA_PLATFORM=offscreen exec ./soak_program --settings "$dir/bin/Monitor.ini" \
    --cycle "$wall_cycle" --poll "$poll" --ticks "$dir/ticks" >"$dir/prog.out" 2>&1) &
prog_pid=$!

# utime + stime of the program, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$prog_pid/stat"; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$prog_pid/status"; }
hz=$(getconf CLK_TCK)

# tick_stats FROM TO: of the ticks in those lines of the program's record, the longest, the
# 99th percentile and the most CPU of one, in ms.
tick_lines=0
tick_stats() {
    awk -v from="$1" -v to="$2" 'NR > from && NR <= to { print $1, $2 }' "$dir/ticks" |
        sort -n | awk '
        { w[NR] = $1; if ($2 > c) c = $2 }
        END {
            if (!NR) { printf "-\t-\t-"; exit }
            i = int(NR * 0.99); if (i < 1) i = 1
            printf "%.2f\t%.2f\t%.2f", w[NR] / 1000, w[i] / 1000, c / 1000
        }'
}

echo "# soak of $hours h of use in $(awk -v t="$total" 'BEGIN { printf "%.2f", t / 3600 }') h (speed $speed, a poll every $poll ms${all:+, everything on}): a sample every $sample s, a run every $wall_cycle s; uptime: $(uptime)"
echo "minute	rss_MB	cpu_%	tick_max_ms	tick_p99_ms	tick_cpu_max_ms"
start=$(date +%s)
last_ticks=$(cpu_ticks)
last_time=$start
next_sample=$((start + sample))
while :; do
    now=$(date +%s)
    [ $((now - start)) -lt "$total" ] || break
    kill -0 "$prog_pid" 2>/dev/null || {
        echo "the program ended after $(((now - start) / 60)) minutes: $(tail -n 3 "$dir/prog.out")" >&2
        prog_pid=
        exit 1
    }
    if [ "$now" -ge "$next_sample" ]; then
        ticks=$(cpu_ticks)
        # Whole lines only: the program may be writing the last one.
        timed=$(wc -l <"$dir/ticks" 2>/dev/null || echo 0)
        awk -v m=$(((now - start) * speed)) -v rss="$(rss_kb)" -v dt=$((ticks - last_ticks)) \
            -v secs=$((now - last_time)) -v hz="$hz" -v ticks="$(tick_stats "$tick_lines" "$timed")" \
            'BEGIN { printf "%.1f\t%.2f\t%.3f\t%s\n", m / 60, rss / 1024, 100 * dt / hz / secs, ticks }' |
            tee -a "$dir/samples"
        last_ticks=$ticks
        tick_lines=$timed
        last_time=$now
        next_sample=$((next_sample + sample))
    fi
    sleep 1
done

echo "# lines in the last run's log: $(cat "$dir/bin/soak.txt" 2>/dev/null | wc -l)"
if [ -n "$all" ]; then
    echo "# runs in the lab: $(pg_psql "$dir/pg" tamrix -c 'SELECT count(*) FROM runs'), readings: $(pg_psql "$dir/pg" tamrix -c 'SELECT count(*) FROM readings'); notices: $(grep -c -i 'notice' "$dir/prog.out" || true)"
fi
# Least-squares slope of resident memory after the warm-up; CPU averaged over the first and the
# last hour after it (or tenth, when the soak is shorter than ten hours).
awk -v total="$((total * speed))" '
    /^[0-9]/ {
        t[++k] = $1 / 60; r[k] = $2; c[k] = $3
        if ($4 != "-" && $4 > tmax) tmax = $4
        if ($5 != "-" && $5 > p99) p99 = $5
        if ($6 != "-" && $6 > cmax) cmax = $6
    }
    END {
        if (k < 3) { print "too few samples for a figure"; exit 1 }
        warm = total / 3600 * 0.1; if (warm > 1 / 6) warm = 1 / 6
        span = (t[k] - warm) / 10; if (span > 1) span = 1
        for (i = 1; i <= k; i++) {
            if (t[i] < warm) continue
            if (!n) from = t[i]
            n++; sx += t[i]; sy += r[i]; sxx += t[i] * t[i]; sxy += t[i] * r[i]
            if (t[i] <= from + span) { fn++; fc += c[i] }
            if (t[i] >= t[k] - span) { ln++; lc += c[i] }
        }
        d = n * sxx - sx * sx
        slope = (n > 1 && d > 0) ? (n * sxy - sx * sy) / d : 0
        first = fn ? fc / fn : 0; last = ln ? lc / ln : 0
        ratio = (first > 0) ? last / first : 0
        printf "%.2f h: rss %.2f -> %.2f MB, growth %.3f MB/h; cpu first %.3f %%, last %.3f %%, ratio last/first %.2f; longest tick %.2f ms, highest p99 %.2f ms, most CPU in a tick %.2f ms\n", \
            t[k], r[1], r[k], slope, first, last, ratio, tmax, p99, cmax
    }' "$dir/samples"
