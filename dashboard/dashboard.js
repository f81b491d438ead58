// SPDX-License-Identifier: GPL-3.0-or-later
// The lab dashboard: subscribes (read-only) to what every instrument publishes under the
// prefix and draws a tile each, and one instrument's charts in the detail view.
"use strict";

(function () {
  var M = TamrixModel;
  var lab = new Map();
  var tiles = new Map(); // id -> {el, chart, parts}
  var dirty = new Set();
  var frameAsked = false;
  var client = null;
  var prefix = "tamrix";
  var detailId = null;
  var detailCharts = null;
  // What was drawn when, for the bench: the reading's own time and the moment it was drawn.
  var drawn = [];
  var charted = []; // the same for the newest point of each chart drawn
  window.tamrixDashboard = { lab: lab, drawn: drawn, charted: charted };

  var $ = function (id) { return document.getElementById(id); };

  function css(name) {
    return getComputedStyle(document.documentElement).getPropertyValue(name).trim();
  }

  var SENSOR_VARS = ["--s1", "--s2", "--s3", "--s4", "--s5", "--s6"];

  // ---- settings and the broker ----

  function settings() {
    var q = new URLSearchParams(location.search);
    var stored = {};
    try { stored = JSON.parse(sessionStorage.getItem("tamrix-dashboard") || "{}"); } catch (e) {}
    var served = location.protocol === "http:" || location.protocol === "https:";
    var own = served ? (location.protocol === "https:" ? "wss://" : "ws://") + location.host + "/" : "";
    return {
      broker: q.get("broker") || stored.broker || own,
      prefix: q.get("prefix") || stored.prefix || "tamrix",
      user: q.get("user") || stored.user || "",
      password: "",
    };
  }

  function connect(s) {
    if (client) { client.end(true); client = null; }
    lab.clear();
    tiles.forEach(function (t) { if (t.chart) t.chart.destroy(); });
    tiles.clear();
    $("overview").textContent = "";
    if (detailCharts) detailCharts.all.forEach(function (c) { c.destroy(); });
    detailCharts = null;
    prefix = s.prefix.replace(/\/+$/, "");
    try {
      // The password is kept in this page's memory only: a reload asks for it again.
      sessionStorage.setItem("tamrix-dashboard",
        JSON.stringify({ broker: s.broker, prefix: s.prefix, user: s.user }));
    } catch (e) {}
    setBrokerState("connecting to " + s.broker);
    var options = { clean: true, reconnectPeriod: 2000, connectTimeout: 10000, protocolVersion: 4 };
    if (s.user) { options.username = s.user; options.password = s.password; }
    try {
      client = mqtt.connect(s.broker, options);
    } catch (e) {
      loginProblem("The broker address cannot be used: " + e.message);
      return;
    }
    client.on("connect", function () {
      setBrokerState("connected to " + s.broker);
      $("login").hidden = true;
      $("show-login").hidden = false;
      loginProblem("");
      var topics = ["status", "reading", "run", "run/trace", "film", "alarm"].map(function (t) {
        return prefix + "/+/" + t;
      });
      client.subscribe(topics, { qos: 0 });
      updateEmpty();
    });
    client.on("reconnect", function () { setBrokerState("connecting to " + s.broker); });
    client.on("offline", function () { setBrokerState("broker away; trying again"); });
    client.on("error", function (e) {
      var text = String(e && e.message || e);
      setBrokerState("not connected: " + text);
      if (/auth/i.test(text)) {
        // Trying the same refused name again only fills the broker's log.
        client.end(true);
        loginProblem("The broker refused the user name or password.");
        $("login").hidden = false;
      }
    });
    client.on("message", function (topic, payload) {
      var inst = M.handle(lab, prefix, topic, payload.toString());
      if (!inst) return;
      dirty.add(inst.id);
      askFrame();
    });
  }

  function setBrokerState(text) { $("broker-state").textContent = "Broker: " + text; }
  function loginProblem(text) { $("login-problem").textContent = text; }

  function askFrame() {
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(render);
  }

  // ---- the overview ----

  function tileFor(id) {
    var t = tiles.get(id);
    if (t) return t;
    var el = $("tile-template").content.firstElementChild.cloneNode(true);
    el.dataset.id = id;
    var link = el.querySelector(".tile-link");
    link.href = "#/" + encodeURIComponent(id);
    var parts = {};
    ["tile-id", "presence", "film", "mode", "rate", "thickness", "elapsed", "life", "alarms", "spark"]
      .forEach(function (c) { parts[c] = el.querySelector("." + c); });
    parts["tile-id"].textContent = id;
    t = { el: el, parts: parts, chart: null, drawnVersion: -1, lastDrawnReading: null };
    tiles.set(id, t);
    // In order of their names.
    var before = null;
    var list = $("overview").children;
    for (var i = 0; i < list.length; i++)
      if (list[i].dataset.id > id) { before = list[i]; break; }
    $("overview").insertBefore(el, before);
    updateEmpty();
    return t;
  }

  function updateEmpty() {
    $("empty").hidden = !(client && client.connected && lab.size === 0);
  }

  function presenceInto(el, inst) {
    var p = M.presence(inst.status);
    el.className = "presence " + p;
    el.textContent = M.presenceText(p);
    var icon = { online: "●", offline: "○", gone: "✕", unknown: "?" }[p] || "";
    el.setAttribute("data-icon", icon);
    if (inst.status && inst.status.offLineReason) el.title = inst.status.offLineReason;
    else el.removeAttribute("title");
  }

  function filmText(inst) {
    if (inst.film && typeof inst.film.name === "string") {
      return inst.film.name + (inst.film.material ? " (" + inst.film.material + ")" : "");
    }
    if (inst.run && typeof inst.run.film === "string") return inst.run.film;
    return "—";
  }

  function alarmsInto(ul, alarms, withTime) {
    ul.textContent = "";
    alarms.forEach(function (a) {
      var li = document.createElement("li");
      li.className = "alarm " + (a.state.indexOf("cleared") === 0 ? "cleared" : "raised");
      var icon = document.createElement("span");
      icon.className = "icon";
      icon.textContent = a.state.indexOf("cleared") === 0 ? "✔" : "⚠";
      icon.setAttribute("aria-hidden", "true");
      var text = document.createElement("span");
      text.className = "text";
      text.textContent = a.text;
      var state = document.createElement("span");
      state.className = "state";
      state.textContent = a.state + (a.escalated ? ", escalated" : "");
      li.append(icon, text, state);
      if (withTime && a.time) {
        var time = document.createElement("time");
        time.dateTime = a.time;
        time.textContent = new Date(a.time).toLocaleString();
        li.append(time);
      }
      ul.append(li);
    });
    if (!alarms.length && withTime) {
      var none = document.createElement("li");
      none.className = "none";
      none.textContent = "No active alarms.";
      ul.append(none);
    }
  }

  function lifeInto(ul, reading) {
    ul.textContent = "";
    M.crystalLife(reading).forEach(function (c) {
      var li = document.createElement("li");
      li.textContent = "Crystal " + c.sensor + ": " + Math.round(c.life) + " %";
      var bar = document.createElement("span");
      bar.className = "bar" + (c.life <= 10 ? " low" : "");
      bar.style.setProperty("--life", c.life + "%");
      li.prepend(bar);
      ul.append(li);
    });
  }

  function sparkOptions(width, height) {
    return {
      width: width,
      height: height,
      legend: { show: false },
      cursor: { show: false },
      scales: { x: { time: true } },
      axes: [
        { show: false },
        { size: 36, space: height > 120 ? 40 : 18, stroke: css("--muted"), grid: { stroke: css("--grid"), width: 1 }, ticks: { show: false },
          font: "10px sans-serif" },
      ],
      series: [{}, { stroke: css("--rate"), width: 1.5, spanGaps: false, points: { show: false } }],
    };
  }

  // Text and lists are touched only when they change: at 4 Hz from every instrument, the
  // layout they would cause costs more than the charts.
  function setText(el, text) {
    if (el.textContent !== text) el.textContent = text;
  }

  function drawTile(inst, withChart) {
    var t = tileFor(inst.id);
    var p = t.parts;
    var presence = M.presence(inst.status);
    if (t.presence !== presence || t.status !== inst.status) {
      t.presence = presence;
      t.status = inst.status;
      presenceInto(p.presence, inst);
      t.el.classList.toggle("gone", presence === "gone");
    }
    setText(p.film, filmText(inst));
    var r = inst.reading;
    setText(p.mode, r ? M.modeText(r.mode) : "—");
    setText(p.rate, M.fixed(r && r.average ? r.average.rate : null, 2));
    setText(p.thickness, M.fixed(r && r.average ? r.average.thickness : null, 3));
    var inRun = r && (r.mode === "running" || r.mode === "closing" || r.mode === "watch");
    setText(p.elapsed, inRun ? M.elapsedText(r.elapsed) : "—");
    var life = JSON.stringify(M.crystalLife(r));
    if (t.life !== life) {
      t.life = life;
      lifeInto(p.life, r);
    }
    if (t.alarms !== inst.alarms) {
      t.alarms = inst.alarms;
      alarmsInto(p.alarms, inst.alarms, false);
    }
    t.el.classList.toggle("alarmed", inst.alarms.some(function (a) { return a.state.indexOf("cleared") !== 0; }));

    if (!withChart && t.chart) return;
    var s = M.chartSeries(inst);
    var data = [s.x, s.rate];
    var width = Math.max(120, p.spark.clientWidth || 240);
    // As high as the tile leaves it (a wall screen), never below 64 px.
    var height = Math.max(64, Math.min(600, p.spark.clientHeight - 4));
    if (!t.chart) t.chart = new uPlot(sparkOptions(width, height), data, p.spark);
    else t.chart.setData(data);
    t.el.dataset.points = String(s.x.length);
  }

  // ---- the detail view ----

  function lineChart(target, title, series, width) {
    var opts = {
      width: width,
      height: 220,
      scales: { x: { time: true } },
      legend: { show: series.length > 2 },
      axes: [
        { stroke: css("--muted"), grid: { stroke: css("--grid"), width: 1 } },
        { stroke: css("--muted"), grid: { stroke: css("--grid"), width: 1 }, size: 50 },
      ],
      series: series,
    };
    return new uPlot(opts, [[]].concat(series.slice(1).map(function () { return []; })), target);
  }

  function buildDetailCharts(sensors) {
    if (detailCharts) detailCharts.all.forEach(function (c) { c.destroy(); });
    var width = Math.max(240, $("chart-avg-rate").clientWidth || 480);
    var one = function (label, colour) {
      return [{}, { label: label, stroke: colour, width: 1.5, points: { show: false } }];
    };
    var many = function () {
      var out = [{}];
      for (var k = 0; k < sensors; k++)
        out.push({ label: "Sensor " + (k + 1), stroke: css(SENSOR_VARS[k]), width: 1.5, points: { show: false } });
      return out;
    };
    var c = {
      sensors: sensors,
      avgRate: lineChart($("chart-avg-rate"), "", one("Average rate", css("--rate")), width),
      sensorRate: lineChart($("chart-sensor-rate"), "", many(), width),
      avgThick: lineChart($("chart-avg-thick"), "", one("Average thickness", css("--thick")), width),
      sensorThick: lineChart($("chart-sensor-thick"), "", many(), width),
    };
    c.all = [c.avgRate, c.sensorRate, c.avgThick, c.sensorThick];
    detailCharts = c;
  }

  function fact(dl, name, value) {
    var div = document.createElement("div");
    var dt = document.createElement("dt");
    dt.textContent = name;
    var dd = document.createElement("dd");
    dd.textContent = value;
    div.append(dt, dd);
    dl.append(div);
  }

  function drawDetail(inst, withChart) {
    $("detail-id").textContent = inst.id;
    presenceInto($("detail-state"), inst);
    var dl = $("detail-facts");
    dl.textContent = "";
    var r = inst.reading;
    fact(dl, "Film", filmText(inst));
    fact(dl, "Run", r ? M.modeText(r.mode) : "—");
    fact(dl, "Average rate", M.fixed(r && r.average ? r.average.rate : null, 2) + " A/s");
    fact(dl, "Average thickness", M.fixed(r && r.average ? r.average.thickness : null, 3) + " kA");
    fact(dl, "Elapsed", r ? M.elapsedText(r.elapsed) : "—");
    if (inst.status) {
      fact(dl, "Link", [inst.status.transport, inst.status.address].filter(Boolean).join(" "));
      if (inst.status.firmware) fact(dl, "Firmware", inst.status.firmware);
      if (inst.status.lastError && inst.status.lastError.text)
        fact(dl, "Last error", inst.status.lastError.text + " (" + inst.status.lastError.command + ")");
    }
    M.crystalLife(r).forEach(function (c) { fact(dl, "Crystal " + c.sensor + " life", Math.round(c.life) + " %"); });
    alarmsInto($("detail-alarms"), inst.alarms, true);

    if (!withChart && detailCharts) return;
    var s = M.chartSeries(inst);
    var sensors = Math.max(1, s.sensorRate.length);
    if (!detailCharts || detailCharts.sensors !== sensors) buildDetailCharts(sensors);
    var pad = function (cols) {
      var out = cols.slice();
      while (out.length < sensors) out.push(new Array(s.x.length).fill(null));
      return out;
    };
    detailCharts.avgRate.setData([s.x, s.rate]);
    detailCharts.avgThick.setData([s.x, s.thickness]);
    detailCharts.sensorRate.setData([s.x].concat(pad(s.sensorRate)));
    detailCharts.sensorThick.setData([s.x].concat(pad(s.sensorThickness)));
  }

  function openDetail(id) {
    detailId = id;
    $("overview").hidden = true;
    $("detail").hidden = false;
    $("empty").hidden = true;
    var inst = lab.get(id);
    if (inst) drawDetail(inst, true);
    else $("detail-id").textContent = id;
  }

  function closeDetail() {
    detailId = null;
    if (detailCharts) detailCharts.all.forEach(function (c) { c.destroy(); });
    detailCharts = null;
    $("detail").hidden = true;
    $("overview").hidden = false;
    updateEmpty();
  }

  function route() {
    var m = /^#\/(.+)$/.exec(location.hash);
    if (m) openDetail(decodeURIComponent(m[1]));
    else closeDetail();
  }

  // ---- drawing ----

  // The read-outs follow every reading; a chart is drawn again at most every CHART_EVERY_MS,
  // with everything that came meanwhile, which halves what eight instruments at 4 Hz cost.
  var CHART_EVERY_MS = 500;
  var chartsDue = new Set();
  var chartTimer = null;

  function render() {
    frameAsked = false;
    var now = Date.now();
    dirty.forEach(function (id) {
      var inst = lab.get(id);
      if (!inst) return;
      var t = tiles.get(id);
      var withChart = !t || !t.chart || now - (t.chartDrawnAt || 0) >= CHART_EVERY_MS;
      drawTile(inst, withChart);
      t = tiles.get(id);
      if (withChart) {
        t.chartDrawnAt = now;
        chartsDue.delete(id);
        if (inst.lastReadingTime !== null) {
          charted.push({ id: id, reading: inst.lastReadingTime, drawnAt: now });
          if (charted.length > 20000) charted.splice(0, 10000);
        }
      } else {
        chartsDue.add(id);
      }
      if (id === detailId) drawDetail(inst, withChart);
      if (inst.lastReadingTime !== null && inst.lastReadingTime !== t.lastDrawnReading) {
        t.lastDrawnReading = inst.lastReadingTime;
        drawn.push({ id: id, reading: inst.lastReadingTime, drawnAt: now });
        if (drawn.length > 20000) drawn.splice(0, 10000);
      }
    });
    dirty.clear();
    if (chartsDue.size && chartTimer === null) {
      chartTimer = setTimeout(function () {
        chartTimer = null;
        chartsDue.forEach(function (id) { dirty.add(id); });
        askFrame();
      }, CHART_EVERY_MS);
    }
  }

  function redrawAll() {
    tiles.forEach(function (t) { if (t.chart) { t.chart.destroy(); t.chart = null; } });
    if (detailCharts) { detailCharts.all.forEach(function (c) { c.destroy(); }); detailCharts = null; }
    lab.forEach(function (inst) { dirty.add(inst.id); });
    askFrame();
  }

  // Charts take their colours and widths when made: made again when either changes.
  window.matchMedia("(prefers-color-scheme: dark)").addEventListener("change", redrawAll);
  var resizeTimer = null;
  window.addEventListener("resize", function () {
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(redrawAll, 200);
  });

  window.addEventListener("hashchange", route);
  $("back").addEventListener("click", function () { location.hash = ""; });
  $("show-login").addEventListener("click", function () { $("login").hidden = !$("login").hidden; });
  $("login").addEventListener("submit", function (e) {
    e.preventDefault();
    connect({
      broker: $("broker-url").value.trim(),
      prefix: $("prefix").value.trim() || "tamrix",
      user: $("user").value.trim(),
      password: $("password").value,
    });
  });

  var s = settings();
  $("broker-url").value = s.broker;
  $("prefix").value = s.prefix;
  $("user").value = s.user;
  route();
  // A page the broker serves knows where the broker is; a user name without its password waits
  // for the form.
  if (s.broker && (!s.user || s.password)) connect(s);
})();
