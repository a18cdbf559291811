#!/usr/bin/python3
"""The web build in headless Chromium: the page loads and draws the splash and the main menu
as the desktop does (within a tolerance of its golden pictures), touches on the daily reward
card and the play button act, the menu's tune is heard once a key is pressed (browsers hold a
page's sound until a gesture), stored progress survives a reload, the page starts from a server
that sends no isolation headers, a damaged store is kept aside, and ?autoplay prints the
desktop's whole-road transcript with nothing written to the console as an error. In level 01,
in every touch scheme, a finger held on the pedal and a second one on the steering control turn
the tractor, and so does a gamepad. Touch is taken from the input used, not the browser's offer
of it, and a full-screen ad stays until it is closed, as in the window. The server sends the build's compressed copies with the
right headers; Chromium finds the page installable; after one visit the page loads and plays
level 01 with the server gone; a new build replaces the old one whole, and a build whose files
cannot all be fetched leaves the old one playing.

Usage: page_test.py [build/web/site]; page_test.py --keep-pictures [build/web/site] draws the
pictures of tests/web/golden anew (look at them before committing them). Exits 77 (skipped) with the reason when Chromium, its driver,
selenium or the web build are missing.
"""
import base64
import json
import math
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import (ROOT, Server, centre, chromium_and_driver, console_lines,  # noqa: E402
                          open_browser, press_key, rect_of, run_checks, run_to, site_folder,
                          start_level_01, stored, tap, touch, vehicle_pose, wait_for,
                          worker_ready)
# As the desktop's golden test: a pixel differs when a channel is off by more than 48. The
# browser draws through SwiftShader, not llvmpipe, so a few more edge pixels may differ.
CHANNEL_TOLERANCE = 48
MAX_DIFFERING = 0.03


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


def check_looks_like(browser, golden_name, failures, folder=None):
    folder = folder or os.path.join(ROOT, "tests", "desktop", "golden")
    share = differing_share(browser, os.path.join(folder, golden_name + ".png"))
    print("%s: %s of the pixels differ from the kept picture" % (golden_name, share))
    if isinstance(share, str) or share > MAX_DIFFERING:
        failures.append("%s: %s differ" % (golden_name, share))


PAGE_GOLDEN = os.path.join(ROOT, "tests", "web", "golden")
# Landscape screens of other shapes than the desktop's 16:9: a long phone and a tablet.
SHAPES = (("19_5x9", 844, 390), ("4x3", 1040, 780))


def fills_screens_of_other_shapes(browser, url, failures, write=False):
    """Level 01 and its pause panel on a 19.5:9 and a 4:3 screen: the scene fills the screen,
    the dimming behind the panel reaches its edges. `write` keeps the pictures instead (after
    looking at them: tests/web/golden)."""
    for shape, width, height in SHAPES:
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": width, "height": height, "deviceScaleFactor": 1,
                                 "mobile": False})
        browser.get(url + "?fresh&scene=GamePlay&step&until=140")
        run_to(browser, 140)
        tap(browser, "/Canvas/ObjectivePanel/OkayButton")
        run_to(browser, 200)
        shots = [("level_" + shape, None)]
        shots.append(("pause_" + shape, "/Canvas/PauseButton"))
        for name, press in shots:
            if press:
                tap(browser, press)
                run_to(browser, browser.execute_script("return furrowStats.gameFrame") + 20)
            if write:
                os.makedirs(PAGE_GOLDEN, exist_ok=True)
                browser.find_element("id", "canvas").screenshot(
                    os.path.join(PAGE_GOLDEN, name + ".png"))
                print("kept " + name)
            else:
                check_looks_like(browser, name, failures, PAGE_GOLDEN)
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": False})


