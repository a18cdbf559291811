#!/usr/bin/python3
"""Makes the game's two fonts (content/fonts) from Debian's: the text face cut to the letters
the game may write (Latin-1 and Latin Extended-A, so a translated catalogue still finds its
letters, and the punctuation the texts use), the icon face cut to the icons the UI names
(src/app/frontend/ui_icons.cpp). Run it again when either list grows.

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


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "fonts")
    os.makedirs(folder, exist_ok=True)
    cut(TEXT_FONT, TEXT_LETTERS, os.path.join(folder, "text.ttf"))
    cut(ICON_FONT, icon_codepoints(), os.path.join(folder, "icons.ttf"))


if __name__ == "__main__":
    main()
