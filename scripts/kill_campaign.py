#!/usr/bin/env python3
"""Random-kill campaign: many short new-player careers, each killed at random and played on.

A career starts on an empty data folder and runs `furrow autoplay` again and again, as a player
who starts the game after every crash would; each run but the last is killed with SIGKILL at a
random moment (early in a run at full speed, or anywhere in a run paced at 100 times real
time). After every kill `furrow prefs` must read the store, and after the last, unkilled run
the store must hold exactly what a clean road leaves. Mismatches are kept with their kill times
in the output folder, so a career can be replayed.

Prints one line of figures at the end and exits 1 when a career went wrong.
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Kill windows: the whole road takes about 0.15 s at full speed and 12.5 s at speed 100.
FAST = (0, 0.15)
PACED = (100, 12.0)
CONTENT = None  # the build's own content folder unless given


def command(binary, data_dir, *args):
    content = ["--content", CONTENT] if CONTENT else []
    return [binary, "--data-dir", data_dir, *content, *args]


def furrow(binary, data_dir, *args, timeout=None):
    return subprocess.run(command(binary, data_dir, *args), capture_output=True, text=True,
                          timeout=timeout)


def stored(binary, data_dir):
    """The store as `furrow prefs` prints it, and the command's result."""
    result = furrow(binary, data_dir, "prefs", timeout=60)
    values = dict(line.split("=", 1) for line in result.stdout.splitlines() if "=" in line)
    return values, result


def clean_road(binary):
    with tempfile.TemporaryDirectory(prefix="furrow-clean-") as data_dir:
        result = furrow(binary, data_dir, "autoplay", timeout=300)
        if result.returncode != 0:
            sys.exit("the clean road failed:\n" + result.stdout[-2000:] + result.stderr[-2000:])
        values, _ = stored(binary, data_dir)
        return values


def kill_run(binary, data_dir, speed, after):
    """Starts a run and kills it `after` seconds later; True when the kill landed."""
    process = subprocess.Popen(
        command(binary, data_dir, "autoplay", "--speed", str(speed)), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        process.wait(timeout=after)
        return False
    except subprocess.TimeoutExpired:
        process.send_signal(signal.SIGKILL)
        process.wait()
        return True


def career(binary, number, seed, kills, paced_share, expected_by_day):
    rng = random.Random(f"{seed}-{number}")
    record = {"career": number, "runs": [], "problems": []}
    data_dir = tempfile.mkdtemp(prefix="furrow-career-")
    try:
        for _ in range(kills):
            speed, window = PACED if rng.random() < paced_share else FAST
            after = rng.uniform(0, window)
            landed = kill_run(binary, data_dir, speed, after)
            record["runs"].append({"speed": speed, "kill_after": round(after, 4), "killed": landed})
            _, prefs = stored(binary, data_dir)
            if prefs.returncode != 0:
                record["problems"].append("prefs after a kill: " + prefs.stderr.strip())
        final = furrow(binary, data_dir, "autoplay", timeout=300)
        if final.returncode != 0:
            record["problems"].append(f"the last run ended with {final.returncode}: " +
                                      final.stderr.strip()[-500:])
        values, prefs = stored(binary, data_dir)
        if prefs.returncode != 0:
            record["problems"].append("prefs after the last run: " + prefs.stderr.strip())
        expected = expected_by_day(values.get("CollectedDay"))
        if values != expected:
            differ = sorted(set(values) | set(expected))
            record["problems"].append("store differs from the clean road: " + ", ".join(
                f"{key} {values.get(key)} (clean {expected.get(key)})" for key in differ
                if values.get(key) != expected.get(key)))
        record["stored"] = values
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)
    return record


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--furrow", default="build/release/furrow")
    parser.add_argument("--content", help="the content folder (default: the build's)")
    parser.add_argument("--careers", type=int, default=2000)
    parser.add_argument("--kills", type=int, default=9, help="killed runs a career")
    parser.add_argument("--paced-share", type=float, default=0.5,
                        help="share of runs paced at speed 100 (the rest at full speed)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--seed", default=str(int(time.time())))
    parser.add_argument("--out", default="build/kill-campaign")
    args = parser.parse_args()

    global CONTENT
    CONTENT = args.content
    os.makedirs(args.out, exist_ok=True)
    # The daily reward depends on the date: a career is compared with a clean road of its day.
    clean = {}

    def expected_by_day(_day):
        today = time.strftime("%Y-%m-%d")
        if today not in clean:
            clean[today] = clean_road(args.furrow)
        return clean[today]

    expected_by_day(None)
    started = time.time()
    totals = {"careers": 0, "runs": 0, "kills": 0, "mismatches": 0}
    with open(os.path.join(args.out, "careers.jsonl"), "w") as log, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = [pool.submit(career, args.furrow, n, args.seed, args.kills, args.paced_share,
                               expected_by_day) for n in range(args.careers)]
        for future in concurrent.futures.as_completed(futures):
            record = future.result()
            totals["careers"] += 1
            totals["runs"] += len(record["runs"]) + 1
            totals["kills"] += sum(run["killed"] for run in record["runs"])
            if record["problems"]:
                totals["mismatches"] += 1
                print(f"career {record['career']} (seed {args.seed}): " +
                      "; ".join(record["problems"]), flush=True)
            log.write(json.dumps(record) + "\n")
    figures = (f"{totals['careers']} careers, {totals['runs']} runs, {totals['kills']} kills, "
               f"{totals['mismatches']} mismatches (seed {args.seed}, "
               f"{time.time() - started:.0f} s)")
    print(figures)
    return 1 if totals["mismatches"] else 0


if __name__ == "__main__":
    sys.exit(main())
