#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The dashboard as a browser shows it, served by a real mosquitto from http_dir on its
WebSockets listener: 8 instruments (tamrix-sim each, fed by tamrix-console watch --mqtt) as 8
tiles with what they publish, a run under way before the page opened drawn from its retained
trace, an instrument that goes without a word shown as gone, and the ACL refusing a publish of
the dashboard's user.

    dashboard-test.py REPO BIN_DIR [SHOTS_DIR]"""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import labrig  # noqa: E402

failures = []
passed = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    (passed if ok else failures).append(what)


def tiles(page):
    return page.js("""[...document.querySelectorAll('#overview .tile')].map(t => ({
        id: t.dataset.id,
        presence: t.querySelector('.presence').textContent,
        mode: t.querySelector('.mode').textContent,
        rate: t.querySelector('.rate').textContent,
        thickness: t.querySelector('.thickness').textContent,
        elapsed: t.querySelector('.elapsed').textContent,
        points: +(t.dataset.points || 0),
        canvas: !!t.querySelector('.spark canvas')}))""")


def main():
    repo, bindir = sys.argv[1], sys.argv[2]
    lab = labrig.Lab(repo, bindir, instruments=8)
    try:
        run(lab)
    finally:
        lab.close()
    print(f"dashboard: {len(passed)} passed, {len(failures)} failed")
    return 1 if failures else 0


def run(lab):
    lab.start_broker()
    early, late = lab.ids[:7], lab.ids[7]
    for ident in early:
        lab.start_instrument(ident)

    # The ACL: the dashboard's user reads only, and an instrument writes only its own topics.
    target = labrig.PREFIX + "/bay-1/status"
    spy = labrig.subprocess.Popen(
        ["mosquitto_sub", "-h", labrig.EADDRESS, "-p", str(lab.tcp_port), "-u", labrig.DASHBOARD_USER,
         "-P", labrig.DASHBOARD_PASSWORD, "-t", labrig.PREFIX + "/+/forged", "-t", target, "-v", "-W", "4"],
        stdout=labrig.subprocess.PIPE, text=True)
    time.sleep(0.5)
    refused = lab.mosquitto("mosquitto_pub", labrig.DASHBOARD_USER, labrig.DASHBOARD_PASSWORD,
                            "-V", "mqttv5", "-q", "1", "-t", labrig.PREFIX + "/bay-1/forged", "-m", "{}")
    # Its name in the instruments' pattern gives it no topics of its own either.
    pattern = lab.mosquitto("mosquitto_pub", labrig.DASHBOARD_USER, labrig.DASHBOARD_PASSWORD,
                            "-V", "mqttv5", "-q", "1", "-t", labrig.PREFIX + "/dashboard/forged", "-m", "{}")
    foreign = lab.mosquitto("mosquitto_pub", "bay-2", "pw-bay-2", "-V", "mqttv5", "-q", "1",
                            "-t", labrig.PREFIX + "/bay-1/forged", "-m", "{}")
    own = lab.mosquitto("mosquitto_pub", "bay-2", "pw-bay-2", "-V", "mqttv5", "-q", "1",
                        "-t", labrig.PREFIX + "/bay-2/forged", "-m", "{}")
    out, _ = spy.communicate(timeout=10)
    forged = [line for line in out.splitlines() if "/forged" in line]
    check("not authorized" in (refused.stdout + refused.stderr).lower(),
          "the broker refuses a publish of the dashboard's user: " + (refused.stdout + refused.stderr).strip())
    check("not authorized" in (pattern.stdout + pattern.stderr).lower(),
          "nor under its own name as an instrument")
    check("not authorized" in (foreign.stdout + foreign.stderr).lower(),
          "an instrument may not write another's topics")
    check(forged == [labrig.PREFIX + "/bay-2/forged {}"], f"only the instrument's own topic got through: {forged}")

    # Some seconds of a run (the watch) before the page opens, so that the trace was renewed.
    labrig.wait_until(lambda: "tamrix/bay-7/run/trace" in retained(lab), 20, "the traces are retained")
    page = lab.start_browser()
    opened = time.time()
    page.open(lab.page_url())
    check(page.js("document.getElementById('broker-url').value") == f"ws://127.0.0.1:{lab.ws_port}/",
          "the page served by the broker knows where the broker is")
    page.log_in()
    kept = page.js("sessionStorage.getItem('tamrix-dashboard') || ''")
    check("dashboard" in kept and labrig.DASHBOARD_PASSWORD not in kept and "password" not in kept,
          f"the tab keeps the settings but not the password: {kept}")
    shown = labrig.wait_until(lambda: (lambda t: t if len(t) == 7 and all(x["points"] > 0 for x in t) else None)(
        tiles(page)), 10, "seven tiles with their traces")
    # How soon is a figure for the bench, not a check: a loaded machine may take longer.
    print(f"note seven tiles drew the run so far {time.time() - opened:.1f} s after the page opened")
    # The points before the page opened come from the trace, not from live readings.
    first = page.js("""Object.fromEntries([...window.tamrixDashboard.lab.values()].map(i =>
        [i.id, i.trace.x.length ? i.trace.x[0] : null]))""")
    check(all(first[i] is not None and first[i] < opened - 4 for i in early),
          f"each tile's chart begins before the page opened (trace starts {first}, opened {opened:.1f})")

    # The eighth instrument starts while the page looks on: a tile of its own, in order.
    lab.start_instrument(late)
    shown = labrig.wait_until(lambda: (lambda t: t if len(t) == 8 and t[7]["points"] > 2 else None)(tiles(page)),
                              15, "the eighth tile")
    check([t["id"] for t in shown] == lab.ids, f"8 tiles in order of their names: {[t['id'] for t in shown]}")

    # The values on the tiles are the readings the instruments published last.
    latest = last_readings(lab, lab.ids)
    shown = tiles(page)
    for t in shown:
        mine = latest.get(t["id"], [])
        rates = {f"{r['average']['rate']:.2f}" for r in mine}
        thicks = {f"{r['average']['thickness']:.3f}" for r in mine}
        ok = (t["presence"] == "online" and t["mode"] == "watching" and t["rate"] in rates and
              t["thickness"] in thicks and t["canvas"] and float(t["rate"]) > 1.0 and
              t["elapsed"].count(":") == 2)
        check(ok, f"tile {t['id']}: {t} among the rates {sorted(rates)} and thicknesses {sorted(thicks)}")

    # Gone: killed without a word, the broker's will says so on the tile.
    lab.kill_console("bay-3")
    gone = labrig.wait_until(lambda: (lambda t: t if t["bay-3"]["presence"] == "gone" else None)(
        {x["id"]: x for x in tiles(page)}), 15, "bay-3 shows gone")
    check(gone["bay-3"]["presence"] == "gone" and all(gone[i]["presence"] == "online" for i in lab.ids if i != "bay-3"),
          "the killed instrument shows gone, the others online")
    check(page.js("document.querySelector('.tile[data-id=\"bay-3\"]').classList.contains('gone')"),
          "its tile is marked gone")

    # Alarms, in the alarms topic's shape, shown with an icon and words; an empty list clears.
    alarm = {"time": "2026-05-01T14:06:05.250+02:00", "alarms": [
        {"kind": "crystalLow", "sensor": 2, "text": "Crystal 2 life is 8 %", "raised": "2026-05-01T14:06:05.000+02:00",
         "active": True, "acknowledged": False, "escalated": False}]}
    lab.mosquitto("mosquitto_pub", "bay-5", "pw-bay-5", "-r", "-q", "1", "-t", labrig.PREFIX + "/bay-5/alarm",
                  "-m", json.dumps(alarm))
    listed = labrig.wait_until(lambda: page.js(
        "document.querySelector('.tile[data-id=\"bay-5\"] .alarms').innerText"), 10, "the alarm on bay-5")
    check("⚠" in listed and "Crystal 2 life is 8 %" in listed and "active" in listed,
          f"the alarm shows its icon, text and state: {listed!r}")
    lab.mosquitto("mosquitto_pub", "bay-5", "pw-bay-5", "-r", "-q", "1", "-t", labrig.PREFIX + "/bay-5/alarm",
                  "-m", json.dumps({"time": alarm["time"], "alarms": []}))
    labrig.wait_until(lambda: page.js(
        "document.querySelector('.tile[data-id=\"bay-5\"] .alarms').children.length") == 0, 10, "the alarm clears")

    # A reading sent again after an outage goes into the chart at its own time, once, and not
    # into the tile's figures; its second copy (QoS 1 may deliver twice) is dropped by its seq.
    at = round(time.time(), 3)
    stamp = time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(at)) + f".{round(at * 1000) % 1000:03d}+00:00"
    replayed = {"time": stamp, "elapsed": 1, "mode": "watch",
                "sensors": [{"sensor": 1, "frequency": 5900000, "rate": 99.99, "thickness": 0.5}],
                "average": {"rate": 99.99, "thickness": 0.5}, "seq": 424242, "replay": True}
    for copy in (replayed, dict(replayed, average={"rate": 77.77, "thickness": 0.5})):
        lab.mosquitto("mosquitto_pub", "bay-5", "pw-bay-5", "-q", "1", "-t", labrig.PREFIX + "/bay-5/reading",
                      "-m", json.dumps(copy))
    drawn_js = f"""(() => {{ const i = window.tamrixDashboard.lab.get('bay-5');
        return i.live.x.map((x, k) => [x, i.live.rate[k]]).filter(p => Math.abs(p[0] - {at}) < 0.0005)
            .map(p => p[1]); }})()"""
    # Both copies were with the broker before this looks (the next renewal of the run's trace
    # takes the point out of the live series again).
    drawn = labrig.wait_until(lambda: page.js(drawn_js) or None, 10, "the replayed reading in bay-5's chart")
    copies = page.js("window.tamrixDashboard.lab.get('bay-5').live.rate.filter(r => r === 77.77).length")
    rate = page.js("document.querySelector('.tile[data-id=\"bay-5\"] .rate').textContent")
    check(drawn == [99.99] and copies == 0 and rate not in ("99.99", "77.77"),
          f"a replayed reading is drawn once at its time ({drawn}) and the tile shows the live rate ({rate})")

    # The detail view: four charts of the instrument and its alarm list.
    page.js("location.hash = '#/bay-1'")
    detail = labrig.wait_until(lambda: page.js("""(() => { const d = document.getElementById('detail');
        if (d.hidden) return null;
        return { id: document.getElementById('detail-id').textContent,
                 charts: d.querySelectorAll('.charts canvas').length,
                 captions: [...d.querySelectorAll('figcaption')].map(c => c.textContent),
                 alarms: document.getElementById('detail-alarms').innerText }; })()"""), 10, "the detail view")
    check(detail["id"] == "bay-1" and detail["charts"] == 4 and "No active alarms." in detail["alarms"],
          f"the detail view of bay-1: {detail}")

    if len(sys.argv) > 3:
        # With an alarm to show in the pictures.
        lab.mosquitto("mosquitto_pub", "bay-5", "pw-bay-5", "-r", "-q", "1", "-t", labrig.PREFIX + "/bay-5/alarm",
                      "-m", json.dumps(alarm))
        shots(page, lab, sys.argv[3])

    # From a file, once told where the broker is.
    page.open("file://" + os.path.join(lab.repo, "dashboard", "index.html") +
              f"?broker=ws://127.0.0.1:{lab.ws_port}/")
    page.log_in()
    from_file = labrig.wait_until(lambda: (lambda t: t if len(t) == 8 and all(x["points"] > 0 for x in t) else None)(
        tiles(page)), 10, "the tiles of the page opened from a file")
    check(len(from_file) == 8, "the page opened from file:// shows the 8 tiles")
    page.close()


def retained(lab):
    r = lab.mosquitto("mosquitto_sub", labrig.DASHBOARD_USER, labrig.DASHBOARD_PASSWORD,
                      "-t", labrig.PREFIX + "/+/run/trace", "-v", "--retained-only", "-W", "1", timeout=10)
    return {line.split(" ", 1)[0] for line in r.stdout.splitlines()}


def last_readings(lab, ids):
    """Two seconds of readings as a subscriber gets them, per instrument."""
    r = lab.mosquitto("mosquitto_sub", labrig.DASHBOARD_USER, labrig.DASHBOARD_PASSWORD,
                      "-t", labrig.PREFIX + "/+/reading", "-v", "-W", "2", timeout=10)
    out = {}
    for line in r.stdout.splitlines():
        topic, payload = line.split(" ", 1)
        out.setdefault(topic.split("/")[1], []).append(json.loads(payload))
    return out


def shots(page, lab, folder):
    os.makedirs(folder, exist_ok=True)
    page.js("location.hash = ''")
    for scheme, width, height, name in (("light", 1280, 900, "overview-light.png"),
                                        ("dark", 1280, 900, "overview-dark.png"),
                                        ("light", 390, 1500, "overview-phone.png"),
                                        ("dark", 1920, 1080, "overview-wall-dark.png")):
        page.call("Emulation.setEmulatedMedia", features=[{"name": "prefers-color-scheme", "value": scheme}])
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=width < 600)
        time.sleep(1.5)
        page.screenshot(os.path.join(folder, name))
    page.js("location.hash = '#/bay-1'")
    page.call("Emulation.setDeviceMetricsOverride", width=1280, height=1100, deviceScaleFactor=1, mobile=False)
    time.sleep(1.5)
    page.screenshot(os.path.join(folder, "detail-dark.png"))


if __name__ == "__main__":
    sys.exit(main())
