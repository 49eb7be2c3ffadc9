"""The draft board in a real browser while a draft runs in GRXDRAFT.

GRXDRAFT runs in a detached 80 x 25 tmux with keys typed into it; `grx
board` follows the draft's folder; headless chromium shows the board at
television size (1920 x 1080) and at phone size (390 x 844).  Each pick
appears on both; an F12 take-back removes what it takes back; a draft
continued in a new run shows every earlier pick; the server killed and
started again leaves the page saying "Reconnecting…", then catching up.
The screenshots stay in the build folder for a person to look at.

Usage: board_browser_test.py GRX GRXDRAFT DATA_FOLDER OUTPUT_FOLDER
"""
import base64
import os
import re
import resource
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
except ImportError:
    print("SKIP: python3-selenium is not installed")
    sys.exit(77)

GRX, GRXDRAFT, DATA, OUTPUT = (os.path.abspath(a) for a in sys.argv[1:5])
CHROMIUM = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"
# A player whose name is markup: the page must show it as these characters.
HOSTILE_PLAYER = "<i id=xss>Pwn</i>!!"
HOSTILE_TEAM = "<b id=q>T</b>"


# The browsers open, for the screenshots a failure leaves.
OPEN = {}


def fail(what):
    print("FAIL: " + what)
    for name, driver in OPEN.items():
        path = os.path.join(OUTPUT, "board-failed-%s.png" % name)
        driver.save_screenshot(path)
        print("  the %s showed: %s (%s)" % (name, driver.find_element("tag name", "body").text[:300], path))
    sys.exit(1)


def eventually(done, what, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = done()
        if value:
            return value
        time.sleep(0.02)
    fail(what)


class Terminal:
    """GRXDRAFT in a tmux of its own."""

    def __init__(self, folder):
        self.sock = "grx-board-test-%d" % os.getpid()
        self.folder = folder

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.sock] + list(args), capture_output=True, text=True)

    def start(self):
        self.tmux("kill-session", "-t", "d")
        for _ in range(20):
            command = "cd '%s' && exec '%s'" % (self.folder, GRXDRAFT)
            if self.tmux("new-session", "-d", "-s", "d", "-x", "80", "-y", "25", command).returncode == 0:
                self.tmux("set-option", "-t", "d", "status", "off")
                return
            time.sleep(0.05)
        fail("tmux would not start")

    def pane(self):
        return self.tmux("capture-pane", "-p", "-t", "d").stdout

    def wait_for(self, text, seconds=10.0):
        eventually(lambda: text in self.pane(), "GRXDRAFT never showed: %s\n%s" % (text, self.pane()), seconds)

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "d", *keys)

    def text(self, text):
        self.tmux("send-keys", "-t", "d", "-l", text)

    def stop(self):
        self.tmux("kill-server")