def sets_text_size_by_touch(browser, url, failures, write=False):
    """The game's settings screen on a 19.5:9 and a 4:3 screen, by touch alone: each tap on the
    text size draws the screen at the next size (pictures kept in tests/web/golden), and the
    page writes the setting back to its local storage item at once."""
    for shape, width, height in SHAPES:
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": width, "height": height, "deviceScaleFactor": 1,
                                 "mobile": False})
        browser.get(url + "?step&until=1")
        browser.execute_script("localStorage.clear();")
        browser.get(url + "?step&until=230")
        run_to(browser, 230)
        for path, frame in (("/RewardCanvas/RewardsPanel/Days/Day1", 250),
                            ("/RewardCanvas/Congratulation/OK", 280),
                            ("/Canvas/MainMenuPanel/Settings", 290),
                            ("/Canvas/SettingsPopup/GameSettings", 300)):
            tap(browser, path)
            run_to(browser, frame)
        for size in ("normal", "large", "larger"):
            name = "game_settings_%s_%s" % (size, shape)
            if write:
                os.makedirs(PAGE_GOLDEN, exist_ok=True)
                browser.find_element("id", "canvas").screenshot(
                    os.path.join(PAGE_GOLDEN, name + ".png"))
                print("kept " + name)
            else:
                check_looks_like(browser, name, failures, PAGE_GOLDEN)
            tap(browser, "/PlayerSettingsCanvas/PlayerSettingsPanel/TextSize/Value")
            run_to(browser, browser.execute_script("return furrowStats.gameFrame") + 5)
        kept = browser.execute_script("return localStorage.getItem('furrow.settings');") or ""
        if "text-size = normal" not in kept or "key.forward = Up W" not in kept:
            failures.append("after three taps the stored settings do not say text-size = normal "
                            "with the keys: %r" % kept[:200])
    browser.execute_script("localStorage.clear();")
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": False})


def keeps_a_damaged_store(browser, url, failures):
    browser.get(url + "?step&until=1")
    browser.execute_script("localStorage.clear(); localStorage.setItem('furrow.prefs', '{\"Tot');")
    browser.get(url + "?step&until=3")
    run_to(browser, 3)
    kept = browser.execute_script("return localStorage.getItem('furrow.prefs.damaged');")
    if kept != '{"Tot':
        failures.append("a damaged store is not kept aside: %r" % kept)


def reads_the_settings_item(browser, url, failures):
    browser.get(url + "?step&until=1")
    browser.execute_script("localStorage.clear(); localStorage.setItem('furrow.settings', "
                           "'# The size\\ntext-size = larger\\nwheel = left\\n');")
    browser.get_log("browser")  # what earlier pages printed
    browser.get(url + "?step&until=3")
    run_to(browser, 3)
    said = [entry["message"] for entry in browser.get_log("browser")]
    if not any("furrow.settings:3:" in line and "wheel" in line for line in said):
        failures.append("a bad line of the stored settings is not reported by item and line: %s"
                        % said[:5])
    browser.execute_script("localStorage.clear();")


def speaks_the_players_language(browser, url, failures):
    """The settings' language = de: the game's texts from the packed German catalogue, and the
    page's own from page_texts.js."""
    browser.get(url + "?step&until=1")
    browser.execute_script("localStorage.clear(); "
                           "localStorage.setItem('furrow.settings', 'language = de\\n');")
    console_lines(browser)  # what earlier pages printed
    browser.get(url + "?step&until=3")
    run_to(browser, 3)
    said = console_lines(browser)
    if not any(line.startswith("language de: ") and "/content/locale/de.mo" in line
               for line in said):
        failures.append("the page did not read the German catalogue: %s" % said[:8])
    page = browser.execute_script(
        "return [document.documentElement.lang, tr('Play here instead')];")
    if page != ["de", "Stattdessen hier spielen"]:
        failures.append("the page's own texts are not in German: %s" % page)
    browser.execute_script("localStorage.clear();")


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
    errors = []
    deadline = time.time() + 120
    while time.time() < deadline and not any("autoplay finished" in l for l in lines):
        lines += console_lines(browser, errors)
        time.sleep(0.2)
    if errors:
        failures.append("the whole road wrote errors to the console: %s" % errors[:5])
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


