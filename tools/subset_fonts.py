#!/usr/bin/python3
"""Makes the game's two fonts (content/fonts) from Debian's: the text face cut to the letters
the game may write (Latin-1 and Latin Extended-A, so a translated catalogue still finds its
letters, and the punctuation the texts use), the icon face cut to the icons the UI names
(src/app/frontend/ui_icons.cpp). Beside each it writes the font's copyright and licence, taken
from the Debian package's copyright file, since the licences ask that they travel with the font.
Run it again when either list grows.

Usage: tools/subset_fonts.py [content/fonts]   (Debian: fonttools, fonts-dejavu-core,
fonts-font-awesome)
"""
import os
import re
import sys

from fontTools import subset

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEXT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
ICON_FONT = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"
TEXT_COPYRIGHT = ("/usr/share/doc/fonts-dejavu-core/copyright", "bitstream-vera")
ICON_COPYRIGHT = ("/usr/share/doc/fonts-font-awesome/copyright", "OFL-1.1")
# Printable ASCII, Latin-1, Latin Extended-A, and the dashes, quotes (German's low one too), bullet, ellipsis, euro
# sign and arrows the texts use.
TEXT_LETTERS = (list(range(0x20, 0x7F)) + list(range(0xA0, 0x180)) +
                [0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x20AC,
                 0x2190, 0x2192])


def icon_codepoints():
    with open(os.path.join(ROOT, "src", "app", "frontend", "ui_icons.cpp")) as f:
        found = [int(c, 16) for c in re.findall(r'\{"[a-z-]+", (0x[0-9a-fA-F]+)\}', f.read())]
    if not found:
        sys.exit("subset_fonts: no icons found in src/app/frontend/ui_icons.cpp")
    return found


def cut(source, unicodes, target):
    options = subset.Options()
    options.layout_features = []   # the atlas reads outlines and advances only
    options.hinting = False        # it bakes distance fields, unhinted
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # keep the copyright and licence
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    subset.save_font(font, target, options)
    print("%s: %d bytes (from %d)" % (target, os.path.getsize(target), os.path.getsize(source)))


def paragraphs(path):
    """A Debian copyright file's paragraphs, each as its fields (continuation lines joined, a
    lone "." kept as a blank line)."""
    with open(path, encoding="utf-8") as f:
        blocks = f.read().split("\n\n")
    found = []
    for block in blocks:
        fields, name = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and name:
                text = line.strip()
                fields[name] += "\n" + ("" if text == "." else text)
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        found.append(fields)
    return found


def licence_text(path, licence):
    """The copyright lines of the files under `licence` and that licence's whole text."""
    found = paragraphs(path)
    users = [p for p in found if "Files" in p and p.get("License", "").split("\n")[0] == licence]
    if not users:
        sys.exit("subset_fonts: %s names no files under %s" % (path, licence))
    text = users[0]["License"].split("\n", 1)[1:] or [
        p["License"].split("\n", 1)[1] for p in found
        if "Files" not in p and p.get("License", "").split("\n")[0] == licence][:1]
    if not text:
        sys.exit("subset_fonts: %s holds no text of %s" % (path, licence))
    return "Copyright: %s\n\nLicense: %s\n\n%s\n" % (users[0].get("Copyright", "").strip(),
                                                   licence, text[0].strip())


def write_licence(source, target):
    path, licence = source
    with open(target, "w", encoding="utf-8") as f:
        f.write(licence_text(path, licence))
    print("%s: %s from %s" % (target, licence, path))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "fonts")
    os.makedirs(folder, exist_ok=True)
    cut(TEXT_FONT, TEXT_LETTERS, os.path.join(folder, "text.ttf"))
    cut(ICON_FONT, icon_codepoints(), os.path.join(folder, "icons.ttf"))
    write_licence(TEXT_COPYRIGHT, os.path.join(folder, "text.LICENSE"))
    write_licence(ICON_COPYRIGHT, os.path.join(folder, "icons.LICENSE"))


if __name__ == "__main__":
    main()
