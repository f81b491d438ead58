#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-layers.py on small trees: each case adds one include to a clean tree and says whether
# the checker must refuse it, and with which words.
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

tree() { # a clean tree with one header in each place the cases reach
    rm -rf "$work/t" && mkdir -p "$work/t/scripts" "$work/t/src/link" "$work/t/src/publish" \
        "$work/t/src/commands" "$work/t/console" "$work/t/sim" "$work/t/bench" "$work/t/tests/fakes"
    cp "$source_dir/scripts/check-layers.py" "$work/t/scripts/"
    touch "$work/t/src/commands/Json.h" "$work/t/src/link/Link.h" "$work/t/console/Json.h" \
        "$work/t/console/Console.h" "$work/t/sim/Sim.h" "$work/t/tests/fakes/FakeDialogs.h"
}

check() { # file, include, expected exit code, words the refusal must hold
    local file=$1 name=$2 want=$3 words=${4:-}
    tree
    printf '#include "%s"\n' "$name" >"$work/t/$file"
    local out rc
    out=$(python3 "$work/t/scripts/check-layers.py" 2>&1)
    rc=$?
    if [ "$rc" != "$want" ] || { [ -n "$words" ] && [[ "$out" != *"$words"* ]]; }; then
        echo "FAIL: $file including \"$name\": exit $rc (want $want): $out"
        failures=$((failures + 1))
    fi
}

check src/publish/P.cpp commands/Json.h 0
check src/publish/P.cpp Json.h 1 "publish/P.cpp: includes Json.h from console, which is not below publish"
check src/publish/P.cpp Json.h 1 "includes Json.h from commands without its folder"
check src/link/L.cpp Console.h 1 "from console, which is not below link"
check src/link/L.cpp sim/Sim.h 1 "from sim, which is not below link"
check src/link/L.cpp Link.h 0
check console/C.cpp commands/Json.h 0
check console/C.cpp Console.h 0
check console/C.cpp Sim.h 1 "console/C.cpp: includes Sim.h from sim, which is not below console"
check sim/S.cpp console/Console.h 1 "from console, which is not below sim"
check bench/B.cpp FakeDialogs.h 0
check bench/B.cpp link/Link.h 0
check src/link/L.cpp FakeDialogs.h 1 "from tests/fakes, which is not below link"
check src/link/L.cpp ui_frmX.h 0

tree
mkdir -p "$work/t/src/newfolder" && touch "$work/t/src/newfolder/N.cpp"
out=$(python3 "$work/t/scripts/check-layers.py" 2>&1)
if [ $? != 1 ] || [[ "$out" != *"newfolder/N.cpp: its folder has no layer"* ]]; then
    echo "FAIL: a folder without a rank passes: $out"
    failures=$((failures + 1))
fi

[ "$failures" = 0 ] && echo "all cases pass"
exit "$failures"