def turned(browser, hold, steer, release):
    """Heading change over a second of `hold` alone, then over two more with `steer` too."""
    before = vehicle_pose(browser)
    hold()
    time.sleep(1.0)
    straight = vehicle_pose(browser)
    steer()
    time.sleep(2.0)
    after = vehicle_pose(browser)
    release()

    def change(a, b):
        return abs((b[0] - a[0] + 180) % 360 - 180)
    return change(before, straight), change(straight, after), after[1] - before[1]


def drives_with_two_fingers(browser, url, failures):
    """In each touch scheme the pedal is held first, then the steering worked with a second
    finger (the wheel dragged a quarter turn, the right button held, the phone tilted); and a
    gamepad's trigger and stick drive as well."""
    def pedal_then(steer_press, steer_release):
        pedal = centre(rect_of(browser, "/DrivingControls/Pedal"))
        fingers = {}

        def hold():
            fingers[1] = pedal
            touch(browser, "touchStart", fingers)

        def release():
            steer_release(fingers)
            fingers.clear()
            touch(browser, "touchEnd", fingers)
        return hold, lambda: steer_press(fingers), release

    def wheel_press(fingers):
        x, y, w, h = rect_of(browser, "/DrivingControls/SteeringWheel")
        fingers[2] = (x + w / 2, y + h * 0.1)  # at the top
        touch(browser, "touchStart", fingers)
        for step in range(1, 11):  # a quarter turn clockwise, round the rim
            angle = math.radians(9 * step)
            r = h * 0.4
            fingers[2] = (x + w / 2 + r * math.sin(angle), y + h / 2 - r * math.cos(angle))
            touch(browser, "touchMove", fingers)

    def button_press(fingers):
        fingers[2] = centre(rect_of(browser, "/DrivingControls/Right"))
        touch(browser, "touchStart", fingers)

    def tilt_press(fingers):
        browser.execute_cdp_cmd("DeviceOrientation.setDeviceOrientationOverride",
                                {"alpha": 0, "beta": 0, "gamma": 25})

    def tilt_release(fingers):
        browser.execute_cdp_cmd("DeviceOrientation.clearDeviceOrientationOverride", {})

    def untouch(fingers):
        fingers.pop(2, None)
        touch(browser, "touchEnd", fingers)

    cases = [("buttons", 0, button_press, untouch), ("wheel", 1, wheel_press, untouch),
             ("tilt", 2, tilt_press, tilt_release)]
    for name, scheme, press, let_go in cases:
        start_level_01(browser, url, scheme)
        browser.execute_cdp_cmd("DeviceOrientation.setDeviceOrientationOverride",
                                {"alpha": 0, "beta": 0, "gamma": 0})
        straight, turn, moved = turned(browser, *pedal_then(press, let_go))
        browser.execute_cdp_cmd("DeviceOrientation.clearDeviceOrientationOverride", {})
        print("two fingers, %s: %.1f degrees on the pedal alone, %.1f with the steering, "
              "%.1f m further out" % (name, straight, turn, moved))
        if turn < 5 or turn < straight * 3:
            failures.append("%s scheme: the pedal held, then the steering worked: the tractor "
                            "turned %.1f degrees (%.1f on the pedal alone)" % (name, turn, straight))

    # The gamepad: the right trigger drives, the stick steers, read once a frame.
    start_level_01(browser, url, 1)
    pad = """
      const buttons = Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}));
      globalThis.furrowPad = {id: "test pad", index: 0, connected: true, mapping: "standard",
                              timestamp: 0, axes: [0, 0, 0, 0], buttons};
      navigator.getGamepads = () => [globalThis.furrowPad];"""
    browser.execute_script(pad)

    def set_pad(trigger, stick):
        browser.execute_script("""
          const p = globalThis.furrowPad;
          p.buttons[7] = {pressed: arguments[0] > 0.5, touched: arguments[0] > 0, value: arguments[0]};
          p.axes[0] = arguments[1]; p.timestamp = performance.now();""", trigger, stick)
    straight, turn, moved = turned(browser, lambda: set_pad(1, 0), lambda: set_pad(1, 0.9),
                                   lambda: set_pad(0, 0))
    print("gamepad: %.1f degrees on the trigger alone, %.1f with the stick, %.1f m further out"
          % (straight, turn, moved))
    if turn < 5 or abs(moved) < 0.5:
        failures.append("a gamepad's trigger and stick: the tractor turned %.1f degrees and "
                        "moved %.1f m" % (turn, moved))


