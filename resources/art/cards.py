"""The hwatu deck: 48 month cards, 5 bonus cards, the card back, the placeholder and the marks.

Every card is designed in its shown size, 36 x 55 pixels, and drawn four times larger. The kind
of a card reads from its left edge, the part that shows in a captured pile: gwang carry the red
光 circle in the top-left corner, ribbons hang at the left, double pi carry a "2" badge there,
and each month's plant reaches the left edge in the month's colour.
"""

import math

from common import (BLUE, BROWN, CREAM, DARK_GREEN, DEEP_RED, GOLD, GREEN, INK, MAGENTA, PINK,
                    PURPLE, SKY, VERMILION, WHITE, YELLOW, Sketch, keyed)

W, H = 36, 55
OLIVE = (150, 168, 44)
LEAF_GREEN = (60, 150, 80)
ORANGE = (236, 120, 28)
NIGHT = (30, 34, 58)

# Card number -> (month, kind, subtype), as the game's card table has them.
KINDS = {0: "gwang", 1: "yeol", 2: "tti", 3: "pi"}
CARD_TABLE = [
    (1, 1, 0), (1, 3, 1), (1, 4, 0), (1, 4, 0), (2, 2, 5), (2, 3, 1), (2, 4, 0), (2, 4, 0),
    (3, 1, 0), (3, 3, 1), (3, 4, 0), (3, 4, 0), (4, 2, 5), (4, 3, 3), (4, 4, 0), (4, 4, 0),
    (5, 2, 0), (5, 3, 3), (5, 4, 0), (5, 4, 0), (6, 2, 0), (6, 3, 2), (6, 4, 0), (6, 4, 0),
    (7, 2, 0), (7, 3, 3), (7, 4, 0), (7, 4, 0), (8, 1, 0), (8, 2, 5), (8, 4, 0), (8, 4, 0),
    (9, 2, 4), (9, 3, 2), (9, 4, 0), (9, 4, 0), (10, 2, 0), (10, 3, 2), (10, 4, 0), (10, 4, 0),
    (11, 1, 0), (11, 4, 4), (11, 4, 0), (11, 4, 0), (12, 1, 6), (12, 2, 7), (12, 3, 0),
    (12, 4, 4),
]


def new_card(background=CREAM):
    return Sketch(W, H, background)


def frame(s, colour=INK):
    s.rect(0, 0, W, H, None, outline=colour, width=0.9)


# ---------------------------------------------------------------- emblems

def gwang_emblem(s):
    s.circle(6.6, 6.6, 5.6, VERMILION, outline=INK, width=0.45)
    s.text(6.6, 6.9, "光", 7.4, WHITE, anchor="mm")


def ribbon(s, colour, label=None, dark_text=INK):
    """A ribbon hanging at the card's left, slightly slanted, with its name written down it."""
    body = [(4.2, 5.0), (13.6, 4.2), (15.4, 45.5), (10.9, 43.6), (6.0, 46.4)]
    s.poly(body, colour, outline=INK, width=0.5)
    s.line([(4.4, 8.0), (13.8, 7.2)], INK, 0.45)
    if label:
        s.vertical_text(9.6, 11.0, label, 6.2, dark_text, step=6.8)


def number_badge(s, text, fill=YELLOW, ink=INK):
    s.circle(6.2, 6.4, 5.2, fill, outline=INK, width=0.5)
    s.text(6.2, 6.7, text, 8.2, ink, anchor="mm")


# ---------------------------------------------------------------- plant motifs

def pine_cluster(s, cx, cy, rx, ry):
    s.pieslice(cx, cy + ry * 0.2, rx, 180, 360, DARK_GREEN)
    s.ellipse(cx, cy, rx, ry, DARK_GREEN, outline=INK, width=0.5)
    for i in range(-3, 4):
        x = cx + i * rx / 4.2
        s.line([(cx, cy + ry * 0.7), (x, cy - ry * 0.75)], LEAF_GREEN, 0.45)


def pine(s, clusters, trunk):
    s.line(trunk, INK, 2.6)
    s.line(trunk, BROWN, 1.2)
    for c in clusters:
        pine_cluster(s, *c)


