"""Panels, buttons, digits, badges, characters and effects: every picture that is not a card or the
board. Buttons hold their normal state in the left half and the pressed state in the right half.
"""

import math

from PIL import Image, ImageDraw, ImageFilter

from common import (BLUE, CREAM, DEEP_RED, GOLD, GREEN, INK, PURPLE, VERMILION, WHITE, YELLOW,
                    Sketch, font, keyed, vertical_gradient)

LACQUER_TOP = (58, 28, 24)
LACQUER_BOTTOM = (30, 14, 14)

STYLES = {
    # face top, face bottom, rim, text
    "gold": ((255, 224, 120), (214, 150, 40), (110, 64, 10), (60, 30, 0)),
    "red": ((240, 90, 70), (170, 28, 24), (90, 10, 10), WHITE),
    "blue": ((110, 160, 240), (34, 76, 170), (14, 30, 80), WHITE),
    "green": ((110, 200, 120), (30, 120, 60), (10, 60, 30), WHITE),
    "dark": ((80, 86, 96), (36, 40, 48), (12, 14, 18), CREAM),
}


def _face(w, h, style, pressed, radius):
    """A raised button face on transparency, drawn large and reduced."""
    top, bottom, rim, _ = STYLES[style]
    k = 4
    big = Image.new("RGBA", (w * k, h * k), (0, 0, 0, 0))
    inset = 1 * k if pressed else 0
    grad = vertical_gradient(w * k, h * k, bottom if pressed else top, top if pressed else bottom)
    mask = Image.new("L", big.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([inset, inset, w * k - 1 - inset, h * k - 1 - inset],
                                           radius=radius * k, fill=255)
    big.paste(grad, (0, 0), mask)
    d = ImageDraw.Draw(big)
    d.rounded_rectangle([inset, inset, w * k - 1 - inset, h * k - 1 - inset], radius=radius * k,
                        outline=rim, width=k)
    if not pressed:
        gloss = Image.new("RGBA", big.size, (0, 0, 0, 0))
        ImageDraw.Draw(gloss).rounded_rectangle([2 * k, 2 * k, w * k - 1 - 2 * k, h * k // 2],
                                                radius=radius * k, fill=(255, 255, 255, 50))
        big.alpha_composite(gloss)
    return big.resize((w, h), Image.LANCZOS)


def two_state(background, w, h, style, label, size, radius=6, sub=None):
    """A button picture: normal | pressed, each over the given background (w x h, RGB)."""
    out = Image.new("RGB", (w * 2, h))
    for i, pressed in enumerate((False, True)):
        cell = background.copy().convert("RGBA")
        face = _face(w, h, style, pressed, radius)
        cell.alpha_composite(face)
        d = ImageDraw.Draw(cell)
        ink = STYLES[style][3]
        shift = 1 if pressed else 0
        cy = h / 2 + shift - (size * 0.35 if sub else 0)
        shade = (0, 0, 0, 110) if ink == WHITE or ink == CREAM else (255, 255, 255, 90)
        d.text((w / 2 + shift + 1, cy + 1), label, font=font(size), fill=shade, anchor="mm")
        d.text((w / 2 + shift, cy), label, font=font(size), fill=ink, anchor="mm")
        if sub:
            d.text((w / 2 + shift, cy + size * 0.95), sub, font=font(max(9, size // 2)),
                   fill=ink, anchor="mm")
        out.paste(cell.convert("RGB"), (i * w, 0))
    return out


def flat(colour, w, h):
    return Image.new("RGB", (w, h), colour)


# ---------------------------------------------------------------- panels

def lacquer_panel(w, h, title=None):
    img = vertical_gradient(w, h, LACQUER_TOP, LACQUER_BOTTOM)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], outline=(20, 8, 6))
    d.rectangle([2, 2, w - 3, h - 3], outline=GOLD, width=2)
    d.rectangle([6, 6, w - 7, h - 7], outline=(120, 80, 40))
    for x, y in ((6, 6), (w - 7, 6), (6, h - 7), (w - 7, h - 7)):
        d.ellipse([x - 3, y - 3, x + 3, y + 3], fill=GOLD)
    if title:
        d.text((w / 2 + 1, 21), title, font=font(13), fill=(0, 0, 0), anchor="mm")
        d.text((w / 2, 20), title, font=font(13), fill=YELLOW, anchor="mm")
    return img


def card_slots(img, slots):
    d = ImageDraw.Draw(img)
    for x, y in slots:
        d.rounded_rectangle([x - 2, y - 2, x + 37, y + 56], radius=3, fill=(22, 10, 10),
                            outline=(150, 110, 60))


def text_line(img, x, y, s, size=12, fill=CREAM, anchor="mm"):
    d = ImageDraw.Draw(img)
    d.text((x + 1, y + 1), s, font=font(size), fill=(0, 0, 0), anchor=anchor)
    d.text((x, y), s, font=font(size), fill=fill, anchor=anchor)


def button_wells(img, boxes):
    d = ImageDraw.Draw(img)
    for x, y, w, h in boxes:
        d.rounded_rectangle([x - 2, y - 2, x + w + 1, y + h + 1], radius=8, fill=(16, 6, 6))


def panel_gostop():
    img = lacquer_panel(223, 148, "고 하시겠습니까?")
    button_wells(img, [(12, 40, 94, 59), (114, 40, 94, 59)])
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([14, 118, 209, 141], radius=6, fill=(20, 8, 8), outline=(120, 80, 40))
    return img


def panel_gukjin():
    img = lacquer_panel(223, 148, "국진 (9월 열끗)")
    text_line(img, 111, 48, "국진을 쌍피로 쓰시겠습니까?", 12)
    # Below the row where the game counts the seconds down in boxes (y 65..73).
    text_line(img, 111, 84, "예: 쌍피   아니오: 열끗", 11, fill=(230, 200, 140))
    button_wells(img, [(28, 96, 75, 34), (123, 96, 75, 34)])
    return img


def panel_wave():
    img = lacquer_panel(223, 148)
    card_slots(img, [(69 + 51 * k, 11) for k in range(3)])
    # Left of the row where the game counts the seconds down in boxes (x 91..180, y 77..85).
    text_line(img, 49, 81, "흔들까요?", 13, fill=YELLOW)
    button_wells(img, [(28, 96, 75, 34), (123, 96, 75, 34)])
    return img


def panel_notice(first_left):
    img = lacquer_panel(223, 148)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([16, 16, 206, 44], radius=6, fill=(20, 8, 8), outline=(120, 80, 40))
    count = 4 if first_left == 16 else 3
    card_slots(img, [(first_left + 51 * k, 66) for k in range(count)])
    return img


def panel_select():
    img = lacquer_panel(163, 126)
    card_slots(img, [(32, 16), (93, 16)])
    # Above the row where the game counts the seconds down in boxes (y 104..112).
    text_line(img, 81, 87, "가져갈 패를 고르세요", 12, fill=YELLOW)
    return img


# ---------------------------------------------------------------- result pictures

def result_picture(draw):
    w, h = 506, 208
    img = vertical_gradient(w, h, (70, 30, 24) if not draw else (30, 40, 60),
                            (24, 10, 10) if not draw else (12, 16, 28))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], outline=(10, 4, 4))
    d.rectangle([2, 2, w - 3, h - 3], outline=GOLD, width=2)
    d.rectangle([305, 1, 505, 207], fill=(246, 240, 226), outline=GOLD)
    d.text((405, 104), "결과 정보", font=font(14), fill=(180, 170, 150), anchor="mm")
    rays = Image.new("L", (300, 160), 0)
    rd = ImageDraw.Draw(rays)
    for i in range(12):
        a0 = math.radians(i * 30)
        a1 = math.radians(i * 30 + 12)
        rd.polygon([(40, 80), (40 + 300 * math.cos(a0), 80 + 300 * math.sin(a0)),
                    (40 + 300 * math.cos(a1), 80 + 300 * math.sin(a1))], fill=26)
    img.paste((255, 220, 120) if not draw else (160, 190, 255), (6, 6),
              rays.filter(ImageFilter.GaussianBlur(3)).crop((0, 0, 296, 150)))
    d = ImageDraw.Draw(img)
    for y in (44, 76, 118):
        d.line([(90, y), (296, y)], fill=(150, 110, 60))
    d.rounded_rectangle([88, 158, 303, 207], radius=8, fill=(16, 6, 6))
    if draw:
        text_line(img, 190, 60, "무승부", 30, fill=(200, 220, 255))
        text_line(img, 190, 104, "이번 판은 비겼습니다", 13, fill=CREAM)
    title = "승" if not draw else "무"
    d.ellipse([12, 12, 78, 78], fill=VERMILION if not draw else BLUE, outline=GOLD, width=3)
    text_line(img, 45, 45, title, 34, fill=WHITE)
    return img


