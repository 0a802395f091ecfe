"""Contact sheets of the shipped pack, for looking at it: the cards at their size and at twice
their size, every other picture at its real size, and a mock board laid out as in a hand.

Usage: contact_sheet.py IMAGES_DIR OUT_DIR
"""

import os
import sys

from PIL import Image, ImageDraw

from common import MAGENTA, font

BACKDROP = (60, 64, 70)


def label(d, x, y, text, size=12, fill=(235, 235, 235)):
    d.text((x, y), text, font=font(size, bold=False), fill=fill)


def list_cell(images, file, n, w, h):
    sheet = Image.open(os.path.join(images, file)).convert("RGB")
    return sheet.crop(((n - 1) * w, 0, n * w, h))


def overlay(face, mark):
    out = face.copy()
    pm, po = mark.load(), out.load()
    for y in range(mark.height):
        for x in range(mark.width):
            if pm[x, y] != MAGENTA:
                po[x, y] = pm[x, y]
    return out


def cards_page(images, out):
    cols = 12
    page = Image.new("RGB", (cols * 84 + 20, 60 + 5 * 190 + 20), BACKDROP)
    d = ImageDraw.Draw(page)
    label(d, 10, 10, "임리_화투 (list_hwatu.png): pictures 1..60 at 36x55 and twice the size", 16)
    for i in range(60):
        cell = list_cell(images, "list_hwatu.png", i + 1, 36, 55)
        x, y = 10 + (i % cols) * 84, 50 + (i // cols) * 190
        page.paste(cell, (x, y))
        page.paste(cell.resize((72, 110), Image.NEAREST), (x, y + 62))
        label(d, x, y + 174, str(i + 1), 11)
    page.save(os.path.join(out, "cards.png"))


def pictures_page(images, out):
    names = sorted(n for n in os.listdir(images)
                   if n.endswith((".gif", ".jpg", ".png")) and n != "list_hwatu.png")
    big = [n for n in names if n in ("img_groom.jpg", "img_load.jpg")]
    small = [n for n in names if n not in big]
    width = 1100
    x, y, row_h = 10, 40, 0
    placed = []
    for n in small:
        im = Image.open(os.path.join(images, n)).convert("RGB")
        if x + im.width > width - 10:
            x, y, row_h = 10, y + row_h + 30, 0
        placed.append((n, im, x, y))
        x += im.width + 20
        row_h = max(row_h, im.height)
    page = Image.new("RGB", (width, y + row_h + 40), BACKDROP)
    d = ImageDraw.Draw(page)
    label(d, 10, 10, "Every other picture at its real size", 16)
    for n, im, px, py in placed:
        page.paste(im, (px, py))
        label(d, px, py + im.height + 3, f"{n} {im.width}x{im.height}", 11)
    page.save(os.path.join(out, "pictures.png"))
    for n in big:
        Image.open(os.path.join(images, n)).convert("RGB").save(
            os.path.join(out, n.rsplit(".", 1)[0] + ".png"))


def shadow_text(d, x, y, text, fore, shadow, size=9, bold=True):
    f = font(int(size * 4 / 3), bold)
    d.text((x + 1, y + 1), text, font=f, fill=shadow)
    d.text((x, y), text, font=f, fill=fore)


def keyed_paste(page, im, x, y):
    rgb = im.convert("RGB")
    alpha = Image.new("L", im.size, 255)
    px, pa = rgb.load(), alpha.load()
    for yy in range(im.height):
        for xx in range(im.width):
            if px[xx, yy] == MAGENTA:
                pa[xx, yy] = 0
    page.paste(rgb, (x, y), alpha)


def mock_board(images, out):
    def face(n):
        return list_cell(images, "list_hwatu.png", n, 36, 55)

    page = Image.open(os.path.join(images, "img_groom.jpg")).convert("RGB")
    d = ImageDraw.Draw(page)
    shadow_text(d, 97, 7, "[초보방] 점당 100원 / 서비스피 1장", (255, 255, 255), (0, 84, 166), 9)
    floor = {227: (175, [1, 2]), 316: (175, [21]), 187: (268, [33]), 339: (268, [45, 46, 47]),
             217: (359, [36]), 307: (359, [13]), 137: (175, [29]), 407: (175, [40])}
    for x, (y, stack) in floor.items():
        for i, c in enumerate(stack):
            pic = face(c + 1)
            if len(stack) == 3:
                pic = overlay(pic, face(58))
            page.paste(pic, (x + 8 * i, y + 6 * i))
    for i in range(8):
        page.paste(face(49), (258 + i // 3, 255 + i // 3))
    user_hand = [0, 4, 8, 16, 24, 28, 32, 41, 44, 48]
    for k, c in enumerate(user_hand):
        x = 389 + 39 * (k % 5)
        y = 481 if k < 5 else 539
        pic = face(c + 1 if c < 48 else c + 4)
        if k in (1, 4):
            pic = overlay(pic, face(51))
        if k == 2:
            pic = overlay(pic, face(60))
        page.paste(pic, (x, y))
    for k in range(10):
        page.paste(face(49), (399 + 17 * (k % 5), 52 if k < 5 else 77))
    rows = {1: [8, 28, 40], 2: [12, 20, 36, 45], 3: [5, 9, 17, 21, 25, 37],
            4: [3, 6, 10, 14, 19, 22, 26, 30, 35, 41, 47]}
    spacing = {1: 12, 2: 18, 3: 15, 4: 15}
    pos_user = {1: (4, 540), 2: (95, 482), 3: (95, 540), 4: (245, 540)}
    pos_comp = {1: (4, 91), 2: (95, 33), 3: (95, 91), 4: (245, 91)}
    for kind, cards_ in rows.items():
        for i, c in enumerate(cards_):
            x, y = pos_user[kind]
            page.paste(face(c + 1), (x + spacing[kind] * i, y))
        for i, c in enumerate(reversed(cards_[:4])):
            x, y = pos_comp[kind]
            page.paste(face(c + 1 if c < 48 else c + 4), (x + spacing[kind] * i, y))
    digits = Image.open(os.path.join(images, "num_state.gif")).convert("RGB")
    score = Image.open(os.path.join(images, "num_current.gif")).convert("RGB")
    for y in (126, 454):
        page.paste(score.crop((10, 0, 20, 14)), (418, y))
        page.paste(score.crop((20, 0, 30, 14)), (429, y))
        page.paste(digits.crop((20, 0, 30, 14)), (466, y))
        page.paste(digits.crop((10, 0, 20, 14)), (502, y))
        page.paste(digits.crop((10, 0, 20, 14)), (552, y))
    avatars = Image.open(os.path.join(images, "img_Avatas.gif")).convert("RGB")
    keyed_paste(page, avatars.crop((100, 0, 200, 120)), 698, 478)
    keyed_paste(page, avatars.crop((300, 240, 400, 360)), 698, 28)
    for top, name, money, win in ((68, "고급박스양", "100만점", "-7천점"),
                                  (518, "벨모라손님", "10만점", "7천점")):
        shadow_text(d, 590, top, name, (0, 0, 0), (210, 160, 69))
        shadow_text(d, 590, top + 44, money, (255, 255, 0), (0, 0, 0))
        shadow_text(d, 590, top + 65, win, (0, 255, 255), (0, 0, 0))
    shadow_text(d, 590, 541, "벨모라지수: 120", (0, 255, 0), (0, 0, 0))
    page.paste(Image.open(os.path.join(images, "img_rank.gif")).convert("RGB")
               .crop((28 * 3, 22 * 2, 28 * 4, 22 * 3)), (618, 485))
    page.paste(Image.open(os.path.join(images, "img_preg.gif")).convert("RGB"), (650, 485))
    sun = Image.open(os.path.join(images, "img_Sun.gif")).convert("RGB")
    page.paste(sun, (593, 485))
    mission = Image.open(os.path.join(images, "img_Mission.gif")).convert("RGB")
    page.paste(mission.crop((840, 0, 1050, 115)), (588, 162))
    for i, c in enumerate([21, 33, 37]):
        page.paste(face(c + 1), (588 + 25 + 28 * i, 162 + 16))
    page.paste(Image.open(os.path.join(images, "num_Mission_BeSu.gif")).convert("RGB")
               .crop((0, 0, 55, 55)), (588 + 121, 162 + 18))
    shadow_text(d, 588 + 44, 162 + 84, "승리시 [2배] 획득~", (0, 0, 0), (210, 160, 69))
    for i, line in enumerate(["- 게임을 시작합니다", "- 벨모라손님님 선입니다",
                              "- 미션명: 청단을 성공하라", "- 쪽! 피 한 장 가져옵니다"]):
        d.text((596, 292 + 16 * i), line, font=font(12, False), fill=(255, 255, 0))
    page.save(os.path.join(out, "mock-board.png"))

    panels = Image.open(os.path.join(images, "img_groom.jpg")).convert("RGB")
    gostop = Image.open(os.path.join(images, "pop_Window_GoStop.gif")).convert("RGB")
    go = Image.open(os.path.join(images, "btn_GoStopMenu_Go.gif")).convert("RGB")
    stop = Image.open(os.path.join(images, "btn_GoStopMenu_Stop.gif")).convert("RGB")
    gostop.paste(go.crop((0, 0, 94, 59)), (12, 40))
    gostop.paste(stop.crop((94, 0, 188, 59)), (114, 40))
    gd = ImageDraw.Draw(gostop)
    shadow_text(gd, 20, 126, "<7,000원> 획득가능", (255, 255, 255), (0, 0, 0))
    panels.paste(gostop, (189, 228))
    result = Image.open(os.path.join(images, "datResult.jpg")).convert("RGB")
    rd = ImageDraw.Draw(result)
    shadow_text(rd, 95, 22, "벨모라손님님 승리~", (255, 255, 255), (0, 0, 0), 12)
    shadow_text(rd, 95, 51, "7000점", (255, 255, 0), (0, 0, 0), 12)
    shadow_text(rd, 95, 90, "7 x 100점", (255, 128, 0), (0, 0, 0), 12)
    shadow_text(rd, 86, 134, "고급박스양 = -7000점", (192, 192, 192), (0, 0, 0), 10)
    result.paste(Image.open(os.path.join(images, "btn_CaptureOK.gif")).convert("RGB")
                 .crop((0, 0, 99, 40)), (94, 164))
    result.paste(Image.open(os.path.join(images, "btn_ResultOK.gif")).convert("RGB")
                 .crop((0, 0, 99, 40)), (198, 164))
    keyed_paste(result, Image.open(os.path.join(images, "datMS.gif")).convert("RGB"), 10, 84)
    page2 = panels.copy()
    page2.paste(Image.open(os.path.join(images, "btn_GameStart.gif")).convert("RGB")
                .crop((0, 0, 179, 55)), (229, 366))
    page2.paste(Image.open(os.path.join(images, "btn_Item.gif")).convert("RGB")
                .crop((0, 0, 149, 56)), (421, 366))
    page2.paste(result, (40, 206 - 170))
    keyed_paste(page2, Image.open(os.path.join(images, "eft_GO3.gif")).convert("RGB"), 560, 440)
    page2.save(os.path.join(out, "mock-panels.png"))


def main():
    images, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    cards_page(images, out)
    pictures_page(images, out)
    mock_board(images, out)


if __name__ == "__main__":
    main()