def touch_input(browser):
    return browser.execute_script("return Module.ccall('furrow_touch_input', 'number', [], []);")


def click(browser, x, y):
    for kind in ("mousePressed", "mouseReleased"):
        browser.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y,
                                                             "button": "left", "clickCount": 1})


def input_and_ads_as_in_the_window(browser, url, failures):
    """The browser offers touch events (as a desktop browser does); the game takes the player
    for one playing by touch only after a finger, and for one with a mouse and keys after a
    click or a key. A full-screen ad asked for stays past its screen time until the player
    closes it, as in the window, and pays once closed."""
    browser.get(url + "?fresh&step")
    wait_for(browser, "return globalThis.furrowStats && furrowStats.gameFrame > 2", "the page")
    seen = []
    for what, act in (("a click", lambda: click(browser, 5, 5)),
                      ("a finger", lambda: touch(browser, "touchStart", {1: (5, 5)}) or
                       touch(browser, "touchEnd", {})),
                      ("a key", lambda: press_key(browser, "KeyQ", "q"))):
        act()
        run_to(browser, browser.execute_script("return furrowStats.gameFrame") + 2)
        seen.append((what, touch_input(browser)))
    if seen != [("a click", 0), ("a finger", 1), ("a key", 0)]:
        failures.append("touch as the game takes it after each input: %s" % seen)

    # The ad's screen time goes by the wall clock. The menu's ad manager loads the ads the
    # garage shows.
    browser.get(url + "?fresh")
    wait_for(browser, "return globalThis.furrowStats && furrowStats.gameFrame > 240", "the menu")
    browser.execute_script("Module.ccall('furrow_load_scene', 'number', ['string'], "
                           "['Inappurchase']);")
    button = "/Canvas/WatchVideo100"
    wait_for(browser, "return Module.ccall('furrow_rect_on_page', 'string', ['string'], "
             "[%s]) !== ''" % json.dumps(button), "the garage")
    coins = stored(browser, "TotalCoins")
    tap(browser, button)
    showing = "return Module.ccall('furrow_ad_showing', 'number', [], []) === 1"
    try:
        wait_for(browser, showing, "the rewarded ad to show", seconds=20)
        time.sleep(5)  # past its screen time
        if not browser.execute_script(showing):
            failures.append("a rewarded ad on the page went by itself before it was closed")
        for kind in ("rawKeyDown", "keyUp"):
            browser.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "code": "Escape", "key": "Escape", "windowsVirtualKeyCode": 27})
        wait_for(browser, "return !(%s)" % showing[len("return "):], "the ad to close")
        time.sleep(0.5)
        if stored(browser, "TotalCoins") != coins + 100:
            failures.append("a rewarded ad closed paid %d coins" % (stored(browser, "TotalCoins")
                                                                     - coins))
    except AssertionError as error:
        failures.append("a rewarded ad on the page: %s" % error)


