#!/usr/bin/python3
"""Makes the site's web font from a shipped NanumGothic face, at build time.

    make_web_font.py FACE.ttf FAMILY STYLE OUT.woff2

Browsers refuse the shipped files as they are (their empty TSI* tables, VTT's hinting
sources, fail the OpenType sanitizer) and they weigh 4.7 MB each. The web font keeps the
2,350 Hangul syllables of KS X 1001, ASCII and the punctuation and symbols Korean text uses,
without hinting (a third of the size, and browsers on most systems ignore it), as WOFF2.
It is a modified version of the font, so it carries a name of its own: the licence reserves
the Nanum names.
"""
import sys

from fontTools import subset

# The Hangul syllables of KS X 1001: EUC-KR's rows B0 to C8, cells A1 to FE.
KS_X_1001_ROWS = range(0xB0, 0xC9)
KS_X_1001_CELLS = range(0xA1, 0xFF)

# ASCII, Latin-1's symbols, general punctuation (·, ‥, …, ‹ ›), arrows, CJK symbols and
# punctuation (「」, 〈〉), the Hangul letters (ㄱ..ㅣ), full-width forms.
OTHER_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x205E), (0x2190, 0x2199),
                (0x3000, 0x303F), (0x3131, 0x318E), (0xFF01, 0xFF5E)]


def characters():
    codes = set()
    for row in KS_X_1001_ROWS:
        for cell in KS_X_1001_CELLS:
            codes.add(ord(bytes([row, cell]).decode("euc_kr")))
    for first, last in OTHER_RANGES:
        codes.update(range(first, last + 1))
    return codes


def rename(font, family, style):
    full = family if style == "Regular" else family + " " + style
    postscript = family.replace(" ", "") + "-" + style
    names = {1: family, 2: style, 3: postscript, 4: full, 6: postscript}
    table = font["name"]
    # The typographic family and the NanumGothic names in any language would keep the old name.
    table.names = [n for n in table.names if n.nameID not in names and n.nameID not in (16, 17)]
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)


def main(source, family, style, target):
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    # The copyright, the version and the licence with its address stay.
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.drop_tables += ["TSI0", "TSI1", "TSI2", "TSI3", "TSI5"]
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters())
    subsetter.subset(font)
    rename(font, family, style)
    subset.save_font(font, target, options)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