class Board:
    """`grx board` on a port of its own."""

    def __init__(self, folder, port):
        self.folder = folder
        self.port = port
        self.process = None

    def start(self):
        self.process = subprocess.Popen([GRX, "board", "NIGHT", "--port", str(self.port), "--clock", "90"],
                                        cwd=self.folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        address = "http://127.0.0.1:%d/" % self.port
        line = self.process.stdout.readline()
        if "The board of NIGHT is at" not in line:
            fail("grx board did not start: %s %s" % (line, self.process.stderr.read()))
        if self.process.stdout.readline().strip() != address.strip():
            fail("grx board does not name %s" % address)

    def kill(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            status = self.process.wait(5)
        except subprocess.TimeoutExpired:
            fail("grx board did not end at SIGTERM")
        if status != 0:
            fail("grx board ended with status %d at SIGTERM" % status)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def browser(width, height, phone):
    options = Options()
    options.binary_location = CHROMIUM
    for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp(),
                 "--window-size=%d,%d" % (width, height)]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service(DRIVER), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": phone})
    return driver


def text_of(driver, selector):
    return driver.execute_script(
        "const e = document.querySelector(arguments[0]); return e ? e.textContent : null;", selector)


def picks_in_file(folder):
    with open(os.path.join(folder, "NIGHT.90F"), "rb") as f:
        lines = f.read().split(b"\r\n")[1:]
    return [line for line in lines if line]


def name_of(line):
    return line[5:25].decode("cp437").rstrip()


def make_league(folder):
    for name in ["FOOTBALL.TEM", "MASTER.GRX", "KVTDRAFT.HLP"]:
        shutil.copy(os.path.join(DATA, name), folder)
    path = os.path.join(folder, "MASTER.GRX")
    with open(path, "rb") as f:
        master = bytearray(f.read())
    # Record 1, the first quarterback, takes the hostile name (columns 11-30).
    master[10:30] = HOSTILE_PLAYER.ljust(20).encode("ascii")
    with open(path, "wb") as f:
        f.write(master)


def set_up_draft(term):
    """Four owners in forward order, people in places 1 and 2, one
    quarterback and one running back each."""
    term.wait_for("CONTEST MODE")
    term.keys("n")
    term.wait_for("Enter a filename for this draft")
    term.text("NIGHT")
    term.keys("Enter")
    term.wait_for("(S/F/D)")
    term.keys("f")
    term.wait_for("How many owners")
    term.text("4")
    term.keys("Enter")
    term.wait_for("How many owners are human")
    term.text("2")
    term.keys("Enter")
    for place, name in [(1, HOSTILE_TEAM), (2, "Rivals Inc")]:
        term.wait_for("Enter drafting position for human  %d" % place)
        term.text(str(place))
        term.keys("Enter")
        term.wait_for("Enter any 14 characters")
        term.text(name)
        term.keys("Enter")
    term.wait_for("drafter's aid")
    term.keys("n")
    term.wait_for("Is all this information correct")
    term.keys("y")
    term.wait_for("Position Requirements")
    term.text("1")
    term.keys("Enter")
    term.text("1")
    term.keys("Escape")
    term.wait_for("Is all this information correct")
    term.keys("y")


def human_pick(term, position):
    """The first player of `position` (1 QB, 2 RB) for the person on the clock."""
    term.wait_for("Select next pick by POSITION")
    for _ in range(position - 1):
        term.keys("Down")
    term.keys("Space")
    term.wait_for("Move the pointer to the player you want")
    term.keys("Space")
    term.wait_for("Use Y or ENTER to confirm")
    term.keys("y")


def computer_pick(term):
    term.wait_for("Hit a key to acknowledge")
    term.keys("Space")


def shows_pick(driver, folder, j, owners=4):
    """Pick j of the file on the page: in its board cell on a television, in
    the page's text on a phone."""
    eventually(lambda: len(picks_in_file(folder)) >= j, "pick %d never reached the draft file" % j)
    name = name_of(picks_in_file(folder)[j - 1])
    round_ = (j - 1) // owners + 1
    owner = (j - 1) % owners + 1

    phone = driver.execute_script("return window.matchMedia('(max-width: 700px)').matches;")

    def there():
        if not phone:
            cell = text_of(driver, '.cell[data-round="%d"][data-owner="%d"] .name' % (round_, owner))
            return cell is not None and name in cell
        # A phone shows the round on the clock; the teams hold every pick.
        for view, section in (("round", "#round"), ("teams", "#teams")):
            driver.execute_script("document.querySelector('#tabs [data-view=%s]').click();" % view)
            if name in (text_of(driver, section) or ""):
                driver.execute_script("document.querySelector('#tabs [data-view=round]').click();")
                return True
        driver.execute_script("document.querySelector('#tabs [data-view=round]').click();")
        return False
    eventually(there, "pick %d (%s) never shown" % (j, name), 5)
    return name


def check_escaping(tv):
    if tv.execute_script("return document.getElementById('xss') || document.getElementById('q');") is not None:
        fail("a name from a league file became markup")
    eventually(lambda: HOSTILE_PLAYER in (text_of(tv, '.cell[data-round="1"][data-owner="1"] .name') or ""),
               "the hostile player's name is not shown as its characters")
    eventually(lambda: HOSTILE_TEAM in (text_of(tv, ".team-head") or ""),
               "the hostile team name is not shown as its characters")


def master_name(folder, player):
    with open(os.path.join(folder, "MASTER.GRX"), "rb") as f:
        return f.read().split(b"\r\n")[player - 1][10:30].decode("cp437").rstrip()


def best_available(driver, holds, lacks):
    """Best available on a television holds `holds` and lacks `lacks`."""
    driver.execute_script("document.querySelector('#tabs [data-view=available]').click();")
    eventually(lambda: all(n in (text_of(driver, "#available") or "") for n in holds) and
               not any(n in (text_of(driver, "#available") or "") for n in lacks),
               "best available does not hold %r without %r" % (holds, lacks))
    driver.execute_script("document.querySelector('#tabs [data-view=board]').click();")


def check_fits(driver, what):
    sizes = driver.execute_script("""
        const b = document.getElementById('board');
        const cells = [...document.querySelectorAll('#board .cell')];
        const out = cells.filter((c) => { const r = c.getBoundingClientRect();
          return r.bottom > window.innerHeight + 0.5 || r.right > window.innerWidth + 0.5 || r.height < 12; });
        return [document.documentElement.scrollHeight, window.innerHeight, document.documentElement.scrollWidth,
                window.innerWidth, b.scrollHeight, b.clientHeight, cells.length, out.length];""")
    page_h, inner_h, page_w, inner_w, board_h, board_client_h, cells, outside = sizes
    if page_h > inner_h or page_w > inner_w or board_h > board_client_h + 1 or outside:
        fail("%s does not fit the screen without scrolling: %r" % (what, sizes))
    return cells


def reconnecting(driver):
    return driver.execute_script(
        "return document.body.classList.contains('lost') && document.getElementById('link').textContent;")


def fit_check(tv_driver, output):
    """16 owners x 21 rounds on a television without scrolling, its pick clock
    red at zero, nothing fetched from elsewhere; its snapshot on one printed
    landscape page."""
    folder = tempfile.mkdtemp()
    try:
        for name in ["FOOTBALL.TEM", "MASTER.GRX"]:
            shutil.copy(os.path.join(DATA, name), folder)
        with open(os.path.join(folder, "MASTER.GRX"), "rb") as f:
            records = f.read().split(b"\r\n")
        requirement = [2, 5, 5, 2, 2, 2, 3]
        header = b"16S21" + b"0" * 16 + b"".join(b"%2d" % r for r in requirement)
        lines = [header]
        abbrevs = [b"  ", b"QB", b"RB", b"WR", b"TE", b"PK", b"DT", b"ST"]
        for j in range(1, 16 * 21 - 40):
            k = j
            record = records[k - 1]
            position = int(record[4:5] or b"0")
            lines.append(b" " + str(k).encode().ljust(4) + record[10:30] + abbrevs[position] + b" RVT " +
                         str(j).encode())
        with open(os.path.join(folder, "BIG.90F"), "wb") as f:
            f.write(b"\r\n".join(lines) + b"\r\n")
        port = free_port()
        process = subprocess.Popen([GRX, "board", "BIG", "--port", str(port), "--clock", "2"], cwd=folder,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            eventually(lambda: socket.socket().connect_ex(("127.0.0.1", port)) == 0, "the big board never listened")
            tv_driver.get("http://127.0.0.1:%d/" % port)
            eventually(lambda: "Round 19" in (text_of(tv_driver, "#progress") or ""), "the big board never showed")
            cells = check_fits(tv_driver, "16 owners x 21 rounds")
            if cells != 16 * 21:
                fail("the big board has %d cells, not 336" % cells)
            tv_driver.save_screenshot(os.path.join(output, "board-tv-16x21.png"))
            # The pick clock runs out and turns red.
            eventually(lambda: tv_driver.execute_script(
                "const c = document.querySelector('.cell.clock');"
                "return c && c.classList.contains('late') && c.textContent.includes('0:00');"),
                "the pick clock never turned red at zero", 10)
            # Nothing came from anywhere but the board.
            origin = "http://127.0.0.1:%d/" % port
            names = tv_driver.execute_script("return performance.getEntriesByType('resource').map((e) => e.name);")
            if not names or any(not name.startswith(origin) for name in names):
                fail("the page fetched from elsewhere: %r" % names)
        finally:
            process.send_signal(signal.SIGTERM)
            process.wait(5)
        # One file for the group chat, printed on one landscape page.
        snapshot = os.path.join(folder, "board.html")
        written = subprocess.run([GRX, "board", "BIG", "--html", "board.html"], cwd=folder, capture_output=True, text=True)
        if written.returncode != 0 or not os.path.exists(snapshot):
            fail("grx board --html did not write the file: %s" % written.stderr)
        tv_driver.get("file://" + snapshot)
        if "Round 19, pick 8 (296 of 336)" not in tv_driver.find_element("tag name", "h1").text:
            fail("the snapshot does not show the draft as it stands")
        pdf = base64.b64decode(tv_driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})["data"])
        pages = len(re.findall(rb"/Type\s*/Page[^s]", pdf))
        if pages != 1:
            fail("the snapshot prints on %d pages, not one" % pages)
        with open(os.path.join(output, "board-print.pdf"), "wb") as f:
            f.write(pdf)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def room_addresses(folder):
    """--listen 0.0.0.0 names every address of the machine and shows the
    first as a QR code; Ctrl-C ends it cleanly."""
    port = free_port()
    process = subprocess.Popen([GRX, "board", "NIGHT", "--listen", "0.0.0.0", "--port", str(port)], cwd=folder,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    lines = []
    while not lines or lines[-1] != "Ctrl-C ends it.":
        line = process.stdout.readline()
        if not line:
            fail("grx board --listen 0.0.0.0 ended: %s" % process.stderr.read())
        lines.append(line.rstrip("\n"))
    addresses = [line.strip() for line in lines if line.startswith("  http://")]
    if not addresses or not all(a.endswith(":%d/" % port) for a in addresses):
        fail("no address of the room in: %r" % lines)
    if addresses[-1] != "http://127.0.0.1:%d/" % port:
        fail("the loopback address is not last: %r" % addresses)
    code = [line for line in lines if line and set(line) <= set("\u2580\u2584\u2588 ")]
    if len(code) < 10 or len({len(line) for line in code}) != 1:
        fail("no QR code of the first address: %r" % lines)
    # A phone on the room's network reaches the first address.
    host = addresses[0].split("//")[1].split(":")[0]
    with socket.create_connection((host, port), timeout=5) as s:
        s.sendall(b"GET /state HTTP/1.1\r\nConnection: close\r\n\r\n")
        if not s.recv(100).startswith(b"HTTP/1.1 200"):
            fail("the room's address does not serve the board")
    process.send_signal(signal.SIGINT)
    if process.wait(5) != 0 or "The board has stopped." not in process.stdout.read():
        fail("Ctrl-C did not end the board cleanly")


def out_of_descriptors(folder):
    """A board the system refuses its descriptors says so and ends with
    status 1, at each of its first needs.  A program built with the
    sanitizers is left out: their runtimes need descriptors of their own."""
    with open(GRX, "rb") as f:
        if b"__asan_init" in f.read():
            print("(the check without descriptors is left out for a sanitizer build)")
            return
    for most in range(4, 9):
        run = subprocess.run([GRX, "board", "NIGHT", "--port", str(free_port())], cwd=folder, capture_output=True,
                             text=True, timeout=10,
                             preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (most, most)))
        if run.returncode != 1 or "grx: board: cannot serve: " not in run.stderr:
            fail("with %d descriptors: status %d, %r" % (most, run.returncode, run.stderr))


