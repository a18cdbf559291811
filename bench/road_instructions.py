#!/usr/bin/python3
"""Instructions of the whole road (`furrow autoplay --fresh`) counted by callgrind, which
counts the same for the same program and content whatever else the machine does, beside the
goals: the road at most 0.75 G instructions (half of the 1.505 G it took when the goal was
set), the ambient animals (NavMeshAgent and Patrol) at most 3 % of it. Also says whether the
transcript is the committed one, and the largest parts.

Usage: bench/road_instructions.py [FURROW [CONTENT_DIR [TRANSCRIPT]]]  (default
build/release/furrow, its own content and tests/e2e/whole_road.transcript; give another build,
content and transcript to measure a base the same way)
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
GOAL = 1.505e9 / 2
ANIMALS_GOAL = 0.03
# Inclusive costs of these functions make the animals' share (each agent's Update and the
# patrols'; the update loop's call of each is left out).
ANIMALS = re.compile(r"NavMeshAgent::Update\(\)|Patrol::(Update|GotoNextPoint)\(\)")
TOP = 12  # the game's functions with the largest inclusive costs


def main():
    furrow = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                             os.path.join(ROOT, "build", "release", "furrow"))
    command = [furrow]
    if len(sys.argv) > 2:
        command += ["--content", sys.argv[2]]
    command += ["autoplay", "--fresh"]
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "callgrind.out")
        run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] +
                             command, capture_output=True, text=True, check=False)
        if run.returncode != 0:
            sys.exit("the road failed (%d): %s" % (run.returncode, run.stderr[-2000:]))
        annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
                                   capture_output=True, text=True, check=True).stdout
    total = int(re.search(r"([\d,]+) \S+\s+PROGRAM TOTALS", annotated).group(1).replace(",", ""))
    inclusive = {}
    for line in annotated.splitlines():
        m = re.match(r"\s*([\d,]+) \([^)]*\)\s+\S+?:(.*)$", line)
        if m:
            inclusive.setdefault(m.group(2).strip(), int(m.group(1).replace(",", "")))
    animals = sum(v for k, v in inclusive.items() if ANIMALS.search(k))
    transcript = sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "tests", "e2e",
                                                                     "whole_road.transcript")
    with open(transcript) as f:
        same = f.read() == run.stdout
    print("whole road: %.3f G instructions; goal at most %.3f G (%.2fx the goal)" %
          (total / 1e9, GOAL / 1e9, total / GOAL))
    print("ambient animals: %.1f M, %.2f %% of the road; goal at most %.0f %%" %
          (animals / 1e6, 100.0 * animals / total, 100 * ANIMALS_GOAL))
    game = sorted(((v, k) for k, v in inclusive.items() if k.startswith(("furrow::", "void furrow::"))),
                  reverse=True)[:TOP]
    for cost, name in game:
        print("  %7.1f M  %5.1f %%  %s" % (cost / 1e6, 100.0 * cost / total, name[:90]))
    print("transcript: %s" % ("the same as " + transcript if same else "DIFFERS from " + transcript))


if __name__ == "__main__":
    main()
