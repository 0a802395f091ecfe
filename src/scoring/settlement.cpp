/*
 * Ends a hand as a win, a draw or a special win. Each of the three result functions returns at
 * once when HandState is "F". Otherwise it posts its chat lines, shows the result picture with the
 * mission badges in front, plays the sounds and books a result for every player through 게임_결과.
 * Last it sets HandState to "F", so a second call in the same hand does nothing. Amounts are
 * decimal strings, computed with the BCals functions and compared through amountValue. 게임_결과 moves
 * money and counts wins, losses and draws; for the user it also updates the account and resets the
 * stakes.
 */
#include "scoring/settlement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "media/play_sound.h"
#include "online/result_report.h"
#include "opponent/board_drawing.h"
#include "opponent/chat_notice.h"
#include "opponent/panel_buttons.h"
#include "opponent/side_panel.h"
#include "scoring/bcals/bcals.h"
#include "scoring/mission_play.h"
#include "scoring/score_calculation.h"
#include "scoring/winning_score.h"
#include "scoring/winnings.h"
#include "shell/game_settings.h"
#include "shell/numeric_text.h"
#include "windows/web_panels.h"

namespace matgo {

namespace {

constexpr std::string_view kRule = "=====================";
constexpr std::string_view kStakeResetNotice =
    "현재판이 종료되어 점당점수(100점) 또는 서비스피갯수(1장)으로 초기화됩니다";

PlayerState& playerAt(Game& game, int player) {
    return game.Players[static_cast<std::size_t>(player)];
}

// A player counts as the user by a name match with the account, not by seat.
bool isUser(const Game& game, int player) {
    return game.Players[static_cast<std::size_t>(player)].Name == game.Account.Name;
}

// A whole number of at most 15 digits, with a minus or not: a double holds it exactly.
constexpr std::size_t kMostExactDigits = 15;

bool isDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "-1234" gives -1234, while "", "-", "12.5" and any text of 16 or more digits give no value.
std::optional<std::int64_t> plainWhole(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > kMostExactDigits || !isDigits(text)) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// Amounts are compared on their numeric values; a text that is no number counts as 0. Plain
// whole amounts, which every balance and stake is, skip the general decimal reading.
double amountValue(std::string_view amount) {
    if (const auto whole = plainWhole(amount)) {
        return static_cast<double>(*whole);
    }
    return Text_NumericValue(amount).value_or(0.0);
}

void notice(Game& game, std::string_view text) {
    채팅_알림(game, "frmGame", text, kYellow, false);
}

std::string missionLine(int multiplier) {
    if (multiplier < 1) {
        return "미션실패~~";
    }
    return "미션성공으로 x" + std::to_string(multiplier) + " 적용됨";
}

// The capture and OK buttons at rest, over the picture's lower edge.
void drawResultButtons(PictureControl& result) {
    for (const PanelButton* button : {&kCaptureButton, &kResultOkButton}) {
        result.canvas->drawPicture(button->picture, {0, 0, button->width, button->height},
                                   button->at());
    }
}

// The picture is set even in a game nobody watches; only the drawing is skipped.
void showResultPicture(Game& game, std::string_view picture) {
    PictureControl& result = game.window.picResult;
    result.Picture = std::string(picture);
    if (!game.Presenting) {
        return;
    }
    result.canvas->clear();
    drawResultButtons(result);
}

// The four lines of a won hand on the result picture; the third names how it was won.
void writeResultLines(Game& game, int winner, const std::string& amount, std::string_view howWon) {
    if (!game.Presenting) {
        return;
    }
    PictureControl& result = game.window.picResult;
    const PlayerState& won = playerAt(game, winner);
    // The loser named is whichever of kUser and kComputer the winner is not.
    const std::string& lostName = playerAt(game, winner == kUser ? kComputer : kUser).Name;
    Draw_ShadowText(result, won.Name + "님 승리~", kWhite, kBlack, 1, 95, 22, true, 12);
    Draw_ShadowText(result, amount + "점", kYellow, kBlack, 1, 95, 51, true, 12);
    Draw_ShadowText(result, howWon, kOrange, kBlack, 1, 95, 90, true, 12);
    Draw_ShadowText(result, lostName + " = -" + amount + "점", kSilver, kBlack, 1, 86, 134, true,
                    10);
    result.canvas->refresh();
}

// The mission badges lie on the result picture, so they come to the front with it.
void bringResultToFront(Game& game) {
    game.window.picResult.Visible = true;
    game.window.zOrder.bringToFront(game.window.picResult);
    for (PictureControl& badge : game.window.imgResult) {
        game.window.zOrder.bringToFront(badge);
    }
}

void playOutcomeSounds(Game& game, int winner) {
    const std::string& voice = playerAt(game, winner).VoiceFolder;
    if (isUser(game, winner)) {
        소리_재생하기(game, "GOOD", 1, false, voice);
        소리_재생하기(game, "WINNER");
    } else {
        소리_재생하기(game, "NOTGOOD", 1, false, voice);
        소리_재생하기(game, "LOSE");
    }
}

// The winner books "W" and every other seat books "L", all with the same amount.
void bookWinAndLosses(Game& game, int winner, const std::string& amount, bool missionMet) {
    for (int player = 0; player < kPlayers; ++player) {
        게임_결과(game, player, player == winner ? "W" : "L", amount, missionMet ? "1" : "0");
    }
}

// The last steps of every result window: pending events run, the hand is over.
void closeHand(Game& game) {
    // Pending events run before HandState becomes "F", so they still see the hand as running.
    game.platform.loop.processEvents();
    webWeb_Refresh(game);
    game.GameInfo.HandState = "F";
}

// Adds one to a counter written as a plain whole number, digit by digit in place.
bool incrementDigits(std::string& counter) {
    // Empty text, leading zeros such as "007" and any non-digit, a minus included, are rejected;
    // "0" on its own is accepted.
    if (counter.empty() || (counter.size() > 1 && counter.front() == '0') || !isDigits(counter)) {
        return false;
    }
    // Works from the last digit: "199" becomes "200", and "99" turns to "00" and then gets a
    // leading 1, giving "100".
    for (auto digit = counter.rbegin(); digit != counter.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return true;
        }
        *digit = '0';
    }
    counter.insert(counter.begin(), '1');
    return true;
}

void addOne(std::string& counter, std::string* accountCopy) {
    if (!incrementDigits(counter)) {
        // A counter that the digit path rejects goes through the general addition instead.
        counter = BCals_Add(counter, "1");
    }
    if (accountCopy != nullptr) {
        *accountCopy = counter;
    }
}

// After every hand of the user the stake and the bonus cards return to their defaults.
void resetStakes(Game& game) {
    game.GameInfo.ItemFlag = "F";
    // The notice appears only when the stake or the service pi count differs from its default; the
    // defaults are written in every case.
    if (amountValue(game.StakePerPoint) != 100 || game.GameInfo.ServicePiCount != 1) {
        채팅_알림(game, "frmGame", kStakeResetNotice, kGreen, false);
    }
    Settings_Stake(game, true, "100");
    game.StakePerPoint = "100";
    Settings_ServicePi(game, true, 1);
    game.GameInfo.ServicePiCount = 1;
    Board_DrawRoomTitle(game);
}

}  // namespace