def serves_compressed(url, folder, failures):
    """Each file goes out as its brotli copy to a browser that takes brotli, as its gzip copy to
    one that takes only gzip, as it is to one that takes neither; with its own type."""
    import gzip
    import urllib.request
    import brotli
    types = {"furrow.wasm": "application/wasm", "furrow.js": "text/javascript",
             "furrow.data": "application/octet-stream", "": "text/html",
             "manifest.webmanifest": "application/manifest+json",
             "service_worker.js": "text/javascript"}
    for name, kind in types.items():
        with open(os.path.join(folder, name or "index.html"), "rb") as f:
            original = f.read()
        for accepted, encoding, unpack in (("gzip, deflate, br", "br", brotli.decompress),
                                           ("gzip", "gzip", gzip.decompress),
                                           ("identity", None, lambda b: b)):
            request = urllib.request.Request(url + name, headers={"Accept-Encoding": accepted})
            with urllib.request.urlopen(request) as response:
                body = response.read()
                got = (response.headers.get("Content-Encoding"),
                       response.headers.get("Content-Type", "").split(";")[0],
                       response.headers.get("Vary"))
            if got[0] != encoding or got[1] != kind or "Accept-Encoding" not in (got[2] or ""):
                failures.append("/%s asked with %r: sent as %s, %s, Vary %s" % (
                    name, accepted, got[0], got[1], got[2]))
            elif unpack(body) != original:
                failures.append("/%s asked with %r: the body is not the file" % (name, accepted))


def installable(browser, url, failures):
    browser.get(url + "?step&until=3")
    run_to(browser, 3)
    worker_ready(browser)
    errors = browser.execute_cdp_cmd("Page.getInstallabilityErrors", {})
    if errors.get("installabilityErrors"):
        failures.append("Chromium finds the page not installable: %s"
                        % errors["installabilityErrors"])
    manifest = browser.execute_cdp_cmd("Page.getAppManifest", {})
    print("installable: %s; manifest %s" % (not errors.get("installabilityErrors"),
                                           manifest.get("url")))


def package(page_folder, site):
    subprocess.run([sys.executable, os.path.join(ROOT, "web", "package.py"), page_folder, site],
                   check=True, stdout=subprocess.DEVNULL)


def plays_level_01_offline(browser, url, failures):
    """With nothing answering on the page's address, the page loads and a held pedal drives."""
    try:
        start_level_01(browser, url, 1)
        pose = vehicle_pose(browser)
        touch(browser, "touchStart", {1: centre(rect_of(browser, "/DrivingControls/Pedal"))})
        time.sleep(1.5)
        touch(browser, "touchEnd", {})
        moved = abs(vehicle_pose(browser)[1] - pose[1])
        print("offline: level 01 plays from the cache, the tractor moved %.1f m" % moved)
        if moved < 0.5:
            failures.append("offline, level 01 loads but the tractor moved %.1f m" % moved)
    except (AssertionError, TypeError) as error:
        failures.append("with the server gone after one visit, level 01 does not play: %s"
                        % error)


def next_build_waits_then_runs(browser, url, failures):
    """A visit finds the next build and fetches it whole while the last one plays; the next
    visit starts it. True when it did."""
    browser.get(url + "?step&until=3")
    run_to(browser, 3)
    waiting = browser.execute_async_script("""
      const done = arguments[arguments.length - 1];
      const look = () => navigator.serviceWorker.getRegistration().then((r) => {
        if (r && r.waiting) done(true); else setTimeout(look, 100); });
      look();""")
    if not waiting:
        failures.append("the next build's worker does not wait to take over")
    # The marker is a comment after the page's end, a node of the document itself.
    next_runs = ("return [...document.childNodes].some((n) => n.nodeType === 8 && "
                 "n.nodeValue.includes('the next build')) && globalThis.furrowStats && "
                 "furrowStats.gameFrame >= 3")
    # A worker that takes over later than the page waits for leaves the last build playing
    # (index.html); the visit after that one starts the next build.
    for visit in range(2):
        browser.get(url + "?step&until=3")
        try:
            wait_for(browser, next_runs, "the next build to run", seconds=60)
            return
        except AssertionError:
            if visit == 1:
                raise
            print("update: the next build did not take over on the first visit after it")


