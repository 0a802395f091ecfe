"""Draws every picture of the game into a staging folder as PNG, with a list of what to write.

Usage: make_pictures.py STAGING_DIR MANIFEST_PATH

Each staged picture is RGB (or a palette of at most 256 colours for GIF targets, with the magenta
key kept exact); scripts/make-pictures.sh turns them into the GIF, JPEG and PNG files the game
reads. The manifest of the pack is written from the same table, so it cannot drift from it.
"""

import sys

from PIL import Image, ImageChops

import board
import cards
import ui
from common import MAGENTA

# The board's menu buttons: file, x, style, label, text size; all at y MENU_Y, MENU_W x MENU_H.
MENU_Y, MENU_W, MENU_H = 4, 31, 20
MENU_BUTTONS = (("btn_GameMenu_Option.gif", 693, "dark", "옵션", 9),
                ("btn_GameMenu_Min.gif", 726, "dark", "_", 12),
                ("btn_GameMenu_Exit2.gif", 759, "red", "X", 11))


def crop(img, x, y, w, h):
    return img.crop((x, y, x + w, y + h))


def build():
    faces = cards.hwatu_list()
    back = faces[48]
    # The menu buttons lie on the board at rest from the start; their two-state pictures are cut
    # from the bare board, so that pressing and releasing one lands on the same ground.
    bare_board = board.board()
    menu_buttons = [(name, x, ui.two_state(crop(bare_board, x, MENU_Y, MENU_W, MENU_H), MENU_W,
                                           MENU_H, style, label, size, 4))
                    for name, x, style, label, size in MENU_BUTTONS]
    board_img = board.with_buttons_at_rest(bare_board,
                                           [(picture, x, MENU_Y) for _, x, picture in menu_buttons])
    status_bg = board.status_background(board_img, 1)
    out = []

    def add(name, image, shows, drawn_by):
        out.append((name, image, shows, drawn_by))

    add("list_hwatu.png", cards.strip(faces, 36, 55),
        "card image list `임리_화투`, 60 cells of 36x55: faces of cards 0..47 (1..48), back (49), "
        "bomb placeholder (50), playable mark (51, overlay), bonus cards 48..52 (52..56), ppeok "
        "marks computer/user (57, 58), bomb mark (59), shake mark (60); magenta = transparent",
        "board_drawing.cpp (faces, hints, placeholder), captured_pile.cpp (ppeok marks), "
        "hand_start.cpp (back), panels and mission panel (faces)")
    add("list_timeout.png", cards.strip(cards.timeout_digits(), 40, 52),
        "image list `임리_타임아웃`, digits 1..5 in red discs, cells 40x52, magenta around",
        "computer_decisions.cpp: the time-out picture of the user's last five seconds")
    add("list_bomb.png", cards.strip(cards.bomb_frames(), 36, 55),
        "image list `폭탄팡`, four burst frames 36x55, magenta around",
        "computer_decisions.cpp: the bomb placeholder's burst")
    add("img_groom.jpg", board_img,
        "the board: felt table 0..800 with pile and floor outlines, room-title strip, two status "
        "bars (score/고/흔/뻑 digits on flat dark bars at y 126 and 454), side panel "
        "(characters, text lines, mission panel place, chat box 590,286-798,448, chat-stop "
        "button 677,451), the options, minimise and exit buttons at rest at y 4, framed web "
        "panels 801,28 and 801,478",
        "픽쳐_게임판 background; every erase copies from it (board_drawing.cpp, side_panel.cpp)")
    add("img_load.jpg", board.loading(faces, back), "loading picture, title over a fan of cards",
        "loading window, whole window 1000x600")
    add("mix.jpg", board.mix_sprite(board_img, back),
        "shuffle sprite: two 136x135 frames of a shuffling deck over the board at (208, 215)",
        "hand_start.cpp: tmrMix, left frame at x 0, right frame from x 135")
    add("num_state.gif", ui.digit_strip(status_bg, (255, 255, 255), 11, True),
        "status digits 0..9, 10x14 each, digit d at x 10d, on the status bar colour",
        "board_drawing.cpp: Go, shake and ppeok counts at x 466/502/552, y 126 and 454")
    add("num_current.gif", ui.digit_strip(status_bg, (255, 214, 64), 12, True),
        "score digits 0..9, 10x14 each, on the status bar colour",
        "board_drawing.cpp: score units x 429, tens x 418, y 126 and 454")

    def board_button(name, x, y, w, h, style, label, size, shows, radius=6, sub=None):
        add(name, ui.two_state(crop(board_img, x, y, w, h), w, h, style, label, size, radius,
                               sub), shows + f", normal | pressed, {w}x{h} each",
            f"board_buttons.cpp / side_panel.cpp at ({x}, {y})")

    board_button("btn_GameStart.gif", 229, 366, 179, 55, "red", "게임시작", 22,
                 "start button", radius=12)
    board_button("btn_Item.gif", 421, 366, 149, 56, "gold", "아이템", 20, "item button",
                 radius=12)
    for (name, x, picture), shows in zip(menu_buttons, ("options", "minimise", "exit")):
        add(name, picture, f"{shows} button, normal | pressed, {MENU_W}x{MENU_H} each; the "
            "normal half is also on the board", f"board_buttons.cpp at ({x}, {MENU_Y})")

    go_bg = ui.panel_gostop()
    add("pop_Window_GoStop.gif", go_bg, "Go/Stop question panel 223x148; buttons at (12, 40) "
        "and (114, 40), amount line in the dark band at (20, 126)",
        "picGostop background (game_window.cpp), go_stop_panel.cpp")
    add("btn_GoStopMenu_Go.gif", ui.two_state(crop(go_bg, 12, 40, 94, 59), 94, 59, "red", "고",
                                              26, 10), "Go button, 94x59 normal | pressed",
        "go_stop_panel.cpp / player_input.cpp at (12, 40) of picGostop")
    add("btn_GoStopMenu_Stop.gif", ui.two_state(crop(go_bg, 114, 40, 94, 59), 94, 59, "blue",
                                                "스톱", 24, 10),
        "Stop button, 94x59 normal | pressed",
        "go_stop_panel.cpp / player_input.cpp at (114, 40) of picGostop")
    guk = ui.panel_gukjin()
    add("pop_Window_GukJin.gif", guk, "September-animal question panel 223x148, Yes/No wells "
        "at (28, 96) and (123, 96)", "picGuja background (game_window.cpp)")
    add("btn_GukJin_Yes.gif", ui.two_state(crop(guk, 28, 96, 75, 34), 75, 34, "red", "예", 15, 8),
        "Yes button, 75x34 normal | pressed", "player_input.cpp at (28, 96) of picGuja/picWave")
    add("btn_GukJin_No.gif", ui.two_state(crop(guk, 123, 96, 75, 34), 75, 34, "dark", "아니오",
                                          14, 8),
        "No button, 75x34 normal | pressed", "player_input.cpp at (123, 96) of picGuja/picWave")
    add("pop_Window_Wave.gif", ui.panel_wave(), "shake question panel 223x148: three card "
        "places at (69 + 51k, 11), Yes/No wells", "picWave background (game_window.cpp)")
    add("pop_Window_Chong.gif", ui.panel_notice(16), "chongtong notice panel 223x148: name band "
        "at (28, 24), four card places at (16 + 51k, 66)", "player_input.cpp, picCommon")
    add("pop_Window_WaveOK.gif", ui.panel_notice(43), "shake notice panel 223x148: name band, "
        "three card places at (43 + 51k, 66)", "player_input.cpp, picCommon")
    add("pop_Window_Select.gif", ui.panel_select(), "two-card choice panel 163x126: card places "
        "at (32, 16) and (93, 16)", "picSelect background (game_window.cpp)")

    for name, drawn in (("datResult.jpg", False), ("datDraw.jpg", True)):
        add(name, ui.result_picture(drawn),
            ("draw" if drawn else "win") + " result picture 506x208: text lines at x 86..300, "
            "button well at (94..297, 164), web panel frame at (306, 2) 198x204, badge disc at "
            "(12, 12)", "settlement.cpp: picResult picture")
    result_bg = ui.result_picture(False)
    add("btn_CaptureOK.gif", ui.two_state(crop(result_bg, 94, 164, 99, 40), 99, 40, "blue",
                                          "화면캡쳐", 14, 8),
        "capture button, 99x40 normal | pressed", "player_input.cpp at (94, 164) of picResult")
    add("btn_ResultOK.gif", ui.two_state(crop(result_bg, 198, 164, 99, 40), 99, 40, "gold",
                                         "확인", 16, 8),
        "result OK button, 99x40 normal | pressed", "player_input.cpp at (198, 164) of picResult")
    for code, name in (("S", "datMS.gif"), ("F", "datMF.gif"), ("N", "datMN.gif")):
        add(name, ui.mission_badge(code, crop(result_bg, 10, 84, 70, 60)),
            {"S": "mission success", "F": "mission failed",
             "N": "contest application (opens the contest page)"}[code]
            + " badge 70x60 on the result picture's own background",
            f"imgResult({'SFN'.index(code)}) at (10, 84) of the result picture (game_window.cpp)")

    add("img_Mission.gif", ui.mission_sheet(board_img),
        "mission panel: five 210x115 frames side by side of the panel sliding in over the "
        "board; the last frame is the full panel (cards at y 16, badge at (121, 18), text at "
        "(44, 84))", "mission_play.cpp: 픽쳐_미션수행, frame k at x 210k")
    badges = ui.multiplier_badges()
    sheet = Image.new("RGBA", (55 * len(badges), 55))
    for i, b in enumerate(badges):
        cell = Image.new("RGBA", (55, 55), (240, 222, 176, 255))
        cell.alpha_composite(b.result().convert("RGBA"))
        sheet.paste(cell, (55 * i, 0))
    add("num_Mission_BeSu.gif", sheet.convert("RGB"),
        "mission multiplier badges x2..x5, 55x55 tiles, tile m-2 at x 55(m-2)",
        "mission_play.cpp at (121, 18) of the mission panel")

    add("img_Avatas.gif", ui.avatar_sheet(),
        "characters, 100x120 cells, column = character 0..4; rows: user male (y 0), user "
        "female (y 120), computer opponents 0..4 (y 240); magenta = transparent",
        "side_panel.cpp at (698, 28) and (698, 478); options window preview")
    add("img_rank.gif", ui.rank_sheet(), "rank badges: eight columns of ten rows of 28x22 icons",
        "side_panel.cpp at (618, 485)")
    add("img_prem.gif", ui.membership(crop(board_img, 650, 485, 41, 22), True),
        "premium member marker 41x22", "side_panel.cpp at (650, 485)")
    add("img_preg.gif", ui.membership(crop(board_img, 650, 485, 41, 22), False),
        "regular member marker 41x22", "side_panel.cpp at (650, 485)")
    add("img_Sun.gif", ui.seat_mark(crop(board_img, 593, 34, 21, 22)), "side mark (sun) 21x22",
        "side_panel.cpp at (593, 34) and (593, 485)")
    add("whatoo.gif", ui.logo(), "game logo 200x80 (화투 / 벨모라맞고)",
        "in the picture table (index 20); no drawing call yet")
    for n in range(1, 10):
        add(f"eft_GO{n}.gif", ui.go_effect(n),
            f"Go effect of the {n}th Go, 200x132, magenta = transparent",
            "go_stop.cpp: 컨톨_효과 at (192, 233)")
    add("icon_game.png", ui.game_icon(cards.month_card(0).image, cards.month_card(28).image),
        "the program's icon 256x256: the January and August brights over a felt tile, "
        "transparent corners", "game_app.cpp: the windows' icon where the desktop has none")
    login = ui.login_window()
    add("pop_Window_Login.gif", login, "login window 350x354: title bar, banner frame at "
        "(11, 42) 328x62, name box (100, 198) and password box (100, 224), 128x20 each, "
        "button places", "login.cpp: frmNet background")
    add("btn_WaitMenu_Exit.gif", ui.two_state(crop(login, 302, 4, 40, 24), 40, 24, "red", "X",
                                              12, 5),
        "login close button, 40x24 normal | pressed", "login.cpp at (302, 4)")
    for name, x, label, style in (("btn_LoginMember.gif", 28, "회원가입", "green"),
                                  ("btn_LoginLoss.gif", 129, "정보찾기", "blue"),
                                  ("btn_LoginHome.gif", 230, "홈페이지", "dark")):
        add(name, ui.two_state(crop(login, x, 265, 95, 49), 95, 49, style, label, 14, 8),
            f"login window button {label}, 95x49 normal | pressed", f"login.cpp at ({x}, 265)")
    add("btn_LoginOK.gif", ui.two_state(crop(login, 236, 196, 57, 49), 57, 49, "gold", "로그인",
                                        12, 8),
        "login button, 57x49 normal | pressed", "login.cpp at (236, 196)")
    return out