void 생성_게임결과창(Game& game, int seat) {
    if (game.GameInfo.HandState == "F") {
        return;
    }
    for (int player = 0; player < kPlayers; ++player) {
        점수_계산하기(game, player);
    }
    // Both players are recounted first, so the winning score reads fresh totals; the mission is
    // checked for the winner only.
    const MissionOutcome mission = Mission_Check(game, seat);
    Mission_ShowOutcome(game, mission.met);

    const std::int32_t score = WinningScore(game, seat, mission.multiplier);
    // For example, 7 points at a stake of "100" give "700".
    std::string amount = BCals_Multiply(std::to_string(score), game.StakePerPoint);

    std::optional<std::string> allInNotice;
    for (int loser = 0; loser < kPlayers; ++loser) {
        const PlayerState& lost = playerAt(game, loser);
        // A loser who holds less than the amount caps it. With "700" due and a balance of "500",
        // "500" is paid and the all-in notice is posted.
        if (loser != seat && amountValue(amount) > amountValue(lost.Money)) {
            amount = lost.Money;
            allInNotice = "<" + lost.Name + ">님의 올인으로 남은점수만 지급됩니다";
        }
    }

    const std::string& winnerName = playerAt(game, seat).Name;
    notice(game, kRule);
    notice(game, "<" + winnerName + ">님의 승리! ");
    notice(game, missionLine(mission.multiplier));
    notice(game, amount + "원!  난점수(" + std::to_string(score) + "점)");
    notice(game, kRule);
    if (allInNotice) {
        notice(game, *allInNotice);
    }

    showResultPicture(game, "datResult.jpg");
    if (game.Presenting) {
        writeResultLines(game, seat, amount,
                         std::to_string(score) + " x " + game.StakePerPoint + "점");
    }
    bringResultToFront(game);

    playOutcomeSounds(game, seat);
    // Booking comes after the sounds and before closeHand, which marks the hand finished.
    bookWinAndLosses(game, seat, amount, mission.met);
    closeHand(game);
}

