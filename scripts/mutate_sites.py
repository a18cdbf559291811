#!/usr/bin/env python3
"""Single-point mutants of C++ sources for scripts/mutate.sh.

  mutate_sites.py sample SEED COUNT FILE...   print COUNT sampled mutants, one a line
  mutate_sites.py apply FILE LINE COLUMN ORIGINAL REPLACEMENT
  mutate_sites.py sync FROM TO                copy the checkout's files into a copy of it

A mutant line is: file, line, column, original, replacement, separated by tabs. Sites are
found on the text with the formatting clang-format gives the tree (binary operators with a
space each side), outside comments, string and character literals and preprocessor lines.
"""

import filecmp
import os
import random
import re
import shutil
import subprocess
import sys

SWAPS = {
    "==": "!=", "!=": "==", "<": "<=", "<=": "<", ">": ">=", ">=": ">",
    "&&": "||", "||": "&&", "+": "-", "-": "+", "*": "/", "/": "*",
    "+=": "-=", "-=": "+=",
}
BINARY = re.compile(r"(?<= )(==|!=|<=|>=|&&|\|\||\+=|-=|[<>+\-*/])(?= )")
NEGATION = re.compile(r"!(?=[A-Za-z_(])")
NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*|\d*\.\d+|\d+)(f?)(?![\w.])")
BOOLEAN = re.compile(r"\b(true|false)\b")
RETURN = re.compile(r"\breturn (.+);$")
CALL = re.compile(r"^[A-Za-z_][\w:]*((\.|->)[A-Za-z_]\w*)*(<[\w:, ]*>)?\(.*\);$")
KEYWORDS = {"return", "if", "for", "while", "switch", "case", "delete", "throw", "co_await",
            "co_return", "co_yield", "static_assert", "using", "typedef", "goto"}


def code_only(lines):
    """Each line with comments and literals blanked to spaces, so columns stay."""
    out = []
    in_block = False
    for line in lines:
        chars = list(line)
        i = 0
        quote = None
        while i < len(chars):
            c = chars[i]
            if in_block:
                if line.startswith("*/", i):
                    chars[i] = chars[i + 1] = " "
                    in_block = False
                    i += 2
                    continue
                chars[i] = " "
            elif quote:
                if c == "\\":
                    chars[i] = " "
                    if i + 1 < len(chars):
                        chars[i + 1] = " "
                    i += 2
                    continue
                if c == quote:
                    quote = None
                else:
                    chars[i] = " "
            elif line.startswith("//", i):
                for j in range(i, len(chars)):
                    chars[j] = " "
                break
            elif line.startswith("/*", i):
                chars[i] = chars[i + 1] = " "
                in_block = True
                i += 2
                continue
            elif c in "\"'":
                # a raw string is left whole; none of the game's sources has one
                quote = c
            i += 1
        text = "".join(chars)
        out.append("" if text.lstrip().startswith("#") else text)
    return out


def balanced(text):
    depth = 0
    for c in text:
        depth += {"(": 1, ")": -1}.get(c, 0)
        if depth < 0:
            return False
    return depth == 0


def bumped(number, suffix):
    if "." in number:
        value = float(number)
        return ("1.0" if value == 0 else repr(value * 2)) + suffix
    value = int(number)
    return str(1 if value == 0 else 0 if value == 1 else value + 1) + suffix


def sites_of(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    sites = []
    for number, (real, code) in enumerate(zip(lines, code_only(lines)), start=1):
        stripped = code.strip()
        if not stripped:
            continue
        indent = len(code) - len(code.lstrip())

        def add(column, original, replacement):
            # the source's own text: literals were blanked only to find the sites
            sites.append((path, number, column, real[column:column + len(original)], replacement))

        for m in BINARY.finditer(code):
            # "+" next to a string joins text (a log line): its swap would not compile
            if m.group(1) in "+-" and '"' in code:
                continue
            add(m.start(), m.group(1), SWAPS[m.group(1)])
        for m in NEGATION.finditer(code):
            if not code.startswith("!=", m.start()):
                add(m.start(), "!", "")
        for m in BOOLEAN.finditer(code):
            add(m.start(), m.group(1), "false" if m.group(1) == "true" else "true")
        for m in NUMBER.finditer(code):
            add(m.start(), m.group(0), bumped(m.group(1), m.group(2)))
        ret = RETURN.search(stripped)
        if ret and ret.group(1) not in ("{}", "true", "false", "nullptr", "0", "*this"):
            add(indent + ret.start(), stripped[ret.start():], "return {};")
        first = re.match(r"[A-Za-z_]\w*", stripped)
        if (CALL.match(stripped) and first and first.group(0) not in KEYWORDS
                and balanced(stripped) and " = " not in stripped):
            add(indent, stripped, "{}")
    return sites


def sample(seed, count, files):
    sites = [site for path in sorted(files) for site in sites_of(path)]
    rng = random.Random(seed)
    for site in sorted(rng.sample(sites, min(count, len(sites)))):
        print("\t".join(str(part) for part in site))


def apply(path, line, column, original, replacement):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    text = lines[line - 1]
    if text[column:column + len(original)] != original:
        sys.exit(f"{path}:{line}:{column + 1}: '{original}' not found (the source changed)")
    lines[line - 1] = text[:column] + replacement + text[column + len(original):]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def sync(source, target):
    """Copies what changed, with a fresh time so the build sees it, and drops what went."""
    listed = subprocess.run(["git", "-C", source, "ls-files", "-co", "--exclude-standard", "-z"],
                            check=True, capture_output=True).stdout.decode().split("\0")
    wanted = {name for name in listed if name and os.path.isfile(os.path.join(source, name))}
    for name in sorted(wanted):
        here, there = os.path.join(source, name), os.path.join(target, name)
        if not os.path.exists(there) or not filecmp.cmp(here, there, shallow=False):
            os.makedirs(os.path.dirname(there), exist_ok=True)
            shutil.copyfile(here, there)
            shutil.copymode(here, there)
    for root, _, names in os.walk(target):
        for name in names:
            relative = os.path.relpath(os.path.join(root, name), target)
            if relative not in wanted:
                os.remove(os.path.join(root, name))


def main(argv):
    if len(argv) >= 4 and argv[1] == "sample":
        sample(int(argv[2]), int(argv[3]), argv[4:])
    elif len(argv) == 7 and argv[1] == "apply":
        apply(argv[2], int(argv[3]), int(argv[4]), argv[5], argv[6])
    elif len(argv) == 4 and argv[1] == "sync":
        sync(argv[2], argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
