#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The fault matrix: every fault of tamrix-sim against every scenario of the program, one row a
# cell, printed as the cells end (in the matrix's order). Exits 1 when a cell missed a goal.
#   tests/faults/run.sh [-j JOBS] [-b BUILD] [--pty] [--notes]
# JOBS cells run at a time (default 4); BUILD is the build folder (default build). --pty runs
# the line faults and the kill over a pty instead of TCP (--disconnect-after is TCP's only);
# --notes prints what each cell saw below its row.
set -eu
jobs=4
build=build
notes=
pty=
while [ $# -gt 0 ]; do
    case "$1" in
        -j) jobs=$2; shift 2 ;;
        -b) build=$2; shift 2 ;;
        --notes) notes=--notes; shift ;;
        --pty) pty=--pty; shift ;;
        *) echo "usage: $0 [-j JOBS] [-b BUILD] [--pty] [--notes]" >&2; exit 64 ;;
    esac
done
driver=$build/tests/tamrix-faults
[ -x "$driver" ] || { echo "$driver is missing: cmake --build $build --target tamrix-faults" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen

faults="drop-every=25 corrupt-every=10 garbage-every=3 delay-ms=900 delay-ms=1500
late-ms=1800 late-ms=2900 disconnect-after=30 hangup kill"
scenarios="idle run upload download"
# Faults while the program starts: every film and the system parameters must still be read.
startup="corrupt-every=40 late-ms=2100"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

start=$(date +%s)
n=0
for f in $faults; do
    for s in $scenarios; do
        n=$((n + 1))
        # No blank at the end: xargs would join the next line to this one.
        case "$f" in disconnect-after=*) echo "$n $f $s" ;; *) echo "$n $f $s${pty:+ $pty}" ;; esac
    done
done >"$out/cells"
for f in $startup; do
    n=$((n + 1))
    echo "$n $f startup${pty:+ $pty}"
done >>"$out/cells"

# Each cell is its own process (its own simulator, port or pty and scratch folder), so several
# can run at once; the rows are printed in the matrix's order.
xargs -P "$jobs" -L 1 sh -c '
    "$0" "$2" "$3" $4 '"$notes"' >"'"$out"'/$1.row" 2>/dev/null; echo $? >"'"$out"'/$1.rc"
' "$driver" <"$out/cells"

"$driver" --header 2>/dev/null
failed=0
i=1
while [ $i -le $n ]; do
    if [ -s "$out/$i.row" ]; then
        cat "$out/$i.row"
    else
        # A driver that crashed or hung printed no row.
        echo "$(sed -n "${i}p" "$out/cells" | cut -d' ' -f2-): no row, exit status $(cat "$out/$i.rc")"
    fi
    [ "$(cat "$out/$i.rc")" = 0 ] || failed=$((failed + 1))
    i=$((i + 1))
done
echo "$n cells, $failed missed a goal, $(( $(date +%s) - start )) s"
echo "after: ticks (or transfer tries) that began after the fault ended, up to the first good reading;"
echo "       * the program went off line. errors: reports in boxes from the fault's start on."
[ $failed = 0 ]
