"""The program's icon: two cards of the deck fanned, the card back behind the January gwang.

Usage: icon.py ICON_THEME_DIR

Writes hicolor/NxN/apps/velmora-matgo.png for the theme's usual sizes and
hicolor/scalable/apps/velmora-matgo.svg. Both are drawn by the deck's own card functions: the
PNGs through the supersampled Sketch, the SVG through SvgSketch, which takes the same drawing
calls and writes them as SVG shapes, with the card's glyphs as outlines from NanumGothic so the
icon needs no font where it is shown. The smallest sizes show the gwang alone, upright, since two
cards of a few pixels each read as a smudge.
"""

import math
import os
import sys
from functools import partial

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFilter

import cards
from common import FONT_DIR, Sketch

NAME = "velmora-matgo"
SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
SINGLE_CARD_BELOW = 32
FRONT_CARD = 0  # January gwang: crane, sun and pine
# (rotation in degrees clockwise, centre x, centre y) of each card on a 64-unit square
FAN = {"back": (-13.0, 24.0, 31.0), "front": (9.0, 39.0, 33.5)}
SINGLE = (0.0, 32.0, 32.0)
CARD_HEIGHT = 50.0  # units of the 64-unit square, for the fan; the single card fills the height
SINGLE_HEIGHT = 62.0


def drawn(make_card, sketch_class):
    """Runs one of the deck's card functions with its Sketch replaced by `sketch_class`."""
    original = cards.Sketch
    cards.Sketch = sketch_class
    try:
        return make_card()
    finally:
        cards.Sketch = original


def front_card():
    return cards.month_card(FRONT_CARD)


# ---------------------------------------------------------------- PNG


def card_picture(make_card, height_px):
    scale = max(4, math.ceil(height_px / cards.H))
    sketch = drawn(make_card, partial(Sketch, scale=scale))
    image = sketch.image.convert("RGBA")
    width_px = round(height_px * cards.W / cards.H)
    return image.resize((width_px, round(height_px)), Image.LANCZOS)


