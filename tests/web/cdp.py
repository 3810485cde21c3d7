# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's chromium, headless, driven through the DevTools protocol, and a
static server for the site: what the page tests and the page benchmark
share. Nothing here downloads anything."""

import contextlib
import functools
import gzip
import http.server
import io
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket


class StilleSeiten(http.server.SimpleHTTPRequestHandler):
    """Serves the site as any static server would (HTTP/1.1, kept
    connections), without a log line per file; gzip-compressed on request."""

    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}
    komprimiert = False

    def log_message(self, *args):
        pass

    def send_head(self):
        pfad = self.translate_path(self.path)
        if not (self.komprimiert and os.path.isfile(pfad) and "gzip" in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        with open(pfad, "rb") as f:
            daten = gzip.compress(f.read(), 9)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(pfad))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(daten)))
        self.end_headers()
        return io.BytesIO(daten)


@contextlib.contextmanager
def statischer_server(ordner, komprimiert=False):
    """The site on a free port of the loopback address; yields its base URL."""
    handler = functools.partial(type("Seiten", (StilleSeiten,), {"komprimiert": komprimiert}), directory=str(ordner))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    faden = threading.Thread(target=server.serve_forever, daemon=True)
    faden.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


class Fehlschlag(Exception):
    pass


class Seite:
    """One tab of a chromium started for it, spoken to over its WebSocket."""

    def __init__(self, sprache="de-DE", breite=1024, hoehe=768, profil=None, geduld=30):
        self._profil = profil or tempfile.mkdtemp(prefix="tarvel-chromium-")
        self._eigenes_profil = profil is None
        self._prozess = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--no-default-browser-check", "--disable-extensions", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--metrics-recording-only",
             "--remote-debugging-port=0", "--remote-allow-origins=*",
             "--user-data-dir=" + self._profil, "--lang=" + sprache,
             "--window-size=%d,%d" % (breite, hoehe), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env={**os.environ, "LANGUAGE": sprache.replace("-", "_")})
        port = self._warte_auf_port()
        self._nummer = 0
        self._ereignisse = []
        self.konsole = []
        ziele = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=10))
        ziel = next(z for z in ziele if z["type"] == "page")
        # The longest the page may keep its thread busy, in seconds.
        self._ws = websocket.create_connection(ziel["webSocketDebuggerUrl"], timeout=geduld, suppress_origin=True)
        self.rufe("Page.enable")
        self.rufe("Runtime.enable")
        self.rufe("Log.enable")
        self.rufe("Emulation.setLocaleOverride", locale=sprache)
        self.rufe("Emulation.setUserAgentOverride", userAgent="Mozilla/5.0 Tarvel-Test", acceptLanguage=sprache)

    def _warte_auf_port(self):
        datei = os.path.join(self._profil, "DevToolsActivePort")
        ende = time.monotonic() + 30
        while time.monotonic() < ende:
            if self._prozess.poll() is not None:
                raise Fehlschlag("chromium ended at its start (%s)" % self._prozess.returncode)
            with contextlib.suppress(FileNotFoundError, ValueError, IndexError):
                with open(datei) as f:
                    return int(f.read().split()[0])
            time.sleep(0.05)
        raise Fehlschlag("chromium did not open its DevTools port within 30 s")

    def rufe(self, methode, **parameter):
        self._nummer += 1
        nummer = self._nummer
        self._ws.send(json.dumps({"id": nummer, "method": methode, "params": parameter}))
        while True:
            nachricht = json.loads(self._ws.recv())
            if nachricht.get("id") == nummer:
                if "error" in nachricht:
                    raise Fehlschlag("%s: %s" % (methode, nachricht["error"]))
                return nachricht.get("result", {})
            self._merke(nachricht)

    def _merke(self, nachricht):
        methode = nachricht.get("method")
        if methode == "Runtime.consoleAPICalled":
            teile = [a.get("value", a.get("description", "")) for a in nachricht["params"]["args"]]
            self.konsole.append(" ".join(str(t) for t in teile))
        elif methode == "Runtime.exceptionThrown":
            details = nachricht["params"]["exceptionDetails"]
            self.konsole.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        elif methode == "Log.entryAdded":
            eintrag = nachricht["params"]["entry"]
            self.konsole.append("%s: %s" % (eintrag["level"], eintrag["text"]))
        elif methode:
            self._ereignisse.append(nachricht)

    def js(self, ausdruck, warten=True):
        """The value of a JavaScript expression (awaited when it is a promise)."""
        ergebnis = self.rufe("Runtime.evaluate", expression=ausdruck, returnByValue=True,
                             awaitPromise=warten, userGesture=True)
        if "exceptionDetails" in ergebnis:
            details = ergebnis["exceptionDetails"]
            raise Fehlschlag("%s: %s" % (ausdruck[:80], details.get("exception", {}).get("description", details.get("text"))))
        return ergebnis["result"].get("value")

    def warte_bis(self, ausdruck, sekunden=10, schritt=0.02):
        ende = time.monotonic() + sekunden
        while True:
            try:
                wert = self.js(ausdruck)
            except Fehlschlag as fehler:
                # Asked amid a navigation: asked again in the new document.
                if "navigated or closed" not in str(fehler):
                    raise
                wert = None
            if wert:
                return wert
            if time.monotonic() > ende:
                raise Fehlschlag("not reached within %g s: %s\nconsole: %s" % (sekunden, ausdruck, self.konsole[-5:]))
            time.sleep(schritt)

    def oeffne(self, url):
        self.rufe("Page.navigate", url=url)

    def taste(self, key, code=None, text=None, keycode=0):
        """A key pressed and released, as the keyboard sends it."""
        code = code or key
        unten = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": keycode}
        if text is not None:
            unten["text"] = text
        self.rufe("Input.dispatchKeyEvent", **unten)
        self.rufe("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, windowsVirtualKeyCode=keycode)

    def tippe(self, zeichen):
        """Each character typed as a key press and release."""
        for z in zeichen:
            keycode = ord(z.upper()) if z.isalnum() else {",": 188, ".": 190, "-": 189}.get(z, 0)
            code = ("Digit" + z) if z.isdigit() else None
            self.taste(z, code=code, text=z, keycode=keycode)

    def ereignisse(self, methode):
        treffer = [e for e in self._ereignisse if e.get("method") == methode]
        self._ereignisse = [e for e in self._ereignisse if e.get("method") != methode]
        return treffer

    def schliesse(self):
        with contextlib.suppress(Exception):
            self._ws.close()
        self._prozess.terminate()
        try:
            self._prozess.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._prozess.kill()
            self._prozess.wait()
        if self._eigenes_profil:
            shutil.rmtree(self._profil, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *args):
        self.schliesse()