def red_hills(s, top):
    s.poly([(0, top + 4), (10, top), (22, top + 5), (36, top + 1), (36, 55), (0, 55)], VERMILION,
           outline=INK, width=0.6)
    s.line([(0, top + 9), (14, top + 6), (36, top + 8)], DEEP_RED, 0.8)


def blossom(s, cx, cy, r, petal, centre=YELLOW, edge=DEEP_RED):
    for i in range(5):
        a = math.radians(90 + 72 * i)
        s.circle(cx + math.cos(a) * r * 0.55, cy - math.sin(a) * r * 0.55, r * 0.52, petal,
                 outline=edge, width=0.3)
    s.circle(cx, cy, r * 0.28, centre)


def plum_branch(s):
    s.line([(0, 33), (7, 30), (15, 23), (24, 17), (36, 12)], INK, 2.4)
    s.line([(11, 27), (17, 35), (27, 38), (34, 44)], INK, 1.6)
    s.line([(24, 17), (27, 9), (33, 4)], INK, 1.2)
    for cx, cy, r in [(3, 28, 3.2), (13, 22, 3.4), (21, 15, 3.0), (29, 9, 3.0), (33, 15, 2.6),
                      (18, 35, 3.0), (28, 41, 3.2), (8, 36, 2.6), (34, 40, 2.4)]:
        blossom(s, cx, cy, r, VERMILION)


def cherry_canopy(s, rows):
    for cx, cy, r in rows:
        blossom(s, cx, cy, r, (250, 200, 210), centre=VERMILION, edge=(200, 80, 110))


CHERRY = [(3, 7, 4), (11, 5, 4.2), (20, 8, 4), (29, 5, 4.2), (35, 11, 3.6), (6, 15, 4),
          (15, 14, 4.2), (25, 15, 4), (33, 20, 3.6), (2, 23, 3.6), (11, 23, 3.8), (20, 22, 3.6)]


def hanging_clover(s, stem, leaf, flower, strands):
    for x0, length, sway in strands:
        pts = [(x0 + sway * math.sin(t / 5) * 0.7, t) for t in range(0, length + 1, 2)]
        s.line(pts, stem, 0.8)
        for i, (x, y) in enumerate(pts[2::3]):
            side = -1 if i % 2 else 1
            s.poly([(x, y), (x + side * 5.2, y + 1.0), (x + side * 2.0, y + 3.0)], leaf)
            if flower and i % 2 == 1:
                s.circle(x - side * 1.5, y + 1.2, 1.2, flower)


def orchid(s, leaves_top):
    for x0, x1, y1 in [(2, 0, leaves_top + 6), (6, 4, leaves_top), (12, 10, leaves_top + 4),
                       (18, 22, leaves_top - 2), (24, 30, leaves_top + 3),
                       (30, 36, leaves_top + 8)]:
        s.poly([(x0 - 1.3, 55), (x1, y1), (x0 + 1.3, 55)], GREEN, outline=DARK_GREEN, width=0.35)
    for cx, cy in [(7, leaves_top + 2), (20, leaves_top - 4), (31, leaves_top + 1)]:
        s.ellipse(cx, cy, 2.6, 3.4, PURPLE, outline=INK, width=0.3)
        s.ellipse(cx - 2.2, cy + 1.5, 1.8, 1.2, BLUE)
        s.ellipse(cx + 2.2, cy + 1.5, 1.8, 1.2, BLUE)
        s.circle(cx, cy + 1.5, 0.8, YELLOW)


def peony(s, cx, cy, r):
    for cx2, cy2, rx, ry in [(cx - 9, cy + 6, 6, 3), (cx + 9, cy + 7, 6, 3),
                             (cx - 6, cy + 11, 5, 2.6), (cx + 7, cy + 12, 5, 2.6)]:
        s.ellipse(cx2, cy2, rx, ry, DARK_GREEN, outline=INK, width=0.4)
    for i in range(8):
        a = math.radians(45 * i)
        s.circle(cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.5, r * 0.5, VERMILION,
                 outline=DEEP_RED, width=0.4)
    s.circle(cx, cy, r * 0.6, (230, 70, 70), outline=DEEP_RED, width=0.4)
    s.circle(cx, cy, r * 0.25, YELLOW)