def mission_badge(kind, under):
    """A badge of the result picture, drawn on the piece of the picture it covers: the game shows
    it as a plain image, without a transparent colour."""
    s = Sketch(70, 60, (0, 0, 0, 0))
    colour, text, sub = {"S": (VERMILION, "미션", "성공"), "F": ((90, 90, 100), "미션", "실패"),
                         "N": (BLUE, "대회", "신청")}[kind]
    s.circle(35, 30, 28, colour, outline=GOLD, width=2.5)
    s.circle(35, 30, 23, None, outline=WHITE, width=0.8)
    s.text(35, 23, text, 13, WHITE, anchor="mm")
    s.text(35, 40, sub, 15, YELLOW, anchor="mm")
    badge = under.convert("RGBA")
    badge.alpha_composite(s.result())
    return badge.convert("RGB")


# ---------------------------------------------------------------- digits and badges

def digit_strip(background, colour, size, outline):
    img = Image.new("RGB", (100, 14), background)
    k = 4
    big = img.resize((400, 56), Image.NEAREST)
    d = ImageDraw.Draw(big)
    for digit in range(10):
        d.text((digit * 40 + 20, 29), str(digit), font=font(size * k), fill=colour, anchor="mm",
               stroke_width=k if outline else 0, stroke_fill=(0, 0, 0))
    return big.resize((100, 14), Image.LANCZOS)


