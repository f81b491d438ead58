# SPDX-License-Identifier: GPL-3.0-or-later
"""A lab on 127.0.0.1 for the dashboard's test and bench: a mosquitto broker with a TCP and a
WebSockets listener serving the page from http_dir, with the sample ACL and a password file;
instruments (tamrix-sim, each fed to the broker by tamrix-console watch --mqtt); and headless
Chromium driven over the DevTools protocol. Everything started here is stopped by its PID (or
process group) and every wait has a deadline."""

import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.request

import websocket  # Debian's python3-websocket

EADDRESS = "127.0.0.1"  # EAddress=127.0.0.1: nothing here talks to any other address
DASHBOARD_USER = "dashboard"
DASHBOARD_PASSWORD = "look-only"
PREFIX = "tamrix"


def free_port():
    with socket.socket() as s:
        s.bind((EADDRESS, 0))
        return s.getsockname()[1]


def wait_until(done, seconds, what, step=0.05):
    deadline = time.monotonic() + seconds
    while True:
        value = done()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"not within {seconds} s: {what}")
        time.sleep(step)


def stop(proc, group=False):
    if proc is None or proc.poll() is not None:
        return
    try:
        if group:
            os.killpg(proc.pid, signal.SIGTERM)
        else:
            proc.terminate()
        proc.wait(5)
    except (subprocess.TimeoutExpired, ProcessLookupError):
        try:
            os.killpg(proc.pid, signal.SIGKILL) if group else proc.kill()
        except ProcessLookupError:
            pass
        proc.wait(5)