def chrysanthemum(s, cx, cy, r, colour=YELLOW):
    for i in range(16):
        a = math.radians(22.5 * i)
        s.line([(cx, cy), (cx + math.cos(a) * r, cy + math.sin(a) * r)], colour, r * 0.42)
    s.circle(cx, cy, r * 0.38, VERMILION, outline=INK, width=0.3)


def maple_leaf(s, cx, cy, r, colour):
    pts = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    s.poly(pts, colour, outline=DEEP_RED, width=0.3)
    s.line([(cx, cy), (cx, cy + r * 1.1)], INK, 0.4)


def maples(s, leaves):
    s.line([(0, 20), (12, 18), (24, 10), (36, 6)], INK, 1.2)
    s.line([(12, 18), (20, 28), (34, 30)], INK, 1.0)
    for cx, cy, r, c in leaves:
        maple_leaf(s, cx, cy, r, c)


MAPLES = [(3, 16, 4.4, VERMILION), (10, 11, 4.2, ORANGE), (18, 15, 4.4, VERMILION),
          (26, 8, 4.2, VERMILION), (33, 12, 4.0, ORANGE), (6, 25, 4.0, ORANGE),
          (16, 26, 4.4, VERMILION), (26, 25, 4.2, ORANGE), (34, 29, 3.8, VERMILION)]


def paulownia(s, leaf, flowers=True):
    if flowers:
        for x in (7, 18, 29):
            for i in range(6):
                s.circle(x + (i % 2) * 1.6 - 0.8, 5 + i * 2.4, 1.4, (180, 120, 200),
                         outline=PURPLE, width=0.3)
            s.line([(x, 4), (x, 18)], INK, 0.5)
    for cx, cy, r in [(6, 44, 10), (22, 40, 11), (33, 50, 8)]:
        s.ellipse(cx, cy, r, r * 0.72, leaf, outline=INK, width=0.5)
        s.line([(cx, cy + r * 0.7), (cx, cy - r * 0.6)], CREAM if leaf == INK else INK, 0.4)
        s.line([(cx, cy), (cx - r * 0.6, cy - r * 0.3)], CREAM if leaf == INK else INK, 0.3)
        s.line([(cx, cy), (cx + r * 0.6, cy - r * 0.3)], CREAM if leaf == INK else INK, 0.3)


def willow(s):
    s.line([(22, 0), (20, 8), (23, 18)], INK, 1.2)
    for x0, length in [(3, 40), (9, 48), (15, 34), (27, 44), (33, 38)]:
        pts = [(x0 + 2.2 * math.sin(t / 6), t) for t in range(0, length, 3)]
        s.line(pts, (60, 120, 60), 0.6)
        for i, (x, y) in enumerate(pts[1::2]):
            s.ellipse(x + (1.2 if i % 2 else -1.2), y, 1.4, 0.8, YELLOW if i % 3 == 0 else GREEN)


def rain(s, colour=(170, 180, 210)):
    for i in range(14):
        x = (i * 7.3) % 40 - 2
        y = (i * 11.7) % 48
        s.line([(x, y), (x - 1.6, y + 5)], colour, 0.35)


# ---------------------------------------------------------------- animals and objects

def crane(s):
    s.ellipse(22, 40, 8, 5.2, WHITE, outline=INK, width=0.5)
    s.poly([(14, 40), (9, 44), (15, 44)], INK)
    s.line([(27, 37), (29, 30), (27, 24), (29, 20)], INK, 1.4)
    s.circle(29.5, 19.6, 1.8, WHITE, outline=INK, width=0.4)
    s.circle(29.6, 18.4, 1.0, VERMILION)
    s.poly([(31, 19.5), (35.5, 21.5), (31, 20.6)], YELLOW)
    s.line([(20, 45), (19, 52)], INK, 0.5)
    s.line([(24, 45), (25, 52)], INK, 0.5)


