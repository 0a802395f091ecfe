/*
 * Prepares the game window after sign-in. It enables the window, resets the hand and redraws the
 * board, then posts the house rules to the chat, opens the news window, may ask about the monthly
 * contest and shows the user's ranking. The contest question is skipped for accounts already
 * entered and is asked at most once per Game, through ContestQuestionAsked.
 */
#include "scoring/game_screen_setup.h"

#include "engine/hand_reset.h"
#include "media/play_sound.h"
#include "online/web_channel.h"
#include "opponent/chat_notice.h"
#include "opponent/side_panel.h"
#include "scoring/mission_play.h"
#include "windows/today_window.h"
#include "windows/web_panels.h"

namespace matgo {

namespace {

constexpr std::string_view kContestPage = "redir.asp?no=9";

void notice(Game& game, const std::string& text, Colour colour) {
    채팅_알림(game, "frmGame", text, colour, false);
}

void postHouseRules(Game& game) {
    const AccountRecord& account = game.Account;
    notice(game, "총통/3뻑 점당금액의 <" + std::to_string(account.ChongtongMultiplier) + "배>",
           kWhite);
    notice(game, "첫뻑시 점당금액의 <" + std::to_string(account.FirstPpeokMultiplier) + "배> ",
           kWhite);
    notice(game, "화살표로 패속도조절", kWhite);
    notice(game, "<- (속도증가)", kWhite);
    notice(game, "-> (속도감소)", kWhite);
    notice(game, "파워패내기로 스트레스를 푸세요 (오른쪽마우스이용)", kCyan);
    // Only the exact text "T" counts as entered; any other value gets the pink invitation instead.
    if (account.ContestEntered == "T") {
        notice(game, "벨모라맞고 게임신청자는 게임미션 무제한 사용하세요", kCyan);
    } else {
        notice(game, "게임대회에 신청하시면 게임미션 무제한 사용가능합니다", kPink);
    }
}

void offerContest(Game& game) {
    if (game.Account.ContestEntered == "T" || game.ContestQuestionAsked) {
        return;
    }
    // The flag is set before the dialog is shown, so a declined question is not asked again.
    game.ContestQuestionAsked = true;
    const std::string crlf = "\r\n";
    MessageBoxRequest question;
    question.caption = "대회참가신청";
    question.text = "[" + game.Account.Name + "님]은 이번달 게임대회에 미신청 상태입니다       " +
                    crlf + crlf + "매달 진행되는 벨모라맞고 게임대회에 신청하시면" + crlf +
                    "다양한 게임혜택 및 사은품이 준비되어 있습니다~" + crlf + crlf +
                    "게임신청은 단지 카페에서 게임명만 입력하시면 " + crlf +
                    "관리자의 승인후 바로 신청이 완료됩니다" + crlf + crlf +
                    "지금 벨모라맞고 게임대회에 신청하시겠습니까?";
    question.buttons = MessageButtons::YesNo;
    question.icon = MessageIcon::Question;
    // Only a Yes answer opens the contest page, and pending events are then processed before setup
    // goes on.
    if (game.platform.dialogs.messageBox(question) == MessageAnswer::Yes) {
        Web_OpenPost(game, game.Urls.url(kContestPage));
        game.platform.loop.processEvents();
    }
}

}  // namespace

void 게임_게임폼셋팅(Game& game) {
    game.window.Enabled = true;
    Game_ResetHand(game);
    소리_재생하기(game, "MROOM");
    Board_ResetDisplays(game);
    Board_DrawButtons(game);
    Board_DrawRoomTitle(game);
    Panel_DrawPlayer(game, kUser);

    postHouseRules(game);
    Today_Open(game);
    offerContest(game);
    Ranking_ShowUser(game);
}

}  // namespace matgo