class Lab:
    def __init__(self, repo, bindir, instruments):
        self.repo = repo
        self.bindir = bindir
        self.ids = [f"bay-{k}" for k in range(1, instruments + 1)]
        self.dir = tempfile.mkdtemp(prefix="tamrix-dash-")
        os.chmod(self.dir, 0o755)
        self.broker = None
        self.sims = {}
        self.consoles = {}
        self.addresses = {}
        self.browser = None
        self.tcp_port = free_port()
        self.ws_port = free_port()

    # ---- the broker ----

    def start_broker(self):
        """The sample conf.d file and ACL of packaging/mosquitto, with the test's ports and
        files in place of the installed ones."""
        sample = os.path.join(self.repo, "packaging", "mosquitto")
        passwords = os.path.join(self.dir, "passwords")
        subprocess.run(["mosquitto_passwd", "-c", "-b", passwords, DASHBOARD_USER, DASHBOARD_PASSWORD],
                       check=True, capture_output=True, timeout=10)
        for i in self.ids:
            subprocess.run(["mosquitto_passwd", "-b", passwords, i, "pw-" + i],
                           check=True, capture_output=True, timeout=10)
        acl = os.path.join(self.dir, "acl")
        shutil.copy(os.path.join(sample, "tamrix-dashboard.acl"), acl)
        with open(os.path.join(sample, "tamrix-dashboard.conf")) as f:
            conf = f.read()
        conf = (conf.replace("listener 9001", f"listener {self.ws_port} {EADDRESS}")
                .replace("/usr/share/tamrix-comm/dashboard", os.path.join(self.repo, "dashboard"))
                .replace("/etc/mosquitto/tamrix-passwords", passwords)
                .replace("/etc/mosquitto/tamrix-dashboard.acl", acl))
        assert f"listener {self.ws_port} {EADDRESS}" in conf and passwords in conf and acl in conf, conf
        # The instruments come over plain MQTT; the sample leaves that listener to the lab.
        conf = f"per_listener_settings false\nlistener {self.tcp_port} {EADDRESS}\n" + conf
        if os.geteuid() == 0:
            conf = "user root\n" + conf
        for path in (passwords, acl):
            os.chmod(path, 0o600)
        self.conf = os.path.join(self.dir, "mosquitto.conf")
        with open(self.conf, "w") as f:
            f.write(conf)
        self.broker_log = open(os.path.join(self.dir, "mosquitto.log"), "wb")
        self.broker = subprocess.Popen(["/usr/sbin/mosquitto", "-c", self.conf],
                                       stdout=self.broker_log, stderr=subprocess.STDOUT)

        def listening(port):
            try:
                with socket.create_connection((EADDRESS, port), 0.2):
                    return True
            except OSError:
                return False
        wait_until(lambda: self.broker.poll() is not None or (listening(self.tcp_port) and listening(self.ws_port)),
                   10, "the broker listens")
        if self.broker.poll() is not None:
            raise RuntimeError("mosquitto ended: " + self.log())

    def log(self):
        self.broker_log.flush()
        with open(os.path.join(self.dir, "mosquitto.log"), errors="replace") as f:
            return f.read()

    def mosquitto(self, tool, user, password, *args, timeout=10):
        return subprocess.run([tool, "-h", EADDRESS, "-p", str(self.tcp_port), "-u", user, "-P", password, *args],
                              capture_output=True, text=True, timeout=timeout)

    # ---- instruments ----

    def start_instrument(self, ident, sensors=2, rate=2.5, every=0.25):
        sim = subprocess.Popen([os.path.join(self.bindir, "tamrix-sim"), "--tcp", EADDRESS + ":0",
                                "--sensors", str(sensors), "--rate", str(rate)],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.sims[ident] = sim
        line = sim.stdout.readline().strip()
        assert line.startswith("tcp 127.0.0.1:"), line
        address = line.split(" ", 1)[1]
        self.addresses[ident] = address
        console = os.path.join(self.bindir, "tamrix-console")
        # The shutter open, so that the instrument deposits at its rate.
        subprocess.run([console, "--tcp", address, "shutter", "1"], check=True, capture_output=True, timeout=15)
        pw = os.path.join(self.dir, ident + ".pw")
        with open(pw, "w") as f:
            f.write("pw-" + ident + "\n")
        os.chmod(pw, 0o600)
        ini = os.path.join(self.dir, ident + ".ini")
        with open(ini, "w") as f:
            f.write("[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\n[MQTT]\r\n"
                    f"Host=127.0.0.1\r\nPort={self.tcp_port}\r\nTopicPrefix={PREFIX}\r\n"
                    f"InstrumentId={ident}\r\nUsername={ident}\r\nPasswordFile={pw}\r\nReadingsHz=0\r\n")
        self.consoles[ident] = subprocess.Popen(
            [console, "--tcp", address, "watch", "--every", str(every), "--json", "--mqtt", "--settings", ini],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def kill_console(self, ident):
        """Without a word, as a crash: the broker publishes the will."""
        p = self.consoles[ident]
        p.send_signal(signal.SIGKILL)
        p.wait(5)

    # ---- the browser ----

    def start_browser(self, width=1280, height=900):
        profile = os.path.join(self.dir, "chromium")
        args = ["/usr/bin/chromium-headless-shell", "--remote-debugging-port=0",
                f"--remote-debugging-address={EADDRESS}", f"--user-data-dir={profile}",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--disable-quic", "--disable-gpu", "--hide-scrollbars",
                f"--window-size={width},{height}", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.browser_log = open(os.path.join(self.dir, "chromium.log"), "wb")
        # A group of its own: the script starts the browser as its child.
        self.browser = subprocess.Popen(args, stdout=self.browser_log, stderr=subprocess.STDOUT,
                                        start_new_session=True)
        port_file = os.path.join(profile, "DevToolsActivePort")
        wait_until(lambda: os.path.exists(port_file) and open(port_file).read().strip(), 20, "the browser's port")
        port = int(open(port_file).read().split()[0])

        def page():
            with urllib.request.urlopen(f"http://{EADDRESS}:{port}/json/list", timeout=5) as r:
                pages = [t for t in json.load(r) if t.get("type") == "page"]
            return pages[0] if pages else None
        target = wait_until(page, 10, "a page in the browser")
        return Page(target["webSocketDebuggerUrl"])

    def page_url(self, query=""):
        return f"http://{EADDRESS}:{self.ws_port}/index.html" + query

    def close(self):
        stop(self.browser, group=True)
        for p in list(self.consoles.values()) + list(self.sims.values()):
            stop(p)
        stop(self.broker)
        if os.environ.get("TAMRIX_KEEP_LAB"):
            print("lab left in", self.dir)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)


class Page:
    """One page over the DevTools protocol."""

    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=10, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, timeout=15, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.ws.settimeout(max(0.05, deadline - time.monotonic()))
            msg = json.loads(self.ws.recv())
            if msg.get("id") == mine:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            if "method" in msg:
                self.events.append(msg)
                del self.events[:-200]
        raise TimeoutError(method)

    def js(self, expression, timeout=15):
        r = self.call("Runtime.evaluate", timeout=timeout, expression=expression, returnByValue=True,
                      awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def open(self, url):
        self.call("Page.enable")
        self.call("Page.navigate", url=url)
        wait_until(lambda: self.js("document.readyState") == "complete", 15, "the page loads")

    def log_in(self, user=DASHBOARD_USER, password=DASHBOARD_PASSWORD):
        self.js(f"""(() => {{
            document.getElementById('user').value = {json.dumps(user)};
            document.getElementById('password').value = {json.dumps(password)};
            document.getElementById('connect').click(); }})()""")

    def screenshot(self, path):
        import base64
        data = self.call("Page.captureScreenshot", format="png", captureBeyondViewport=False)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        self.ws.close()