def warbler(s, cx, cy):
    s.ellipse(cx, cy, 5.4, 3.4, OLIVE, outline=INK, width=0.4)
    s.circle(cx + 4.4, cy - 2.2, 2.4, OLIVE, outline=INK, width=0.4)
    s.circle(cx + 5.0, cy - 2.6, 0.5, INK)
    s.poly([(cx + 6.6, cy - 2.4), (cx + 8.6, cy - 1.8), (cx + 6.6, cy - 1.4)], INK)
    s.poly([(cx - 4.5, cy), (cx - 9, cy + 3.2), (cx - 4, cy + 2.2)], (110, 120, 30))
    s.ellipse(cx - 0.6, cy - 0.6, 2.8, 1.4, YELLOW)


def curtain(s):
    s.line([(0, 28), (36, 28)], INK, 1.4)
    for i in range(6):
        colour = VERMILION if i % 2 == 0 else WHITE
        x0 = i * 6
        s.poly([(x0, 28.5), (x0 + 6, 28.5), (x0 + 6.4, 50), (x0 + 3, 52), (x0 - 0.4, 50)], colour,
               outline=INK, width=0.35)
    s.circle(3, 30, 1.2, YELLOW)
    s.circle(33, 30, 1.2, YELLOW)


def cuckoo(s):
    s.circle(25, 15, 7.5, YELLOW, outline=INK, width=0.4)
    s.poly([(6, 34), (16, 28), (26, 29), (31, 26), (27, 33), (16, 36)], INK)
    s.poly([(14, 30), (22, 20), (24, 29)], INK)
    s.circle(29.5, 27.5, 0.7, VERMILION)
    s.poly([(31, 26.5), (34, 27), (31, 28)], YELLOW)


def bridge(s):
    s.poly([(0, 40), (12, 34), (24, 38), (36, 32), (36, 38), (24, 44), (12, 40), (0, 46)],
           (200, 150, 70), outline=INK, width=0.5)
    for x in range(2, 36, 4):
        y = 40 - (x % 12) * 0.5 if x < 12 else 36 + ((x - 12) % 12) * 0.2
        s.line([(x, y - 1), (x, y + 6)], BROWN, 0.5)


def butterfly(s, cx, cy, k, colour):
    for side in (-1, 1):
        s.ellipse(cx + side * 2.6 * k, cy - 1.5 * k, 2.6 * k, 2.2 * k, colour, outline=INK,
                  width=0.3)
        s.ellipse(cx + side * 2.2 * k, cy + 1.8 * k, 1.8 * k, 1.5 * k, YELLOW, outline=INK,
                  width=0.3)
    s.line([(cx, cy - 3 * k), (cx, cy + 3 * k)], INK, 0.6 * k)


def boar(s):
    s.ellipse(18, 44, 12, 6.4, BROWN, outline=INK, width=0.5)
    s.ellipse(29, 42, 5, 4.2, BROWN, outline=INK, width=0.5)
    s.poly([(32, 41), (36, 43), (32, 45)], (80, 40, 20))
    s.circle(29.5, 40.2, 0.6, INK)
    s.poly([(26, 38), (27, 35), (28.5, 38.5)], INK)
    s.line([(33, 44), (34.5, 41.5)], WHITE, 0.5)
    for x in (11, 16, 22, 26):
        s.line([(x, 48), (x - 1, 53)], INK, 1.0)
    for x in range(9, 26, 3):
        s.line([(x, 38), (x + 1, 40)], INK, 0.4)


def hill(s, top, sky):
    s.rect(0, 0, W, top + 6, sky)
    s.poly([(0, top + 6), (10, top), (22, top + 3), (36, top - 2), (36, 55), (0, 55)], INK)
    for i in range(12):
        x = 2 + i * 3
        s.line([(x, top + 8 + (i % 3) * 3), (x + 1.5, top + 3 + (i % 3) * 3)], (220, 220, 200),
               0.35)