def place(canvas, card, placement, unit):
    angle, cx, cy = placement
    turned = card.rotate(-angle, resample=Image.BICUBIC, expand=True)
    shadow = Image.new("RGBA", turned.size, (0, 0, 0, 0))
    shadow.putalpha(turned.getchannel("A").point(lambda a: a * 90 // 255))
    shadow = shadow.filter(ImageFilter.GaussianBlur(unit * 0.8))
    x = round(cx * unit - turned.width / 2)
    y = round(cy * unit - turned.height / 2)
    canvas.alpha_composite(shadow, (x + round(unit * 0.6), y + round(unit * 0.9)))
    canvas.alpha_composite(turned, (x, y))


def png_icon(size):
    work = 1024
    unit = work / 64
    canvas = Image.new("RGBA", (work, work), (0, 0, 0, 0))
    if size < SINGLE_CARD_BELOW:
        place(canvas, card_picture(front_card, SINGLE_HEIGHT * unit), SINGLE, unit)
    else:
        place(canvas, card_picture(cards.card_back, CARD_HEIGHT * unit), FAN["back"], unit)
        place(canvas, card_picture(front_card, CARD_HEIGHT * unit), FAN["front"], unit)
    return canvas.resize((size, size), Image.LANCZOS)


# ---------------------------------------------------------------- SVG


def colour(c):
    if c is None:
        return "none"
    return "#%02x%02x%02x" % tuple(c[:3])


def n(value):
    return ("%.3f" % value).rstrip("0").rstrip(".")


class Glyphs:
    """Outlines of NanumGothic's glyphs, for text in the SVG."""

    def __init__(self):
        self.fonts = {}

    def font(self, family, bold):
        name = family + ("Bold" if bold else "") + ".ttf"
        if name not in self.fonts:
            self.fonts[name] = TTFont(os.path.join(FONT_DIR, name))
        return self.fonts[name]

    def path(self, text, x, y, size, anchor, family, bold):
        """The path data of `text` at font size `size`, placed as PIL places it by `anchor`."""
        font = self.font(family, bold)
        glyph_set = font.getGlyphSet()
        cmap = font.getBestCmap()
        units = font["head"].unitsPerEm
        ascender, descender = font["hhea"].ascent, font["hhea"].descent
        k = size / units
        names = [cmap.get(ord(ch), ".notdef") for ch in text]
        advance = sum(glyph_set[name].width for name in names) * k
        horizontal, vertical = anchor[0], anchor[1]
        left = x - {"l": 0.0, "m": advance / 2, "r": advance}[horizontal]
        top_to_baseline = {"a": ascender, "t": ascender, "m": (ascender + descender) / 2,
                           "s": 0, "d": descender}[vertical] * k
        baseline = y + top_to_baseline
        pen = SVGPathPen(glyph_set)
        pen_x = left
        for name in names:
            transform = TransformPen(pen, (k, 0, 0, -k, pen_x, baseline))
            glyph_set[name].draw(transform)
            pen_x += glyph_set[name].width * k
        return pen.getCommands()


class SvgSketch:
    """Takes Sketch's drawing calls and keeps them as SVG elements, in the card's own units."""

    glyphs = Glyphs()

    def __init__(self, width, height, background, scale=4):
        self.width, self.height = width, height
        self.elements = []
        if len(background) == 3 or background[3] > 0:
            self.rect(0, 0, width, height, background)

    def _paint(self, fill, outline=None, width=0.0):
        attrs = 'fill="%s"' % colour(fill)
        if outline is not None and width > 0:
            attrs += ' stroke="%s" stroke-width="%s"' % (colour(outline), n(width))
        return attrs

    def poly(self, points, fill, outline=None, width=0.0):
        data = " ".join("%s,%s" % (n(x), n(y)) for x, y in points)
        self.elements.append('<polygon points="%s" %s/>' % (data, self._paint(fill)))
        if outline is not None and width > 0:
            self.line(list(points) + [points[0]], outline, width)

    def rect(self, x0, y0, x1, y1, fill, outline=None, width=0.0, radius=0.0):
        # PIL draws an outline inside the box; SVG strokes on the edge, so the edge moves in.
        inset = width / 2 if outline is not None else 0.0
        self.elements.append(
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>'
            % (n(x0 + inset), n(y0 + inset), n(x1 - x0 - 2 * inset), n(y1 - y0 - 2 * inset),
               n(max(0.0, radius - inset)), self._paint(fill, outline, width)))

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, width=0.0):
        inset = width / 2 if outline is not None else 0.0
        self.elements.append(
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>'
            % (n(cx), n(cy), n(rx - inset), n(ry - inset), self._paint(fill, outline, width)))

    def circle(self, cx, cy, r, fill, outline=None, width=0.0):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def line(self, points, fill, width):
        cap = "round" if width >= 1.0 else "butt"
        data = " ".join("%s,%s" % (n(x), n(y)) for x, y in points)
        self.elements.append(
            '<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="round" stroke-linecap="%s"/>' % (data, colour(fill), n(width), cap))

    @staticmethod
    def _on_ellipse(cx, cy, rx, ry, degrees):
        a = math.radians(degrees)
        return cx + rx * math.cos(a), cy + ry * math.sin(a)

    def _arc_data(self, cx, cy, rx, ry, start, end):
        x0, y0 = self._on_ellipse(cx, cy, rx, ry, start)
        x1, y1 = self._on_ellipse(cx, cy, rx, ry, end)
        large = 1 if (end - start) % 360 > 180 else 0
        return "M%s,%s A%s,%s 0 %d 1 %s,%s" % (n(x0), n(y0), n(rx), n(ry), large, n(x1), n(y1))

    def arc(self, cx, cy, rx, ry, start, end, fill, width):
        self.elements.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>'
                             % (self._arc_data(cx, cy, rx, ry, start, end), colour(fill),
                                n(width)))

    def pieslice(self, cx, cy, r, start, end, fill):
        data = self._arc_data(cx, cy, r, r, start, end) + " L%s,%s Z" % (n(cx), n(cy))
        self.elements.append('<path d="%s" %s/>' % (data, self._paint(fill)))

    def text(self, x, y, s, size, fill, bold=True, anchor="la", family="NanumGothic",
             shadow=None, stroke=0.0, stroke_fill=None):
        data = self.glyphs.path(s, x, y, size, anchor, family, bold)
        self.elements.append('<path d="%s" fill="%s"/>' % (data, colour(fill)))

    def vertical_text(self, cx, y, s, size, fill, step=None):
        step = step or size * 1.05
        for i, ch in enumerate(s):
            self.text(cx, y + i * step, ch, size, fill, anchor="mt")

    def group(self, placement, height, clip_id):
        """The card as one group, turned and scaled to `height` about its centre."""
        angle, cx, cy = placement
        k = height / self.height
        transform = "translate(%s %s) rotate(%s) scale(%s) translate(%s %s)" % (
            n(cx), n(cy), n(angle), n(k), n(-self.width / 2), n(-self.height / 2))
        return ('<g transform="%s">\n<clipPath id="%s"><rect width="%s" height="%s"/></clipPath>'
                '\n<g clip-path="url(#%s)">\n%s\n</g>\n</g>'
                % (transform, clip_id, self.width, self.height, clip_id,
                   "\n".join(self.elements)))


def svg_icon():
    back = drawn(cards.card_back, SvgSketch)
    front = drawn(front_card, SvgSketch)
    shadow = ('<filter id="shadow" x="-20%%" y="-20%%" width="140%%" height="140%%">'
              '<feGaussianBlur stdDeviation="%s"/></filter>' % n(0.8))
    parts = []
    for name, card in (("back", back), ("front", front)):
        angle, cx, cy = FAN[name]
        k = CARD_HEIGHT / cards.H
        parts.append(
            '<rect x="%s" y="%s" width="%s" height="%s" fill="#000" fill-opacity="0.35" '
            'filter="url(#shadow)" transform="rotate(%s %s %s)"/>'
            % (n(cx + 0.6 - cards.W * k / 2), n(cy + 0.9 - CARD_HEIGHT / 2), n(cards.W * k),
               n(CARD_HEIGHT), n(angle), n(cx + 0.6), n(cy + 0.9)))
        parts.append(card.group(FAN[name], CARD_HEIGHT, name))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (shadow, "\n".join(parts)))


def main(theme):
    for size in SIZES:
        folder = os.path.join(theme, "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        png_icon(size).save(os.path.join(folder, NAME + ".png"), optimize=True)
    folder = os.path.join(theme, "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, NAME + ".svg"), "w", encoding="utf-8") as out:
        out.write(svg_icon())


if __name__ == "__main__":
    main(sys.argv[1])
