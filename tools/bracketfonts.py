#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes fonts/q5brackets-{regular,bold}.otf: the 【 】 glyphs of Noto Sans CJK (SIL Open Font
# License, carried in each file's name table), under a family name of their own. The English UI
# takes its brackets from them instead of loading the whole CJK faces.
# Needs python3-fonttools and fonts-noto-cjk. Usage: tools/bracketfonts.py [output directory]
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Q5 Brackets"
SOURCES = {
    "Regular": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "Bold": "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
}


def write(weight, source, target):
    font = TTFont(source, fontNumber=0, recalcTimestamp=False)  # the JP face: the one the fallback used to pick
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[0x3010, 0x3011])
    subsetter.subset(font)
    postscript = FAMILY.replace(" ", "") + "-" + weight
    names = {1: FAMILY, 16: FAMILY, 2: weight, 17: weight, 4: FAMILY + " " + weight, 3: postscript, 6: postscript}
    for record in font["name"].names:
        if record.nameID in names:
            record.string = names[record.nameID]
    font["CFF "].cff.fontNames = [postscript]
    font.save(target)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "fonts")
    for weight, source in SOURCES.items():
        write(weight, source, os.path.join(out, "q5brackets-" + weight.lower() + ".otf"))


if __name__ == "__main__":
    main()