def geese(s):
    for cx, cy in [(8, 10), (20, 15), (30, 8)]:
        s.poly([(cx - 5, cy - 2), (cx, cy + 1), (cx + 5, cy - 2), (cx + 1, cy + 2.6),
                (cx - 1, cy + 2.6)], INK)
        s.circle(cx, cy + 1.6, 1.2, INK)


def sake_cup(s):
    s.ellipse(21, 34, 11, 4, VERMILION, outline=INK, width=0.5)
    s.poly([(10, 34), (32, 34), (26, 44), (16, 44)], VERMILION, outline=INK, width=0.5)
    s.ellipse(21, 34, 8.6, 2.8, DEEP_RED)
    s.rect(17, 44, 25, 47, INK)
    s.text(21, 39.5, "壽", 6, YELLOW, anchor="mm")


def deer(s):
    s.ellipse(19, 40, 9, 5, (176, 110, 50), outline=INK, width=0.5)
    for x in (13, 17, 22, 26):
        s.line([(x, 44), (x, 52)], INK, 1.0)
    s.line([(26, 37), (29, 30)], (176, 110, 50), 3)
    s.ellipse(30, 29, 3.4, 2.2, (176, 110, 50), outline=INK, width=0.4)
    s.circle(30.5, 28.5, 0.5, INK)
    s.line([(29, 27), (27, 22), (25, 20)], INK, 0.6)
    s.line([(27, 22), (29, 19)], INK, 0.6)
    for x, y in [(15, 38), (19, 37), (22, 40), (17, 41)]:
        s.circle(x, y, 0.7, CREAM)


def phoenix(s):
    s.ellipse(22, 30, 10, 9, VERMILION, outline=INK, width=0.5)
    s.circle(26, 22, 4.2, (40, 150, 90), outline=INK, width=0.4)
    s.poly([(29, 21), (34, 23), (29, 24)], YELLOW, outline=INK, width=0.3)
    s.circle(26.8, 21.2, 0.8, WHITE)
    s.circle(26.8, 21.2, 0.4, INK)
    for i, c in enumerate([YELLOW, (40, 150, 90), BLUE, YELLOW]):
        s.poly([(14, 28 + i * 2), (3 + i, 18 + i * 5), (6 + i, 31 + i * 3)], c, outline=INK,
               width=0.3)
    s.poly([(24, 18.5), (22, 13), (27, 17)], VERMILION)


def umbrella_man(s):
    s.pieslice(22, 17, 11, 180, 360, VERMILION)
    s.arc(22, 17, 11, 11, 180, 360, INK, 0.5)
    for x in (13, 18, 22, 26, 31):
        s.line([(22, 6.5), (x, 17)], DEEP_RED, 0.3)
    s.line([(22, 6), (22, 34)], INK, 0.6)
    s.poly([(16, 28), (27, 28), (30, 50), (13, 50)], YELLOW, outline=INK, width=0.5)
    s.poly([(16, 33), (27, 33), (28, 40), (15, 40)], BLUE)
    s.circle(21.5, 24, 3.2, (240, 210, 180), outline=INK, width=0.4)
    s.rect(18, 20, 25, 22, INK)
    s.line([(15, 50), (13, 54)], INK, 1.0)
    s.line([(28, 50), (30, 54)], INK, 1.0)
    s.ellipse(7, 51, 3.2, 2.2, GREEN, outline=INK, width=0.3)


def swallow(s):
    s.poly([(4, 22), (14, 24), (22, 18), (32, 14), (24, 24), (34, 28), (22, 27), (12, 30)],
           INK)
    s.circle(29, 16, 2.0, INK)
    s.circle(29.6, 17.6, 1.0, VERMILION)
    s.poly([(4, 22), (0, 18), (6, 24)], INK)
    s.poly([(4, 24), (0, 28), (7, 25)], INK)


def lightning_drum(s):
    s.circle(22, 28, 10, VERMILION, outline=INK, width=0.6)
    for i in range(3):
        a = math.radians(120 * i)
        cx, cy = 22 + math.cos(a) * 4, 28 + math.sin(a) * 4
        s.circle(cx, cy, 3.4, INK)
        s.circle(cx + math.cos(a + 1.2) * 2, cy + math.sin(a + 1.2) * 2, 1.6, VERMILION)
    s.poly([(30, 2), (24, 14), (28, 14), (21, 24), (31, 11), (27, 11), (34, 2)], YELLOW,
           outline=INK, width=0.3)


