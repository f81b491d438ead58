#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The lab dashboard with 8 instruments at 4 Hz (tamrix-sim each, fed by tamrix-console watch
--every 0.25 --mqtt) in headless Chromium, served by mosquitto on 127.0.0.1. Prints the
publish-to-pixel latency (a reading's own time stamp to the frame that drew it on its tile:
p50, p95, max) and the page's CPU share of one core, from the DevTools Performance metrics (the
renderer's main-thread task time) and from the CPU time of the browser's processes.

    dashboard_bench.py [REPO [BIN_DIR [SECONDS]]]"""

import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "dashboard"))
import labrig  # noqa: E402


def group_cpu_seconds(pgid):
    """User and system time of every process in the group, in seconds."""
    total = 0
    tick = os.sysconf("SC_CLK_TCK")
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == pgid:  # field 5, pgrp, counted from the state
            total += int(fields[11]) + int(fields[12])
    return total / tick


def metrics(page):
    m = page.call("Performance.getMetrics")["metrics"]
    return {x["name"]: x["value"] for x in m}


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100 * (len(s) - 1))))]


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..")
    bindir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(repo, "build", "bin")
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 30
    lab = labrig.Lab(os.path.abspath(repo), os.path.abspath(bindir), instruments=8)
    try:
        lab.start_broker()
        for ident in lab.ids:
            lab.start_instrument(ident, every=0.25)
        page = lab.start_browser(1920, 1080)
        page.open(lab.page_url())
        page.log_in()
        labrig.wait_until(lambda: page.js("document.querySelectorAll('#overview .tile canvas').length") == 8,
                          20, "8 tiles with their charts")
        page.call("Performance.enable", timeMode="threadTicks")
        time.sleep(3)  # past the start
        page.js("window.tamrixDashboard.drawn.length = 0; window.tamrixDashboard.charted.length = 0")
        m0, c0, t0 = metrics(page), group_cpu_seconds(lab.browser.pid), time.monotonic()
        time.sleep(seconds)
        m1, c1, t1 = metrics(page), group_cpu_seconds(lab.browser.pid), time.monotonic()
        drawn = page.js("window.tamrixDashboard.drawn.map(d => d.drawnAt - d.reading)")
        charted = page.js("window.tamrixDashboard.charted.map(d => d.drawnAt - d.reading)")
        wall = t1 - t0
        page.close()
    finally:
        lab.close()
    if not drawn:
        print("dashboard_bench: nothing was drawn")
        return 1
    per_second = len(drawn) / wall
    print(f"dashboard_bench: 8 instruments at 4 Hz for {wall:.1f} s, {len(drawn)} readings drawn "
          f"({per_second:.1f}/s; a frame draws every reading that came since the last)")
    print(f"publish to pixel (the tile's read-outs): p50 {percentile(drawn, 50):.0f} ms, p95 {percentile(drawn, 95):.0f} ms, "
          f"max {max(drawn):.0f} ms (goal: p95 <= 1000 ms)")
    if charted:
        print(f"publish to chart (a tile's chart is drawn at most every 500 ms): p50 "
              f"{percentile(charted, 50):.0f} ms, p95 {percentile(charted, 95):.0f} ms, max {max(charted):.0f} ms")
    task = (m1["TaskDuration"] - m0["TaskDuration"]) / wall * 100
    script = (m1["ScriptDuration"] - m0["ScriptDuration"]) / wall * 100
    print(f"page CPU (DevTools TaskDuration): {task:.1f} % of a core, of it script {script:.1f} % "
          f"(goal: <= 10 %)")
    print(f"browser processes' CPU time (all of headless Chromium, GPU and network included): "
          f"{(c1 - c0) / wall * 100:.1f} % of a core")
    return 0


if __name__ == "__main__":
    sys.exit(main())
