#!/usr/bin/python3
"""The game's text catalogue (po/): every text a player reads, from the scene files and from the
code (marked with Tr, TrFormat or TrLater), with the English as the source.

  tools/texts.py pot              writes po/furrow.pot (xgettext for the code, this script's
                                  own reader for the scene files)
  tools/texts.py update           merges po/furrow.pot into every po/*.po (msgmerge)
  tools/texts.py check-missing    names each text a player reads with no translation in a
                                  catalogue, and where it is; exit 1 if there is one
  tools/texts.py check-places     names each translation that drops or adds a "{0}" place
  tools/texts.py check-font FONT  names each letter of a catalogue that FONT cannot draw
  tools/texts.py page-texts OUT   writes the page's own texts (web/page, marked tr("...")) in
                                  every catalogue's language as a script the page loads

Debian: gettext (xgettext, msgmerge, msgfmt), fonttools.
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PO = os.path.join(ROOT, "po")
# The scene fields that hold a text a player reads, by component type.
TEXT_FIELDS = {
    "Text": ["text"],
    "ObjectiveController": ["objectiveofThisLevel"],
    "T_Text": ["Statement"],
    "InputHintText": ["touchText", "pointerText"],
    "DrivingGuide": ["toolUpLine", "barCaption"],
    "PlayerSettingsScreen": ["textSizeNames", "onOffNames", "languageNames", "colourNames",
                             "actionNames", "noneText", "fullScreenName", "pressText",
                             "boundText", "conflictText", "unchangedText", "resetText"],
    "MenuManager": ["ShareTitle", "ShareSubject"],
}
CODE_KEYWORDS = ["Tr", "TrFormat:1", "TrLater"]
# The page's own texts (web/page): tr("...") in its HTML and scripts.
PAGE_TEXT = re.compile(r'\btr\("((?:[^"\\]|\\.)*)"\)')


def is_words(text):
    """A text with a letter in it; numbers and marks ("01", "x") are the same in every language."""
    return any(c.isalpha() for c in text) and not text.isdigit()


def scene_texts():
    """(text, "file: path") for each text field of each scene, part and template file."""
    found = []

    def walk(node, where, path):
        if isinstance(node, list):
            for item in node:
                walk(item, where, path)
            return
        if not isinstance(node, dict):
            return
        here = path + "/" + node["name"] if isinstance(node.get("name"), str) else path
        for component in node.get("components", []) or []:
            if not isinstance(component, dict):
                continue
            for field in TEXT_FIELDS.get(component.get("type"), []):
                value = component.get(field)
                for text in value if isinstance(value, list) else [value]:
                    if isinstance(text, str) and is_words(text):
                        found.append((text, "%s: %s %s.%s" % (where, here, component["type"], field)))
        for key, value in node.items():
            if key != "components" and isinstance(value, (dict, list)):
                walk(value, where, here)

    for name in sorted(glob.glob(os.path.join(ROOT, "content", "**", "*.json"), recursive=True)):
        with open(name, encoding="utf-8") as f:
            walk(json.load(f), os.path.relpath(name, ROOT), "")
    return found


def page_texts():
    """(text, "file:line") for each tr("...") of the page's own files."""
    found = []
    for name in sorted(glob.glob(os.path.join(ROOT, "web", "page", "*"))):
        if not name.endswith((".html", ".js")):
            continue
        with open(name, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                for m in PAGE_TEXT.finditer(line):
                    found.append((json.loads('"%s"' % m.group(1)),
                                  "%s:%d" % (os.path.relpath(name, ROOT), number)))
    return found


def write_page_texts(out):
    by_language = {}
    wanted = {text for text, _ in page_texts()}
    for po in catalogues():
        entries = read_po(po)
        language = os.path.splitext(os.path.basename(po))[0]
        by_language[language] = {t: entries[t] for t in sorted(wanted) if entries.get(t)}
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Made by tools/texts.py from po/: the page's own texts in each language.\n")
        f.write("var PAGE_TEXTS = %s;\n" % json.dumps(by_language, ensure_ascii=False, indent=1))


def code_sources():
    return sorted(glob.glob(os.path.join(ROOT, "src", "**", "*.cpp"), recursive=True) +
                  glob.glob(os.path.join(ROOT, "src", "**", "*.h"), recursive=True))


def code_pot(out):
    """The marked texts of the code, as xgettext finds them, into the file `out`."""
    relative = [os.path.relpath(p, ROOT) for p in code_sources()]
    subprocess.run(["xgettext", "--language=C++", "--from-code=UTF-8", "--no-wrap", "-k"] +
                   ["--keyword=" + k for k in CODE_KEYWORDS] +
                   ["--add-location=file", "-o", out] + relative, cwd=ROOT, check=True)


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def write_pot():
    target = os.path.join(PO, "furrow.pot")
    with tempfile.TemporaryDirectory() as tmp:
        code = os.path.join(tmp, "code.pot")
        code_pot(code)
        scenes = os.path.join(tmp, "scenes.pot")
        by_text = {}
        for text, where in scene_texts() + page_texts():
            by_text.setdefault(text, []).append(where.split(":")[0])
        with open(scenes, "w", encoding="utf-8") as f:
            f.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
            for text, files in by_text.items():
                f.write("#: %s\nmsgid %s\nmsgstr \"\"\n\n" % (" ".join(sorted(set(files))), quote(text)))
        # The scene texts first, in the order a player meets them; then the code's.
        subprocess.run(["msgcat", "--use-first", "--no-wrap", "--add-location=file", "-o", target,
                        scenes, code], check=True)
    # A stable header: the pot changes only when a text does.
    with open(target, encoding="utf-8") as f:
        lines = [l for l in f if not l.startswith('"POT-Creation-Date')]
    with open(target, "w", encoding="utf-8") as f:
        f.writelines(lines)
    print(target)


def read_po(path):
    """{msgid: msgstr} of a PO file, fuzzy entries left out (msgfmt leaves them out too)."""
    entries, msgid, msgstr, field, fuzzy = {}, None, None, None, False

    def flush():
        if msgid is not None and not fuzzy:
            entries[msgid] = msgstr

    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if line.startswith("#,") and "fuzzy" in line:
                flush()
                msgid, msgstr, field, fuzzy = None, None, None, True
            elif line.startswith("msgid "):
                if field == "msgstr" or msgid is None:
                    flush()
                    fuzzy = fuzzy and field is None
                msgid, msgstr, field = json.loads(line[6:]), "", "msgid"
            elif line.startswith("msgstr "):
                msgstr, field = json.loads(line[7:]), "msgstr"
            elif line.startswith('"'):
                if field == "msgid":
                    msgid += json.loads(line)
                elif field == "msgstr":
                    msgstr += json.loads(line)
            elif not line:
                flush()
                msgid, msgstr, field, fuzzy = None, None, None, False
    flush()
    entries.pop("", None)
    return entries


def catalogues():
    return sorted(glob.glob(os.path.join(PO, "*.po")))


def code_texts():
    """(text, "file:line") for each marked text of the code."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "code.pot")
        relative = [os.path.relpath(p, ROOT) for p in code_sources()]
        subprocess.run(["xgettext", "--language=C++", "--from-code=UTF-8", "--no-wrap", "-k"] +
                       ["--keyword=" + k for k in CODE_KEYWORDS] + ["-o", out] + relative,
                       cwd=ROOT, check=True)
        found, where = [], []
        if not os.path.exists(out):
            return found
        with open(out, encoding="utf-8") as f:
            text = f.read()
        for block in text.split("\n\n"):
            places = re.findall(r"^#: (.*)$", block, re.M)
            m = re.search(r'^msgid ((?:".*"\n?)+)', block, re.M)
            if not m:
                continue
            msgid = "".join(json.loads(s) for s in re.findall(r'".*?(?<!\\)"', m.group(1)))
            if msgid:
                found.append((msgid, " ".join(places)))
        return found


def check_missing():
    problems = []
    texts = scene_texts() + page_texts() + code_texts()
    for po in catalogues():
        entries = read_po(po)
        name = os.path.relpath(po, ROOT)
        for text, where in texts:
            if not entries.get(text):
                problems.append("%s has no entry for %s (%s)" % (name, quote(text), where))
    if not catalogues():
        problems.append("po/ holds no catalogue")
    for p in problems:
        print(p)
    print("%d texts, %d catalogues, %d missing" % (len(texts), len(catalogues()), len(problems)))
    return 1 if problems else 0


def check_places():
    problems = []
    for po in catalogues():
        for msgid, msgstr in read_po(po).items():
            if msgstr and sorted(re.findall(r"\{\d+\}", msgid)) != sorted(re.findall(r"\{\d+\}", msgstr)):
                problems.append("%s: %s translated as %s: its places differ" %
                                (os.path.relpath(po, ROOT), quote(msgid), quote(msgstr)))
    for p in problems:
        print(p)
    return 1 if problems else 0


def check_font(font_path):
    from fontTools.ttLib import TTFont
    cmap = TTFont(font_path).getBestCmap()
    problems = []
    for po in catalogues():
        for msgid, msgstr in read_po(po).items():
            for c in sorted(set(msgid + msgstr)):
                if c not in "\n\t" and ord(c) not in cmap:
                    problems.append("%s: U+%04X %r of %s is not in %s" %
                                    (os.path.relpath(po, ROOT), ord(c), c, quote(msgstr or msgid),
                                     font_path))
    for p in problems:
        print(p)
    return 1 if problems else 0


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if command == "pot":
        write_pot()
        return 0
    if command == "update":
        for po in catalogues():
            subprocess.run(["msgmerge", "--quiet", "--update", "--backup=none", "--no-wrap", po,
                            os.path.join(PO, "furrow.pot")], check=True)
        return 0
    if command == "check-missing":
        return check_missing()
    if command == "check-places":
        return check_places()
    if command == "check-font" and len(sys.argv) > 2:
        return check_font(sys.argv[2])
    if command == "page-texts" and len(sys.argv) > 2:
        write_page_texts(sys.argv[2])
        return 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
