// SPDX-License-Identifier: GPL-3.0-or-later
// What the page knows of each instrument, from the topics under the prefix. No DOM here, so
// that node can test it. A classic script: mosquitto serves files without a Content-Type.
"use strict";

var TamrixModel = (function () {
  // Live points kept per instrument beside the run's trace (some 8 minutes at 4 Hz).
  var LIVE_LIMIT = 2000;
  // Sequence numbers remembered to drop a reading the broker delivers twice.
  var SEQ_LIMIT = 4096;

  function emptySeries() {
    return { x: [], rate: [], thickness: [], sensorRate: [], sensorThickness: [] };
  }

  function newInstrument(id) {
    return {
      id: id,
      status: null,
      film: null,
      reading: null,
      run: null, // the last run event
      alarms: [],
      trace: emptySeries(),
      live: emptySeries(),
      runKey: null, // the start of the run the points belong to
      seqs: new Set(),
      seqOrder: [],
      version: 0, // grows with every change the view must draw
      lastReadingTime: null, // ms since the epoch of the newest reading drawn
    };
  }

  // "2026-05-01T14:06:02.750+02:00" -> seconds since the epoch (NaN when unreadable).
  function seconds(iso) {
    if (typeof iso !== "string") return NaN;
    return Date.parse(iso) / 1000;
  }

  function num(v) {
    return typeof v === "number" && isFinite(v) ? v : null;
  }

  function presence(status) {
    if (!status) return "unknown";
    if (status.program === "gone") return "gone";
    return status.online === true ? "online" : "offline";
  }

  var PRESENCE_TEXT = { online: "online", offline: "off line", gone: "gone", unknown: "no status" };
  var MODE_TEXT = {
    running: "running",
    closing: "closing",
    ready: "ready",
    off: "off",
    watch: "watching",
  };

  function modeText(mode) {
    return MODE_TEXT[mode] || (typeof mode === "string" && mode ? mode : "—");
  }

  // 3725.5 -> "1:02:05"
  function elapsedText(s) {
    if (typeof s !== "number" || !isFinite(s) || s < 0) return "—";
    var t = Math.floor(s);
    var h = Math.floor(t / 3600);
    var m = Math.floor((t % 3600) / 60);
    var sec = t % 60;
    return h + ":" + (m < 10 ? "0" : "") + m + ":" + (sec < 10 ? "0" : "") + sec;
  }

  function fixed(v, digits) {
    return typeof v === "number" && isFinite(v) ? v.toFixed(digits) : "—";
  }

  // The alarm topic's list in one shape: {kind, sensor, text, time, state, escalated}. Takes the
  // program's {"alarms":[...]} with active/acknowledged flags, or a bare list whose objects
  // carry a `state` text of their own.
  function normaliseAlarms(message) {
    var list = Array.isArray(message) ? message : message && Array.isArray(message.alarms) ? message.alarms : [];
    var out = [];
    for (var i = 0; i < list.length; i++) {
      var a = list[i];
      if (!a || typeof a !== "object") continue;
      var state;
      if (typeof a.state === "string") state = a.state;
      else if (a.active === false) state = a.acknowledged ? "cleared, acknowledged" : "cleared";
      else state = a.acknowledged ? "acknowledged" : "active";
      out.push({
        kind: typeof a.kind === "string" ? a.kind : "",
        sensor: typeof a.sensor === "number" ? a.sensor : null,
        text: typeof a.text === "string" ? a.text : String(a.kind || "alarm"),
        time: typeof a.raised === "string" ? a.raised : typeof a.time === "string" ? a.time : "",
        state: state,
        escalated: a.escalated === true,
      });
    }
    return out;
  }

  function resetPoints(inst, runKey) {
    inst.trace = emptySeries();
    inst.live = emptySeries();
    inst.runKey = runKey;
    inst.seqs = new Set();
    inst.seqOrder = [];
  }

  function pushPoint(series, x, reading) {
    var avg = reading.average || {};
    series.x.push(x);
    series.rate.push(num(avg.rate));
    series.thickness.push(num(avg.thickness));
    var sensors = Array.isArray(reading.sensors) ? reading.sensors : [];
    for (var k = 0; k < sensors.length && k < 6; k++) {
      var idx = (sensors[k] && sensors[k].sensor ? sensors[k].sensor : k + 1) - 1;
      if (idx < 0 || idx > 5) continue;
      while (series.sensorRate.length <= idx) {
        series.sensorRate.push(new Array(series.x.length - 1).fill(null));
        series.sensorThickness.push(new Array(series.x.length - 1).fill(null));
      }
    }
    for (var s = 0; s < series.sensorRate.length; s++) {
      var found = null;
      for (var j = 0; j < sensors.length; j++)
        if (sensors[j] && (sensors[j].sensor || j + 1) === s + 1) found = sensors[j];
      series.sensorRate[s].push(found ? num(found.rate) : null);
      series.sensorThickness[s].push(found ? num(found.thickness) : null);
    }
  }

  function trimFront(series, n) {
    series.x.splice(0, n);
    series.rate.splice(0, n);
    series.thickness.splice(0, n);
    for (var s = 0; s < series.sensorRate.length; s++) {
      series.sensorRate[s].splice(0, n);
      series.sensorThickness[s].splice(0, n);
    }
  }

  // Whether a reading of this sequence number was seen in this run; remembers it.
  function seenBefore(inst, seq) {
    if (typeof seq !== "number") return false;
    if (inst.seqs.has(seq)) return true;
    inst.seqs.add(seq);
    inst.seqOrder.push(seq);
    if (inst.seqOrder.length > SEQ_LIMIT) inst.seqs.delete(inst.seqOrder.shift());
    return false;
  }

  function lastX(series) {
    return series.x.length ? series.x[series.x.length - 1] : -Infinity;
  }

  // A reading message. Returns false when it was a duplicate and changed nothing.
  function applyReading(inst, reading) {
    if (!reading || typeof reading !== "object") return false;
    if (seenBefore(inst, reading.seq)) return false;
    var x = seconds(reading.time);
    if (!isFinite(x)) return false;
    if (reading.replay === true) {
      // A reading sent again after an outage: into its place by time, unless the trace has it.
      if (x <= lastX(inst.trace)) return false;
      var live = inst.live;
      var at = live.x.length;
      while (at > 0 && live.x[at - 1] > x) at--;
      if (at === live.x.length) pushPoint(live, x, reading);
      else {
        var tail = sliceFrom(live, at);
        trimBack(live, at);
        pushPoint(live, x, reading);
        appendSeries(live, tail);
      }
    } else {
      if (!inst.reading || !(seconds(inst.reading.time) > x)) inst.reading = reading;
      pushPoint(inst.live, x, reading);
    }
    if (inst.live.x.length > LIVE_LIMIT) trimFront(inst.live, inst.live.x.length - LIVE_LIMIT);
    inst.lastReadingTime = x * 1000;
    inst.version++;
    return true;
  }

  function sliceFrom(series, at) {
    return {
      x: series.x.slice(at),
      rate: series.rate.slice(at),
      thickness: series.thickness.slice(at),
      sensorRate: series.sensorRate.map(function (c) { return c.slice(at); }),
      sensorThickness: series.sensorThickness.map(function (c) { return c.slice(at); }),
    };
  }

  function trimBack(series, at) {
    series.x.length = at;
    series.rate.length = at;
    series.thickness.length = at;
    series.sensorRate.forEach(function (c) { c.length = at; });
    series.sensorThickness.forEach(function (c) { c.length = at; });
  }

  function appendSeries(series, more) {
    for (var i = 0; i < more.x.length; i++) {
      series.x.push(more.x[i]);
      series.rate.push(more.rate[i]);
      series.thickness.push(more.thickness[i]);
      for (var s = 0; s < series.sensorRate.length; s++) {
        series.sensorRate[s].push(more.sensorRate[s] ? more.sensorRate[s][i] : null);
        series.sensorThickness[s].push(more.sensorThickness[s] ? more.sensorThickness[s][i] : null);
      }
    }
  }

  // The retained run so far: it replaces the points of an earlier run.
  function applyTrace(inst, trace) {
    if (!trace || typeof trace !== "object" || !Array.isArray(trace.elapsed)) return false;
    var start = seconds(trace.started);
    if (!isFinite(start)) return false;
    if (inst.runKey !== trace.started) {
      // Readings that came before their run's trace (the page just opened) stay; older ones
      // belong to the run before.
      var keep = inst.live.x.length;
      while (keep > 0 && inst.live.x[keep - 1] >= start) keep--;
      var live = sliceFrom(inst.live, keep);
      var fresh = inst.runKey === null;
      var seqs = inst.seqs, seqOrder = inst.seqOrder;
      resetPoints(inst, trace.started);
      inst.live = live;
      if (fresh) { inst.seqs = seqs; inst.seqOrder = seqOrder; }
    }
    var t = emptySeries();
    var n = trace.elapsed.length;
    for (var i = 0; i < n; i++) {
      t.x.push(start + (num(trace.elapsed[i]) || 0));
      t.rate.push(Array.isArray(trace.rate) ? num(trace.rate[i]) : null);
      t.thickness.push(Array.isArray(trace.thickness) ? num(trace.thickness[i]) : null);
    }
    var sensors = Array.isArray(trace.sensors) ? trace.sensors : [];
    for (var k = 0; k < sensors.length && k < 6; k++) {
      var col = sensors[k] || {};
      var r = [], th = [];
      for (var j = 0; j < n; j++) {
        r.push(Array.isArray(col.rate) ? num(col.rate[j]) : null);
        th.push(Array.isArray(col.thickness) ? num(col.thickness[j]) : null);
      }
      t.sensorRate.push(r);
      t.sensorThickness.push(th);
    }
    inst.trace = t;
    // Live points the trace now holds are dropped; the newer ones stay behind it.
    var end = lastX(t);
    var cut = 0;
    while (cut < inst.live.x.length && inst.live.x[cut] <= end) cut++;
    if (cut) trimFront(inst.live, cut);
    inst.version++;
    return true;
  }

  function applyRun(inst, run) {
    if (!run || typeof run !== "object") return false;
    inst.run = run;
    if (run.event === "start") resetPoints(inst, run.time);
    inst.version++;
    return true;
  }

  // The trace and the live points behind it, as chart columns.
  function chartSeries(inst) {
    var a = inst.trace, b = inst.live;
    var sensors = Math.max(a.sensorRate.length, b.sensorRate.length);
    var out = {
      x: a.x.concat(b.x),
      rate: a.rate.concat(b.rate),
      thickness: a.thickness.concat(b.thickness),
      sensorRate: [],
      sensorThickness: [],
    };
    for (var s = 0; s < sensors; s++) {
      out.sensorRate.push(col(a.sensorRate[s], a.x.length).concat(col(b.sensorRate[s], b.x.length)));
      out.sensorThickness.push(
        col(a.sensorThickness[s], a.x.length).concat(col(b.sensorThickness[s], b.x.length)));
    }
    return out;
  }

  function col(c, n) {
    return c ? c : new Array(n).fill(null);
  }

  // Per sensor the crystal life in percent, where the reading carries it.
  function crystalLife(reading) {
    var out = [];
    var sensors = reading && Array.isArray(reading.sensors) ? reading.sensors : [];
    for (var i = 0; i < sensors.length; i++) {
      var s = sensors[i] || {};
      var life = num(s.life);
      if (life !== null) out.push({ sensor: s.sensor || i + 1, life: Math.max(0, Math.min(100, life)) });
    }
    return out;
  }

  var KNOWN = ["status", "film", "reading", "run", "run/trace", "alarm"];

  // A message on <prefix>/<id>/<rest>. Returns the instrument it changed, or null.
  function handle(lab, prefix, topic, payloadText) {
    if (topic.indexOf(prefix + "/") !== 0) return null;
    var rest = topic.slice(prefix.length + 1);
    var slash = rest.indexOf("/");
    if (slash <= 0) return null;
    var id = rest.slice(0, slash);
    var sub = rest.slice(slash + 1);
    if (KNOWN.indexOf(sub) < 0) return null;
    var message;
    try {
      message = payloadText === "" ? null : JSON.parse(payloadText);
    } catch (e) {
      return null; // not ours to show
    }
    var inst = lab.get(id);
    // An empty retained message clears a topic; an instrument is shown once it says anything.
    if (!inst) {
      if (message === null) return null;
      inst = newInstrument(id);
      lab.set(id, inst);
    }
    var changed = false;
    switch (sub) {
      case "status": inst.status = message; changed = true; break;
      case "film": inst.film = message; changed = true; break;
      case "reading": changed = applyReading(inst, message); break;
      case "run": changed = applyRun(inst, message); break;
      case "run/trace": changed = applyTrace(inst, message); break;
      case "alarm": inst.alarms = normaliseAlarms(message); changed = true; break;
      default: return null;
    }
    if (changed && sub !== "reading" && sub !== "run/trace") inst.version++;
    return changed ? inst : null;
  }

  return {
    newInstrument: newInstrument,
    handle: handle,
    presence: presence,
    presenceText: function (p) { return PRESENCE_TEXT[p] || p; },
    modeText: modeText,
    elapsedText: elapsedText,
    fixed: fixed,
    normaliseAlarms: normaliseAlarms,
    chartSeries: chartSeries,
    crystalLife: crystalLife,
    LIVE_LIMIT: LIVE_LIMIT,
  };
})();

if (typeof module !== "undefined") module.exports = TamrixModel;
