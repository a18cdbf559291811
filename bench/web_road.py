#!/usr/bin/python3
"""The whole road on the page against the same road natively, interleaved in one run: the
native `furrow autoplay --fresh` and the page at `?autoplay` in headless Chromium, each timed
from its transcript's first line to its last with the whole run beside it (process start, or page load, to the end). Everything this starts runs
on the cores given (8-9 by default), so both sides share the same two cores.

Usage: bench/web_road.py [--site build/web/site] [--native build/release/furrow]
                         [--runs 5] [--cores 8-9]
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import page_test  # noqa: E402

FIRST_LINE = "scene Splash"
LAST_LINE = "autoplay finished"


def cores_of(text):
    cores = set()
    for part in text.split(","):
        low, _, high = part.partition("-")
        cores.update(range(int(low), int(high or low) + 1))
    return cores


def native_road(binary):
    """Seconds from the first transcript line to the process's end, and from its start."""
    start = time.perf_counter()
    process = subprocess.Popen([binary, "autoplay", "--fresh"], stdout=subprocess.PIPE,
                               text=True, cwd=page_test.ROOT)
    first = None
    for line in process.stdout:
        if first is None and FIRST_LINE in line:
            first = time.perf_counter()
    if process.wait() != 0 or first is None:
        raise RuntimeError("native autoplay failed (exit code %d)" % process.returncode)
    end = time.perf_counter()
    return end - first, end - start


# Stamps the transcript's first and last lines as the page prints them; the console's own
# timestamps come in batches about 0.1 s apart.
STAMP_LINES = """
  const log = console.log;
  console.log = function (...args) {
    const text = String(args[0]);
    if (globalThis.roadFirst === undefined && text.includes(%r)) roadFirst = performance.now();
    if (text.includes(%r)) roadLast = [performance.now(), text];
    return log.apply(this, args);
  };""" % (FIRST_LINE, LAST_LINE)


def page_road(browser, url):
    """Seconds from the first transcript line to `autoplay finished`, and from the page's
    navigation to that last line."""
    browser.get(url + "?autoplay")
    last = page_test.wait_for(browser, "return globalThis.roadLast", "the page's road", 300)
    if "exit code 0" not in last[1]:
        raise RuntimeError("the page's road failed: " + last[1])
    first = browser.execute_script("return roadFirst")
    return (last[0] - first) / 1000, last[0] / 1000


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(page_test.ROOT, "build", "web", "site"))
    parser.add_argument("--native", default=os.path.join(page_test.ROOT, "build", "release",
                                                         "furrow"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cores", default="8-9")
    args = parser.parse_args()
    os.sched_setaffinity(0, cores_of(args.cores))  # the browser and the server inherit it
    chromium, driver = page_test.chromium_and_driver()
    server = page_test.Server(os.path.abspath(args.site))
    browser = page_test.open_browser(chromium, driver)
    browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": STAMP_LINES})
    native, page = [], []
    try:
        native_road(args.native)  # a first run of each fills the caches
        page_road(browser, server.url)
        for run in range(args.runs):
            native.append(native_road(args.native))
            page.append(page_road(browser, server.url))
            print("run %d: native %.3f s (whole %.3f s), page %.3f s (whole %.3f s)"
                  % (run + 1, native[-1][0], native[-1][1], page[-1][0], page[-1][1]))
    finally:
        browser.quit()
        server.close()
    native_road_s = statistics.median(n[0] for n in native)
    page_road_s = statistics.median(p[0] for p in page)
    ratios = sorted(p[0] / n[0] for n, p in zip(native, page))
    print("whole road on cores %s, median of %d: native %.3f s, page %.3f s: page %.2fx native "
          "[%.2f-%.2f] (goal at most 1.5x); whole runs native %.3f s, page %.3f s"
          % (args.cores, args.runs, native_road_s, page_road_s, page_road_s / native_road_s,
             ratios[0], ratios[-1], statistics.median(n[1] for n in native),
             statistics.median(p[1] for p in page)))


if __name__ == "__main__":
    main()
