"""The game board, the loading picture and the shuffle sprite.

The board is the background every plain-copied picture lands on: buttons, marks and badges drawn
onto it are cut from this same board first (see ui.board_crop), so their corners match it.
"""

import math
import random

from PIL import Image, ImageDraw, ImageFilter

from common import (CREAM, DEEP_RED, FELT, FELT_DARK, GOLD, PANEL_DARK, STATUS_BAR, YELLOW, font,
                    vertical_gradient)

BOARD_W, BOARD_H = 1000, 600
FELT_RIGHT = 800

# Flat areas the game writes on (board pixels, right and bottom exclusive).
STATUS_ROWS = (118, 446)          # top of the two status bars (computer, user)
STATUS_BAR_BOX = (384, 0, 584, 30)  # x0, dy0, x1, dy1 relative to a status row
SIDE_PANEL = (586, 26, 800, 600)
CHAT_BOX = (590, 286, 798, 448)
CHAT_STOP = (677, 451, 743, 474)
ROOM_TITLE = (90, 4, 472, 24)


def felt():
    """A felt cloth: a flat green with a soft light in the middle and a faint weave."""
    img = Image.new("RGB", (FELT_RIGHT, BOARD_H), FELT)
    light = Image.new("L", (FELT_RIGHT, BOARD_H), 0)
    ImageDraw.Draw(light).ellipse([60, 80, 560, 520], fill=60)
    light = light.filter(ImageFilter.GaussianBlur(120))
    img.paste((44, 120, 80), (0, 0), light)
    dark = Image.new("L", (FELT_RIGHT, BOARD_H), 0)
    d = ImageDraw.Draw(dark)
    for i in range(0, 40):
        d.rectangle([i, i, FELT_RIGHT - 1 - i, BOARD_H - 1 - i], outline=int(90 * (1 - i / 40)))
    img.paste(FELT_DARK, (0, 0), dark)
    rng = random.Random(8)
    px = img.load()
    for y in range(0, BOARD_H, 2):
        for x in range(0, FELT_RIGHT, 2):
            n = rng.randint(-3, 3)
            r, g, b = px[x, y]
            px[x, y] = (r, g + n, b)
    return img


def draw_status_bar(d, top):
    x0, dy0, x1, dy1 = STATUS_BAR_BOX
    d.rounded_rectangle([x0, top + dy0, x1, top + dy1], radius=6, fill=STATUS_BAR,
                        outline=(60, 110, 80))
    f = font(11)
    for label, x in (("점수", 386), ("고", 452), ("흔", 488), ("뻑", 538)):
        d.text((x + 1, top + 9), label, font=f, fill=(0, 0, 0))
        d.text((x, top + 8), label, font=f, fill=GOLD)


def draw_side_panel(img):
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = SIDE_PANEL
    img.paste(vertical_gradient(x1 - x0, y1 - y0, (34, 38, 46), (22, 24, 30)), (x0, y0))
    d.rectangle([x0, y0, x1 - 1, y1 - 1], outline=(90, 70, 40), width=2)
    for top in (28, 478):
        d.rectangle([589, top, 697, top + 120], fill=PANEL_DARK, outline=(70, 60, 40))
        # The name line is black with a gold shadow: it sits on a parchment plate.
        d.rounded_rectangle([589, top + 37, 696, top + 54], radius=3, fill=(226, 206, 160))
        d.rectangle([697, top, 798, top + 120], fill=(14, 16, 20), outline=(120, 96, 50))
    d.rectangle([588, 160, 798, 278], fill=(28, 30, 36), outline=(90, 70, 40))
    d.text((693, 219), "미션 대기", font=font(12), fill=(90, 90, 96), anchor="mm")
    cx0, cy0, cx1, cy1 = CHAT_BOX
    d.rectangle([cx0, cy0, cx1, cy1], fill=(10, 12, 16), outline=(100, 84, 50))


def draw_web_column(img):
    d = ImageDraw.Draw(img)
    img.paste(vertical_gradient(200, BOARD_H, (60, 36, 24), (40, 24, 16)), (800, 0))
    d.text((900, 14), "벨모라맞고", font=font(13), fill=GOLD, anchor="mm")
    for box in ((800, 27, 999, 478), (800, 477, 999, 599)):
        d.rectangle(box, outline=GOLD, width=1)
        d.rectangle([box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1], fill=(246, 240, 226))
    d.text((900, 250), "랭킹", font=font(14), fill=(180, 170, 150), anchor="mm")
    d.text((900, 538), "알림판", font=font(14), fill=(180, 170, 150), anchor="mm")


def draw_room_title(d):
    d.rounded_rectangle(ROOM_TITLE, radius=8, fill=(14, 44, 30), outline=(70, 130, 90))
    d.rounded_rectangle([688, 2, 794, 25], radius=7, fill=(14, 44, 30), outline=(70, 130, 90))