void 생성_무승부결과창(Game& game) {
    if (game.GameInfo.HandState == "F") {
        return;
    }
    showResultPicture(game, "datDraw.jpg");
    if (game.Presenting) {
        game.window.picResult.canvas->refresh();
    }
    bringResultToFront(game);

    notice(game, kRule);
    notice(game, "게임결과 <무승부>");
    notice(game, missionLine(0));
    notice(game, kRule);

    소리_재생하기(game, "HMM", 1, false, playerAt(game, kUser).VoiceFolder);
    소리_재생하기(game, "NOWIN");

    for (int player = 0; player < kPlayers; ++player) {
        게임_결과(game, player, "D", "0", "0");
    }
    closeHand(game);
}

void 생성_특별결과창(Game& game, int seat, std::string_view kind) {
    if (game.GameInfo.HandState == "F") {
        return;
    }
    // A special win of either kind pays the stake times the account's chongtong multiplier, then
    // times the mission multiplier when there is one.
    std::string amount =
        BCals_Multiply(game.StakePerPoint, std::to_string(game.Account.ChongtongMultiplier));
    const MissionOutcome mission = Mission_Check(game, seat);
    if (mission.multiplier > 0) {
        amount = BCals_Multiply(amount, std::to_string(mission.multiplier));
    }
    for (int loser = 0; loser < kPlayers; ++loser) {
        const PlayerState& lost = playerAt(game, loser);
        // Here the cap stops at the first loser short of the amount and no all-in notice is
        // posted.
        if (loser != seat && amountValue(lost.Money) < amountValue(amount)) {
            amount = lost.Money;
            break;
        }
    }

    const bool chongtong = kind == "C";
    const std::string& winnerName = playerAt(game, seat).Name;
    notice(game, kRule);
    notice(game, "<" + winnerName + (chongtong ? ">님 총통승! " : ">님 3뻑승! "));
    notice(game, amount + "원 획득!");
    notice(game, missionLine(mission.multiplier));
    notice(game, kRule);

    showResultPicture(game, "datResult.jpg");
    // writeResultLines checks Presenting itself.
    writeResultLines(game, seat, amount, chongtong ? "총통으로 승리" : "3뻑으로 승리");
    bringResultToFront(game);

    playOutcomeSounds(game, seat);
    bookWinAndLosses(game, seat, amount, mission.met);
    closeHand(game);
}

void 게임_결과(Game& game, int seat, std::string_view result, std::string_view amount,
               std::string_view mission) {
    PlayerState& player = playerAt(game, seat);
    const bool user = isUser(game, seat);
    // Only ASCII lower-case letters are raised, so "w" books as "W".
    std::string letter(result);
    for (char& c : letter) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }

    std::string booked(amount);
    // Only a win or a loss moves money; a draw leaves every balance as it was.
    if (letter == "W" || letter == "L") {
        std::string balance;
        if (letter == "W") {
            game.GameInfo.FirstPlayerName = player.Name;
            balance = BCals_Add(amount, player.Money);
            Winnings_Adjust(game, seat, amount, true);
        } else {
            balance = BCals_Subtract(player.Money, amount);
            Winnings_Adjust(game, seat, amount, false);
            // The event sees a loss as a negative amount, for example "-500".
            booked = "-" + booked;
        }
        player.Money = balance;
        if (user) {
            game.Account.Balance = balance;
        }
    }

    if (letter == "W") {
        addOne(player.Wins, user ? &game.Account.Wins : nullptr);
        if (mission == "1") {
            addOne(player.MissionWins, user ? &game.Account.MissionWins : nullptr);
        }
    } else if (letter == "L") {
        addOne(player.Losses, user ? &game.Account.Losses : nullptr);
    } else if (letter == "D") {
        addOne(player.Draws, user ? &game.Account.Draws : nullptr);
    }
    // Every call reaches the event, whatever the letter.
    game.events->resultBooked(seat, letter, booked, mission);

    // The stakes reset after every result booked for the user, whatever that result was.
    if (user) {
        resetStakes(game);
        Report_HandResult(game, letter, mission);
    }
    Panel_DrawPlayer(game, seat);
}

}  // namespace matgo
