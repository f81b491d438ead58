#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of every window in German and Japanese, light (Fusion) and dark (Adwaita-Dark),
# on a virtual display with a window manager (Xvfb and openbox), for looking at the layout:
# the main window during a run at its minimum size and at 1280x900, each window of the menus at
# its minimum and its own size, the communications window for each link, the alarm banner, and
# the boxes that do not wait for an answer. The run's report is pictured too, in each language.
#
#   scripts/screenshots.sh OUT_DIR [BUILD_DIR] [LANG...]     (default: build, de ja)
#
# Writes OUT_DIR/LANG-THEME/*.png and OUT_DIR/report-LANG-N.png; prints what it wrote.
set -euo pipefail
out=${1:?usage: scripts/screenshots.sh OUT_DIR [BUILD_DIR] [LANG...]}
build=${2:-build}
shift $(( $# >= 2 ? 2 : 1 ))
langs=("$@")
[ ${#langs[@]} -gt 0 ] || langs=(de ja)
shots="$build/tests/tamrix-screenshots"
for tool in "$shots" "$build/tests/report_sample_run" "$build/bin/tamrix-console"; do
  [ -x "$tool" ] || { echo "screenshots.sh: $tool is not built" >&2; exit 1; }
done
mkdir -p "$out"

xvfb_pid=""
wm_pid=""
scratch=$(mktemp -d)
# Ends what this script started, by PID: the window manager, then the virtual display.
stop_started() {
  local pid
  for pid in $wm_pid $xvfb_pid; do
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$scratch"
}
trap stop_started EXIT
trap "exit 130" INT TERM

# Xvfb picks a free display and writes its number to the file.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || { echo "screenshots.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' < "$scratch/display")"
export QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

status=0
for lang in "${langs[@]}"; do
  for theme in light adwaita-dark; do
    dir="$out/$lang-${theme#adwaita-}"
    mkdir -p "$dir"
    for what in "" windows comm alarms notices; do
      "$shots" "$dir" "$theme" $what --lang "$lang" || {
        echo "screenshots.sh: $lang $theme ${what:-main} failed" >&2
        status=1
      }
    done
  done
  # The report as the window has it made, in the same language.
  "$build/tests/report_sample_run" "$scratch/Runs-$lang.sqlite" >/dev/null
  pdf="$scratch/report-$lang.pdf"
  if "$build/bin/tamrix-console" report 1 --archive "$scratch/Runs-$lang.sqlite" -o "$pdf" \
      --lang "$lang" >/dev/null; then
    pdftoppm -r 80 -png "$pdf" "$out/report-$lang"
    ls "$out"/report-"$lang"-*.png
  else
    echo "screenshots.sh: the $lang report failed" >&2
    status=1
  fi
done
exit $status
