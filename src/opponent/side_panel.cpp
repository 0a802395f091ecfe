/*
 * Draws the board's side column and fixed pieces onto the board picture, each piece first calling
 * Board_Repaint on its rectangle. Panel_DrawPlayer picks the user's or the computer's rows by
 * matching the player's name to the account name. It then draws the character, name, the user's
 * rank badge, balance, index line and any non-zero winnings. Board_DrawButtons restores the fixed
 * buttons and markers and copies the board background into the mission picture, and
 * Board_DrawRoomTitle draws an outlined title; these three draw only while game.Presenting is set.
 */
#include "opponent/side_panel.h"

#include <cstddef>
#include <string>

#include "opponent/board_drawing.h"
#include "opponent/board_geometry.h"
#include "scoring/bcals/bcals.h"
#include "scoring/bcals/money_unit_text.h"
#include "scoring/bcals/room_title.h"

namespace matgo {

namespace {

constexpr Colour kTitleOutline = Rgb(0, 84, 166);

// Each text line is a 106 x 12 strip at x 590, repainted by writeLine before its shadowed text is
// drawn.
constexpr int kLineWidth = 106;
constexpr int kLineHeight = 12;
constexpr int kLineX = 590;
constexpr int kCharacterX = kUserCharacterAt.left;
// The computer's picture comes from avatar sheet row 2; the user's comes from row 0 when
// VoiceFolder is "M", otherwise from row 1.
constexpr int kComputerAvatarRow = 2 * kCharacterHeight;

// Rows of one side of the panel: character picture, name, balance and winnings lines.
struct PanelRows {
    int character;
    int name;
    int balance;
    int winnings;
};
constexpr PanelRows kUserRows{kUserCharacterAt.top, 518, 562, 583};
constexpr PanelRows kComputerRows{28, 68, 112, 133};
constexpr int kIndexLineY = 541;

// The rank badge: icon n of a sheet of 28 x 22 icons, eight to a row, where n is the number of
// whole steps of 2,000,000 the user's balance has reached, up to the sheet's last icon.
constexpr std::string_view kRankSheet = "img_rank.gif";
constexpr Rect kRankBadge{618, 485, 28, 22};
constexpr int kRankColumns = 8;
constexpr int kRankIcons = 80;
constexpr std::string_view kRankStep = "2000000";

constexpr Rect kSideMarks[] = {{593, 34, 21, 22}, {593, 485, 21, 22}};
constexpr std::string_view kSideMark = "img_Sun.gif";
constexpr Rect kMembershipMarker{650, 485, 41, 22};
constexpr Rect kMissionPanelOnBoard{588, 162, 210, 115};

constexpr Rect kRoomTitleStrip{97, 7, 368, 13};
constexpr Point kRoomTitleAt{96, 7};

PictureControl& board(Game& game) {
    return game.window.픽쳐_게임판;
}

void writeLine(Game& game, int y, std::string_view text, Colour fore, Colour shadow) {
    Board_Repaint(game, {kLineX, y, kLineWidth, kLineHeight});
    Draw_ShadowText(board(game), text, fore, shadow, 1, kLineX, y, true);
}

// Draws the normal (left) half of a two-state button picture over its repainted place.
void drawButton(Game& game, std::string_view picture, Rect at) {
    Board_Repaint(game, at);
    board(game).canvas->drawPicture(picture, {0, 0, at.width, at.height}, at);
}

// Compares strings with BCals, so the balance is never converted to an int: "4500000" passes
// 2000000 and 4000000 but not 6000000, giving icon 2. A balance below 2000000 gives 0, and the
// count stops at icon 79.
int rankIcon(const std::string& money) {
    int icon = 0;
    std::string threshold(kRankStep);
    while (icon + 1 < kRankIcons && BCals_Compare(money, threshold) >= 0) {
        ++icon;
        threshold = BCals_Add(threshold, kRankStep);
    }
    return icon;
}

void drawCharacter(Game& game, const PlayerState& player, bool user, int top) {
    const Rect cell{kCharacterX, top, kCharacterWidth, kCharacterHeight};
    Board_Repaint(game, cell);
    const int row = !user ? kComputerAvatarRow : player.VoiceFolder == "M" ? 0 : kCharacterHeight;
    board(game).canvas->drawPicture(
        kAvatarSheet, {player.Avatar * kCharacterWidth, row, kCharacterWidth, kCharacterHeight},
        cell, kMagenta);
}

void drawRankBadge(Game& game) {
    const int icon = rankIcon(game.Players[kUser].Money);
    Board_Repaint(game, kRankBadge);
    // Icon 10 sits in column 10 % 8 = 2 and row 10 / 8 = 1, so its source is at (56, 22).
    board(game).canvas->drawPicture(
        kRankSheet,
        {(icon % kRankColumns) * kRankBadge.width, (icon / kRankColumns) * kRankBadge.height,
         kRankBadge.width, kRankBadge.height},
        kRankBadge);
}

}  // namespace

void Panel_DrawPlayer(Game& game, int player) {
    PlayerState& state = game.Players[static_cast<std::size_t>(player)];
    // A player with no name is not drawn, and its winnings are left as they are.
    if (state.Name.empty()) {
        return;
    }
    if (!game.Presenting) {
        if (state.Winnings.empty()) {
            state.Winnings = std::string("0");
        }
        return;
    }
    // Any player whose name equals the account name is drawn in the user's rows.
    const bool user = state.Name == game.Account.Name;
    const PanelRows& rows = user ? kUserRows : kComputerRows;

    drawCharacter(game, state, user, rows.character);
    writeLine(game, rows.name, state.Name, kBlack, kGold);
    // The badge follows the user's balance whichever player is being drawn.
    drawRankBadge(game);
    writeLine(game, rows.balance, Money_UnitText(state.Money), kYellow, kBlack);
    writeLine(game, kIndexLineY, "벨모라지수: " + game.Account.IndexScore, kGreen, kBlack);
    if (state.Winnings.empty() || state.Winnings == "0") {
        // Nothing won or lost yet: the line keeps what it showed before.
        // Move-assigned: GCC 12 misreports copying a short literal into a string (-Wrestrict).
        state.Winnings = std::string("0");
    } else {
        writeLine(game, rows.winnings, Money_UnitText(state.Winnings), kCyan, kBlack);
    }
    board(game).canvas->refresh();
}

void Board_DrawButtons(Game& game) {
    if (!game.Presenting) {
        return;
    }
    drawButton(game, kStartButton.picture, kStartButton.at);
    drawButton(game, kItemButton.picture, kItemButton.at);
    for (const Rect& mark : kSideMarks) {
        drawButton(game, kSideMark, mark);
    }
    drawButton(game, game.Account.PremiumMember == "T" ? "img_prem.gif" : "img_preg.gif",
               kMembershipMarker);

    Canvas& mission = *game.window.픽쳐_미션수행.canvas;
    // Copies the kMissionPanelOnBoard area of the board background to the top-left of the mission
    // picture.
    mission.drawPicture(kBoardBackground, kMissionPanelOnBoard,
                        {0, 0, kMissionPanelOnBoard.width, kMissionPanelOnBoard.height});
    mission.refresh();
}

void Board_HideItemButton(Game& game) {
    Board_Repaint(game, kItemButton.at);
}

void Board_DrawRoomTitle(Game& game) {
    if (!game.Presenting) {
        return;
    }
    Board_Repaint(game, kRoomTitleStrip);
    const std::string title =
        Room_Title(game.StakePerPoint, game.GameInfo.ServicePiCount, game.Program.RunVer);
    Canvas& canvas = *board(game).canvas;
    // Eight copies offset by one pixel in every direction, with the centre skipped, form the
    // outline under the yellow title.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0) {
                canvas.drawText(title, {kRoomTitleAt.x + dx, kRoomTitleAt.y + dy},
                                {kTitleOutline, false, 9});
            }
        }
    }
    canvas.drawText(title, kRoomTitleAt, {kYellow, false, 9});
    canvas.refresh();
}

void Board_ResetDisplays(Game& game) {
    // The score display is reset for the user only; the go, shake and Ppeok counts are reset for
    // every player.
    Status_Score(game, kUser, true);
    for (int player = 0; player < kPlayers; ++player) {
        Status_GoCount(game, player, true);
        Status_ShakeCount(game, player, true);
        Status_PpeokCount(game, player, true);
    }
}

}  // namespace matgo
