/*
 * Sets up the decision panels on the game window. A question panel (shake, September, choice) is
 * cleared, drawn with card faces or buttons, and stores what its answer needs: the card in
 * picWave's Tag, or both offered cards in SelectArguments. It is then brought to the front and its
 * countdown timer is enabled, and the answering side reads that stored state. The information
 * panels share picCommon: each gets a background, a title and a row of card faces, stays visible
 * for a two-second wait, then hides. A minimised window skips the information panels and answers
 * the September question at once.
 */
#include "opponent/decision_panels.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/table_access.h"
#include "engine/turn.h"
#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "opponent/panel_buttons.h"
#include "scoring/special_plays.h"

namespace matgo {

namespace {

// The information panel takes the background of what it shows.
void prepareInformation(PictureControl& panel, std::string_view background) {
    // Clearing first removes the previous panel's text and cards, since every information panel
    // draws on the same picCommon.
    panel.canvas->clear();
    panel.Picture = std::string(background);
}

// Copies the whole card picture at its natural size, with its top-left corner at (x, y).
void drawCardFace(PictureControl& panel, int card, int x, int y) {
    panel.canvas->drawPicture(Card_FacePicture(card), {0, 0, kCardWidth, kCardHeight},
                              {x, y, kCardWidth, kCardHeight});
}

// The cards of a month that a player holds, in card order, at most three.
std::vector<int> handCardsOfMonth(const Game& game, int player, int month) {
    std::vector<int> cards;
    // Stops at three matches, because the panels have room for a row of at most three faces; only
    // cards below GameInfo.CardCount are scanned.
    for (int card = 0; card < game.GameInfo.CardCount && cards.size() < 3; ++card) {
        const CardInfo& info = CardAt(game, card);
        if (info.Location == player && info.Month == month) {
            cards.push_back(card);
        }
    }
    return cards;
}

void showInFront(Game& game, PictureControl& panel) {
    // Refreshing before the panel becomes visible makes it appear with its drawing already in
    // place.
    panel.canvas->refresh();
    panel.Visible = true;
    game.window.zOrder.bringToFront(panel);
}

void openQuestion(Game& game, PictureControl& panel, TimerControl& countdown) {
    showInFront(game, panel);
    // One tick per second matches the countdown's one box per tick; panel_answers accepts clicks
    // only while this timer is enabled, so enabling it is what opens the question.
    countdown.setInterval(1000);
    countdown.setEnabled(true);
    소리_재생하기(game, "WINDOW");
}

// Shows an information panel for two seconds.
void showInformation(Game& game, std::string_view text, const std::vector<int>& cards, int left,
                     std::string_view sound) {
    PictureControl& panel = game.window.picCommon;
    Draw_ShadowText(panel, text, kWhite, kBlack, 1, 28, 24, true);
    for (std::size_t k = 0; k < cards.size(); ++k) {
        // Faces step 51 pixels apart from left: a left of 43 puts three cards at x 43, 94 and 145.
        drawCardFace(panel, cards[k], left + 51 * static_cast<int>(k), 66);
    }
    showInFront(game, panel);
    소리_재생하기(game, sound);
    Util_Wait(game, 2.0f);
    panel.Visible = false;
}

}  // namespace

void 게임_흔듬폼셋팅(Game& game, int card) {
    GameWindow& window = game.window;
    PictureControl& panel = window.picWave;
    panel.canvas->clear();
    const std::vector<int> cards = handCardsOfMonth(game, kUser, CardAt(game, card).Month);
    for (std::size_t k = 0; k < cards.size(); ++k) {
        drawCardFace(panel, cards[k], 69 + 51 * static_cast<int>(k), 11);
    }
    // answerShake and Panel_Question read this tag back as the card to shake, getting -1 when it
    // is unreadable.
    panel.Tag = std::to_string(card);
    drawButton(panel, kYesButton, false);
    drawButton(panel, kNoButton, false);
    openQuestion(game, panel, window.tmrWave);
}

void 게임_흔듬확인폼셋팅(Game& game, int player, int card) {
    // When minimised nothing is drawn, but the computer's play below still goes on.
    if (!game.window.Minimised()) {
        prepareInformation(game.window.picCommon, "pop_Window_WaveOK.gif");
        const std::string& name = game.Players[static_cast<std::size_t>(player)].Name;
        showInformation(game, name + "님의 흔듬패",
                        handCardsOfMonth(game, player, CardAt(game, card).Month), 43, "WAVE");
    }
    // The computer's shake is only shown; its play goes on with the shaken card.
    if (game.Players[static_cast<std::size_t>(player)].Name != game.Account.Name) {
        게임_카드이동(game, player, card, 0);
    }
}

void 게임_총통폼셋팅(Game& game, int player, int month) {
    if (game.window.Minimised() || month < 1 || month > 12) {
        return;
    }
    prepareInformation(game.window.picCommon, "pop_Window_Chong.gif");
    std::vector<int> cards;
    for (int k = 0; k < 4; ++k) {
        // Cards are numbered four to a month from 0, so month 3 gives 8, 9, 10 and 11; the check
        // above keeps the indices within 0 to 47.
        cards.push_back(4 * (month - 1) + k);
    }
    const std::string& name = game.Players[static_cast<std::size_t>(player)].Name;
    showInformation(game, name + "님의 총통패", cards, 16, "CHONG");
}

void 게임_구열폼셋팅(Game& game) {
    if (game.window.Minimised()) {
        // With no panel to show, choice 2 is taken and reported as automatic; 2 is also the value
        // that the yes button gives.
        Decisions_TellAutomatic(game, DecisionKind::September, kUser, 2);
        게임_구열(game, kUser, 2);
        return;
    }
    GameWindow& window = game.window;
    window.picGuja.canvas->clear();
    drawButton(window.picGuja, kYesButton, false);
    drawButton(window.picGuja, kNoButton, false);
    openQuestion(game, window.picGuja, window.tmrGuja);
}

void 게임_선택폼셋팅(Game& game, int cardA, int cardB, int played, std::string_view flag) {
    GameWindow& window = game.window;
    const std::string user = std::to_string(kUser);
    const std::string playedText = std::to_string(played);
    // Each entry holds the player, flag, played card and one offered card as text; answerChoice
    // passes the picked entry to 게임_패선택, and Panel_Question reads both offered cards.
    window.SelectArguments[0] = {user, std::string(flag), playedText, std::to_string(cardA)};
    window.SelectArguments[1] = {user, std::string(flag), playedText, std::to_string(cardB)};
    PictureControl& panel = window.picSelect;
    panel.canvas->clear();
    drawCardFace(panel, cardA, kChoiceCardA.left, kChoiceCardA.top);
    drawCardFace(panel, cardB, kChoiceCardB.left, kChoiceCardB.top);
    openQuestion(game, panel, window.tmrSelect);
}

}  // namespace matgo