# ---------------------------------------------------------------- the months

def month_1(kind, sub, double=False):
    s = new_card()
    if kind == 1:
        s.circle(24, 13, 9.5, VERMILION)
        red_hills(s, 47)
        pine(s, [(8, 32, 7, 4)], [(0, 47), (6, 38), (10, 30)])
        crane(s)
    else:
        red_hills(s, 40)
        pine(s, [(7, 14, 7.5, 4.6), (24, 11, 9, 5), (13, 27, 9, 5), (30, 27, 7, 4.5)],
             [(4, 55), (10, 42), (18, 30), (26, 22), (33, 12)])
        if kind == 3:
            ribbon(s, VERMILION, "홍단")
    return s


def month_2(kind, sub, double=False):
    s = new_card()
    plum_branch(s)
    if kind == 2:
        warbler(s, 21, 48)
    if kind == 3:
        ribbon(s, VERMILION, "홍단")
    return s


def month_3(kind, sub, double=False):
    s = new_card()
    cherry_canopy(s, CHERRY if kind != 1 else CHERRY[:9])
    s.line([(0, 31), (10, 26), (20, 24), (36, 27)], INK, 1.2)
    if kind == 1:
        curtain(s)
    else:
        cherry_canopy(s, [(5, 38, 3.6), (15, 42, 3.8), (27, 36, 3.8), (32, 47, 3.4),
                          (8, 49, 3.4), (21, 51, 3.4)])
    if kind == 3:
        ribbon(s, VERMILION, "홍단")
    return s


def month_4(kind, sub, double=False):
    s = new_card()
    if kind == 2:
        cuckoo(s)
        hanging_clover(s, INK, INK, VERMILION, [(4, 54, 3), (14, 52, 2)])
    else:
        hanging_clover(s, INK, INK, VERMILION, [(3, 54, 3), (12, 46, 2), (21, 54, 3), (30, 48, 2)])
    if kind == 3:
        ribbon(s, VERMILION)
    return s


def month_5(kind, sub, double=False):
    s = new_card()
    if kind == 2:
        orchid(s, 14)
        bridge(s)
    else:
        orchid(s, 12 if kind == 4 else 16)
    if kind == 3:
        ribbon(s, VERMILION)
    return s


def month_6(kind, sub, double=False):
    s = new_card()
    if kind == 2:
        peony(s, 18, 38, 9)
        butterfly(s, 11, 12, 1.2, BLUE)
        butterfly(s, 26, 18, 1.0, VERMILION)
    else:
        peony(s, 18, 28, 11)
        peony(s, 29, 47, 6)
    if kind == 3:
        ribbon(s, BLUE, "청단", dark_text=WHITE)
    return s


def month_7(kind, sub, double=False):
    s = new_card()
    if kind == 2:
        hanging_clover(s, DEEP_RED, VERMILION, PINK, [(4, 30, 3), (15, 26, 2), (26, 30, 3)])
        boar(s)
    else:
        hanging_clover(s, DEEP_RED, VERMILION, PINK, [(3, 54, 3), (12, 46, 2), (21, 54, 3), (30, 48, 2)])
    if kind == 3:
        ribbon(s, VERMILION)
    return s


def month_8(kind, sub, double=False):
    s = new_card()
    if kind == 1:
        hill(s, 34, VERMILION)
        s.circle(18, 16, 11, WHITE, outline=INK, width=0.5)
    elif kind == 2:
        hill(s, 36, CREAM)
        geese(s)
    else:
        hill(s, 22, VERMILION)
    return s


