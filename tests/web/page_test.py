#!/usr/bin/python3
"""The web build in headless Chromium: the page loads and draws the splash and the main menu
as the desktop does (within a tolerance of its golden pictures), touches on the daily reward
card and the play button act, the menu's tune is heard once a key is pressed (browsers hold a
page's sound until a gesture), stored progress survives a reload, the page starts from a server
that sends no isolation headers, a damaged store is kept aside, and ?autoplay prints the desktop's whole-road transcript.

Usage: page_test.py [build/web/site]. Exits 77 (skipped) with the reason when Chromium, its driver,
selenium or the web build are missing.
"""
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKIP = 77
# As the desktop's golden test: a pixel differs when a channel is off by more than 48. The
# browser draws through SwiftShader, not llvmpipe, so a few more edge pixels may differ.
CHANNEL_TOLERANCE = 48
MAX_DIFFERING = 0.03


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
    """web/serve.py on a free port; `plain` leaves out the isolation headers."""

    def __init__(self, folder, plain=False):
        args = [sys.executable, os.path.join(ROOT, "web", "serve.py"), folder, "--port", "0"]
        if plain:
            args.append("--plain")
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        match = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if not match:
            self.process.kill()
            raise RuntimeError("serve.py did not say its address: " + line)
        self.url = match.group(0)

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


def console_lines(browser):
    """What the page printed with console.log since the last call (warnings left out)."""
    # Chromium writes `URL line:col "text"` for console.log; keep the text.
    lines = []
    for entry in browser.get_log("browser"):
        if entry["level"] != "INFO":
            continue
        message = entry["message"]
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


def audio(browser):
    return browser.execute_script("""
      const a = globalThis.furrowAudio;
      return a && {state: a.context ? a.context.state : "none", blocks: a.blocks, peak: a.peak};""")


def hears_the_menu_tune(browser, failures):
    """The tune starts with the menu, before any gesture; a key the game does not use starts
    the page's sound, and the tune is heard. A context suspended meanwhile resumes on the next
    gesture."""
    before = audio(browser)
    if not before or before["state"] != "none" or before["blocks"] != 0:
        failures.append("the page's sound is not waiting for a gesture: %s" % before)
        return
    press_key(browser, "KeyQ", "q")
    try:
        wait_for(browser, "return furrowAudio.blocks >= 5 && furrowAudio.peak > 0.01",
                 "the menu's tune to be heard", seconds=20)
    except AssertionError as error:
        failures.append("after a key press: %s (%s)" % (error, audio(browser)))
        return
    browser.execute_script("furrowAudio.context.suspend();")
    wait_for(browser, "return furrowAudio.context.state === 'suspended'", "the sound to stop")
    blocks = audio(browser)["blocks"]
    press_key(browser, "KeyQ", "q")
    try:
        wait_for(browser, "return furrowAudio.context.state === 'running' && "
                 "furrowAudio.blocks > %d" % blocks, "the sound to resume", seconds=20)
    except AssertionError as error:
        failures.append("a gesture does not resume the sound: %s (%s)" % (error, audio(browser)))
    print("sound: %s" % audio(browser))


def stored(browser, key):
    return browser.execute_script(
        "return Module.ccall('furrow_stored_int', 'number', ['string'], [arguments[0]]);", key)


def differing_share(browser, golden_path):
    """The share of pixels of the canvas as drawn now that differ from the golden picture."""
    shot = browser.find_element("id", "canvas").screenshot_as_base64
    with open(golden_path, "rb") as f:
        golden = base64.b64encode(f.read()).decode()
    return browser.execute_async_script("""
      const [shot, golden, tolerance, done] = arguments;
      const load = (data) => new Promise((ok) => {
        const image = new Image(); image.onload = () => ok(image);
        image.src = "data:image/png;base64," + data; });
      Promise.all([load(shot), load(golden)]).then(([a, b]) => {
        if (a.width !== b.width || a.height !== b.height)
          return done("size " + a.width + "x" + a.height + " against " + b.width + "x" + b.height);
        const pixels = (image) => {
          const c = document.createElement("canvas"); c.width = image.width; c.height = image.height;
          const g = c.getContext("2d"); g.drawImage(image, 0, 0);
          return g.getImageData(0, 0, c.width, c.height).data; };
        const p = pixels(a), q = pixels(b);
        let differing = 0;
        for (let i = 0; i < p.length; i += 4) {
          const worst = Math.max(Math.abs(p[i] - q[i]), Math.abs(p[i + 1] - q[i + 1]),
                                 Math.abs(p[i + 2] - q[i + 2]));
          if (worst > tolerance) ++differing;
        }
        done(differing / (a.width * a.height));
      });""", shot, golden, CHANNEL_TOLERANCE)