def multiplier_badges():
    tiles = []
    for m in range(2, 6):
        s = Sketch(55, 55, (0, 0, 0, 0))
        for i in range(16):
            a = math.radians(i * 22.5)
            s.poly([(27.5, 27.5), (27.5 + 27 * math.cos(a), 27.5 + 27 * math.sin(a)),
                    (27.5 + 27 * math.cos(a + 0.2), 27.5 + 27 * math.sin(a + 0.2))], YELLOW)
        s.circle(27.5, 27.5, 20, VERMILION, outline=GOLD, width=2)
        s.text(26, 26, "x" + str(m), 20, WHITE, anchor="mm", stroke=0.8, stroke_fill=DEEP_RED)
        s.text(27.5, 42, "배", 9, YELLOW, anchor="mm")
        tiles.append(s)
    return tiles


def mission_sheet(board_img):
    """Five frames of the mission panel sliding in from the right, each 210 x 115 over the board."""
    base = board_img.crop((588, 162, 798, 277))
    panel = vertical_gradient(210, 115, (250, 236, 196), (226, 196, 136))
    d = ImageDraw.Draw(panel)
    d.rectangle([0, 0, 209, 114], outline=(110, 70, 30), width=2)
    d.rectangle([4, 4, 205, 110], outline=VERMILION)
    d.rounded_rectangle([18, 11, 117, 76], radius=4, fill=(240, 222, 176), outline=(190, 150, 90))
    d.text((8, 100), "미션", font=font(11), fill=DEEP_RED)
    d.rectangle([40, 80, 178, 98], fill=(246, 230, 190))
    sheet = Image.new("RGB", (210 * 5, 115))
    for frame in range(5):
        f = base.copy()
        shown = int(210 * (frame + 1) / 5)
        f.paste(panel.crop((0, 0, shown, 115)), (210 - shown, 0))
        sheet.paste(f, (frame * 210, 0))
    return sheet