def main():
    for tool in [CHROMIUM, DRIVER]:
        if not os.access(tool, os.X_OK):
            print("SKIP: %s is not installed" % tool)
            sys.exit(77)
    if shutil.which("tmux") is None:
        print("SKIP: tmux is not installed")
        sys.exit(77)
    os.environ["LANG"] = os.environ["LC_ALL"] = "C.UTF-8"
    os.makedirs(OUTPUT, exist_ok=True)
    folder = tempfile.mkdtemp()
    make_league(folder)
    term = Terminal(folder)
    board = Board(folder, free_port())
    tv = phone = None
    try:
        board.start()
        tv = OPEN["tv"] = browser(1920, 1080, False)
        phone = OPEN["phone"] = browser(390, 844, True)
        address = "http://127.0.0.1:%d/" % board.port
        for driver in (tv, phone):
            driver.get(address)
            eventually(lambda: text_of(driver, "#message") == "Waiting for the draft NIGHT to start",
                       "the page never said it waits for the draft")

        # The draft starts: the board fills.
        term.start()
        set_up_draft(term)
        human_pick(term, 1)
        for driver in (tv, phone):
            shows_pick(driver, folder, 1)
        check_escaping(tv)
        # The drafted player leaves best available; the next is still there.
        best_available(tv, [master_name(folder, 2)], [HOSTILE_PLAYER])
        # The phone chooses its team; the page keeps the choice.
        phone.execute_script("const s = document.getElementById('owner'); s.value = '2';"
                             "s.dispatchEvent(new Event('change'));")
        eventually(lambda: "Rivals Inc" in (text_of(phone, "#turn") or ""), "the phone does not name its team")
        human_pick(term, 1)
        shows_pick(phone, folder, 2)
        eventually(lambda: "Rivals Inc picks in 3 picks" in (text_of(phone, "#turn") or ""),
                   "the phone does not say when its team picks next")
        computer_pick(term)
        computer_pick(term)
        for j in (2, 3, 4):
            for driver in (tv, phone):
                shows_pick(driver, folder, j)
        eventually(lambda: "Round 2, pick 1 (5 of 8)" == text_of(tv, "#progress"), "the banner is not at pick 5")

        # F12 at the person's turn takes back the other person's pick and the
        # computers' after it.
        term.wait_for("Select next pick by POSITION")
        taken_back = [name_of(line) for line in picks_in_file(folder)[1:4]]
        term.keys("F12")
        term.wait_for("Take back the pick of")
        term.keys("y")
        eventually(lambda: len(picks_in_file(folder)) == 1, "the take-back did not cut the file back")
        for driver in (tv, phone):
            eventually(lambda: not any(name in (driver.find_element("tag name", "body").text) for name in taken_back),
                       "a pick taken back is still shown")
        eventually(lambda: "Round 1, pick 2 (2 of 8)" == text_of(tv, "#progress"), "the banner is not back at pick 2")
        best_available(tv, taken_back, [HOSTILE_PLAYER])
        eventually(lambda: 'On the clock' in (text_of(tv, '.cell[data-round="1"][data-owner="2"]') or ""),
                   "owner 2 is not on the clock again")

        # The draft goes on; then GRXDRAFT is stopped and the draft continued.
        human_pick(term, 2)
        computer_pick(term)
        computer_pick(term)
        shows_pick(tv, folder, 4)
        term.start()
        term.wait_for("CONTEST MODE")
        term.keys("n")
        term.wait_for("Enter a filename for this draft")
        term.text("NIGHT")
        term.keys("Enter")
        term.wait_for("Do you want to continue this draft")
        term.keys("y")
        term.wait_for("drafter's aid")
        term.keys("n")
        term.wait_for("Select next pick by POSITION")
        # A page opened now shows every earlier pick.
        tv.get(address)
        for j in (1, 2, 3, 4):
            shows_pick(tv, folder, j)

        # The server goes; the page says so at once, and catches up when it
        # comes back.
        board.kill()
        for driver in (tv, phone):
            eventually(lambda: reconnecting(driver) == "Reconnecting…", "the page did not say it is reconnecting", 3)
        human_pick(term, 2)
        eventually(lambda: len(picks_in_file(folder)) == 5, "pick 5 never reached the file")
        board.start()
        for driver in (tv, phone):
            eventually(lambda: not reconnecting(driver), "the page never reconnected", 10)
            shows_pick(driver, folder, 5)
        eventually(lambda: "Round 2, pick 2 (6 of 8)" == text_of(tv, "#progress"), "the banner did not catch up")
        if "your turn" not in (text_of(phone, "#turn") or ""):
            fail("the phone forgot its team over the reconnection: %s" % text_of(phone, "#turn"))
        check_fits(tv, "the draft on a television")
        tv.save_screenshot(os.path.join(OUTPUT, "board-tv.png"))
        phone.save_screenshot(os.path.join(OUTPUT, "board-phone.png"))
        fit_check(tv, OUTPUT)
        room_addresses(folder)
        out_of_descriptors(folder)
        print("PASS: picks, take-back, continued draft, reconnection; screenshots in %s" % OUTPUT)
    finally:
        for driver in (tv, phone):
            if driver is not None:
                driver.quit()
        term.stop()
        if board.process is not None and board.process.poll() is None:
            board.process.kill()
        shutil.rmtree(folder, ignore_errors=True)


main()