def month_9(kind, sub, double=False):
    s = new_card()
    s.line([(4, 55), (10, 30), (18, 16)], DARK_GREEN, 1.0)
    s.line([(24, 55), (26, 30)], DARK_GREEN, 1.0)
    for cx, cy in [(6, 40), (28, 44), (16, 50)]:
        s.ellipse(cx, cy, 3.2, 1.8, GREEN, outline=DARK_GREEN, width=0.3)
    if kind == 2:
        chrysanthemum(s, 10, 12, 6.4)
        sake_cup(s)
    else:
        chrysanthemum(s, 18, 15, 8)
        chrysanthemum(s, 8, 32, 6.5)
        chrysanthemum(s, 27, 34, 6.0, colour=WHITE)
    if kind == 3:
        ribbon(s, BLUE, "청단", dark_text=WHITE)
    return s


def month_10(kind, sub, double=False):
    s = new_card()
    if kind == 2:
        maples(s, MAPLES[:6])
        deer(s)
    else:
        maples(s, MAPLES)
        for cx, cy, r, c in [(6, 40, 4.2, VERMILION), (18, 44, 4.4, ORANGE),
                             (30, 42, 4.2, VERMILION), (12, 51, 3.8, ORANGE),
                             (26, 52, 3.6, VERMILION)]:
            maple_leaf(s, cx, cy, r, c)
    if kind == 3:
        ribbon(s, BLUE, "청단", dark_text=WHITE)
    return s


def month_11(kind, sub, double=False):
    s = new_card()
    if kind == 1:
        paulownia(s, INK, flowers=False)
        phoenix(s)
    elif double:
        s.rect(0, 0, W, 30, (250, 210, 120))
        paulownia(s, VERMILION)
        number_badge(s, "2")
    else:
        paulownia(s, INK)
    return s


def month_12(kind, sub, double=False):
    s = new_card(NIGHT)
    rain(s)
    if kind == 1:
        willow(s)
        umbrella_man(s)
    elif kind == 2:
        willow(s)
        swallow(s)
    elif kind == 3:
        willow(s)
        ribbon(s, VERMILION)
    else:
        lightning_drum(s)
        number_badge(s, "2")
    return s


MONTHS = [None, month_1, month_2, month_3, month_4, month_5, month_6, month_7, month_8, month_9,
          month_10, month_11, month_12]


def month_card(card):
    month, kind, sub = CARD_TABLE[card]
    s = MONTHS[month](kind, sub, double=(sub == 4 and kind == 4))
    if kind == 1:
        gwang_emblem(s)
    frame(s, GOLD if month == 12 else INK)
    return s


# ---------------------------------------------------------------- bonus cards, back, marks

BONUS = [("福", VERMILION), ("壽", BLUE), ("喜", GREEN), ("財", PURPLE), ("樂", DEEP_RED)]


def bonus_card(n):
    glyph, colour = BONUS[n]
    s = new_card((252, 226, 120))
    s.rect(2, 2, 34, 53, None, outline=colour, width=0.8, radius=2)
    s.circle(18, 27, 11, colour, outline=INK, width=0.5)
    s.circle(18, 27, 9, None, outline=YELLOW, width=0.5)
    s.text(18, 27.5, glyph, 12, YELLOW, anchor="mm")
    s.text(18, 46, "보너스", 5.4, INK, anchor="mm")
    number_badge(s, "2", fill=VERMILION, ink=WHITE)
    frame(s)
    return s


