"""What the page's tests and bench/web_bench.py share: finding Chromium and its driver (or
skipping, saying why), serving a build with web/serve.py, starting a headless browser, and
driving and reading the game through the page.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKIP = 77


def skip(why):
    print("SKIPPED: " + why)
    sys.exit(SKIP)


def chromium_and_driver():
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    driver = shutil.which("chromedriver")
    if not chromium or not driver:
        skip("chromium and chromium-driver are not installed (scripts/web.sh installs them)")
    try:
        import selenium  # noqa: F401
    except ImportError:
        skip("python3-selenium is not installed for /usr/bin/python3")
    return chromium, driver


class Server:
    """web/serve.py on a free port (or `port`); `plain` leaves out the isolation headers."""

    def __init__(self, folder, plain=False, port=0):
        args = [sys.executable, os.path.join(ROOT, "web", "serve.py"), folder, "--port", str(port)]
        if plain:
            args.append("--plain")
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        match = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if not match:
            self.process.kill()
            raise RuntimeError("serve.py did not say its address: " + line)
        self.url = match.group(0)
        self.port = int(match.group(1))

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def open_browser(chromium, driver_path):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--no-first-run", "--window-size=1280,720", "--force-device-scale-factor=1",
             "--hide-scrollbars"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    for flag in flags:
        options.add_argument(flag)
    options.binary_location = chromium
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    browser = webdriver.Chrome(service=Service(driver_path), options=options)
    browser.set_script_timeout(60)
    # The page at the desktop window's size, so its pictures compare pixel for pixel.
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": False})
    browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
    return browser


def console_lines(browser, errors=None):
    """What the page printed with console.log and console.info since the last call (warnings
    left out); what it wrote as errors is added to `errors`."""
    # Chromium writes `URL line:col "text"` for console.log; keep the text.
    lines = []
    for entry in browser.get_log("browser"):
        message = entry["message"]
        if entry["level"] == "SEVERE" and errors is not None:
            errors.append(message)
        if entry["level"] != "INFO":
            continue
        match = re.match(r'^\S+ \d+:\d+ "(.*)"$', message, re.S)
        lines.append(json.loads('"' + match.group(1) + '"') if match else message)
    return lines


def wait_for(browser, script, what, seconds=60):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = browser.execute_script(script)
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def run_to(browser, frame):
    browser.execute_script("globalThis.furrowUntil = arguments[0];", frame)
    wait_for(browser, "return globalThis.furrowStats && furrowStats.gameFrame >= %d" % frame,
             "game frame %d" % frame)


def rect_of(browser, path):
    text = browser.execute_script(
        "return Module.ccall('furrow_rect_on_page', 'string', ['string'], [arguments[0]]);", path)
    return [float(v) for v in text.split()] if text else None


def tap(browser, path):
    rect = rect_of(browser, path)
    assert rect, path + " is not on the page"
    x, y = rect[0] + rect[2] / 2, rect[1] + rect[3] / 2
    browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                            {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    browser.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def press_key(browser, code, key):
    for kind in ("keyDown", "keyUp"):
        browser.execute_cdp_cmd("Input.dispatchKeyEvent",
                                {"type": kind, "code": code, "key": key, "text": key})


def stored(browser, key):
    return browser.execute_script(
        "return Module.ccall('furrow_stored_int', 'number', ['string'], [arguments[0]]);", key)


def vehicle_pose(browser):
    text = browser.execute_script(
        "return Module.ccall('furrow_vehicle_pose', 'string', [], []);")
    return [float(v) for v in text.split()] if text else None


def touch(browser, kind, points):
    """A touch event with every finger that is down after it (`points`: id -> (x, y))."""
    browser.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points.items()]})


def centre(rect):
    return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2


def start_level_01(browser, url, scheme):
    """Level 01 in the touch scheme `scheme` (0 buttons, 1 wheel, 2 tilt), its objective panel
    closed, running by the wall clock."""
    browser.get(url + "?fresh")
    wait_for(browser, "return globalThis.furrowStats && furrowStats.frames > 2", "the page")
    browser.execute_script(
        "Module.ccall('furrow_store_int', null, ['string', 'number'], "
        "['CurrentControllsSelected', arguments[0]]);"
        "Module.ccall('furrow_load_scene', 'number', ['string'], ['GamePlay']);", scheme)
    okay = "/Canvas/ObjectivePanel/OkayButton"
    wait_for(browser, "return Module.ccall('furrow_rect_on_page', 'string', ['string'], "
             "[%s]) !== ''" % json.dumps(okay), "the objective panel", seconds=30)
    # The panel takes its OKAY once it has typed its text out.
    deadline = time.time() + 30
    while rect_of(browser, okay):
        if time.time() > deadline:
            raise AssertionError("the objective panel does not close on OKAY")
        tap(browser, okay)
        time.sleep(0.5)


def worker_ready(browser):
    """Waits until the service worker runs the page and has the build; its caches' names."""
    wait_for(browser, "return navigator.serviceWorker.controller !== null",
             "the service worker to take the page", seconds=60)
    return browser.execute_async_script("""
      const done = arguments[arguments.length - 1];
      navigator.serviceWorker.ready.then(() => caches.keys()).then(done);""")


def site_folder(argument):
    """The build folder a test was given, or build/web/site."""
    return os.path.abspath(argument or os.path.join(ROOT, "build", "web", "site"))


def run_checks(name, folder, checks):
    """Runs each check(browser, url, failures) in one browser against `folder` served by
    web/serve.py; prints what failed and returns the exit code (77 when it cannot run)."""
    chromium, driver = chromium_and_driver()
    if not os.path.exists(os.path.join(folder, "furrow.wasm")):
        skip(folder + " holds no web build (scripts/web.sh --build-only makes it)")
    server = Server(folder)
    browser = open_browser(chromium, driver)
    failures = []
    try:
        for check in checks:
            check(browser, server.url, failures)
    finally:
        browser.quit()
        server.close()
    for failure in failures:
        print("FAILED: " + failure)
    print("%s: %s" % (name, "failed" if failures else "passed"))
    return 1 if failures else 0
