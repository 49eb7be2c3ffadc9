"""The draft board's first load at television size, each figure beside a
floor measured in the same run:
  - the bytes of the first load (the page, its style and script, and the
    stream's first event with the whole state); floor: the state alone;
  - the time headless chromium takes from navigation to the drawn board of
    16 owners x 21 rounds (its 336 cells there); floor: the same browser
    loading a page of the same bytes and 336 cells from a plain static
    server, with no script.
Median of RUNS fresh loads each (the browser's cache off).

Usage: board_first_load.py PATH/TO/grx DATA_FOLDER [RUNS]
"""
import http.server
import os
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

GRX = os.path.abspath(sys.argv[1])
DATA = sys.argv[2]
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 10
CELLS = 16 * 21


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def big_draft(folder):
    """16 owners x 21 rounds in switchback order, 300 picks made."""
    for name in ["FOOTBALL.TEM", "MASTER.GRX"]:
        shutil.copy(os.path.join(DATA, name), folder)
    with open(os.path.join(folder, "MASTER.GRX"), "rb") as f:
        records = f.read().split(b"\r\n")
    header = b"16S21" + b"0" * 16 + b"".join(b"%2d" % r for r in [2, 5, 5, 2, 2, 2, 3])
    abbrevs = [b"QB", b"QB", b"RB", b"WR", b"TE", b"PK", b"DT", b"ST"]
    lines = [header]
    for j in range(1, 301):
        record = records[j - 1]
        lines.append(b" " + str(j).encode().ljust(4) + record[10:30] + abbrevs[int(record[4:5] or b"0")] + b" RVT 1")
    with open(os.path.join(folder, "BIG.90F"), "wb") as f:
        f.write(b"\r\n".join(lines) + b"\r\n")
    names = b"".join((b"Team %d" % o).ljust(14) + b" " * 180 + b"\r\n" for o in range(1, 17))
    with open(os.path.join(folder, "BIG.FZF"), "wb") as f:
        f.write(names)


def response_bytes(port, target, stream=False):
    """Every byte of one response: headers and body (a stream's up to the end
    of its first event)."""
    with socket.create_connection(("127.0.0.1", port)) as s:
        s.sendall(("GET %s HTTP/1.1\r\nHost: b\r\nConnection: close\r\n\r\n" % target).encode())
        data = b""
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            data += chunk
            if stream and b"event: state" in data and data.endswith(b"\n\n"):
                break
    return data


def browser():
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp(),
                 "--window-size=1920,1080"]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 1920, "height": 1080, "deviceScaleFactor": 1, "mobile": False})
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    return driver


# From navigation to the first frame with every cell there.
SHOWN = """
const done = arguments[arguments.length - 1];
const selector = arguments[0], count = arguments[1];
(function look() {
  if (document.querySelectorAll(selector).length >= count) done(performance.now());
  else requestAnimationFrame(look);
})();
"""


def load_ms(driver, url, selector):
    driver.get("about:blank")
    driver.get(url)
    return driver.execute_async_script(SHOWN, selector, CELLS)


def main():
    folder = tempfile.mkdtemp()
    static = tempfile.mkdtemp()
    board = None
    driver = None
    try:
        big_draft(folder)
        port = free_port()
        board = subprocess.Popen([GRX, "board", "BIG", "--port", str(port)], cwd=folder,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(500):
            with socket.socket() as s:
                if s.connect_ex(("127.0.0.1", port)) == 0:
                    break
            time.sleep(0.01)
        parts = {t: response_bytes(port, t) for t in ["/", "/board.css", "/board.js"]}
        parts["/events"] = response_bytes(port, "/events", stream=True)
        state = response_bytes(port, "/state")
        state_body = len(state) - state.index(b"\r\n\r\n") - 4
        total = sum(len(b) for b in parts.values())

        # The floor page: the same bytes, 336 cells, no script.
        filler = max(0, total - CELLS * 40 - 200)
        page = ("<!doctype html><html><head><meta charset=utf-8><style>body{margin:0;display:grid;"
                "grid-template-columns:repeat(16,1fr)}div{height:48px}</style></head><body>" +
                "".join('<div class="cell">Player name here</div>' for _ in range(CELLS)) +
                "<!--" + "x" * filler + "--></body></html>")
        with open(os.path.join(static, "index.html"), "w") as f:
            f.write(page)
        handler = lambda *a: http.server.SimpleHTTPRequestHandler(*a, directory=static)  # noqa: E731
        http.server.SimpleHTTPRequestHandler.log_message = lambda *a: None
        plain = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=plain.serve_forever, daemon=True).start()

        driver = browser()
        board_url = "http://127.0.0.1:%d/" % port
        plain_url = "http://127.0.0.1:%d/index.html" % plain.server_address[1]
        load_ms(driver, board_url, "#board .cell")
        load_ms(driver, plain_url, ".cell")
        shown, floor = [], []
        for _ in range(RUNS):
            shown.append(load_ms(driver, board_url, "#board .cell"))
            floor.append(load_ms(driver, plain_url, ".cell"))
        plain.shutdown()

        row = "| %-58s | %-13s | %-19s | %-19s | %s |"
        print(row % ("measure", "scope", "figure", "floor", "ratio"))
        print(row % ("grx board: first load at 1920 x 1080, 16 x 21, bytes", "page + state", "%.1f KB" % (total / 1000),
                     "%.1f KB (state)" % (state_body / 1000), "%.2f" % (total / state_body)))
        print(row % ("grx board: navigation to the drawn board, min / median", "chromium",
                     "%.0f / %.0f ms" % (min(shown), statistics.median(shown)),
                     "%.0f / %.0f ms (static)" % (min(floor), statistics.median(floor)),
                     "%.2f" % (statistics.median(shown) / statistics.median(floor))))
        print("(%s; %d loads each)" % (", ".join("%s %d B" % (t, len(b)) for t, b in parts.items()), RUNS),
              file=sys.stderr)
    finally:
        if driver is not None:
            driver.quit()
        if board is not None:
            board.send_signal(signal.SIGTERM)
            board.wait(5)
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(static, ignore_errors=True)


main()