def draw_table_marks(d):
    """Faint outlines where the piles and the floor lie, so the table reads as laid out."""
    line = (40, 112, 74)
    for top in (30, 479):
        d.rounded_rectangle([2, top, 382, top + 117], radius=8, outline=line, width=2)
    d.ellipse([80, 160, 520, 440], outline=line, width=2)
    d.rounded_rectangle([250, 247, 302, 318], radius=5, outline=(60, 140, 96), width=2)


def draw_chat_stop(d):
    x0, y0, x1, y1 = CHAT_STOP
    d.rounded_rectangle([x0, y0, x1 - 1, y1 - 1], radius=5, fill=(70, 40, 30),
                        outline=GOLD)
    d.text(((x0 + x1) // 2, (y0 + y1) // 2), "채팅정지", font=font(11), fill=CREAM,
           anchor="mm")


def board():
    img = Image.new("RGB", (BOARD_W, BOARD_H), FELT)
    img.paste(felt(), (0, 0))
    d = ImageDraw.Draw(img)
    draw_table_marks(d)
    draw_room_title(d)
    for top in STATUS_ROWS:
        draw_status_bar(d, top)
    draw_side_panel(img)
    draw_chat_stop(d)
    draw_web_column(img)
    d.line([(800, 0), (800, 599)], fill=(20, 12, 8), width=2)
    return img


def with_buttons_at_rest(board_img, buttons):
    """The board with each (two-state picture, x, y) button's normal (left) half laid on it."""
    img = board_img.copy()
    for picture, x, y in buttons:
        w, h = picture.width // 2, picture.height
        img.paste(picture.crop((0, 0, w, h)), (x, y))
    return img


def loading(card_faces, card_back):
    """The loading picture: the title over a fan of cards."""
    img = vertical_gradient(BOARD_W, BOARD_H, (20, 60, 40), (8, 24, 16))
    glow = Image.new("L", img.size, 0)
    ImageDraw.Draw(glow).ellipse([200, 40, 800, 560], fill=110)
    img.paste((60, 140, 90), (0, 0), glow.filter(ImageFilter.GaussianBlur(140)))
    fan = [0, 8, 28, 40, 44, 20, 32, 4]
    for i, card in enumerate(fan):
        face = card_faces[card].resize((108, 165), Image.LANCZOS).convert("RGBA")
        angle = (i - (len(fan) - 1) / 2) * 9
        rotated = face.rotate(-angle, expand=True, resample=Image.BICUBIC)
        cx = 500 + math.sin(math.radians(angle)) * 330
        cy = 390 - math.cos(math.radians(angle)) * 120 + 40
        shadow = Image.new("RGBA", rotated.size, (0, 0, 0, 0))
        shadow.paste((0, 0, 0, 110), (0, 0), rotated.getchannel("A"))
        shadow = shadow.filter(ImageFilter.GaussianBlur(5))
        img.paste(shadow, (int(cx - rotated.width / 2 + 6), int(cy - rotated.height / 2 + 8)),
                  shadow)
        img.paste(rotated, (int(cx - rotated.width / 2), int(cy - rotated.height / 2)), rotated)
    d = ImageDraw.Draw(img)
    title = font(84)
    d.text((504, 118), "벨모라맞고", font=title, fill=(0, 0, 0), anchor="mm")
    d.text((500, 112), "벨모라맞고", font=title, fill=YELLOW, anchor="mm", stroke_width=3,
           stroke_fill=DEEP_RED)
    d.text((500, 190), "둘이 치는 화투 한 판", font=font(26, bold=False), fill=CREAM,
           anchor="mm")
    d.rounded_rectangle([380, 540, 620, 556], radius=8, fill=(10, 30, 20), outline=GOLD)
    d.rounded_rectangle([383, 543, 540, 553], radius=5, fill=YELLOW)
    d.text((500, 575), "로딩중...", font=font(15), fill=CREAM, anchor="mm")
    return img


MIX_AT = (208, 215)
MIX_W, MIX_H = 136, 135


def mix_sprite(board_img, card_back):
    """Two frames of a shuffling deck, each over the board where the sprite is drawn."""
    base = board_img.crop((MIX_AT[0], MIX_AT[1], MIX_AT[0] + MIX_W, MIX_AT[1] + MIX_H))
    sheet = Image.new("RGB", (MIX_W * 2, MIX_H))
    back = card_back.resize((54, 82), Image.LANCZOS).convert("RGBA")
    for frame, spread in enumerate((1, -1)):
        f = base.copy()
        for i in range(6):
            angle = spread * (i - 2.5) * 7
            r = back.rotate(angle, expand=True, resample=Image.BICUBIC)
            dx = spread * (i - 2.5) * 7
            f.paste(r, (int(68 + dx - r.width / 2), int(66 - r.height / 2 + (i % 2) * 3)), r)
        sheet.paste(f, (frame * MIX_W, 0))
    # The second frame is read from one pixel left of its cell: give that column the frame's edge.
    sheet.paste(sheet.crop((MIX_W, 0, MIX_W + 1, MIX_H)), (MIX_W - 1, 0))
    return sheet


def status_background(board_img, row):
    return board_img.getpixel((470, STATUS_ROWS[row] + 14))