def rank_sheet():
    """80 rank badges, 28 x 22, eight to a row: ten grades of eight steps."""
    grades = [((150, 110, 70), "목"), ((170, 170, 180), "석"), ((200, 120, 60), "동"),
              ((200, 200, 210), "은"), ((240, 190, 40), "금"), ((80, 200, 220), "옥"),
              ((60, 180, 90), "비"), ((120, 90, 220), "자"), ((230, 60, 60), "홍"),
              ((255, 240, 150), "왕")]
    s = Sketch(28 * 8, 22 * 10, (30, 32, 38))
    for row, (colour, glyph) in enumerate(grades):
        for col in range(8):
            x, y = col * 28, row * 22
            s.rect(x, y, x + 28, y + 22, (34, 38, 46))
            s.rect(x + 1, y + 1, x + 27, y + 21, colour, outline=INK, width=0.6, radius=4)
            s.text(x + 8, y + 11.5, glyph, 11, INK, anchor="mm")
            for star in range(col // 2 + 1):
                s.circle(x + 17 + (star % 2) * 5, y + 6 + (star // 2) * 5, 1.8, WHITE,
                         outline=INK, width=0.3)
    return s.result()


def membership(background, premium):
    s = Sketch(41, 22, (0, 0, 0, 0))
    colour = (240, 190, 40) if premium else (120, 130, 140)
    s.rect(0.5, 1, 40.5, 21, colour, outline=INK, width=0.7, radius=5)
    s.text(20.5, 11.5, "프리미엄" if premium else "일반회원", 8.6, INK, anchor="mm")
    cell = background.convert("RGBA")
    cell.alpha_composite(s.result())
    return cell.convert("RGB")


def seat_mark(background):
    s = Sketch(21, 22, (0, 0, 0, 0))
    for i in range(12):
        a = math.radians(i * 30)
        s.line([(10.5, 11), (10.5 + 10 * math.cos(a), 11 + 10 * math.sin(a))], YELLOW, 1.2)
    s.circle(10.5, 11, 6.5, VERMILION, outline=YELLOW, width=0.8)
    cell = background.convert("RGBA")
    cell.alpha_composite(s.result())
    return cell.convert("RGB")


# ---------------------------------------------------------------- characters

SKIN = (246, 212, 180)
HAIR = [(40, 28, 24), (90, 50, 24), (30, 30, 40), (120, 70, 30), (20, 20, 20)]


def character(s, x, y, look):
    """One 100 x 120 portrait: head, hair and robe of a look (a dict of colours and a style)."""
    cx = x + 50
    s.poly([(cx - 40, y + 120), (cx - 34, y + 88), (cx, y + 78), (cx + 34, y + 88),
            (cx + 40, y + 120)], look["robe"], outline=INK, width=1)
    s.poly([(cx - 12, y + 82), (cx, y + 104), (cx + 12, y + 82)], look["collar"], outline=INK,
           width=0.8)
    s.rect(cx - 7, y + 70, cx + 7, y + 84, SKIN)
    if look.get("long"):
        s.ellipse(cx, y + 52, 30, 36, look["hair"])
    s.ellipse(cx, y + 50, 24, 28, SKIN, outline=INK, width=1)
    s.pieslice(cx, y + 44, 25, 180, 360, look["hair"])
    if look.get("bun"):
        s.circle(cx, y + 14, 9, look["hair"])
    if look.get("hat"):
        s.ellipse(cx, y + 24, 34, 6, INK)
        s.rect(cx - 15, y + 6, cx + 15, y + 24, INK, radius=4)
    if look.get("band"):
        s.rect(cx - 25, y + 32, cx + 25, y + 38, look["band"])
    for side in (-1, 1):
        s.ellipse(cx + side * 9, y + 52, 3.2, 3.8 if not look.get("smile_eyes") else 1.6, INK)
        s.line([(cx + side * 14, y + 43), (cx + side * 5, y + 44)], look["hair"], 2)
        s.circle(cx + side * 15, y + 61, 4, (250, 170, 160))
    if look.get("beard"):
        s.poly([(cx - 12, y + 66), (cx, y + 84), (cx + 12, y + 66)], look["hair"])
    s.arc(cx, y + 62, 8, 5, 20, 160, DEEP_RED, 2)
    if look.get("glasses"):
        for side in (-1, 1):
            s.circle(cx + side * 9, y + 52, 6, None, outline=INK, width=1.2)
        s.line([(cx - 3, y + 52), (cx + 3, y + 52)], INK, 1.2)


LOOKS = [
    dict(robe=(60, 90, 160), collar=WHITE, hair=HAIR[0]),
    dict(robe=(40, 120, 70), collar=YELLOW, hair=HAIR[1], band=VERMILION),
    dict(robe=(120, 60, 40), collar=CREAM, hair=HAIR[2], glasses=True),
    dict(robe=(80, 40, 110), collar=GOLD, hair=HAIR[3], smile_eyes=True),
    dict(robe=(30, 30, 36), collar=VERMILION, hair=HAIR[4], hat=True, beard=True),
]
FEMALE = [
    dict(robe=(220, 90, 120), collar=WHITE, hair=HAIR[0], long=True),
    dict(robe=(250, 200, 60), collar=VERMILION, hair=HAIR[1], long=True, bun=True),
    dict(robe=(90, 170, 200), collar=WHITE, hair=HAIR[2], long=True, glasses=True),
    dict(robe=(170, 60, 60), collar=GOLD, hair=HAIR[3], long=True, smile_eyes=True),
    dict(robe=(110, 160, 90), collar=CREAM, hair=HAIR[4], bun=True),
]
# The computer's five opponents, in roster order: shop keeper, two young women, an inspector,
# and an honest old man.
COMPUTER = [
    dict(robe=(150, 90, 40), collar=CREAM, hair=HAIR[4], band=WHITE, beard=False),
    dict(robe=(200, 40, 60), collar=YELLOW, hair=HAIR[1], long=True),
    dict(robe=(40, 50, 70), collar=WHITE, hair=HAIR[2], glasses=True),
    dict(robe=(120, 180, 230), collar=VERMILION, hair=HAIR[0], long=True, bun=True),
    dict(robe=(70, 60, 50), collar=GOLD, hair=(200, 200, 200), hat=True, beard=True),
]


def avatar_sheet():
    s = Sketch(500, 360, (0, 0, 0, 0), scale=2)
    for row, looks in enumerate((LOOKS, FEMALE, COMPUTER)):
        for col, look in enumerate(looks):
            character(s, col * 100, row * 120, look)
    return keyed(s.result())


# ---------------------------------------------------------------- effects and the logo

def go_effect(n):
    s = Sketch(200, 132, (0, 0, 0, 0), scale=2)
    for i in range(18):
        a = math.radians(i * 20)
        s.poly([(100, 66), (100 + 110 * math.cos(a), 66 + 70 * math.sin(a)),
                (100 + 110 * math.cos(a + 0.16), 66 + 70 * math.sin(a + 0.16))],
               (255, 210, 60, 255))
    s.ellipse(100, 66, 70, 46, VERMILION, outline=YELLOW, width=3)
    s.text(100, 64, str(n) + "고", 48, WHITE, anchor="mm", stroke=2.5, stroke_fill=DEEP_RED)
    s.text(100, 104, "GO!", 14, YELLOW, anchor="mm", stroke=1.2, stroke_fill=INK)
    return keyed(s.result())


def logo():
    s = Sketch(200, 80, (24, 60, 40))
    s.rect(0, 0, 200, 80, (24, 60, 40), outline=GOLD, width=2, radius=8)
    for i, (colour, angle) in enumerate(((VERMILION, -12), (GREEN, 0), (PURPLE, 12))):
        s.rect(18 + i * 14, 14 + abs(angle) / 3, 42 + i * 14, 52 + abs(angle) / 3, colour,
               outline=CREAM, width=1, radius=2)
    s.text(130, 34, "화투", 26, YELLOW, anchor="mm", stroke=1, stroke_fill=DEEP_RED)
    s.text(130, 62, "벨모라맞고", 13, CREAM, anchor="mm")
    return s.result()


def game_icon(left_card, right_card, size=256):
    """The program's icon: two bright cards fanned over a felt tile with a gold rim.

    The cards come as large drawings (before their reduction to the card size), so that they stay
    sharp at the icon's size; the corners around the tile are transparent.
    """
    k = 4
    big = Image.new("RGBA", (size * k, size * k), (0, 0, 0, 0))
    mask = Image.new("L", big.size, 0)
    inset, radius = 10 * k, 44 * k
    ImageDraw.Draw(mask).rounded_rectangle([inset, inset, size * k - 1 - inset,
                                            size * k - 1 - inset], radius=radius, fill=255)
    big.paste(vertical_gradient(size * k, size * k, (40, 122, 78), (16, 62, 40)), (0, 0), mask)
    ImageDraw.Draw(big).rounded_rectangle([inset, inset, size * k - 1 - inset,
                                           size * k - 1 - inset], radius=radius, outline=GOLD,
                                          width=6 * k)
    card_h = 176 * k
    for card, angle, cx in ((left_card, 12, 100), (right_card, -10, 156)):
        face = card.convert("RGBA").resize((card_h * card.width // card.height, card_h),
                                           Image.LANCZOS)
        turned = face.rotate(angle, expand=True, resample=Image.BICUBIC)
        shadow = Image.new("RGBA", turned.size, (0, 0, 0, 0))
        shadow.paste((0, 0, 0, 120), (0, 0), turned.getchannel("A"))
        shadow = shadow.filter(ImageFilter.GaussianBlur(5 * k))
        x, y = cx * k - turned.width // 2, 132 * k - turned.height // 2
        big.alpha_composite(shadow, (x + 4 * k, y + 6 * k))
        big.alpha_composite(turned, (x, y))
    return big.resize((size, size), Image.LANCZOS)


# ---------------------------------------------------------------- the login window

LOGIN_W, LOGIN_H = 350, 354
NAME_BOX = (100, 198, 128, 20)
PASSWORD_BOX = (100, 224, 128, 20)


def login_window():
    img = lacquer_panel(LOGIN_W, LOGIN_H)
    d = ImageDraw.Draw(img)
    d.rectangle([3, 3, LOGIN_W - 4, 32], fill=(20, 8, 8))
    text_line(img, 14, 18, "벨모라맞고 로그인", 13, fill=YELLOW, anchor="lm")
    d.rectangle([10, 41, 340, 105], fill=(246, 240, 226), outline=GOLD)
    d.text((175, 73), "벨모라맞고에 오신 것을 환영합니다", font=font(12), fill=(120, 100, 80),
           anchor="mm")
    text_line(img, 175, 130, "게임명과 비밀번호를 입력하세요", 12, fill=CREAM)
    d.line([(30, 150), (320, 150)], fill=(120, 80, 40))
    for label, (x, y, w, h) in (("게임명", NAME_BOX), ("비밀번호", PASSWORD_BOX)):
        text_line(img, 92, y + h // 2, label, 12, fill=(240, 210, 150), anchor="rm")
        d.rectangle([x - 1, y - 1, x + w, y + h], fill=WHITE, outline=(120, 80, 40))
    d.line([(30, 256), (320, 256)], fill=(120, 80, 40))
    text_line(img, 175, 334, "회원가입과 정보찾기는 홈페이지에서", 11, fill=(200, 180, 150))
    return img