def palette_for_gif(image):
    """At most 256 colours with magenta, when present, kept exact."""
    rgb = image.convert("RGB")
    r, g, b = rgb.split()
    mask = ImageChops.multiply(ImageChops.multiply(r.point(lambda v: 255 if v == 255 else 0),
                                                   g.point(lambda v: 255 if v == 0 else 0)),
                               b.point(lambda v: 255 if v == 255 else 0))
    q = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    palette = q.getpalette()[:255 * 3] + list(MAGENTA)
    q.putpalette(palette)
    q.paste(255, (0, 0), mask)
    return q


def main():
    staging, manifest = sys.argv[1], sys.argv[2]
    rows = []
    for name, image, shows, drawn_by in build():
        stem = name.rsplit(".", 1)[0]
        if name.endswith(".gif"):
            palette_for_gif(image).save(f"{staging}/{stem}.gif.png")
        else:
            # Only a PNG keeps transparency, and only where the picture has it.
            mode = "RGBA" if image.mode == "RGBA" and name.endswith(".png") else "RGB"
            image.convert(mode).save(f"{staging}/{stem}.{name.rsplit('.', 1)[1]}.png")
        rows.append((name, image.size, shows, drawn_by))
    with open(manifest, "w", encoding="utf-8") as f:
        f.write("# Picture pack\n\nEvery picture the game reads from `images/`. Generated by "
                "`scripts/make-pictures.sh` from `resources/art/`; do not edit by hand.\n"
                "Magenta RGB(255, 0, 255) is the transparent colour wherever the game draws with "
                "a key colour. Buttons hold the normal state in the left half and the pressed "
                "state in the right half.\n\n"
                "| File | Size | Shows | Drawn by |\n|---|---|---|---|\n")
        for name, (w, h), shows, drawn_by in rows:
            f.write(f"| {name} | {w}x{h} | {shows} | {drawn_by} |\n")


if __name__ == "__main__":
    main()
