#!/usr/bin/python3
"""The web build open in two tabs of headless Chromium: one tab plays, the second says in words
that the game is open in another tab and plays only once asked to, taking the game over from the
first; what the game writes lands key by key on what is stored at that moment; a stored number
outside 32 bits reads 0, is named on the console, and stays stored.

Usage: tabs_test.py [build/web/site]. Exits 77 (skipped) with the reason, as page_test.py does
(tests/web/page_session.py).
"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import rect_of, run_checks, run_to, site_folder, stored, tap, wait_for  # noqa: E402

HUGE = "18446744073709551615"


def item(browser):
    text = browser.execute_script("return localStorage.getItem('furrow.prefs');")
    return json.loads(text) if text else {}


def status(browser):
    return browser.execute_script("return document.getElementById('status').textContent;")


def playing(browser):
    return browser.execute_script("return !!(globalThis.furrowStats && furrowStats.gameFrame > 0);")


def one_tab_plays(browser, url, failures):
    browser.get(url + "?step&until=1")
    browser.execute_script("localStorage.clear();")
    first = browser.current_window_handle
    browser.get(url + "?step&until=230")
    run_to(browser, 230)
    tap(browser, "/RewardCanvas/RewardsPanel/Days/Day1")
    run_to(browser, 250)
    if rect_of(browser, "/RewardCanvas/Congratulation/OK"):
        tap(browser, "/RewardCanvas/Congratulation/OK")
    run_to(browser, 300)
    coins = stored(browser, "TotalCoins")

    browser.switch_to.new_window("tab")
    second = browser.current_window_handle
    browser.get(url + "?step&until=300")
    wait_for(browser, "return document.getElementById('play-here')", "the offer to play here")
    time.sleep(1)
    if playing(browser):
        failures.append("the second tab plays while the first does")
    if "open in another tab" not in status(browser):
        failures.append("the second tab does not say the game is open elsewhere: %r"
                        % status(browser))

    browser.find_element("id", "play-here").click()
    run_to(browser, 230)
    if stored(browser, "TotalCoins") != coins:
        failures.append("the tab that took over reads %d coins, %d were stored"
                        % (stored(browser, "TotalCoins"), coins))
    if rect_of(browser, "/RewardCanvas/Congratulation/OK") or \
            stored(browser, "TotalCoins") > coins:
        failures.append("the daily reward is paid again in the tab that took over")

    browser.switch_to.window(first)
    wait_for(browser, "return document.getElementById('play-here')",
             "the first tab to let the game go")
    if playing(browser) or "in another tab" not in status(browser):
        failures.append("the first tab still plays or does not say why: %r" % status(browser))

    # Something else changes the stored item while the second tab plays: its next write
    # changes only its own keys.
    browser.switch_to.window(second)
    browser.execute_script("""
      const all = JSON.parse(localStorage.getItem('furrow.prefs'));
      all.WrittenElsewhere = 7;
      localStorage.setItem('furrow.prefs', JSON.stringify(all));""")
    run_to(browser, 300)
    tap(browser, "/Canvas/MainMenuPanel/Play")
    run_to(browser, 330)
    tap(browser, "/ModeCanvas/Modes/CottonMode")
    run_to(browser, 400)
    after = item(browser)
    if after.get("WrittenElsewhere") != 7:
        failures.append("a write put back the snapshot from the tab's start: %s" % after)
    if "SelectedMode" not in after:
        failures.append("choosing the mode stored nothing: %s" % after)
    browser.close()
    browser.switch_to.window(first)


def refuses_a_huge_number(browser, url, failures):
    browser.get(url + "?step&until=1")
    browser.execute_script("localStorage.clear(); localStorage.setItem('furrow.prefs', "
                           "'{\"TotalCoins\": %s, \"Car0\": 3}');" % HUGE)
    browser.get_log("browser")
    browser.get(url + "?step&until=300")
    # The tab closed just before may not have let go of the game yet.
    if wait_for(browser, "return (globalThis.furrowStats && 'playing') || "
                "(document.getElementById('play-here') && 'offered')", "the page") == "offered":
        browser.find_element("id", "play-here").click()
    run_to(browser, 230)
    if stored(browser, "TotalCoins") != 0:
        failures.append("%s reads as %d" % (HUGE, stored(browser, "TotalCoins")))
    named = [e["message"] for e in browser.get_log("browser")
             if "TotalCoins" in e["message"] and HUGE in e["message"]]
    if not named:
        failures.append("the refused value is not named on the console")
    text = browser.execute_script("return localStorage.getItem('furrow.prefs');")
    if stored(browser, "Car0") != 3:
        failures.append("the store's other values are not read: %s" % text)


def main():
    folder = site_folder(sys.argv[1] if len(sys.argv) > 1 else None)
    return run_checks("web tabs test", folder, [one_tab_plays, refuses_a_huge_number])


if __name__ == "__main__":
    sys.exit(main())
