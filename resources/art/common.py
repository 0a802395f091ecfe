"""Shared drawing helpers of the picture pack: palette, fonts, supersampled canvases."""

from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/nanum/"
MAGENTA = (255, 0, 255)

# The traditional deck's few inks.
INK = (28, 22, 24)
VERMILION = (214, 44, 30)
DEEP_RED = (150, 22, 26)
CREAM = (250, 244, 226)
WHITE = (255, 255, 255)
YELLOW = (246, 196, 32)
GOLD = (210, 160, 69)
BLUE = (38, 76, 168)
SKY = (96, 150, 210)
GREEN = (44, 128, 68)
DARK_GREEN = (22, 78, 46)
PINK = (242, 138, 160)
PURPLE = (108, 52, 132)
BROWN = (118, 66, 34)

# Board colours shared by the board and every picture drawn onto it.
FELT = (26, 92, 60)
FELT_DARK = (18, 70, 46)
STATUS_BAR = (16, 34, 30)
PANEL_DARK = (20, 24, 30)
WOOD = (92, 52, 30)


def font(size, bold=True, family="NanumGothic"):
    name = family + ("Bold" if bold else "") + ".ttf"
    return ImageFont.truetype(FONT_DIR + name, size)


class Sketch:
    """A canvas drawn at `scale` times the final size and reduced with a good filter.

    Coordinates are given in final pixels (floats allowed), so a design reads in the units the game
    shows it in while the strokes stay smooth.
    """

    def __init__(self, width, height, background, scale=4):
        self.width, self.height, self.k = width, height, scale
        mode = "RGBA" if len(background) == 4 else "RGB"
        self.image = Image.new(mode, (width * scale, height * scale), background)
        self.draw = ImageDraw.Draw(self.image)

    def p(self, points):
        return [(x * self.k, y * self.k) for x, y in points]

    def poly(self, points, fill, outline=None, width=0.0):
        self.draw.polygon(self.p(points), fill=fill)
        if outline is not None and width > 0:
            self.line(list(points) + [points[0]], outline, width)

    def rect(self, x0, y0, x1, y1, fill, outline=None, width=0.0, radius=0.0):
        box = [x0 * self.k, y0 * self.k, x1 * self.k - 1, y1 * self.k - 1]
        self.draw.rounded_rectangle(box, radius=radius * self.k, fill=fill,
                                    outline=outline, width=int(round(width * self.k)))

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, width=0.0):
        box = [(cx - rx) * self.k, (cy - ry) * self.k, (cx + rx) * self.k, (cy + ry) * self.k]
        self.draw.ellipse(box, fill=fill, outline=outline, width=int(round(width * self.k)))

    def circle(self, cx, cy, r, fill, outline=None, width=0.0):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def line(self, points, fill, width):
        w = max(1, int(round(width * self.k)))
        self.draw.line(self.p(points), fill=fill, width=w, joint="curve")
        r = width * self.k / 2
        if r >= 2:
            for x, y in self.p([points[0], points[-1]]):
                self.draw.ellipse([x - r, y - r, x + r, y + r], fill=fill)

    def arc(self, cx, cy, rx, ry, start, end, fill, width):
        box = [(cx - rx) * self.k, (cy - ry) * self.k, (cx + rx) * self.k, (cy + ry) * self.k]
        self.draw.arc(box, start, end, fill=fill, width=max(1, int(round(width * self.k))))

    def pieslice(self, cx, cy, r, start, end, fill):
        box = [(cx - r) * self.k, (cy - r) * self.k, (cx + r) * self.k, (cy + r) * self.k]
        self.draw.pieslice(box, start, end, fill=fill)

    def text(self, x, y, s, size, fill, bold=True, anchor="la", family="NanumGothic",
             shadow=None, stroke=0.0, stroke_fill=None):
        f = font(int(round(size * self.k)), bold, family)
        if shadow is not None:
            self.draw.text(((x + 1) * self.k, (y + 1) * self.k), s, font=f, fill=shadow,
                           anchor=anchor)
        self.draw.text((x * self.k, y * self.k), s, font=f, fill=fill, anchor=anchor,
                       stroke_width=int(round(stroke * self.k)), stroke_fill=stroke_fill)

    def vertical_text(self, cx, y, s, size, fill, step=None):
        step = step or size * 1.05
        for i, ch in enumerate(s):
            self.text(cx, y + i * step, ch, size, fill, anchor="mt")

    def paste(self, other, x, y):
        """Lays another sketch (same scale) over this one at final-pixel position x, y."""
        img = other.image
        if img.mode == "RGBA":
            self.image.paste(img, (int(x * self.k), int(y * self.k)), img)
        else:
            self.image.paste(img, (int(x * self.k), int(y * self.k)))

    def result(self):
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def vertical_gradient(width, height, top, bottom):
    img = Image.new("RGB", (width, height))
    d = ImageDraw.Draw(img)
    for y in range(height):
        t = y / max(1, height - 1)
        d.line([(0, y), (width, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))
    return img


def keyed(image, background=MAGENTA, threshold=128):
    """Flattens an RGBA picture onto the magenta key: pixels more than half transparent become
    exact magenta, the rest become opaque, so the key colour survives the palette of a GIF."""
    rgba = image.convert("RGBA")
    out = Image.new("RGB", rgba.size, background)
    alpha = rgba.getchannel("A").point(lambda a: 255 if a >= threshold else 0)
    out.paste(rgba.convert("RGB"), (0, 0), alpha)
    return out


def soft_shadow(size, box, radius, blur, alpha=150):
    """An RGBA shadow of a rounded box, for panels that float over a background."""
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    ImageDraw.Draw(layer).rounded_rectangle(box, radius=radius, fill=(0, 0, 0, alpha))
    return layer.filter(ImageFilter.GaussianBlur(blur))
