#!/usr/bin/python3
"""Figures of the web build in headless Chromium (SwiftShader): the download size of the web
folder, the time from the page's load to its first frame, and the milliseconds a frame of
level 01 takes (the game's own work in the frame, and the time between frames), and how long
the page's main thread takes to mix a block of level 01's sounds.

Usage: bench/web_bench.py [build/web]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import page_test  # noqa: E402

FRAMES = 300


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                             os.path.join(page_test.ROOT, "build", "web"))
    total = sum(os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder))
    print("download size of %s: %.2f MB (%d bytes; goal at most 8 MB)" % (folder, total / 1e6, total))
    chromium, driver = page_test.chromium_and_driver()
    server = page_test.Server(folder)
    browser = page_test.open_browser(chromium, driver)
    try:
        firsts = []
        for _ in range(3):
            browser.get(server.url + "?fresh")
            firsts.append(page_test.wait_for(
                browser, "return globalThis.furrowStats && furrowStats.firstFrameMs", "first frame"))
        print("page load to first frame: %.0f ms (best of 3; runs %s)"
              % (min(firsts), ", ".join("%.0f" % f for f in firsts)))
        browser.get(server.url + "?fresh&scene=GamePlay")
        page_test.wait_for(browser, "return globalThis.furrowStats && furrowStats.frames >= 60",
                           "60 frames of level 01")
        start = browser.execute_script("return [furrowStats.frames, furrowStats.frameMs, performance.now()]")
        page_test.wait_for(browser, "return furrowStats.frames >= %d" % (start[0] + FRAMES),
                           "%d more frames" % FRAMES, seconds=300)
        end = browser.execute_script("return [furrowStats.frames, furrowStats.frameMs, performance.now()]")
        frames = end[0] - start[0]
        print("level 01: %.2f ms of work a frame, %.2f ms between frames (%d frames)"
              % ((end[1] - start[1]) / frames, (end[2] - start[2]) / frames, frames))
        # The objective panel holds the listener paused; past it the level's loops (its tune,
        # the engine) play, and wait in the mixer for the page's sound.
        page_test.tap(browser, "/Canvas/ObjectivePanel/OkayButton")
        page_test.wait_for(browser, "return !Module.ccall('furrow_rect_on_page', 'string', "
                           "['string'], ['/Canvas/ObjectivePanel/OkayButton'])", "the panel to close")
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
