#!/usr/bin/python3
"""Figures of the web build in headless Chromium (SwiftShader), served compressed by
web/serve.py: the bytes a first visit transfers (a fresh profile, as the network counts them),
the time from the page's load to its first frame, and the frames a second in level 01 on an
emulated 19.5:9 phone (844 x 390 CSS pixels, touch) at 3x beside the same at 1x, with the share
of the pixels the 3D scene settled at; how long the page's main thread takes to mix a block
of level 01's sounds; and the whole road (?autoplay, timed by the page around the run) beside
`furrow autoplay --fresh` of the native build on the same machine (wall time of the process,
start-up included), each the best of a few runs.

Usage: bench/web_bench.py [build/web/site [build/release/furrow]]
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import page_session  # noqa: E402

SECONDS = 10


class CountingServer:
    """web/serve.py's handler in this process, counting the bytes it sends."""

    def __init__(self, folder):
        import functools
        import http.server
        import threading
        sys.path.insert(0, os.path.join(page_session.ROOT, "web"))
        import serve
        counter = self

        class Counting(serve.PageHandler):
            def setup(self):
                super().setup()
                write = self.wfile.write

                def counted(data):
                    counter.sent += len(data)
                    return write(data)
                self.wfile.write = counted

        self.sent = 0
        handler = functools.partial(Counting, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def transferred_first_visit(browser, folder):
    """Bytes the server sends for a first visit with a fresh profile: the page and everything it
    and its service worker fetch until the game's first frame, headers included."""
    server = CountingServer(folder)
    try:
        browser.get(server.url + "?fresh")
        page_session.wait_for(browser, "return globalThis.furrowStats && furrowStats.firstFrameMs",
                           "first frame")
        page_session.worker_ready(browser)
        time.sleep(1)
        return server.sent
    finally:
        server.close()


def frame_rate(browser, url, scale):
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": 844, "height": 390, "deviceScaleFactor": scale,
                             "mobile": True})
    page_session.start_level_01(browser, url, 1)
    time.sleep(3)  # the scene's share settles
    start = browser.execute_script("return [furrowStats.frames, performance.now()]")
    time.sleep(SECONDS)
    end = browser.execute_script("return [furrowStats.frames, performance.now(), "
                                 "furrowStats.sceneScale, document.getElementById('canvas').width,"
                                 " document.getElementById('canvas').height]")
    fps = (end[0] - start[0]) * 1000 / (end[1] - start[1])
    return fps, end[2], end[3], end[4]


ROAD_RUNS = 3


def page_road_ms(browser, url):
    """The page's whole road, as the page times it (ms); best of ROAD_RUNS."""
    times = []
    for _ in range(ROAD_RUNS):
        page_session.console_lines(browser)
        browser.get(url + "?autoplay")
        deadline = time.time() + 300
        took = None
        while took is None and time.time() < deadline:
            for line in page_session.console_lines(browser):
                match = re.match(r"autoplay ran in (\d+) ms", line)
                if match:
                    took = int(match.group(1))
            time.sleep(0.2)
        if took is None:
            raise AssertionError("the page's whole road did not finish")
        times.append(took)
    return min(times), times


def native_road_ms(furrow):
    """`furrow autoplay --fresh`'s wall time (ms); best of ROAD_RUNS + 2."""
    times = []
    for _ in range(ROAD_RUNS + 2):
        started = time.perf_counter()
        subprocess.run([furrow, "autoplay", "--fresh"], check=True, stdout=subprocess.DEVNULL)
        times.append((time.perf_counter() - started) * 1000)
    return min(times), times


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                             os.path.join(page_session.ROOT, "build", "web", "site"))
    furrow = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                             os.path.join(page_session.ROOT, "build", "release", "furrow"))
    files = [n for n in os.listdir(folder) if not n.endswith((".br", ".gz"))]
    total = sum(os.path.getsize(os.path.join(folder, n)) for n in files)
    print("build size of %s: %.2f MB uncompressed (%d bytes)" % (folder, total / 1e6, total))
    chromium, driver = page_session.chromium_and_driver()
    server = page_session.Server(folder)
    browser = page_session.open_browser(chromium, driver)
    try:
        sent = transferred_first_visit(browser, folder)
        print("first visit transfers %.2f MB (%d bytes; goal at most 1 MB)" % (sent / 1e6, sent))
        firsts = []
        for _ in range(3):
            browser.get(server.url + "?fresh")
            firsts.append(page_session.wait_for(
                browser, "return globalThis.furrowStats && furrowStats.firstFrameMs", "first frame"))
        print("page load to first frame: %.0f ms (best of 3; runs %s)"
              % (min(firsts), ", ".join("%.0f" % f for f in firsts)))
        for scale in (1, 3):
            fps, share, width, height = frame_rate(browser, server.url, scale)
            print("level 01 on a 844 x 390 phone at %dx: %.1f frames a second (canvas %d x %d, "
                  "3D scene at %.2f of its pixels)" % (scale, fps, width, height, share))
        if os.path.exists(furrow):
            page, page_runs = page_road_ms(browser, server.url)
            native, native_runs = native_road_ms(furrow)
            print("whole road: page %.0f ms, native %.0f ms: %.2fx (goal at most 1.5x; runs %s "
                  "and %s)" % (page, native, page / native,
                               ", ".join("%d" % t for t in page_runs),
                               ", ".join("%.0f" % t for t in native_runs)))
        else:
            print("whole road: no native build at %s to compare with" % furrow)
        page_session.start_level_01(browser, server.url, 1)
        mix = browser.execute_script("""
          const times = [];
          for (let i = 0; i < 200; ++i) {
            const t = performance.now();
            Module._furrow_audio_mix(2048, 48000);
            times.push(performance.now() - t);
          }
          times.sort((a, b) => a - b);
          return [times[100], times[190], times[199]];""")
        print("level 01: %.3f ms to mix a block of 2048 samples (%.1f ms of sound at 48 kHz); "
              "95th percentile %.3f ms, slowest %.3f ms (200 blocks)"
              % (mix[0], 2048 / 48.0, mix[1], mix[2]))
    finally:
        browser.quit()
        server.close()


if __name__ == "__main__":
    main()