def card_back():
    s = new_card(DEEP_RED)
    s.rect(2, 2, 34, 53, (178, 30, 34), outline=GOLD, width=0.6, radius=1.5)
    for y in range(0, 60, 6):
        for x in range(0, 40, 6):
            ox = 3 if (y // 6) % 2 else 0
            s.poly([(x + ox, y - 2), (x + ox + 2, y), (x + ox, y + 2), (x + ox - 2, y)],
                   (150, 22, 28))
    s.rect(2, 2, 34, 53, None, outline=GOLD, width=0.6, radius=1.5)
    s.circle(18, 27.5, 7, DEEP_RED, outline=GOLD, width=0.6)
    s.text(18, 27.8, "花", 8, GOLD, anchor="mm")
    frame(s, (90, 10, 14))
    return s


def bomb_icon(s, cx, cy, r):
    s.circle(cx, cy, r, INK, outline=(90, 90, 100), width=0.4)
    s.circle(cx - r * 0.35, cy - r * 0.35, r * 0.25, (120, 120, 130))
    s.line([(cx + r * 0.6, cy - r * 0.6), (cx + r * 1.1, cy - r * 1.2)], BROWN, r * 0.25)
    s.circle(cx + r * 1.15, cy - r * 1.3, r * 0.35, YELLOW)
    s.circle(cx + r * 1.15, cy - r * 1.3, r * 0.18, VERMILION)


def placeholder():
    s = new_card((52, 40, 44))
    s.rect(2, 2, 34, 53, None, outline=VERMILION, width=0.7, radius=1.5)
    bomb_icon(s, 17, 25, 7)
    s.text(18, 44, "폭탄", 7, YELLOW, anchor="mm")
    frame(s)
    return s


def overlay(draw_mark):
    """A mark laid over a face: drawn on transparency, then keyed to magenta."""
    s = Sketch(W, H, (0, 0, 0, 0))
    draw_mark(s)
    return keyed(s.result())


def rim(s, colour, width=1.8):
    s.rect(0, 0, W, H, None, outline=colour, width=width)


def playable_mark(s):
    rim(s, YELLOW)
    s.poly([(13, 0), (23, 0), (18, 5)], YELLOW + (255,))


def ppeok_mark(colour, label_colour):
    def draw(s):
        s.circle(27, 46, 7, colour, outline=WHITE, width=0.7)
        s.text(27, 46.4, "뻑", 7.5, label_colour, anchor="mm")
    return draw


def bomb_mark(s):
    rim(s, VERMILION)
    s.circle(27, 47, 7.2, (255, 240, 200), outline=VERMILION, width=0.6)
    bomb_icon(s, 26, 48, 4)


def shake_mark(s):
    rim(s, (80, 200, 255))
    s.circle(27, 47, 7.2, (80, 200, 255), outline=WHITE, width=0.6)
    s.text(27, 47.4, "흔", 7.5, INK, anchor="mm")


def hwatu_list():
    """The 60 pictures of the card image list, in list order."""
    pictures = [month_card(c).result() for c in range(48)]
    pictures.append(card_back().result())
    pictures.append(placeholder().result())
    pictures.append(overlay(playable_mark))
    pictures.extend(bonus_card(n).result() for n in range(5))
    pictures.append(overlay(ppeok_mark((40, 90, 200), WHITE)))
    pictures.append(overlay(ppeok_mark(VERMILION, WHITE)))
    pictures.append(overlay(bomb_mark))
    pictures.append(overlay(shake_mark))
    return pictures


def timeout_digits():
    out = []
    for d in range(1, 6):
        s = Sketch(40, 52, (0, 0, 0, 0))
        s.circle(20, 26, 18.5, VERMILION, outline=WHITE, width=2)
        s.text(20, 27, str(d), 26, WHITE, anchor="mm", stroke=0.6, stroke_fill=DEEP_RED)
        out.append(keyed(s.result()))
    return out


def bomb_frames():
    out = []
    for f in range(4):
        s = Sketch(W, H, (0, 0, 0, 0))
        r = 6 + f * 4.5
        rays = 10
        pts = []
        for i in range(rays * 2):
            a = math.radians(i * 180 / rays + f * 9)
            rr = r if i % 2 == 0 else r * 0.55
            pts.append((18 + math.cos(a) * rr, 27.5 + math.sin(a) * rr))
        s.poly(pts, (YELLOW if f < 3 else (240, 150, 60)) + (255,))
        s.circle(18, 27.5, r * 0.45, (WHITE if f < 2 else VERMILION) + (255,))
        if f == 3:
            for i in range(8):
                a = math.radians(45 * i + 20)
                s.circle(18 + math.cos(a) * 15, 27.5 + math.sin(a) * 18, 1.4, (90, 90, 90, 255))
        out.append(keyed(s.result()))
    return out


def strip(pictures, width, height):
    from PIL import Image
    sheet = Image.new("RGB", (width * len(pictures), height), MAGENTA)
    for i, p in enumerate(pictures):
        sheet.paste(p, (i * width, 0))
    return sheet