def offline_and_updates(browser, folder, failures):
    """A copy of the build served on a port of its own: after one visit, with the server gone,
    the page loads again and plays level 01; served again, a next build replaces it whole on a
    later visit, and a build that cannot be fetched whole leaves the one before playing."""
    import tempfile
    work = tempfile.mkdtemp(prefix="furrow-page-")
    server = None
    try:
        site = os.path.join(work, "site")
        shutil.copytree(folder, site)
        server = Server(site)
        browser.get(server.url + "?step&until=3")
        run_to(browser, 3)
        first = worker_ready(browser)
        port = server.port
        server.close()
        server = None
        plays_level_01_offline(browser, "http://127.0.0.1:%d/" % port, failures)
        server = Server(site, port=port)
        # The next build: a page file changed, packaged again.
        page = os.path.join(work, "page")
        shutil.copytree(os.path.join(ROOT, "web", "page"), page)
        with open(os.path.join(page, "index.html"), "a") as f:
            f.write("<!-- the next build -->\n")
        package(page, site)
        try:
            next_build_waits_then_runs(browser, server.url, failures)
            second = worker_ready(browser)
            print("update: caches %s, then %s" % (first, second))
            if len(second) != 1 or second == first:
                failures.append("after an update the caches are %s (before: %s)" % (second, first))
            # A build whose wasm is missing: its worker fails to install; the last one plays on.
            # Made aside and put in place wasm first, worker last, so no worker sees half of it.
            with open(os.path.join(page, "index.html"), "a") as f:
                f.write("<!-- a broken build -->\n")
            stage = os.path.join(work, "stage")
            shutil.copytree(site, stage)
            package(page, stage)
            for name in os.listdir(site):
                if name.startswith("furrow.wasm"):
                    os.remove(os.path.join(site, name))
            for name in sorted(os.listdir(stage), key=lambda n: n.startswith("service_worker")):
                if not name.startswith("furrow.wasm"):
                    shutil.copyfile(os.path.join(stage, name), os.path.join(site, name))
            for _ in range(2):
                browser.get(server.url + "?step&until=3")
                run_to(browser, 3)
            time.sleep(1)
            third = worker_ready(browser)
            if third != second:
                failures.append("a build that cannot be fetched whole changed the caches to %s "
                                "(before: %s)" % (third, second))
        except AssertionError as error:
            failures.append("update: %s" % error)
    finally:
        if server:
            server.close()
        shutil.rmtree(work, ignore_errors=True)


def keep_pictures(folder):
    """Draws the pictures tests/web/golden keeps, for looking at before committing them."""
    folder = site_folder(folder)
    chromium, driver = chromium_and_driver()
    server = Server(folder)
    browser = open_browser(chromium, driver)
    try:
        fills_screens_of_other_shapes(browser, server.url, [], write=True)
        sets_text_size_by_touch(browser, server.url, [], write=True)
    finally:
        browser.quit()
        server.close()
    return 0


def main():
    if sys.argv[1:2] == ["--keep-pictures"]:
        return keep_pictures(sys.argv[2] if len(sys.argv) > 2 else None)
    folder = site_folder(sys.argv[1] if len(sys.argv) > 1 else None)
    return run_checks("web page test", folder, [
        keeps_a_damaged_store, reads_the_settings_item, speaks_the_players_language,
        play_the_menus, fills_screens_of_other_shapes, sets_text_size_by_touch, autoplay_matches,
        lambda browser, url, failures: starts_without_isolation_headers(browser, folder, failures),
        lambda browser, url, failures: serves_compressed(url, folder, failures),
        installable, drives_with_two_fingers, input_and_ads_as_in_the_window,
        lambda browser, url, failures: offline_and_updates(browser, folder, failures)])


if __name__ == "__main__":
    sys.exit(main())
