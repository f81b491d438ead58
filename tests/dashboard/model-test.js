// SPDX-License-Identifier: GPL-3.0-or-later
// What the dashboard makes of the messages, without a browser: duplicates, replays, the trace
// of a run opened mid-way, the alarm list's shapes and messages that are not ours.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const M = require(process.argv[2] || "../../dashboard/model.js");

const T0 = Date.parse("2026-05-01T14:00:00.000+02:00") / 1000;
const iso = (s) => new Date((T0 + s) * 1000).toISOString();
const reading = (s, extra = {}) => ({
  time: iso(s), elapsed: s, mode: "running",
  sensors: [{ sensor: 1, frequency: 5.9e6, rate: s, thickness: s / 100 }],
  average: { rate: s, thickness: s / 100 }, ...extra,
});
const send = (lab, sub, msg) =>
  M.handle(lab, "tamrix", "tamrix/bay-1/" + sub, typeof msg === "string" ? msg : JSON.stringify(msg));
const xs = (inst) => M.chartSeries(inst).x.map((x) => Math.round((x - T0) * 100) / 100);

test("a reading delivered twice is drawn once, and a replayed one goes into its place", () => {
  const lab = new Map();
  send(lab, "reading", reading(1, { seq: 1 }));
  send(lab, "reading", reading(3, { seq: 3 }));
  assert.equal(send(lab, "reading", reading(1, { seq: 1 })), null);
  send(lab, "reading", reading(2, { seq: 2, replay: true }));
  send(lab, "reading", reading(4)); // no sequence number: nothing to compare
  send(lab, "reading", reading(4));
  const inst = lab.get("bay-1");
  assert.deepEqual(xs(inst), [1, 2, 3, 4, 4]);
  assert.deepEqual(M.chartSeries(inst).rate, [1, 2, 3, 4, 4]);
  // The replay is old news: the read-outs keep the newest reading.
  assert.equal(inst.reading.elapsed, 4);
  assert.deepEqual(M.chartSeries(inst).sensorRate, [[1, 2, 3, 4, 4]]);
});

test("opened mid-run, the trace draws the run so far and the live readings follow it", () => {
  const lab = new Map();
  const started = iso(0);
  send(lab, "reading", reading(9));
  send(lab, "reading", reading(10));
  send(lab, "run/trace", {
    started, elapsed: [0, 4, 8, 9], rate: [0, 1, 2, 3], thickness: [0, 0.1, 0.2, 0.3],
    sensors: [{ sensor: 1, rate: [0, 1, 2, 3], thickness: [0, 0.1, 0.2, 0.3] },
              { sensor: 2, rate: [null, 1, 2, 3], thickness: [null, 0.1, 0.2, 0.3] }],
  });
  const inst = lab.get("bay-1");
  // The trace holds 9 s: the live point at 9 s goes, the one at 10 s stays behind it.
  assert.deepEqual(xs(inst), [0, 4, 8, 9, 10]);
  assert.deepEqual(M.chartSeries(inst).rate, [0, 1, 2, 3, 10]);
  assert.deepEqual(M.chartSeries(inst).sensorRate[1], [null, 1, 2, 3, null]);
  // A renewed trace of the same run replaces the older one.
  send(lab, "run/trace", { started, elapsed: [0, 5, 10], rate: [0, 2, 4], thickness: [0, 0.2, 0.4], sensors: [] });
  assert.deepEqual(xs(inst), [0, 5, 10]);
  // A new run forgets the last one, whether its start or its trace comes first.
  send(lab, "run", { event: "start", time: iso(100) });
  assert.deepEqual(xs(inst), []);
  send(lab, "reading", reading(101));
  send(lab, "run/trace", { started: iso(100), elapsed: [], rate: [], thickness: [], sensors: [] });
  assert.deepEqual(xs(inst), [101]);
  send(lab, "run/trace", { started: iso(200), elapsed: [1], rate: [1], thickness: [0], sensors: [] });
  assert.deepEqual(xs(inst), [201]);
});

test("live points are bounded", () => {
  const lab = new Map();
  for (let i = 0; i < M.LIVE_LIMIT + 10; i++) send(lab, "reading", reading(i * 0.25));
  const x = xs(lab.get("bay-1"));
  assert.equal(x.length, M.LIVE_LIMIT);
  assert.equal(x[0], 2.5);
});

test("alarms in either shape become icon-ready entries with their state in words", () => {
  const cases = [
    [{ active: true, acknowledged: false }, "active"],
    [{ active: true, acknowledged: true }, "acknowledged"],
    [{ active: false, acknowledged: false }, "cleared"],
    [{ active: false, acknowledged: true }, "cleared, acknowledged"],
    [{ state: "latched" }, "latched"],
  ];
  for (const [flags, state] of cases) {
    const [a] = M.normaliseAlarms({ alarms: [{ kind: "rateHigh", text: "Rate high", raised: "t", ...flags }] });
    assert.equal(a.state, state, JSON.stringify(flags));
    assert.equal(a.text, "Rate high");
    assert.equal(a.time, "t");
  }
  const bare = M.normaliseAlarms([{ kind: "linkLost", text: "Link lost", time: "t2", state: "active" }, null, 3]);
  assert.deepEqual(bare, [{ kind: "linkLost", sensor: null, text: "Link lost", time: "t2", state: "active", escalated: false }]);
  assert.deepEqual(M.normaliseAlarms({ alarms: [] }), []);
  assert.deepEqual(M.normaliseAlarms("nonsense"), []);
  const [esc] = M.normaliseAlarms({ alarms: [{ kind: "crystalLow", sensor: 2, text: "x", escalated: true }] });
  assert.equal(esc.escalated, true);
  assert.equal(esc.sensor, 2);
});

test("presence, run state and elapsed time in words", () => {
  const cases = [
    [null, "no status"],
    [{ online: true, program: "running" }, "online"],
    [{ online: false, program: "running" }, "off line"],
    [{ online: false, program: "closed" }, "off line"],
    [{ online: false, program: "gone" }, "gone"],
  ];
  for (const [status, text] of cases) assert.equal(M.presenceText(M.presence(status)), text);
  assert.equal(M.modeText("watch"), "watching");
  assert.equal(M.modeText(undefined), "—");
  assert.equal(M.elapsedText(3725.5), "1:02:05");
  assert.equal(M.elapsedText(NaN), "—");
});

test("messages that are not an instrument's are left alone", () => {
  const lab = new Map();
  assert.equal(M.handle(lab, "tamrix", "other/bay-1/status", "{}"), null);
  assert.equal(M.handle(lab, "tamrix", "tamrix/bay-1/status", "{not json"), null);
  assert.equal(M.handle(lab, "tamrix", "tamrix/bay-1/alarm/event", "{}"), null);
  // An empty retained message (a topic cleared) makes no tile.
  assert.equal(M.handle(lab, "tamrix", "tamrix/bay-9/status", ""), null);
  assert.equal(lab.size, 0);
  // A reading without a readable time draws nothing.
  assert.equal(send(lab, "reading", { time: "yesterday", average: { rate: 1 } }), null);
  // Crystal life only where the reading carries it, kept within 0..100.
  assert.deepEqual(M.crystalLife({ sensors: [{ sensor: 1, life: 140 }, { sensor: 2 }, { sensor: 3, life: 7.5 }] }),
                   [{ sensor: 1, life: 100 }, { sensor: 3, life: 7.5 }]);
});