def check_looks_like(browser, golden_name, failures):
    share = differing_share(browser, os.path.join(ROOT, "tests", "desktop", "golden",
                                                  golden_name + ".png"))
    print("%s: %s of the pixels differ from the desktop's picture" % (golden_name, share))
    if isinstance(share, str) or share > MAX_DIFFERING:
        failures.append("%s: %s differ" % (golden_name, share))


def keeps_a_damaged_store(browser, url, failures):
    browser.get(url + "?step&until=1")
    browser.execute_script("localStorage.clear(); localStorage.setItem('furrow.prefs', '{\"Tot');")
    browser.get(url + "?step&until=3")
    run_to(browser, 3)
    kept = browser.execute_script("return localStorage.getItem('furrow.prefs.damaged');")
    if kept != '{"Tot':
        failures.append("a damaged store is not kept aside: %r" % kept)


def play_the_menus(browser, url, failures):
    browser.execute_script("localStorage.clear();")
    # The desktop's pictures are taken on the same frames, at one fixed step a frame.
    browser.get(url + "?step&until=100")
    run_to(browser, 100)
    check_looks_like(browser, "splash", failures)
    run_to(browser, 230)
    hears_the_menu_tune(browser, failures)
    coins_before = stored(browser, "TotalCoins")
    tap(browser, "/RewardCanvas/RewardsPanel/Days/Day1")
    run_to(browser, 250)
    if not rect_of(browser, "/RewardCanvas/Congratulation/OK"):
        failures.append("a touch on the first day's card does not open the congratulation")
    tap(browser, "/RewardCanvas/Congratulation/OK")
    run_to(browser, 300)
    check_looks_like(browser, "main_menu", failures)
    coins = stored(browser, "TotalCoins")
    if coins <= coins_before:
        failures.append("the daily reward paid nothing: %d coins, %d before" % (coins, coins_before))
    tap(browser, "/Canvas/MainMenuPanel/Play")
    run_to(browser, 330)
    if not rect_of(browser, "/ModeCanvas/Modes/CottonMode"):
        failures.append("a touch on Play does not open the mode selection")
    # What was stored is read back by the game after a reload.
    browser.get(url + "?step&until=5")
    run_to(browser, 5)
    if stored(browser, "TotalCoins") != coins:
        failures.append("after a reload the game reads %d coins, %d were stored"
                        % (stored(browser, "TotalCoins"), coins))


def starts_without_isolation_headers(browser, folder, failures):
    server = Server(folder, plain=True)
    try:
        browser.get(server.url + "?step&until=3")
        run_to(browser, 3)
    except AssertionError as error:
        failures.append("from a server without isolation headers: " + str(error))
    finally:
        server.close()


def autoplay_matches(browser, url, failures):
    console_lines(browser)  # what earlier pages printed
    browser.get(url + "?autoplay")
    lines = []
    deadline = time.time() + 120
    while time.time() < deadline and not any("autoplay finished" in l for l in lines):
        lines += console_lines(browser)
        time.sleep(0.2)
    with open(os.path.join(ROOT, "tests", "e2e", "whole_road.transcript")) as f:
        expected = f.read().splitlines()
    finished = [l for l in lines if l.startswith("autoplay finished")]
    got = lines[:lines.index(finished[0])] if finished else lines
    got = [l for l in got if not l.startswith("first frame")]
    if got != expected:
        import difflib
        diff = "\n".join(list(difflib.unified_diff(expected, got, "desktop", "browser",
                                                   lineterm=""))[:40])
        failures.append("?autoplay's transcript differs from the desktop's:\n" + diff)
    if finished != ["autoplay finished with exit code 0"]:
        failures.append("?autoplay did not finish cleanly: %s" % finished)


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "web", "site"))
    chromium, driver = chromium_and_driver()
    if not os.path.exists(os.path.join(folder, "furrow.wasm")):
        skip(folder + " holds no web build (scripts/web.sh --build-only makes it)")
    server = Server(folder)
    browser = open_browser(chromium, driver)
    failures = []
    try:
        keeps_a_damaged_store(browser, server.url, failures)
        play_the_menus(browser, server.url, failures)
        autoplay_matches(browser, server.url, failures)
        starts_without_isolation_headers(browser, folder, failures)
    finally:
        browser.quit()
        server.close()
    for failure in failures:
        print("FAILED: " + failure)
    print("web page test: " + ("failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
